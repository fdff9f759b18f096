/*
 * Shows the parser the text character by character, records where its numbers lie, and converts
 * their text. CountingIterator reports each step to the TextPosition it shares with the reader:
 * Read for a character, ReadMaskedNumber for a number skipped whole. Number gives the text noted
 * last, so it must be taken before the parser reaches another number. ConvertNumber expects that
 * text to have passed IsJsonNumber.
 */
#include "formats/scene/SceneNumbers.h"

#include <charconv>
#include <cmath>

namespace scene_file
{

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNumberChar(char c)
{
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

} // namespace

bool IsJsonNumber(const char* c, const char* end)
{
    // Moves `c` itself past the digits and tells whether there were any.
    auto digits = [&c, end]()
    {
        const char* first = c;
        while (c != end && IsDigit(*c))
            ++c;
        return c != first;
    };
    if (c != end && *c == '-')
        ++c;
    // A leading 0 stands alone: "012" stops at the 1 and fails the last test, that nothing is
    // left.
    if (c != end && *c == '0')
        ++c;
    else if (!digits())
        return false;
    if (c != end && *c == '.' && (++c, !digits()))
        return false;
    if (c != end && (*c == 'e' || *c == 'E'))
    {
        ++c;
        if (c != end && (*c == '+' || *c == '-'))
            ++c;
        if (!digits())
            return false;
    }
    return c == end;
}

size_t TextPosition::LineOf(const char* end) const
{
    // Trailing white space is dropped first, so a line break read just after a number does not
    // move it to the next line.
    const char* last = end;
    while (last > begin &&
           (last[-1] == ' ' || last[-1] == '\t' || last[-1] == '\r' || last[-1] == '\n'))
        --last;
    size_t line = 1;
    for (const char* c = begin; c + 1 < last; ++c)
        line += *c == '\n' ? 1 : 0;
    return line;
}

bool TextPosition::StartsOrContinuesNumber(char c) const
{
    // A number starts with a minus or a digit; '+', '.', 'e' and 'E' only continue one, so the e
    // of "true" is left alone.
    return !inString && IsNumberChar(c) && (inNumber || c == '-' || IsDigit(c));
}

void TextPosition::ReadMaskedNumber(const char* from, const char* to)
{
    numberBegin = from;
    numberEnd = to;
    at = to;
}

void TextPosition::Read(char c, const char* where)
{
    at = where + 1;
    if (inString)
    {
        // An escaped character is passed over, so the quote in \" does not end the string.
        if (escaped)
            escaped = false;
        else if (c == '\\')
            escaped = true;
        else if (c == '"')
            inString = false;
        return;
    }
    if (StartsOrContinuesNumber(c))
    {
        if (!inNumber)
        {
            inNumber = true;
            numberHasDigit = false;
            numberBegin = where;
        }
        numberHasDigit = numberHasDigit || IsDigit(c);
        return;
    }
    if (inNumber)
    {
        inNumber = false;
        numberEnd = where;
    }
    inString = c == '"';
}

std::string_view TextPosition::Number() const
{
    // Unmasked, a number that ends the text has no character after it to set numberEnd, so it runs
    // up to `at`.
    const char* end = inNumber && !masking ? at : numberEnd;
    return std::string_view(numberBegin, size_t(end - numberBegin));
}

CountingIterator& CountingIterator::operator++()
{
    if (m_Position->masking && m_Position->StartsOrContinuesNumber(*m_At))
    {
        const char* number = m_At;
        // Takes the whole run in one step: for "12.5," the parser sees 0 and then the comma. A run
        // such as "1-2" is taken too, which is why the grammar is checked separately.
        while (m_At != m_End && IsNumberChar(*m_At))
            ++m_At;
        m_Position->ReadMaskedNumber(number, m_At);
        return *this;
    }
    m_Position->Read(*m_At, m_At);
    ++m_At;
    return *this;
}

std::string ConvertNumber(Slot slot, std::string_view token, NumberValue& out)
{
    const char* begin = token.data();
    const char* end = begin + token.size();
    // Keeps a very long number from filling the message.
    const std::string shown(token.substr(0, 64));
    switch (slot)
    {
    case Slot::Float:
    {
        float value = 0.0f;
        const std::from_chars_result result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
            return " holds " + shown + ", which is not a finite float";
        out.f = value;
        return "";
    }
    case Slot::Double:
    {
        double value = 0.0;
        const std::from_chars_result result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
            return " holds " + shown + ", which is not a finite number";
        out.d = value;
        return "";
    }
    case Slot::Int:
    {
        // "1.0" and "1e3" are refused for a whole number, though their values are whole.
        if (token.find_first_of(".eE") != std::string_view::npos)
            return " holds " + shown + " where a whole number belongs";
        // Read as 64 bits, so 3000000000 converts and then fails the range test; longer numbers
        // fail in from_chars.
        int64_t value = 0;
        const std::from_chars_result result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end || value < INT32_MIN || value > INT32_MAX)
            return " holds a whole number beyond the 32-bit range";
        out.i = int32_t(value);
        return "";
    }
    }
    return " holds " + shown + ", which is not a number";
}

std::string FloatText(float value)
{
    // Room enough: a float needs at most nine digits, a sign, a point and an exponent such as
    // e-38, 15 characters.
    char buffer[32];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

} // namespace scene_file
