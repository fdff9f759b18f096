/*
 * Builds a scene from the JSON parser's events without first making a document tree. A stack of
 * frames records where the parser is: an object or array that opens pushes a frame, and its end
 * pops it. Within an object, key() sets the frame's current member, the value that follows is
 * stored according to that member, and the key then goes back to -1. A handler that returns false
 * stops the parse, and the failure it recorded becomes the caller's error. ReadSceneText is the
 * entry point and hands back either a complete scene or an empty one.
 */
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "formats/scene/SceneMessageNames.h"
#include "formats/scene/SceneReader.h"

// The scene reader's events: the parser's values, objects, members and arrays as the grammar
// places them. Meshes and their records are read in SceneMeshReader.cpp.

namespace scene_file
{

namespace
{

// The parts of one kind of record, as slots of numbers in the file's order.
template <class Record, class Fields> std::vector<Slot> SlotsOf(Fields fields)
{
    // The record here is a dummy: only the types of its parts matter, so the slots follow the same
    // listing as the record itself. A triangle gives 3 corners, 3 normal parts and 3 texture
    // pairs, 12 slots in all, with its pick name skipped.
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

} // namespace

SceneReader::SceneReader(SceneContent& scene, const LightMaker& makeLight, TextPosition& position)
    : m_Scene(scene), m_MakeLight(makeLight), m_Position(position)
{
    // VertexFields and FaceFields are templates and cannot be passed as arguments themselves, so
    // generic lambdas carry them. The slot lists are built once and kept as members because
    // StartNumbers stores only a pointer to the one in use.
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
    // Tells ReadSceneText that the JSON itself is at fault, not the scene's rules, which leads to
    // a second reading.
    m_TextBroken = true;
    return Fail("the text is not JSON: " + detail, m_Position.TokenLine());
}

// --- Objects -------------------------------------------------------------------------------

template <class Records>
bool SceneReader::StartElement(Frame& list, Records& records, int32_t limit, const char* what,
                               Place place, Frame& frame)
{
    // The limit is checked before the record is made. The frame is pushed last because push_back
    // may move the stack's storage, after which `list`, a reference into it, must not be used.
    if (list.count >= limit)
        return Fail("more than " + std::to_string(limit) + " " + what);
    ++list.count;
    records.emplace_back();
    frame.place = place;
    m_Stack.push_back(frame);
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
    // Taken before the count goes up, so the first element has index 0. The position is kept so
    // that end_object can report the line where the object began.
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
        if (top.key != KeyIndex(Place::Light, "object"))
            break;
        // The light's number is handed to NewMesh below, so it must have been read by now; this
        // makes the order of these two members part of the format.
        if ((top.seen & (1u << KeyIndex(Place::Light, "number"))) == 0)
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
    if (top.place == Place::Root)
    {
        // A scene says what it is first, then its version, so that any other file is told so
        // before it is read further.
        if (top.seen == 0 && key != "format")
            return Fail("not a Modeller scene: it does not begin with \"format\"");
        if (top.seen == 1 && key != "version")
            return Fail("not a Modeller scene: \"version\" does not follow \"format\"");
    }
    const std::vector<std::string>& keys = KeysOf(top.place);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        // A key's place in the list serves both as its bit in `seen` and as the frame's current
        // member. With the first two keys seen (binary 011), the third has i = 2 and makes it 111.
        // A bit already set means a duplicate.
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

bool SceneReader::end_object()
{
    Frame& top = Top();
    const uint32_t required = RequiredKeys(top.place);
    if (top.seen != required)
    {
        for (size_t i = 0; i < 32; ++i)
        {
            // Finds the first member that is required but not seen: with required 111 and seen
            // 101, that is i = 1. The frame's key is set to it so that KeyName can name it in the
            // message.
            if ((required & (1u << i)) != 0 && (top.seen & (1u << i)) == 0)
            {
                top.key = int(i);
                return Fail(OwnerName(top) + ", which begins here, has no \"" + KeyName(top) + "\"",
                            m_Position.LineOf(top.at));
            }
        }
    }
    // EndMesh works on the mesh's frame, so it has to run before the pop.
    if (top.place == Place::Mesh && !EndMesh(top))
        return false;
    m_Stack.pop_back();
    // An empty stack means the scene's own object has closed, and m_Done then refuses another
    // object or array. Otherwise the parent's member is complete and its key is cleared.
    if (m_Stack.empty())
        m_Done = true;
    else
        Top().key = -1;
    return true;
}

// --- Arrays --------------------------------------------------------------------------------

// An array member of the camera, a light or an OpenGL light: a list of numbers.
bool SceneReader::StartOwnArray(Frame& top)
{
    // Stays null when the current member is not of an array type, or when no member is being read,
    // and the array is then refused.
    const std::vector<Slot>* slots = nullptr;
    Fill fill = Fill::Floats;
    auto floats = [&](std::initializer_list<float*> targets)
    {
        // The targets point straight into the scene's record and are written by EndNumbers only
        // once the count is right. They stay valid because an open list of numbers accepts nothing
        // but numbers, so no record can be added meanwhile.
        int i = 0;
        for (float* target : targets)
            m_FloatTargets[i++] = target;
        slots = i == 3 ? &m_Floats3 : &m_Floats4;
    };
    WithOwnPart(top,
                [&](auto& part)
                {
                    using Value = std::remove_reference_t<decltype(part)>;
                    // The type is taken with remove_reference and not decay, which would turn
                    // float[4] into a pointer and make its branch below unreachable.
                    if constexpr (std::is_same_v<Value, Vector3>)
                        floats({&part.x, &part.y, &part.z});
                    else if constexpr (std::is_same_v<Value, Vector4>)
                        floats({&part.x, &part.y, &part.z, &part.w});
                    else if constexpr (std::is_same_v<Value, float[4]>)
                        floats({&part[0], &part[1], &part[2], &part[3]});
                    else if constexpr (std::is_same_v<Value, Matrix4>)
                    {
                        m_DoubleTarget = part.m;
                        slots = &m_Doubles16;
                        fill = Fill::Doubles;
                    }
                });
    if (slots == nullptr)
        return Unexpected("array");
    return StartNumbers(slots, fill);
}

bool SceneReader::start_array(size_t)
{
    if (m_Done)
        return Unexpected("array");
    // The outermost value must be an object, and Top() needs a frame to return.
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
    case Place::GLLight:
    case Place::Light:
        return StartOwnArray(top);
    case Place::Mesh:
        if (top.key < 0)
            break;
        return StartMeshArray(top);
    case Place::Records:
        return StartRecord(top);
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
        // EndNumbers pops its own frame, as it needs the parent on top to finish the member;
        // popping here too would remove the parent.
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

namespace
{

bool ParseScene(std::string_view text, SceneContent& scene, SceneFileError& error,
                const LightMaker& makeLight, bool masking, bool& textBroken)
{
    // Shared by the iterators and the reader, which takes token lines and number texts from it. It
    // lives outside the try block because a handler below still asks it for a line.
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
        // Both must hold: the parser reached the end, and the reader has no failure on record.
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

} // namespace scene_file

std::string SceneFileError::Text() const
{
    if (line == 0)
        return message;
    return "line " + std::to_string(line) + ": " + message;
}

bool ReadSceneText(std::string_view text, SceneContent& scene, SceneFileError& error,
                   const LightMaker& makeLight)
{
    // Anything the caller's scene held is dropped at once, even if the size check below then
    // refuses the text.
    scene = SceneContent();
    if (text.size() > kMaxSceneFileBytes)
    {
        // The fault belongs to the whole file, so it has no line. The shift by 20 turns bytes into
        // units of 1048576.
        error.line = 0;
        error.message =
            "the file is larger than " + std::to_string(kMaxSceneFileBytes >> 20) + " MB";
        return false;
    }
    bool textBroken = false;
    using scene_file::ParseScene;
    bool read = ParseScene(text, scene, error, makeLight, true, textBroken);
    // Broken text is read again as it is, for the parser's own words about it.
    if (!read && textBroken)
    {
        // The second reading goes into a scene that is thrown away; only its error is wanted. With
        // masking off, TakeNumber lets a malformed number pass so that the parser reports it. The
        // result is ignored, so `read` stays false.
        SceneContent discarded;
        ParseScene(text, discarded, error, makeLight, false, textBroken);
    }
    // A failed reading may have filled part of the scene, which the caller must not see.
    if (!read)
        scene = SceneContent();
    return read;
}
