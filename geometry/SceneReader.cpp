#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "geometry/Mesh.h"
#include "geometry/SceneFile.h"
#include "geometry/SceneMessageNames.h"
#include "geometry/SceneRecord.h"

// The reader follows the parser's events (the JSON library's SAX interface) and builds the
// scene as they come, so that no second copy of a large file is ever held, every limit is
// checked before what it counts is made, and every fault is known with its line.

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The shortest text that reads back to the value, as the writer gives it.
std::string FloatText(float value)
{
    char buffer[32];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

bool IsNumberChar(char c)
{
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether the text is a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(const char* c, const char* end)
{
    auto digits = [&c, end]()
    {
        const char* first = c;
        while (c != end && IsDigit(*c))
            ++c;
        return c != first;
    };
    if (c != end && *c == '-')
        ++c;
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

// Where the parser is, and the number it read last. Lines are counted only when a message
// needs one.
//
// The parser would turn every number with a fraction or an exponent into a double with the C
// library's strtod, which is slow on some systems and gives no float directly; the reader
// converts each number's own text with std::from_chars instead. So, while `masking`, the
// parser is shown each number as a single 0, which it reads at once and which is valid where
// the number was; the reader checks the number's own text against JSON's grammar. A text
// that is not JSON is read again unmasked, for the parser's own words about it.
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
    size_t LineOf(const char* end) const
    {
        const char* last = end;
        while (last > begin &&
               (last[-1] == ' ' || last[-1] == '\t' || last[-1] == '\r' || last[-1] == '\n'))
            --last;
        size_t line = 1;
        for (const char* c = begin; c + 1 < last; ++c)
            line += *c == '\n' ? 1 : 0;
        return line;
    }
    size_t TokenLine() const { return LineOf(at); }

    bool StartsOrContinuesNumber(char c) const
    {
        return !inString && IsNumberChar(c) && (inNumber || c == '-' || IsDigit(c));
    }

    // The character as the parser is shown it.
    char Shown(char c) const { return masking && StartsOrContinuesNumber(c) ? '0' : c; }

    // While masking: the parser has read the number [from, to) as its one 0.
    void ReadMaskedNumber(const char* from, const char* to)
    {
        numberBegin = from;
        numberEnd = to;
        at = to;
    }

    // The parser has read `c`, at `where`.
    void Read(char c, const char* where)
    {
        at = where + 1;
        if (inString)
        {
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

    // The text of the number the parser has just reported.
    std::string_view Number() const
    {
        const char* end = inNumber && !masking ? at : numberEnd;
        return std::string_view(numberBegin, size_t(end - numberBegin));
    }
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
    CountingIterator& operator++()
    {
        if (m_Position->masking && m_Position->StartsOrContinuesNumber(*m_At))
        {
            const char* number = m_At;
            while (m_At != m_End && IsNumberChar(*m_At))
                ++m_At;
            m_Position->ReadMaskedNumber(number, m_At);
            return *this;
        }
        m_Position->Read(*m_At, m_At);
        ++m_At;
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return m_At == other.m_At; }
    bool operator!=(const CountingIterator& other) const { return m_At != other.m_At; }

private:
    const char* m_At;
    const char* m_End;
    TextPosition* m_Position;
};

using Json = nlohmann::json;

enum class Place
{
    Root,
    Camera,
    GLLights,
    GLLight,
    Lights,
    Light,
    MeshList,
    Mesh,
    Records,
    Record,
    Numbers,
};

enum class Slot : uint8_t
{
    Float,
    Double,
    Int,
};

// What a list of numbers fills in when it is complete.
enum class Fill
{
    Floats,    // m_FloatTargets
    Doubles,   // m_DoubleTarget
    MeshField, // the member of the mesh's MeshFields being read
    Record,    // a vertex, triangle or quad
};

enum RecordKind
{
    VertexRecords = 0,
    TriangleRecords = 1,
    QuadRecords = 2,
};

const char* const kRecordKeys[3] = {"vertices", "triangles", "quads"};
const char* const kRecordNames[3] = {"vertex", "triangle", "quad"};
const PickKind kRecordPicks[3] = {PickVertex, PickTriangle, PickQuad};
// The longest path Windows opens.
constexpr size_t kMaxTexturePath = 32767;

struct NumberValue
{
    float f;
    double d;
    int32_t i;
};

// The parts of one kind of record, as slots of numbers in the file's order.
template <class Record, class Fields> std::vector<Slot> SlotsOf(Fields fields)
{
    std::vector<Slot> slots;
    Record record = {};
    auto put = [&](auto& value)
    {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, PickName>)
            return; // a record's pick name is its place and kind, not written
        else if constexpr (std::is_same_v<Value, float>)
            slots.push_back(Slot::Float);
        else
            slots.push_back(Slot::Int);
    };
    fields(record, put);
    return slots;
}

struct Frame
{
    Place place = Place::Root;
    int key = -1;          // in an object: the member whose value comes next
    uint32_t seen = 0;     // in an object: the members read, one bit each
    int32_t count = 0;     // in an array: the elements so far
    CMesh* mesh = nullptr; // Mesh, MeshList (the parent; null at the top), Records, Record
    MeshList* list = nullptr;
    int depth = 0;            // Mesh and MeshList: how deep among children
    int records = 0;          // Records and Record: a RecordKind
    int32_t index = 0;        // the element's place in the array that holds it
    bool isLight = false;     // Mesh: a light's object
    const char* at = nullptr; // where an object begins in the text
    std::string name;         // Mesh and MeshList: the mesh's name
};

// Calls `visit` with the mesh's part that is member `key` of the file's mesh (MeshFields'
// parts in order, without the OpenGL texture name, which the file does not hold).
template <class Visit> void WithFilePart(CMesh& mesh, int key, Visit visit)
{
    int index = 0;
    MeshFields(mesh,
               [&](const char*, auto& part)
               {
                   if constexpr (!std::is_same_v<std::decay_t<decltype(part)>, uint32_t>)
                   {
                       if (index++ == key)
                           visit(part);
                   }
               });
}

class SceneReader
{
public:
    SceneReader(SceneContent& scene, const LightMaker& makeLight, TextPosition& position);

    // The parser's events.
    bool null() { return Unexpected("null"); }
    bool boolean(bool value);
    // Each number is read from its own text (see TextPosition).
    bool number_integer(Json::number_integer_t) { return TakeNumber(); }
    bool number_unsigned(Json::number_unsigned_t) { return TakeNumber(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return TakeNumber(); }
    bool string(Json::string_t& value);
    bool binary(Json::binary_t&) { return Unexpected("binary value"); }
    bool start_object(size_t);
    bool key(Json::string_t& key);
    bool end_object();
    bool start_array(size_t);
    bool end_array();
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& exception);

    const SceneFileError& Error() const { return m_Error; }
    bool Failed() const { return m_Failed; }
    // Whether the text broke JSON's grammar (rather than the scene's rules).
    bool TextBroken() const { return m_TextBroken; }

private:
    bool Fail(const std::string& message, size_t line = 0);
    bool Unexpected(const char* what);
    Frame& Top() { return m_Stack.back(); }
    std::string Where() const;
    std::string OwnerName(const Frame& frame) const;
    std::string KeyName(const Frame& frame) const;

    bool TakeNumber();
    bool Convert(Slot slot, std::string_view token, NumberValue& out);
    bool ScalarMember(const NumberValue& value);
    Slot ScalarSlot(const Frame& frame) const;

    bool StartNumbers(const std::vector<Slot>* slots, Fill fill);
    bool EndNumbers();
    bool EndRecord(Frame& frame);
    template <class Record>
    bool TakeRecord(Frame& frame, RecordArray<Record>& records, const std::vector<Slot>& slots);
    // `at`: where the face ends in the text.
    bool CheckCorners(CMesh& mesh, const std::string& name, int kind, int32_t index,
                      const char* at);
    bool EndMesh(Frame& frame);
    // One more element of a counted list of records (OpenGL lights, lights), read as `place`.
    template <class Records>
    bool StartElement(Frame& list, Records& records, int32_t limit, const char* what, Place place,
                      Frame& frame)
    {
        if (list.count >= limit)
            return Fail("more than " + std::to_string(limit) + " " + what);
        ++list.count;
        records.emplace_back();
        frame.place = place;
        m_Stack.push_back(frame);
        return true;
    }
    bool NewMesh(MeshList& list, const std::string& name, int depth, bool isLight,
                 uint32_t lightNumber);
    bool MeshKey(Frame& frame, const std::string& key);
    bool StartMeshArray(Frame& frame);
    bool FillMeshField(const NumberValue* values, int count);
    bool CheckMeshPick(const Frame& frame);

    SceneContent& m_Scene;
    const LightMaker& m_MakeLight;
    TextPosition& m_Position;
    std::vector<Frame> m_Stack;
    bool m_Done = false;
    bool m_Failed = false;
    bool m_TextBroken = false;
    SceneFileError m_Error;

    std::vector<std::string> m_MeshKeys; // MeshFields' names, then the arrays and "children"
    int m_RecordsKey = 0;                // the first of "vertices", "triangles", "quads"
    int m_ChildrenKey = 0;
    uint32_t m_MeshRequired = 0;
    std::vector<Slot> m_RecordSlots[3];
    std::vector<Slot> m_Floats3, m_Floats4, m_Doubles16, m_Ints2;

    // The list of numbers being read.
    const std::vector<Slot>* m_Slots = nullptr;
    Fill m_Fill = Fill::Floats;
    float* m_FloatTargets[4] = {};
    double* m_DoubleTarget = nullptr;
    NumberValue m_Values[32] = {};
    int m_Got = 0;
    // The first number of a wrong kind in the record being read.
    struct
    {
        bool failed = false;
        SceneFileError error;
    } m_RecordFault;

    int32_t m_Meshes = 0;
    int64_t m_Records = 0;
    // Faces read before their mesh's vertices: checked when the mesh ends.
    struct PendingFace
    {
        CMesh* mesh;
        int kind;
        int32_t index;
        const char* at; // where the face ends in the text
    };
    std::vector<PendingFace> m_Pending;
};

SceneReader::SceneReader(SceneContent& scene, const LightMaker& makeLight, TextPosition& position)
    : m_Scene(scene), m_MakeLight(makeLight), m_Position(position)
{
    CMesh names;
    MeshFields(names,
               [this](const char* name, auto& value)
               {
                   if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, uint32_t>)
                       m_MeshKeys.push_back(name);
               });
    m_RecordsKey = int(m_MeshKeys.size());
    for (const char* key : kRecordKeys)
        m_MeshKeys.push_back(key);
    m_ChildrenKey = int(m_MeshKeys.size());
    m_MeshKeys.push_back("children");
    m_MeshRequired = (1u << m_MeshKeys.size()) - 1;

    auto vertexFields = [](auto& record, auto&& field) { VertexFields(record, field); };
    auto faceFields = [](auto& record, auto&& field) { FaceFields(record, field); };
    m_RecordSlots[VertexRecords] = SlotsOf<Vertex>(vertexFields);
    m_RecordSlots[TriangleRecords] = SlotsOf<Triangle>(faceFields);
    m_RecordSlots[QuadRecords] = SlotsOf<Quad>(faceFields);
    m_Floats3.assign(3, Slot::Float);
    m_Floats4.assign(4, Slot::Float);
    m_Doubles16.assign(16, Slot::Double);
    m_Ints2.assign(2, Slot::Int);
}

// --- Members by place ---------------------------------------------------------------------

const std::vector<const char*>& KeysOf(Place place)
{
    static const std::vector<const char*> root = {"format",       "version", "camera",
                                                  "openGLLights", "lights",  "meshes"};
    static const std::vector<const char*> camera = {"eye", "target", "up", "fov"};
    static const std::vector<const char*> glLight = {"enabled", "position"};
    static const std::vector<const char*> light = {"number", "position", "direction",
                                                   "proxyTransform", "object"};
    static const std::vector<const char*> none;
    switch (place)
    {
    case Place::Root:
        return root;
    case Place::Camera:
        return camera;
    case Place::GLLight:
        return glLight;
    case Place::Light:
        return light;
    default:
        return none;
    }
}

enum RootKey
{
    FormatKey,
    VersionKey,
    CameraKey,
    GLLightsKey,
    LightsKey,
    MeshesKey,
};
enum CameraKey
{
    EyeKey,
    TargetKey,
    UpKey,
    FovKey,
};
enum GLLightKey
{
    EnabledKey,
    GLPositionKey,
};
enum LightKey
{
    NumberKey,
    PositionKey,
    DirectionKey,
    ProxyKey,
    ObjectKey,
};

// --- Messages ------------------------------------------------------------------------------

bool SceneReader::Fail(const std::string& message, size_t line)
{
    if (!m_Failed)
    {
        m_Failed = true;
        m_Error.line = line != 0 ? line : m_Position.TokenLine();
        m_Error.message = message;
    }
    return false;
}

std::string SceneReader::OwnerName(const Frame& frame) const
{
    switch (frame.place)
    {
    case Place::Root:
        return "the scene";
    case Place::Camera:
        return "the camera";
    case Place::GLLight:
        return "OpenGL light " + std::to_string(frame.index);
    case Place::Light:
        return LightName(frame.index);
    case Place::Mesh:
        return frame.name;
    default:
        return "";
    }
}

std::string SceneReader::KeyName(const Frame& frame) const
{
    if (frame.place == Place::Mesh)
        return m_MeshKeys[size_t(frame.key)];
    return KeysOf(frame.place)[size_t(frame.key)];
}

// What the value being read belongs to: "vertex 3 of mesh 0", "\"eye\" of the camera".
std::string SceneReader::Where() const
{
    if (m_Stack.empty())
        return "the scene";
    const Frame& top = m_Stack.back();
    switch (top.place)
    {
    case Place::Record:
        return RecordName(kRecordNames[top.records], top.index, m_Stack[m_Stack.size() - 3].name);
    case Place::Records:
        return std::string("the ") + kRecordKeys[top.records] + " of " +
               m_Stack[m_Stack.size() - 2].name;
    case Place::Numbers:
    {
        const Frame& owner = m_Stack[m_Stack.size() - 2];
        return "\"" + KeyName(owner) + "\" of " + OwnerName(owner);
    }
    case Place::MeshList:
        return top.mesh == nullptr ? "the meshes" : "the children of " + top.name;
    case Place::GLLights:
        return "the OpenGL lights";
    case Place::Lights:
        return "the lights";
    default:
        if (top.key >= 0)
            return "\"" + KeyName(top) + "\" of " + OwnerName(top);
        return OwnerName(top);
    }
}

bool SceneReader::Unexpected(const char* what)
{
    if (m_Stack.empty())
        return Fail("not a Modeller scene: the text holds a " + std::string(what) +
                    " where the scene's object belongs");
    return Fail("unexpected " + std::string(what) + " in " + Where());
}

bool SceneReader::parse_error(size_t, const std::string&,
                              const nlohmann::detail::exception& exception)
{
    // The library's message reads "[json.exception.parse_error.101] parse error at line 3,
    // column 5: syntax error ..."; the line is ours, the rest of it is kept.
    std::string detail = exception.what();
    const size_t colon = detail.find(": ");
    if (colon != std::string::npos)
        detail = detail.substr(colon + 2);
    m_TextBroken = true;
    return Fail("the text is not JSON: " + detail, m_Position.TokenLine());
}

// --- Numbers -------------------------------------------------------------------------------

bool SceneReader::Convert(Slot slot, std::string_view token, NumberValue& out)
{
    const char* begin = token.data();
    const char* end = begin + token.size();
    auto shown = [&]() { return std::string(token.substr(0, 64)); };
    switch (slot)
    {
    case Slot::Float:
    {
        float value = 0.0f;
        const std::from_chars_result result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
            return Fail(Where() + " holds " + shown() + ", which is not a finite float");
        out.f = value;
        return true;
    }
    case Slot::Double:
    {
        double value = 0.0;
        const std::from_chars_result result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
            return Fail(Where() + " holds " + shown() + ", which is not a finite number");
        out.d = value;
        return true;
    }
    case Slot::Int:
    {
        if (token.find_first_of(".eE") != std::string_view::npos)
            return Fail(Where() + " holds " + shown() + " where a whole number belongs");
        int64_t value = 0;
        const std::from_chars_result result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end || value < INT32_MIN || value > INT32_MAX)
            return Fail(Where() + " holds a whole number beyond the 32-bit range");
        out.i = int32_t(value);
        return true;
    }
    }
    return false;
}

bool SceneReader::TakeNumber()
{
    const std::string_view token = m_Position.Number();
    if (!IsJsonNumber(token.data(), token.data() + token.size()))
    {
        // Read as it is, the parser took a part of it as a number and finds the rest.
        if (!m_Position.masking)
            return true;
        // The parser saw a whole number in its place; the text itself is not JSON.
        m_TextBroken = true;
        return Fail("the text is not JSON: " + std::string(token.substr(0, 64)) +
                    " is not a number");
    }
    if (m_Stack.empty())
        return Unexpected("number");
    Frame& top = Top();
    if (top.place == Place::Record)
    {
        // A record's count is judged first when it ends (a face of five corners is told so,
        // not that its sixth number is no index); the first number of the wrong kind after.
        if (m_Got < int(m_Slots->size()) && !m_RecordFault.failed)
        {
            m_Failed = false;
            if (!Convert((*m_Slots)[size_t(m_Got)], token, m_Values[m_Got]))
            {
                m_RecordFault.failed = true;
                m_RecordFault.error = m_Error;
                m_Failed = false;
            }
        }
        ++m_Got;
        return true;
    }
    if (top.place == Place::Numbers)
    {
        if (m_Got >= int(m_Slots->size()))
            return Fail(Where() + " has more than " + std::to_string(m_Slots->size()) + " numbers");
        if (!Convert((*m_Slots)[size_t(m_Got)], token, m_Values[m_Got]))
            return false;
        ++m_Got;
        return true;
    }
    const bool objectMember = top.place == Place::Root || top.place == Place::Camera ||
                              top.place == Place::Light || top.place == Place::Mesh;
    if (!objectMember || top.key < 0)
        return Unexpected("number");
    NumberValue value = {};
    if (!Convert(ScalarSlot(top), token, value))
        return false;
    return ScalarMember(value);
}

// The kind of number a member holds that is one number: the version, the light's number, the
// camera's field of view, a mesh's extent and shininess. Others get the float slot and are
// refused by ScalarMember.
Slot SceneReader::ScalarSlot(const Frame& frame) const
{
    if ((frame.place == Place::Root && frame.key == VersionKey) ||
        (frame.place == Place::Light && frame.key == NumberKey))
        return Slot::Int;
    return Slot::Float;
}

bool SceneReader::ScalarMember(const NumberValue& value)
{
    Frame& top = Top();
    switch (top.place)
    {
    case Place::Root:
        if (top.key != VersionKey)
            break;
        if (value.i > kSceneFormatVersion)
            return Fail("the scene is of version " + std::to_string(value.i) +
                        ", newer than this program reads (" + std::to_string(kSceneFormatVersion) +
                        ")");
        if (value.i < 1)
            return Fail("not a Modeller scene: version " + std::to_string(value.i));
        top.key = -1;
        return true;
    case Place::Camera:
        if (top.key != FovKey)
            break;
        if (!(value.f >= kMinSceneFov && value.f <= kMaxSceneFov))
            return Fail(Where() + " is " + FloatText(value.f) +
                        ": a field of view runs from 1 to 120 degrees");
        m_Scene.camera.fov = value.f;
        top.key = -1;
        return true;
    case Place::Light:
        if (top.key != NumberKey)
            break;
        if (value.i < 0 || value.i >= 65536)
            return Fail(Where() + " is " + std::to_string(value.i) +
                        ": an OpenGL light number runs from 0 to 65535");
        m_Scene.lightRecords.back().number = uint32_t(value.i);
        top.key = -1;
        return true;
    case Place::Mesh:
    {
        NumberValue one[1] = {value};
        return FillMeshField(one, 1);
    }
    default:
        break;
    }
    return Unexpected("number");
}

bool SceneReader::StartNumbers(const std::vector<Slot>* slots, Fill fill)
{
    m_Slots = slots;
    m_Fill = fill;
    m_Got = 0;
    Frame frame;
    frame.place = Place::Numbers;
    m_Stack.push_back(frame);
    return true;
}

bool SceneReader::EndNumbers()
{
    if (m_Got != int(m_Slots->size()))
        return Fail(Where() + " has " + std::to_string(m_Got) + " numbers, not " +
                    std::to_string(m_Slots->size()));
    m_Stack.pop_back();
    switch (m_Fill)
    {
    case Fill::Floats:
        for (int i = 0; i < m_Got; ++i)
            *m_FloatTargets[i] = m_Values[i].f;
        break;
    case Fill::Doubles:
        for (int i = 0; i < m_Got; ++i)
            m_DoubleTarget[i] = m_Values[i].d;
        break;
    case Fill::MeshField:
        return FillMeshField(m_Values, m_Got);
    case Fill::Record:
        break;
    }
    Top().key = -1;
    return true;
}

// --- Scalars of other kinds ----------------------------------------------------------------

bool SceneReader::boolean(bool value)
{
    if (!m_Stack.empty() && Top().place == Place::GLLight && Top().key == EnabledKey)
    {
        m_Scene.glLights.back().enabled = value;
        Top().key = -1;
        return true;
    }
    return Unexpected(value ? "true" : "false");
}

bool SceneReader::string(Json::string_t& value)
{
    if (m_Stack.empty())
        return Unexpected("string");
    Frame& top = Top();
    if (top.place == Place::Root && top.key == FormatKey)
    {
        if (value != kSceneFormatName)
            return Fail("not a Modeller scene: its format is \"" + value.substr(0, 64) + "\"");
        top.key = -1;
        return true;
    }
    if (top.place == Place::Mesh && top.key >= 0 && top.key < m_RecordsKey)
    {
        bool taken = false;
        WithFilePart(*top.mesh, top.key,
                     [&](auto& field)
                     {
                         if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
                         {
                             if (value.size() <= kMaxTexturePath)
                             {
                                 field = std::move(value);
                                 taken = true;
                             }
                         }
                     });
        if (taken)
        {
            top.key = -1;
            return true;
        }
    }
    return Unexpected("string");
}

// --- Objects -------------------------------------------------------------------------------

bool SceneReader::NewMesh(MeshList& list, const std::string& name, int depth, bool isLight,
                          uint32_t lightNumber)
{
    if (depth > kMaxSceneNesting)
        return Fail(name + " lies deeper among children than " + std::to_string(kMaxSceneNesting));
    if (m_Meshes >= kMaxSceneMeshes)
        return Fail("more than " + std::to_string(kMaxSceneMeshes) + " meshes and lights");
    ++m_Meshes;
    CMesh* mesh = isLight && m_MakeLight ? m_MakeLight(lightNumber) : new CMesh();
    list.Add(mesh);
    mesh->m_PickName.owner = mesh;
    Frame frame;
    frame.place = Place::Mesh;
    frame.mesh = mesh;
    frame.depth = depth;
    frame.index = list.count - 1;
    frame.isLight = isLight;
    frame.name = name;
    frame.at = m_Position.at;
    m_Stack.push_back(std::move(frame));
    return true;
}

bool SceneReader::start_object(size_t)
{
    if (m_Done)
        return Unexpected("object");
    if (m_Stack.empty())
    {
        m_Stack.push_back(Frame());
        return true;
    }
    Frame& top = Top();
    Frame frame;
    frame.index = top.count;
    frame.at = m_Position.at;
    switch (top.place)
    {
    case Place::Root:
        if (top.key != CameraKey)
            break;
        frame.place = Place::Camera;
        m_Stack.push_back(frame);
        return true;
    case Place::GLLights:
        return StartElement(top, m_Scene.glLights, kMaxSceneGLLights, "OpenGL lights",
                            Place::GLLight, frame);
    case Place::Lights:
        return StartElement(top, m_Scene.lightRecords, kMaxSceneLights, "lights", Place::Light,
                            frame);
    case Place::Light:
        if (top.key != ObjectKey)
            break;
        if ((top.seen & (1u << NumberKey)) == 0)
            return Fail(LightName(top.index) + " has its \"object\" before its \"number\"");
        return NewMesh(*m_Scene.lights, LightName(top.index), 0, true,
                       m_Scene.lightRecords.back().number);
    case Place::MeshList:
    {
        const int32_t index = top.count++;
        return NewMesh(*top.list, MeshName(top.name, index), top.depth, false, 0);
    }
    default:
        break;
    }
    return Unexpected("object");
}

bool SceneReader::key(Json::string_t& key)
{
    Frame& top = Top();
    if (top.place == Place::Mesh)
        return MeshKey(top, key);
    if (top.place == Place::Root)
    {
        // A scene says what it is first, then its version, so that any other file is told so
        // before it is read further.
        if (top.seen == 0 && key != "format")
            return Fail("not a Modeller scene: it does not begin with \"format\"");
        if (top.seen == 1 && key != "version")
            return Fail("not a Modeller scene: \"version\" does not follow \"format\"");
    }
    const std::vector<const char*>& keys = KeysOf(top.place);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (key != keys[i])
            continue;
        if ((top.seen & (1u << i)) != 0)
            return Fail(OwnerName(top) + " has \"" + key + "\" twice");
        top.seen |= 1u << i;
        top.key = int(i);
        return true;
    }
    return Fail(OwnerName(top) + " has a member \"" + key.substr(0, 64) +
                "\" that this program does not know");
}

bool SceneReader::MeshKey(Frame& frame, const std::string& key)
{
    for (size_t i = 0; i < m_MeshKeys.size(); ++i)
    {
        if (key != m_MeshKeys[i])
            continue;
        if ((frame.seen & (1u << i)) != 0)
            return Fail(frame.name + " has \"" + key + "\" twice");
        frame.seen |= 1u << i;
        frame.key = int(i);
        return true;
    }
    return Fail(frame.name + " has a member \"" + key.substr(0, 64) +
                "\" that this program does not know");
}

bool SceneReader::end_object()
{
    Frame& top = Top();
    const uint32_t required =
        top.place == Place::Mesh ? m_MeshRequired : (1u << KeysOf(top.place).size()) - 1;
    if (top.seen != required)
    {
        for (size_t i = 0; i < 32; ++i)
        {
            if ((required & (1u << i)) != 0 && (top.seen & (1u << i)) == 0)
            {
                top.key = int(i);
                return Fail(OwnerName(top) + ", which begins here, has no \"" + KeyName(top) + "\"",
                            m_Position.LineOf(top.at));
            }
        }
    }
    if (top.place == Place::Mesh && !EndMesh(top))
        return false;
    m_Stack.pop_back();
    if (m_Stack.empty())
        m_Done = true;
    else
        Top().key = -1;
    return true;
}

bool SceneReader::EndMesh(Frame& frame)
{
    CMesh& mesh = *frame.mesh;
    for (const PendingFace& face : m_Pending)
        if (face.mesh == &mesh && !CheckCorners(mesh, frame.name, face.kind, face.index, face.at))
            return false;
    m_Pending.clear();
    return true;
}

// --- Arrays --------------------------------------------------------------------------------

bool SceneReader::StartMeshArray(Frame& top)
{
    if (top.key >= m_RecordsKey && top.key < m_ChildrenKey)
    {
        Frame frame;
        frame.place = Place::Records;
        frame.mesh = top.mesh;
        frame.records = top.key - m_RecordsKey;
        m_Stack.push_back(frame);
        return true;
    }
    if (top.key == m_ChildrenKey)
    {
        Frame frame;
        frame.place = Place::MeshList;
        frame.mesh = top.mesh;
        frame.list = top.mesh->m_Children.get();
        frame.depth = top.depth + 1;
        frame.name = top.name;
        m_Stack.push_back(std::move(frame));
        return true;
    }
    const std::vector<Slot>* slots = nullptr;
    WithFilePart(*top.mesh, top.key,
                 [&](auto& field)
                 {
                     using Value = std::remove_reference_t<decltype(field)>;
                     if constexpr (std::is_same_v<Value, PickName>)
                         slots = &m_Ints2;
                     else if constexpr (std::is_same_v<Value, double[16]>)
                         slots = &m_Doubles16;
                     else if constexpr (std::is_same_v<Value, float[4]>)
                         slots = &m_Floats4;
                 });
    if (slots == nullptr)
        return Unexpected("array");
    return StartNumbers(slots, Fill::MeshField);
}

bool SceneReader::FillMeshField(const NumberValue* values, int count)
{
    Frame& top = Top();
    bool filled = false;
    WithFilePart(*top.mesh, top.key,
                 [&](auto& field)
                 {
                     using Value = std::remove_reference_t<decltype(field)>;
                     // The count says whether the value came as a list of the right length
                     // (the list's own length was checked) or as one number.
                     if constexpr (std::is_same_v<Value, PickName>)
                     {
                         filled = count == 2;
                         if (filled)
                         {
                             field.index = values[0].i;
                             field.kind = values[1].i;
                         }
                     }
                     else if constexpr (std::is_same_v<Value, double[16]>)
                     {
                         filled = count == 16;
                         for (int i = 0; filled && i < 16; ++i)
                             field[i] = values[i].d;
                     }
                     else if constexpr (std::is_same_v<Value, float[4]>)
                     {
                         filled = count == 4;
                         for (int i = 0; filled && i < 4; ++i)
                             field[i] = values[i].f;
                     }
                     else if constexpr (std::is_same_v<Value, float>)
                     {
                         filled = count == 1;
                         if (filled)
                             field = values[0].f;
                     }
                 });
    if (!filled)
        return Unexpected(count == 1 ? "number" : "array");
    top.key = -1;
    return CheckMeshPick(top);
}

// A mesh is picked by its place in the list that holds it, as an object or a light.
bool SceneReader::CheckMeshPick(const Frame& frame)
{
    const PickName& pick = frame.mesh->m_PickName;
    const PickKind kind = frame.isLight ? PickLight : PickObject;
    if (pick.index == frame.index && pick.kind == kind)
        return true;
    return Fail(frame.name + " is picked as " + std::to_string(pick.index) + " of kind " +
                std::to_string(pick.kind) + ", not as " + std::to_string(frame.index) +
                " of kind " + std::to_string(kind));
}

bool SceneReader::start_array(size_t)
{
    if (m_Done)
        return Unexpected("array");
    if (m_Stack.empty())
        return Unexpected("array");
    Frame& top = Top();
    Frame frame;
    switch (top.place)
    {
    case Place::Root:
        if (top.key == GLLightsKey)
            frame.place = Place::GLLights;
        else if (top.key == LightsKey)
            frame.place = Place::Lights;
        else if (top.key == MeshesKey)
        {
            frame.place = Place::MeshList;
            frame.list = m_Scene.meshes.get();
        }
        else
            break;
        m_Stack.push_back(frame);
        return true;
    case Place::Camera:
    {
        if (top.key < EyeKey || top.key > UpKey)
            break;
        Vector3& v = top.key == EyeKey      ? m_Scene.camera.eye
                     : top.key == TargetKey ? m_Scene.camera.target
                                            : m_Scene.camera.up;
        m_FloatTargets[0] = &v.x;
        m_FloatTargets[1] = &v.y;
        m_FloatTargets[2] = &v.z;
        return StartNumbers(&m_Floats3, Fill::Floats);
    }
    case Place::GLLight:
    {
        if (top.key != GLPositionKey)
            break;
        float* position = m_Scene.glLights.back().position;
        for (int i = 0; i < 4; ++i)
            m_FloatTargets[i] = &position[i];
        return StartNumbers(&m_Floats4, Fill::Floats);
    }
    case Place::Light:
    {
        LightRecord& light = m_Scene.lightRecords.back();
        if (top.key == ProxyKey)
        {
            m_DoubleTarget = light.proxyTransform.m;
            return StartNumbers(&m_Doubles16, Fill::Doubles);
        }
        if (top.key != PositionKey && top.key != DirectionKey)
            break;
        Vector4& v = top.key == PositionKey ? light.position : light.direction;
        m_FloatTargets[0] = &v.x;
        m_FloatTargets[1] = &v.y;
        m_FloatTargets[2] = &v.z;
        m_FloatTargets[3] = &v.w;
        return StartNumbers(&m_Floats4, Fill::Floats);
    }
    case Place::Mesh:
        if (top.key < 0)
            break;
        return StartMeshArray(top);
    case Place::Records:
    {
        if (m_Records >= kMaxSceneRecords)
            return Fail("more than " + std::to_string(kMaxSceneRecords) +
                        " vertices, triangles and quads");
        ++m_Records;
        frame.place = Place::Record;
        frame.mesh = top.mesh;
        frame.records = top.records;
        frame.index = top.count++;
        m_Slots = &m_RecordSlots[top.records];
        m_Fill = Fill::Record;
        m_Got = 0;
        m_RecordFault.failed = false;
        m_Stack.push_back(frame);
        return true;
    }
    default:
        break;
    }
    return Unexpected("array");
}

bool SceneReader::end_array()
{
    Frame& top = Top();
    switch (top.place)
    {
    case Place::Numbers:
        return EndNumbers();
    case Place::Record:
        if (!EndRecord(top))
            return false;
        m_Stack.pop_back();
        return true;
    default:
        m_Stack.pop_back();
        Top().key = -1;
        return true;
    }
}

// --- Records -------------------------------------------------------------------------------

bool SceneReader::EndRecord(Frame& frame)
{
    CMesh& mesh = *frame.mesh;
    switch (frame.records)
    {
    case VertexRecords:
        return TakeRecord(frame, *mesh.m_Vertices, m_RecordSlots[VertexRecords]);
    case TriangleRecords:
        return TakeRecord(frame, *mesh.m_Triangles, m_RecordSlots[TriangleRecords]);
    default:
        return TakeRecord(frame, *mesh.m_Quads, m_RecordSlots[QuadRecords]);
    }
}

// A face of n corners has 3n + 3 numbers: n corners, n texture pairs and a normal.
int CornersFor(int numbers)
{
    const int perCorner = 3; // an index and a texture pair
    const int fixed = 3;     // the normal
    return numbers > fixed && (numbers - fixed) % perCorner == 0 ? (numbers - fixed) / perCorner
                                                                 : 0;
}

template <class Record>
bool SceneReader::TakeRecord(Frame& frame, RecordArray<Record>& records,
                             const std::vector<Slot>& slots)
{
    const char* kind = kRecordNames[frame.records];
    if (m_Got != int(slots.size()))
    {
        const int corners = frame.records != VertexRecords ? CornersFor(m_Got) : 0;
        if (corners != 0)
            return Fail(Where() + " has " + std::to_string(corners) + " corners: a " + kind +
                        " has " + std::to_string(CornersFor(int(slots.size()))));
        return Fail(Where() + " has " + std::to_string(m_Got) + " numbers, not " +
                    std::to_string(slots.size()));
    }
    if (m_RecordFault.failed)
        return Fail(m_RecordFault.error.message, m_RecordFault.error.line);
    Record record = {};
    int at = 0;
    auto take = [&](auto& field)
    {
        using Value = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Value, PickName>)
            field = {frame.index, kRecordPicks[frame.records], frame.mesh, false, false};
        else if constexpr (std::is_same_v<Value, float>)
            field = m_Values[at++].f;
        else
            field = m_Values[at++].i;
    };
    if constexpr (std::is_same_v<Record, Vertex>)
        VertexFields(record, take);
    else
        FaceFields(record, take);
    records.Add(record);
    if constexpr (!std::is_same_v<Record, Vertex>)
    {
        // The mesh's vertices are all known once their array has ended.
        const Frame& meshFrame = m_Stack[m_Stack.size() - 3];
        if ((meshFrame.seen & (1u << m_RecordsKey)) != 0)
            return CheckCorners(*frame.mesh, meshFrame.name, frame.records, frame.index,
                                m_Position.at);
        m_Pending.push_back({frame.mesh, frame.records, frame.index, m_Position.at});
    }
    return true;
}

bool SceneReader::CheckCorners(CMesh& mesh, const std::string& name, int kind, int32_t index,
                               const char* at)
{
    const int32_t vertexCount = mesh.m_Vertices->count;
    const int corners = kind == TriangleRecords ? 3 : 4;
    const int32_t* v =
        kind == TriangleRecords ? mesh.m_Triangles->items[index].v : mesh.m_Quads->items[index].v;
    for (int k = 0; k < corners; ++k)
    {
        if (!CornersInRange(&v[k], 1, vertexCount))
            return Fail(std::string(kRecordNames[kind]) + " " + std::to_string(index) + " of " +
                            name + " uses vertex " + std::to_string(v[k]) + " of " +
                            std::to_string(vertexCount),
                        m_Position.LineOf(at));
    }
    return true;
}

} // namespace

namespace
{

bool ParseScene(std::string_view text, SceneContent& scene, SceneFileError& error,
                const LightMaker& makeLight, bool masking, bool& textBroken)
{
    TextPosition position;
    position.begin = position.at = text.data();
    position.masking = masking;
    bool read = false;
    try
    {
        SceneReader reader(scene, makeLight, position);
        const char* const last = text.data() + text.size();
        const CountingIterator begin(text.data(), last, &position);
        const CountingIterator end(last, last, &position);
        read = Json::sax_parse(begin, end, &reader) && !reader.Failed();
        textBroken = reader.TextBroken();
        if (!read)
            error = reader.Failed() ? reader.Error()
                                    : SceneFileError{position.TokenLine(), "the text is not JSON"};
    }
    catch (const std::bad_alloc&)
    {
        error = SceneFileError{0, "there is not enough memory to read the scene"};
    }
    catch (const std::exception& exception)
    {
        error = SceneFileError{position.TokenLine(),
                               std::string("the text is not JSON: ") + exception.what()};
    }
    return read;
}

} // namespace

std::string SceneFileError::Text() const
{
    if (line == 0)
        return message;
    return "line " + std::to_string(line) + ": " + message;
}

bool ReadSceneText(std::string_view text, SceneContent& scene, SceneFileError& error,
                   const LightMaker& makeLight)
{
    scene = SceneContent();
    if (text.size() > kMaxSceneFileBytes)
    {
        error.line = 0;
        error.message =
            "the file is larger than " + std::to_string(kMaxSceneFileBytes >> 20) + " MB";
        return false;
    }
    bool textBroken = false;
    bool read = ParseScene(text, scene, error, makeLight, true, textBroken);
    // Broken text is read again as it is, for the parser's own words about it.
    if (!read && textBroken)
    {
        SceneContent discarded;
        ParseScene(text, discarded, error, makeLight, false, textBroken);
    }
    if (!read)
        scene = SceneContent();
    return read;
}
