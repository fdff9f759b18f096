// The scene reader's number layer: which texts are JSON numbers, what the parser is shown of a
// text while the numbers are masked, and each number's own text and kind.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formats/scene/SceneNumbers.h"

using namespace scene_file;

namespace
{

bool IsNumber(const std::string& text)
{
    return IsJsonNumber(text.data(), text.data() + text.size());
}

TEST(SceneNumbersTest, JsonNumbersAreTheGrammarsOwn)
{
    for (const char* text : {"0", "-0", "7", "-12", "0.5", "1.25e-3", "1E+9", "-0.0e0", "120"})
        EXPECT_TRUE(IsNumber(text)) << text;
    for (const char* text :
         {"", "-", "+1", "01", "1.", ".5", "1e", "1e+", "0x10", "1.2.3", "1-2", "--1", "1e5e5"})
        EXPECT_FALSE(IsNumber(text)) << text;
}

// What the parser reads of `text`.
std::string ShownOf(const std::string& text, bool masking)
{
    TextPosition position;
    position.begin = position.at = text.data();
    position.masking = masking;
    const char* last = text.data() + text.size();
    std::string shown;
    for (CountingIterator c(text.data(), last, &position), end(last, last, &position); c != end;
         ++c)
        shown += *c;
    return shown;
}

TEST(SceneNumbersTest, MaskingShowsEachNumberAsOneZeroOutsideStrings)
{
    const std::string text = "{\"a-1\": [-1.5e3, 20], \"b\": \"x 12\\\" 3\", \"c\": 0.25}";
    EXPECT_EQ(ShownOf(text, true), "{\"a-1\": [0, 0], \"b\": \"x 12\\\" 3\", \"c\": 0}");
    EXPECT_EQ(ShownOf(text, false), text);
}

// The number's own text as the reader takes it when the parser reports it: the parser has read
// one character past it.
TEST(SceneNumbersTest, TheReportedNumberIsItsOwnText)
{
    for (const bool masking : {true, false})
    {
        const std::string text = "[1, -2.5e-7, 30]";
        TextPosition position;
        position.begin = position.at = text.data();
        position.masking = masking;
        const char* last = text.data() + text.size();
        std::vector<std::string> numbers;
        CountingIterator c(text.data(), last, &position);
        const CountingIterator end(last, last, &position);
        for (; c != end; ++c)
            if (*c == ',' || *c == ']')
                numbers.emplace_back(position.Number());
        EXPECT_EQ(numbers, (std::vector<std::string>{"1", "-2.5e-7", "30"})) << masking;
    }
}

TEST(SceneNumbersTest, LinesAreCountedBackFromTheLastCharacterRead)
{
    const std::string text = "{\n  \"a\": 1,\n\n  \"b\": 2\n}";
    TextPosition position;
    position.begin = text.data();
    EXPECT_EQ(position.LineOf(text.data() + 1), 1u);
    // Past the 1 and the white space after it: still the line of the 1.
    EXPECT_EQ(position.LineOf(text.data() + text.find("1,") + 1), 2u);
    EXPECT_EQ(position.LineOf(text.data() + text.find("2") + 2), 4u);
}

TEST(SceneNumbersTest, EachSlotTakesItsOwnKindOrSaysWhy)
{
    struct Case
    {
        Slot slot;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {Slot::Float, "0.1", ""},
        {Slot::Float, "1e39", " holds 1e39, which is not a finite float"},
        {Slot::Double, "1e39", ""},
        {Slot::Double, "1e309", " holds 1e309, which is not a finite number"},
        {Slot::Int, "-2147483648", ""},
        {Slot::Int, "2147483648", " holds a whole number beyond the 32-bit range"},
        {Slot::Int, "1.0", " holds 1.0 where a whole number belongs"},
        {Slot::Int, "1e2", " holds 1e2 where a whole number belongs"},
    };
    for (const Case& c : cases)
    {
        NumberValue value = {};
        EXPECT_EQ(ConvertNumber(c.slot, c.text, value), c.fault) << c.text;
    }
    NumberValue value = {};
    ASSERT_EQ(ConvertNumber(Slot::Float, "0.1", value), "");
    EXPECT_EQ(value.f, 0.1f);
    ASSERT_EQ(ConvertNumber(Slot::Double, "0.1", value), "");
    EXPECT_EQ(value.d, 0.1);
    ASSERT_EQ(ConvertNumber(Slot::Int, "-2147483648", value), "");
    EXPECT_EQ(value.i, INT32_MIN);
}

} // namespace
