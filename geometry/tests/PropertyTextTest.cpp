// The Properties window's numbers as text: shown rounded, typed as arithmetic.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/PropertyText.h"

namespace
{

// Rounding comes before the sign is decided: -0.00004 rounds to zero and is shown as "0", without
// a minus. NaN and infinity give an empty text.
TEST(ShownNumber, RoundsToFourDecimalsWithoutTrailingZerosAndNeverMinusZero)
{
    const struct
    {
        double value;
        const char* shown;
    } cases[] = {
        {2.0, "2"},
        {1.5, "1.5"},
        {-1.0 / 3.0, "-0.3333"},
        {2.0 / 3.0, "0.6667"},
        {0.0, "0"},
        {-0.0, "0"},
        {-0.00004, "0"},
        {0.00005, "0.0001"},
        {1e-9, "0"},
        {-1e-9, "0"},
        {123456.789, "123456.789"},
        {-7.25, "-7.25"},
        {10.0, "10"},
        {1000000.0, "1000000"},
        {0.1 + 0.2, "0.3"},
        {179.99999, "180"},
        {NAN, ""},
        {INFINITY, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownNumber(c.value), c.shown) << "value " << c.value;
}

TEST(ShownNumber, TheLargestNumbersAreShownInFull)
{
    // 1e300 written without an exponent is a 1 and 300 more digits, so a fixed-size buffer for
    // ordinary numbers would be too short.
    EXPECT_EQ(ShownNumber(1e300).size(), 301u);
}

TEST(EvaluateTypedNumber, ReadsPlainNumbersAndSimpleArithmetic)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"2", 2.0},
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"+3", 3.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2.5E-2", 0.025},
        {"1.5*2", 3.0},
        {"10/3", 10.0 / 3.0},
        {"1+2*3", 7.0},
        {"(1+2)*3", 9.0},
        {"2-3-4", -5.0},
        {"8/4/2", 1.0},
        {"-(2+1)", -3.0},
        {"--2", 2.0},
        {" 4 * ( 2 - 0.5 ) ", 6.0},
        {"3*-2", -6.0},
        {"((((7))))", 7.0},
        {"0/5", 0.0},
    };
    // The table also fixes the grouping: "2-3-4" is (2-3)-4 = -5 and not 2-(3-4) = 3, and "8/4/2"
    // is 1 and not 4.
    for (const auto& c : cases)
    {
        // No case expects -999, so a result that was not written is noticed.
        double value = -999.0;
        EXPECT_TRUE(EvaluateTypedNumber(c.text, value)) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(EvaluateTypedNumber, RefusesWhatIsNoNumberOrNotFiniteAndKeepsTheValue)
{
    const char* refused[] = {
        "",   " ",   "1..2", "1/0",   "0/0",      "nan",  "inf",   "1e400", "-1e400",
        "1e", "e5",  ".",    "1+",    "*2",       "(1+2", "1+2)",  "()",    "1 2",
        "2x", "1,5", "0x10", "1e5.5", "1e308*10", "abc",  "1.2.3",
    };
    // A refusal can come from the text or from the result: in "1e308*10" both operands are finite,
    // but the product overflows a double. The output must stay at 42 even when part of the text
    // was readable.
    for (const char* text : refused)
    {
        double value = 42.0;
        EXPECT_FALSE(EvaluateTypedNumber(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 42.0) << '"' << text << '"';
    }
}

TEST(EvaluateTypedNumber, RefusesNestingDeeperThanAnyoneTypes)
{
    double value = 0.0;
    // A parser that recursed for each parenthesis or sign without a limit could exhaust the stack
    // here. Signs nest just as parentheses do, so they are tried separately.
    EXPECT_FALSE(
        EvaluateTypedNumber(std::string(100000, '(') + "1" + std::string(100000, ')'), value));
    EXPECT_FALSE(EvaluateTypedNumber(std::string(100000, '-') + "1", value));
}

} // namespace
