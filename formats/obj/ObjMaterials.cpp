/*
 * Gathers the material texts an OBJ text names before the OBJ parser runs, then gives them to
 * tinyobj in one go. The constructor finds the mtllib lines and passes each to TakeLine, which
 * decides whether it names several files or one; Read fetches and keeps the texts and counts them
 * against the bounds. The first bound passed sets m_Fault, after which nothing more is fetched and
 * the parser's call returns false. Otherwise that call loads the kept texts in the order of
 * m_Files.
 */
#include "formats/obj/ObjMaterials.h"

#include <algorithm>
#include <istream>
#include <sstream>

#include "formats/obj/ObjLimits.h"
#include "formats/text/TextFile.h"

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Counts the keyword wherever it stands, also in a comment or inside a name, so the result can be
// above the number of definitions but not below it: "newmtl a" and "# newmtl b" give 2.
int64_t CountDefinitions(const std::string& text)
{
    int64_t count = 0;
    for (size_t at = text.find("newmtl"); at != std::string::npos; at = text.find("newmtl", at + 6))
        ++count;
    return count;
}

// The rest of every mtllib line, without the blanks around it. Lines end as the reader ends
// them: at "\n", "\r\n" or "\r".
std::vector<std::string> LibraryLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size())
    {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos)
            end = text.size();
        size_t at = begin;
        while (at < end && IsBlank(text[at]))
            ++at;
        // More than 7 characters means the keyword, one blank and at least one more character, so
        // text[at + 6] lies within the line.
        if (end - at > 7 && text.compare(at, 6, "mtllib") == 0 && IsBlank(text[at + 6]))
        {
            size_t first = at + 7, last = end;
            while (first < last && IsBlank(text[first]))
                ++first;
            while (last > first && IsBlank(text[last - 1]))
                --last;
            if (first < last)
                lines.push_back(text.substr(first, last - first));
        }
        // Between "\r" and "\n" this finds one empty line, which the length test above drops.
        begin = end + 1;
    }
    return lines;
}

// The words of a line: blanks part them, unless a backslash stands before one.
std::vector<std::string> Words(const std::string& rest)
{
    std::vector<std::string> words(1);
    for (size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i] == '\\' && i + 1 < rest.size() && IsBlank(rest[i + 1]))
            words.back() += rest[++i];
        else if (!IsBlank(rest[i]))
            words.back() += rest[i];
        else if (!words.back().empty())
            words.emplace_back();
    }
    return words;
}

// The whole rest of the line as one name.
std::string OneName(const std::string& rest)
{
    std::string name;
    for (size_t i = 0; i < rest.size(); ++i)
        if (!(rest[i] == '\\' && i + 1 < rest.size() && IsBlank(rest[i + 1])))
            name += rest[i];
    return name;
}

} // namespace

CMaterialReader::CMaterialReader(const std::string& objText, const MaterialFileSource& source)
    : m_Source(source)
{
    // The source is called only during this loop; operator() works from the kept texts.
    for (const std::string& rest : LibraryLines(objText))
    {
        if (!m_Fault.empty())
            break;
        TakeLine(rest);
    }
}

void CMaterialReader::TakeLine(const std::string& rest)
{
    const std::vector<std::string> words = Words(rest);
    // Every word is tried as a file first. For "my model.mtl" with neither word readable, the
    // whole rest is taken as one name; for "a.mtl b.mtl" with only the first readable, and no file
    // of the whole name, the words stay and b.mtl is missing.
    size_t readable = 0;
    for (const std::string& word : words)
        readable += Read(word) ? 1 : 0;
    std::vector<std::string> chosen = words;
    // Not each a file: one name with its spaces, also when it names no file either, unless
    // some of the words do.
    if (words.size() > 1 && readable < words.size() && (Read(OneName(rest)) || readable == 0))
        chosen = {OneName(rest)};
    for (const std::string& name : chosen)
    {
        if (!m_Fault.empty())
            return;
        // A name met again, on this line or a later one, is neither loaded nor reported twice.
        const bool known = std::find(m_Files.begin(), m_Files.end(), name) != m_Files.end() ||
                           std::find(m_Missing.begin(), m_Missing.end(), name) != m_Missing.end();
        if (known)
            continue;
        // Every chosen name has been tried above, so this only looks up the answer.
        if (Read(name))
            m_Files.push_back(name);
        else if (m_Fault.empty())
            m_Missing.push_back(name);
    }
}

bool CMaterialReader::Read(const std::string& name)
{
    if (m_Texts.count(name) != 0)
        return true;
    if (m_Unreadable.count(name) != 0 || !m_Fault.empty())
        return false;
    // Names that failed count too, as do those tried only to tell words from one name, so this
    // bounds the calls to the source.
    if (int64_t(m_Texts.size() + m_Unreadable.size()) >= ObjLimits::kMaxMaterialFiles)
    {
        Refuse("more than " + std::to_string(ObjLimits::kMaxMaterialFiles) + " material files");
        return false;
    }
    std::string text;
    if (!m_Source || !m_Source(name, &text))
    {
        m_Unreadable.insert(name);
        return false;
    }
    m_Bytes += text.size();
    m_Materials += CountDefinitions(text);
    if (m_Bytes > ObjLimits::kMaxMaterialBytes)
        Refuse("the material files hold more than " + DescribeBytes(ObjLimits::kMaxMaterialBytes));
    else if (m_Materials > ObjLimits::kMaxMaterials)
        Refuse("the material files define more than " + std::to_string(ObjLimits::kMaxMaterials) +
               " materials");
    // A text that breaks a bound is not kept, and its name does not become unreadable, so it is
    // not reported as missing.
    if (!m_Fault.empty())
        return false;
    m_Texts.emplace(name, std::move(text));
    return true;
}

void CMaterialReader::Refuse(const std::string& why)
{
    if (m_Fault.empty())
        m_Fault = why;
}

bool CMaterialReader::operator()(const std::string&, std::vector<tinyobj::material_t>* materials,
                                 std::map<std::string, int>* names, std::string* warn,
                                 std::string* err)
{
    if (!m_Fault.empty())
        return false;
    // tinyobj may call once for each mtllib line; loading again would append the same materials a
    // second time.
    if (!m_Given)
    {
        m_Given = true;
        for (const std::string& file : m_Files)
        {
            std::istringstream stream(m_Texts[file]);
            tinyobj::LoadMtl(names, materials, &stream, warn, err);
        }
        m_Texts.clear();
    }
    return true; // every file of every line is in already
}
