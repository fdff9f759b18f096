#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

// The scene reader's number layer. The JSON parser would turn every number with a fraction or
// an exponent into a double with the C library's strtod, which is slow on some systems and
// gives no float directly; the reader converts each number's own text with std::from_chars
// instead. So, while `masking`, the parser is shown each number as a single 0, which it reads
// at once and which is valid where the number was; the reader checks the number's own text
// against JSON's grammar. A text that is not JSON is read again unmasked, for the parser's own
// words about it.

namespace scene_file
{

// Whether [c, end) is a number as JSON writes one:
// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(const char* c, const char* end);

// Where the parser is, and the number it read last. Lines are counted only when a message
// needs one.
struct TextPosition
{
    const char* begin = nullptr;
    const char* at = nullptr; // just past the last character the parser read
    bool masking = true;
    bool inString = false;
    bool escaped = false;
    bool inNumber = false;
    bool numberHasDigit = false;
    const char* numberBegin = nullptr;
    const char* numberEnd = nullptr;

    // The line of the last character before `end` that is not white space: the parser reads
    // one character past a number before it reports it.
    size_t LineOf(const char* end) const;
    size_t TokenLine() const { return LineOf(at); }

    bool StartsOrContinuesNumber(char c) const;
    // The character as the parser is shown it.
    char Shown(char c) const { return masking && StartsOrContinuesNumber(c) ? '0' : c; }
    // While masking: the parser has read the number [from, to) as its one 0.
    void ReadMaskedNumber(const char* from, const char* to);
    // The parser has read `c`, at `where`.
    void Read(char c, const char* where);
    // The text of the number the parser has just reported.
    std::string_view Number() const;
};

// The text as the parser reads it, one character at a time, noting where it is.
class CountingIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    CountingIterator(const char* at, const char* end, TextPosition* position)
        : m_At(at), m_End(end), m_Position(position)
    {
    }

    char operator*() const { return m_Position->Shown(*m_At); }
    CountingIterator& operator++();
    bool operator==(const CountingIterator& other) const { return m_At == other.m_At; }
    bool operator!=(const CountingIterator& other) const { return m_At != other.m_At; }

private:
    const char* m_At;
    const char* m_End;
    TextPosition* m_Position;
};

// The kind of number a place in the file holds.
enum class Slot : uint8_t
{
    Float,
    Double,
    Int,
};

struct NumberValue
{
    float f;
    double d;
    int32_t i;
};

// Converts a number's text (JSON's grammar already checked) to the slot's kind. Empty when it
// fits; else what is wrong with it, to follow the name of its place: " holds 1e999, which is
// not a finite float".
std::string ConvertNumber(Slot slot, std::string_view token, NumberValue& out);

// The shortest text that reads back to the value, as the writer gives it.
std::string FloatText(float value);

} // namespace scene_file
