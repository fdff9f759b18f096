/*
 * Checks the two-way mapping between pick records and integer names: names count up from one, zero
 * stands for no record, and a name not handed out maps to null.
 */
#include <gtest/gtest.h>

#include "render/PickNames.h"

TEST(PickNames, NumberRecordsFromOneAndMapBack)
{
    PickName a{}, b{};
    CPickNames names;
    EXPECT_EQ(names.Name(nullptr), 0u);
    EXPECT_EQ(names.Name(&a), 1u);
    EXPECT_EQ(names.Name(&b), 2u);
    EXPECT_EQ(names.Record(1), &a);
    EXPECT_EQ(names.Record(2), &b);
    EXPECT_EQ(names.Record(0), nullptr);
    EXPECT_EQ(names.Record(3), nullptr);
    EXPECT_EQ(names.Record(0xFFFFFFFFu), nullptr);
}

TEST(PickNames, ANewPassNumbersAfresh)
{
    PickName a{}, b{};
    CPickNames names;
    names.Name(&a);
    names.Clear();
    // Clearing must also forget name 1, or a stale name would still reach the previous pass's
    // record.
    EXPECT_EQ(names.Record(1), nullptr);
    EXPECT_EQ(names.Name(&b), 1u);
    EXPECT_EQ(names.Record(1), &b);
}
