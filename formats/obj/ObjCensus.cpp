/*
 * Counts the records of an OBJ text in one pass, storing none of them, and stops at the first line
 * that exceeds a limit or holds something unsupported. CLines splits the text, ReadKeyword
 * classifies each line and CCounter adds it up, leaving the reason in the census's fault if it
 * refuses. The counts cover the whole text only if there was no fault. LineOfRecord goes through
 * the same splitting and classifying to turn a record's index back into a line number, so a change
 * to what counts as a record must reach both paths.
 */
#include "formats/obj/ObjCensus.h"

#include <cctype>

#include "formats/obj/ObjLimits.h"

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The lines of a text as the reader splits them, numbered from 1.
class CLines
{
public:
    // Keeps pointers into the caller's text, which must outlive this object. The text needs no
    // terminating zero, as m_End bounds every read.
    CLines(const char* text, size_t size) : m_At(text), m_End(text + size) {}

    bool Next(const char** begin, const char** end)
    {
        // Tested before a line is started, so a final line break adds no empty line: "a\n" is one
        // line. Empty lines in between are returned, with begin equal to end, and are numbered.
        if (m_At == m_End)
            return false;
        *begin = m_At;
        while (m_At != m_End && *m_At != '\n' && *m_At != '\r')
            ++m_At;
        *end = m_At;
        // The increment steps over whichever character ended the line; only after '\r' is a
        // following '\n' taken as well. So "a\r\nb" is two lines, but "a\n\rb" is three.
        if (m_At != m_End && *m_At++ == '\r' && m_At != m_End && *m_At == '\n')
            ++m_At; // "\r\n" ends one line
        ++m_Number;
        return true;
    }

    size_t Number() const { return m_Number; }

private:
    const char* m_At;
    const char* m_End;
    size_t m_Number = 0;
};

// Kinds of line that are counted or refused differently. Other covers the rest, such as comments
// and blank lines, which pass uncounted.
enum class Keyword
{
    Other,
    Position,
    TexCoord,
    Normal,
    Face,
    Line,
    Point,
    Object,
    Tag,
    Weights,
};

// The record's keyword; *rest is set to what follows it.
Keyword ReadKeyword(const char* begin, const char* end, const char** rest)
{
    while (begin != end && IsBlank(*begin))
        ++begin;
    const size_t length = size_t(end - begin);
    *rest = begin;
    // A keyword counts only with a blank behind it, so a lone "v" at the end of a line is Other.
    // "vt 0 1" does not match here, as its second character is not a blank.
    if (length >= 2 && IsBlank(begin[1]))
    {
        *rest = begin + 2;
        switch (begin[0])
        {
        case 'v':
            return Keyword::Position;
        case 'f':
            return Keyword::Face;
        case 'l':
            return Keyword::Line;
        case 'p':
            return Keyword::Point;
        case 'o':
        case 'g':
            return Keyword::Object;
        case 't':
            return Keyword::Tag;
        default:
            return Keyword::Other;
        }
    }
    // An unlisted second letter falls through to Other.
    if (length >= 3 && begin[0] == 'v' && IsBlank(begin[2]))
    {
        *rest = begin + 3;
        if (begin[1] == 't')
            return Keyword::TexCoord;
        if (begin[1] == 'n')
            return Keyword::Normal;
        if (begin[1] == 'w')
            return Keyword::Weights;
    }
    return Keyword::Other;
}

// Counts the places where a blank or the start is followed by a word, so runs of blanks do not
// matter: "1/1 2/2  3/3" gives 3.
int64_t CountWords(const char* begin, const char* end)
{
    int64_t words = 0;
    bool inWord = false;
    for (; begin != end; ++begin)
    {
        const bool blank = IsBlank(*begin);
        if (!blank && !inWord)
            ++words;
        inWord = !blank;
    }
    return words;
}

// Whether a word spells infinity or NaN, which the reader would take for a plain number.
bool NamesNonFinite(const char* begin, const char* end)
{
    // Looks at every three neighbouring characters in either case, so signs and longer spellings
    // such as "-INF" or "infinity" are found too.
    for (const char* c = begin; c + 3 <= end; ++c)
    {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast.
        const char a = char(std::tolower(static_cast<unsigned char>(c[0])));
        const char b = char(std::tolower(static_cast<unsigned char>(c[1])));
        const char d = char(std::tolower(static_cast<unsigned char>(c[2])));
        if ((a == 'n' && b == 'a' && d == 'n') || (a == 'i' && b == 'n' && d == 'f'))
            return true;
    }
    return false;
}

std::string AtLine(size_t line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

// Writes straight into the caller's census, which must outlive it. Counts are raised before they
// are compared, so after a refusal a count can stand above its limit.
class CCounter
{
public:
    explicit CCounter(ObjCensus& census) : m_Census(census) {}

    // False once the text is refused.
    bool Count(Keyword keyword, const char* rest, const char* end, size_t line)
    {
        switch (keyword)
        {
        case Keyword::Position:
            // The numbers are checked first, so a line refused for them is not counted.
            return Numbers(rest, end, line) &&
                   Within(++m_Census.positions, ObjLimits::kMaxVertices, "vertices", line);
        case Keyword::TexCoord:
            return Numbers(rest, end, line) && Within(++m_Census.texCoords, ObjLimits::kMaxVertices,
                                                      "texture coordinates", line);
        case Keyword::Normal:
            return Numbers(rest, end, line) &&
                   Within(++m_Census.normals, ObjLimits::kMaxVertices, "normals", line);
        case Keyword::Face:
            return Face(CountWords(rest, end), line);
        case Keyword::Line:
        case Keyword::Point:
            // Lines and points add a corner for each word, with no minimum: "l 1 2 3" adds 3. They
            // share the corner limit with faces.
            m_Census.corners += CountWords(rest, end);
            return Within(m_Census.corners, ObjLimits::kMaxCorners, "corners", line);
        case Keyword::Object:
            return Within(++m_Census.objects, ObjLimits::kMaxObjects, "objects and groups", line);
        case Keyword::Tag:
            return Refuse(line, "subdivision tags are not read");
        case Keyword::Weights:
            return Refuse(line, "vertex weights are not read");
        case Keyword::Other:
            break;
        }
        return true;
    }

private:
    bool Face(int64_t corners, size_t line)
    {
        // Comes before any adding, so an oversized face leaves the totals as they were.
        if (corners > ObjLimits::kMaxFaceCorners)
            return Refuse(line, "a face of more than " +
                                    std::to_string(ObjLimits::kMaxFaceCorners) + " corners");
        // Fewer than three corners make no face: the line is accepted but not counted. IsRecord
        // applies the same minimum, and the two must stay equal or face indices would lead to the
        // wrong lines.
        if (corners < 3)
            return true;
        // A face of five adds 5 to both totals, a quad adds 4 to corners alone.
        m_Census.corners += corners;
        if (corners > 4)
            m_Census.polygonCorners += corners;
        // The chain ends at the first limit exceeded, so the fault names that one.
        return Within(++m_Census.faces, ObjLimits::kMaxFaces, "faces", line) &&
               Within(m_Census.corners, ObjLimits::kMaxCorners, "corners", line) &&
               Within(m_Census.polygonCorners, ObjLimits::kMaxPolygonCorners,
                      "corners in faces of more than four", line);
    }

    bool Numbers(const char* rest, const char* end, size_t line)
    {
        if (NamesNonFinite(rest, end))
            return Refuse(line, "a number that is not finite");
        return true;
    }

    bool Within(int64_t count, int64_t limit, const char* what, size_t line)
    {
        // A count equal to the limit is still accepted.
        if (count <= limit)
            return true;
        return Refuse(line, "more than " + std::to_string(limit) + " " + what);
    }

    // Records the reason and returns false, which passes up through Count and ends the loop in
    // TakeObjCensus, so a later line cannot overwrite it.
    bool Refuse(size_t line, const std::string& why)
    {
        m_Census.fault = AtLine(line, why);
        return false;
    }

    ObjCensus& m_Census;
};

bool IsRecord(Keyword keyword, const char* rest, const char* end, ObjRecord kind)
{
    switch (kind)
    {
    case ObjRecord::Position:
        return keyword == Keyword::Position;
    case ObjRecord::TexCoord:
        return keyword == Keyword::TexCoord;
    case ObjRecord::Normal:
        return keyword == Keyword::Normal;
    case ObjRecord::Face:
        // Skips the short faces that the census leaves out of its count.
        return keyword == Keyword::Face && CountWords(rest, end) >= 3;
    }
    return false;
}

} // namespace

ObjCensus TakeObjCensus(const char* text, size_t size)
{
    ObjCensus census;
    CCounter counter(census);
    CLines lines(text, size);
    // Left unset because Next fills begin and end, and ReadKeyword fills rest, before they are
    // read.
    const char *begin, *end, *rest;
    while (lines.Next(&begin, &end))
    {
        const Keyword keyword = ReadKeyword(begin, end, &rest);
        if (!counter.Count(keyword, rest, end, lines.Number()))
            break;
    }
    return census;
}

size_t LineOfRecord(const char* text, size_t size, ObjRecord kind, int64_t index)
{
    CLines lines(text, size);
    const char *begin, *end, *rest;
    int64_t seen = 0;
    while (lines.Next(&begin, &end))
    {
        const Keyword keyword = ReadKeyword(begin, end, &rest);
        // seen goes up only for a matching record, since && skips the right side otherwise, and it
        // is compared before it is raised.
        if (IsRecord(keyword, rest, end, kind) && seen++ == index)
            return lines.Number();
    }
    return 0;
}
