#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/Vector.h"

// Splits a polygon of n >= 3 corners into n - 2 triangles that cover it, also when it is
// concave: ears are cut off one by one, each a corner whose triangle with its two neighbours
// turns the polygon's way and holds no other corner. The polygon is taken in the plane that
// its Newell normal faces (the axis it is largest along dropped). Each triangle lists corner
// positions in the polygon's own order, so it winds as the polygon does.
//
// A polygon that twists or crosses itself may have no ear at some point; then the corner
// whose triangle turns the most the polygon's way is cut anyway, so that the result always
// has n - 2 triangles. The corner tests are bounded by 4 n squared; past that, ears are taken
// on their turn alone (only a polygon made to defeat the search gets there).
std::vector<std::array<int32_t, 3>> ClipEars(const std::vector<Vector3>& corners);
