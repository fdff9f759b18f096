/*
 * Turns a scene into JSON text in one pass, appending to a single string in a fixed order: format,
 * version, camera, OpenGL lights, lights, then the tree of meshes. WriteSceneText clears the
 * caller's string and runs one SceneWriter over it; the sections write their own separators, so
 * their order and their commas belong together. Mesh and Meshes call each other to go down through
 * the children. A number that is not finite does not stop the writing: the first one is remembered
 * with its place, and Write fails at the end.
 */
#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "formats/scene/SceneFile.h"
#include "formats/scene/SceneMessageNames.h"
#include "formats/scene/SceneRecord.h"

namespace
{

// Writes the text. Numbers go through std::to_chars, whose shortest form reads back (with
// std::from_chars, as the reader does) to the same bits; strings through the JSON library,
// which escapes them.
class SceneWriter
{
public:
    // Keeps references to both, so the scene and the text must outlive the writer.
    SceneWriter(const SceneSource& scene, std::string& text) : m_Scene(scene), m_Out(text) {}

    bool Write(SceneFileError& error);

private:
    void Camera();
    void GLLights();
    void Lights();
    void Meshes(const MeshList& list, const std::string& parentName, int depth);
    void Mesh(const CMesh& mesh, const std::string& name, int depth);
    void Header(const CMesh& mesh);
    template <class Record, class Fields>
    void Records(const char* key, const RecordArray<Record>& records, const char* kind,
                 const std::string& meshName, int depth, Fields fields);

    void Key(const char* key)
    {
        m_Out += '"';
        m_Out += key;
        m_Out += "\": ";
    }
    void Indent(int depth) { m_Out.append(size_t(2 * depth), ' '); }
    void Number(float value);
    void Number(double value);
    void Number(int32_t value);
    void Bool(bool value) { m_Out += value ? "true" : "false"; }
    void String(const std::string& value);
    template <class Value> void Numbers(const Value* values, int count);
    void Numbers(const Vector3& v)
    {
        const float values[3] = {v.x, v.y, v.z};
        Numbers(values, 3);
    }
    void Numbers(const Vector4& v)
    {
        const float values[4] = {v.x, v.y, v.z, v.w};
        Numbers(values, 4);
    }
    // The parts of the camera and the lights.
    template <class Record, class Fields> void Members(const Record& record, Fields fields);
    void Part(const Vector3& v) { Numbers(v); }
    void Part(const Vector4& v) { Numbers(v); }
    void Part(const Matrix4& m) { Numbers(m.m, 16); }
    // Taken by reference to keep the array's type: without this overload an array would decay to a
    // pointer and could be written as a bool.
    void Part(const float (&values)[4]) { Numbers(values, 4); }
    void Part(float value) { Number(value); }
    // The cast picks an overload: an unsigned value converts equally well to float, double and
    // int32_t, which would be ambiguous.
    void Part(uint32_t value) { Number(int32_t(value)); }
    void Part(bool value) { Bool(value); }

    const SceneSource& m_Scene;
    std::string& m_Out;
    // The first number found that is not finite, and where.
    bool m_NotFinite = false;
    std::string m_Where;
    // What is being written, for that message: a record of a mesh, or else m_Place.
    const char* m_RecordKind = nullptr;
    int32_t m_RecordIndex = 0;
    // The name belongs to the caller of Records and may be gone afterwards, so it is read only
    // while m_RecordKind is set.
    const std::string* m_RecordMesh = nullptr;
    // Set before the numbers it describes. A mesh writes its children last, so none of its own
    // numbers follow once a child has replaced this name.
    std::string m_Place;

    void NoteNotFinite()
    {
        if (m_NotFinite)
            return;
        m_NotFinite = true;
        m_Where = m_RecordKind != nullptr ? RecordName(m_RecordKind, m_RecordIndex, *m_RecordMesh)
                                          : m_Place;
    }
};

// A float or double always written with a point or an exponent, so that it reads as a float
// token, and -0 keeps its sign.
template <class Value> void PutFloating(std::string& out, Value value)
{
    // Room enough for the shortest form of a double, which needs at most 24 characters, as in
    // -2.2250738585072014e-308, so the result's error code is not looked at.
    char buffer[40];
    // The value keeps its own type here: 0.1f gives 0.1, but widened to double it would give
    // 0.10000000149011612.
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end.ptr);
    bool hasPointOrExponent = false;
    for (const char* c = buffer; c != end.ptr; ++c)
        hasPointOrExponent = hasPointOrExponent || *c == '.' || *c == 'e';
    // 2 becomes 2.0 and -0 becomes -0.0, while 1e+30 stands as it is. The value must be finite, or
    // inf would turn into inf.0.
    if (!hasPointOrExponent)
        out += ".0";
}

void SceneWriter::Number(float value)
{
    if (!std::isfinite(value))
        NoteNotFinite();
    // JSON has no infinity or NaN, so a zero keeps the text well formed until Write refuses it.
    PutFloating(m_Out, std::isfinite(value) ? value : 0.0f);
}

void SceneWriter::Number(double value)
{
    if (!std::isfinite(value))
        NoteNotFinite();
    PutFloating(m_Out, std::isfinite(value) ? value : 0.0);
}

void SceneWriter::Number(int32_t value)
{
    char buffer[16];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Out.append(buffer, end.ptr);
}

void SceneWriter::String(const std::string& value)
{
    // Paths reach the file as UTF-8; anything else is replaced rather than thrown over.
    m_Out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Value> void SceneWriter::Numbers(const Value* values, int count)
{
    m_Out += '[';
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            m_Out += ", ";
        Number(values[i]);
    }
    m_Out += ']';
}

bool SceneWriter::Write(SceneFileError& error)
{
    // The format has to come first, because the reader refuses a text that does not begin with it.
    m_Out += "{\n";
    Indent(1);
    Key("format");
    String(kSceneFormatName);
    m_Out += ",\n";
    Indent(1);
    Key("version");
    Number(kSceneFormatVersion);
    m_Out += ",\n";
    Camera();
    GLLights();
    Lights();
    Indent(1);
    Key("meshes");
    // Last, because the sections before it end with a comma. The empty parent name gives top-level
    // names such as "mesh 0".
    Meshes(*m_Scene.meshes, "", 1);
    m_Out += "\n}\n";
    if (m_NotFinite)
    {
        error.line = 0;
        error.message = m_Where + " holds a number that is not finite, which the file cannot keep";
        return false;
    }
    return true;
}

// Writes a record's parts as SceneRecord.h lists them, each with its key, apart by ", ".
template <class Record, class Fields> void SceneWriter::Members(const Record& record, Fields fields)
{
    bool first = true;
    // The field list calls back with key and value; the value's type picks the Part overload, so a
    // field of a new type needs one of its own.
    fields(record,
           [&](const char* key, const auto& value)
           {
               if (!first)
                   m_Out += ", ";
               first = false;
               Key(key);
               Part(value);
           });
}

void SceneWriter::Camera()
{
    m_Place = "the camera";
    Indent(1);
    Key("camera");
    m_Out += "{";
    Members(m_Scene.camera, [](const auto& camera, auto&& field) { CameraFields(camera, field); });
    m_Out += "},\n";
}

void SceneWriter::GLLights()
{
    Indent(1);
    Key("openGLLights");
    m_Out += '[';
    for (size_t i = 0; i < m_Scene.glLights.size(); ++i)
    {
        m_Place = "OpenGL light " + std::to_string(i);
        // The separator goes before an entry, so the last has no comma after it and an empty list
        // stays [].
        m_Out += i > 0 ? ",\n" : "\n";
        Indent(2);
        m_Out += '{';
        Members(m_Scene.glLights[i],
                [](const auto& light, auto&& field) { GLLightFields(light, field); });
        m_Out += '}';
    }
    m_Out += "],\n";
}

void SceneWriter::Lights()
{
    Indent(1);
    Key("lights");
    m_Out += '[';
    const MeshList& lights = *m_Scene.lights;
    for (int32_t i = 0; i < lights.count; ++i)
    {
        const std::string name = LightName(i);
        m_Place = name;
        m_Out += i > 0 ? ",\n" : "\n";
        Indent(2);
        m_Out += '{';
        // Indexed alongside the meshes, so there must be a record for each light mesh. The record
        // goes before "object" because the reader refuses an object that precedes its "number".
        Members(m_Scene.lightRecords[size_t(i)],
                [](const auto& light, auto&& field) { LightFields(light, field); });
        m_Out += ",\n";
        Indent(2);
        Key("object");
        Mesh(*lights[i], name, 2);
        m_Out += '}';
    }
    m_Out += "],\n";
}

void SceneWriter::Meshes(const MeshList& list, const std::string& parentName, int depth)
{
    m_Out += '[';
    for (int32_t i = 0; i < list.count; ++i)
    {
        m_Out += i > 0 ? ",\n" : "\n";
        Indent(depth + 1);
        // The name grows with the path: the first child of "mesh 0" is "mesh 0.0".
        Mesh(*list[i], MeshName(parentName, i), depth + 1);
    }
    m_Out += ']';
}

void SceneWriter::Mesh(const CMesh& mesh, const std::string& name, int depth)
{
    m_Place = name;
    m_Out += '{';
    Header(mesh);
    auto fieldsOf = [](const auto& record, auto&& field)
    {
        if constexpr (std::is_same_v<std::decay_t<decltype(record)>, Vertex>)
            VertexFields(record, field);
        else
            FaceFields(record, field);
    };
    Records("vertices", *mesh.m_Vertices, "vertex", name, depth, fieldsOf);
    Records("triangles", *mesh.m_Triangles, "triangle", name, depth, fieldsOf);
    Records("quads", *mesh.m_Quads, "quad", name, depth, fieldsOf);
    m_Out += ",\n";
    Indent(depth);
    Key("children");
    Meshes(*mesh.m_Children, name, depth);
    m_Out += '}';
}

void SceneWriter::Header(const CMesh& mesh)
{
    bool first = true;
    auto separate = [&]()
    {
        if (!first)
            m_Out += ", ";
        first = false;
    };
    auto put = [&](const char* key, const auto& value)
    {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, uint32_t>)
            return; // the texture name lives in the rendering context
        else
        {
            separate();
            Key(key);
            if constexpr (std::is_same_v<Value, PickName>)
            {
                const int32_t pick[2] = {value.index, value.kind};
                Numbers(pick, 2);
            }
            else if constexpr (std::is_same_v<Value, std::string>)
                String(m_Scene.storedTexturePath && !value.empty()
                           ? m_Scene.storedTexturePath(value)
                           : value);
            else if constexpr (std::is_array_v<std::remove_reference_t<decltype(value)>>)
                Numbers(value, int(std::extent_v<std::remove_reference_t<decltype(value)>>));
            else
                Number(value);
        }
    };
    MeshFields(mesh, put);
}

// Writes one bare array a record, without keys, so the order of the field list is the format: a
// triangle's row opens with its three corners, as in [0, 1, 2, 0.0, 0.0, 1.0, and so on.
template <class Record, class Fields>
void SceneWriter::Records(const char* key, const RecordArray<Record>& records, const char* kind,
                          const std::string& meshName, int depth, Fields fields)
{
    m_Out += ",\n";
    Indent(depth);
    Key(key);
    m_Out += '[';
    for (int32_t i = 0; i < records.count; ++i)
    {
        m_RecordKind = kind;
        m_RecordIndex = i;
        m_RecordMesh = &meshName;
        m_Out += i > 0 ? ",\n" : "\n";
        Indent(depth + 1);
        m_Out += '[';
        bool first = true;
        auto put = [&](const auto& value)
        {
            using Value = std::decay_t<decltype(value)>;
            // A record's pick name is its place and kind: the reader gives it that.
            if constexpr (!std::is_same_v<Value, PickName>)
            {
                if (!first)
                    m_Out += ", ";
                first = false;
                Number(value);
            }
        };
        fields(records.items[i], put);
        m_Out += ']';
    }
    // Cleared so that a bad number in what follows, such as a child's transform, is not blamed on
    // the last record.
    m_RecordKind = nullptr;
    m_Out += ']';
}

} // namespace

// The mesh lists are lent by pointer, so the content must outlive the source. No storedTexturePath
// is set, so paths are written as they stand.
SceneSource SourceOf(const SceneContent& scene)
{
    SceneSource source;
    source.meshes = scene.meshes.get();
    source.lights = scene.lights.get();
    source.lightRecords = scene.lightRecords;
    source.glLights = scene.glLights;
    source.camera = scene.camera;
    return source;
}

// On false the text is complete but holds zeros for the numbers that were not finite, so it is not
// the scene.
bool WriteSceneText(const SceneSource& scene, std::string& text, SceneFileError& error)
{
    text.clear();
    SceneWriter writer(scene, text);
    return writer.Write(error);
}
