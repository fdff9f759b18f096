/*
 * A placeholder that passes whenever the file compiles, links and runs.
 */
#include <gtest/gtest.h>
#include "geometry/Matrix4.h"
TEST(Placeholder, Runs) { EXPECT_EQ(1, 1); }
