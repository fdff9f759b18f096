/*
 * Turns numbers into short text for display, and typed arithmetic back into numbers.
 * EvaluateTypedNumber hands the text to a one-use ArithmeticReader, whose Sum, Product and Factor
 * stand for the levels of precedence and compute the value as they read, with no tree built. They
 * share the cursor m_At, which only moves forward, and a false from any of them ends the whole
 * read. ShownNumber stands apart: snprintf rounds first, then the text is trimmed.
 */
#include "geometry/PropertyText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{

// Deeper parentheses than anyone types; the limit keeps the recursion's stack small.
constexpr int kMaxNesting = 64;

// A recursive descent over the text: sum = product {(+|-) product}; product = factor
// {(*|/) factor}; factor = (+|-) factor | number | "(" sum ")".
class ArithmeticReader
{
public:
    explicit ArithmeticReader(std::string_view text) : m_Text(text) {}

    bool Read(double& value)
    {
        if (!Sum(value))
            return false;
        SkipBlanks();
        // Sum stops without failing at what it can't use, so "2 3" is refused here, with the
        // cursor still on the 3.
        return m_At == m_Text.size() && std::isfinite(value);
    }

private:
    bool Sum(double& value)
    {
        if (!Product(value))
            return false;
        for (;;)
        {
            const char op = Peek();
            if (op != '+' && op != '-')
                return true;
            ++m_At;
            double right = 0.0;
            if (!Product(right))
                return false;
            // Folding into the left value groups from the left: "10-4-3" is 6-3 = 3.
            value = op == '+' ? value + right : value - right;
        }
    }

    bool Product(double& value)
    {
        if (!Factor(value))
            return false;
        for (;;)
        {
            const char op = Peek();
            if (op != '*' && op != '/')
                return true;
            ++m_At;
            double right = 0.0;
            if (!Factor(right))
                return false;
            value = op == '*' ? value * right : value / right;
            // Tested at each step because a later division could hide an infinity: 1/(1/0) would
            // come out as a finite 0.
            if (!std::isfinite(value))
                return false; // 1/0, 0/0, an overflow
        }
    }

    bool Factor(double& value)
    {
        // Signs count as well as parentheses, since "---1" recurses too. A failure may leave
        // m_Depth raised, as nothing is read after it.
        if (++m_Depth > kMaxNesting)
            return false;
        const bool read = SignedFactor(value);
        --m_Depth;
        return read;
    }

    bool SignedFactor(double& value)
    {
        const char first = Peek();
        if (first == '+' || first == '-')
        {
            ++m_At;
            if (!Factor(value))
                return false;
            value = first == '-' ? -value : value;
            return true;
        }
        if (first == '(')
        {
            ++m_At;
            if (!Sum(value) || Peek() != ')')
                return false;
            ++m_At;
            return true;
        }
        return Number(value);
    }

    // Digits with at most one point among or after them, then perhaps an exponent.
    bool Number(double& value)
    {
        SkipBlanks();
        const size_t start = m_At;
        size_t digits = SkipDigits();
        if (m_At < m_Text.size() && m_Text[m_At] == '.')
        {
            ++m_At;
            digits += SkipDigits();
        }
        // Accepts "5." and ".5" but not a lone point.
        if (digits == 0)
            return false;
        if (m_At < m_Text.size() && (m_Text[m_At] == 'e' || m_Text[m_At] == 'E'))
        {
            ++m_At;
            if (m_At < m_Text.size() && (m_Text[m_At] == '+' || m_Text[m_At] == '-'))
                ++m_At;
            if (SkipDigits() == 0)
                return false;
        }
        const char* begin = m_Text.data() + start;
        const char* end = m_Text.data() + m_At;
        // from_chars takes no leading plus and would accept "nan"; SignedFactor has consumed any
        // sign, and the scan above lets only digits through to here.
        const auto result = std::from_chars(begin, end, value);
        // Out of range: beyond what a double holds (1e400), or too small to tell from 0.
        return result.ec == std::errc() && result.ptr == end;
    }

    size_t SkipDigits()
    {
        const size_t start = m_At;
        while (m_At < m_Text.size() && std::isdigit(static_cast<unsigned char>(m_Text[m_At])))
            ++m_At;
        return m_At - start;
    }

    void SkipBlanks()
    {
        while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At])))
            ++m_At;
    }

    char Peek()
    {
        SkipBlanks();
        // At the end, '\0' matches no operator or parenthesis, so callers need no separate test.
        return m_At < m_Text.size() ? m_Text[m_At] : '\0';
    }

    std::string_view m_Text;
    size_t m_At = 0;
    int m_Depth = 0;
};

} // namespace

std::string ShownNumber(double value)
{
    if (!std::isfinite(value))
        return "";
    // At most 309 digits, a sign, the point, four decimals and the terminator: 316.
    char text[400]; // room for the largest double in full
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string shown = text;
    if (shown.find('.') != std::string::npos)
    {
        // "100.0000" becomes "100." and then "100"; without a point, the zeros of "100" would be
        // lost.
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.')
            shown.pop_back();
    }
    // What rounds to zero from below reads "-0", which means nothing to a user.
    if (shown == "-0")
        shown = "0";
    return shown;
}

bool EvaluateTypedNumber(std::string_view text, double& value)
{
    // Read may leave a partial value when it fails, such as 1 for "1+", so it writes to a local.
    double result = 0.0;
    if (!ArithmeticReader(text).Read(result))
        return false;
    value = result;
    return true;
}
