#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "geometry/Mesh.h"
#include "formats/scene/SceneFile.h"
#include "formats/scene/SceneGrammar.h"
#include "formats/scene/SceneNumbers.h"
#include "formats/scene/SceneRecord.h"

// The reader follows the parser's events (the JSON library's SAX interface) and builds the
// scene as they come, so that no second copy of a large file is ever held, every limit is
// checked before what it counts is made, and every fault is known with its line. The objects,
// members and arrays are in SceneReader.cpp, the numbers, strings and booleans in
// SceneValueReader.cpp, the meshes and their records in SceneMeshReader.cpp.

namespace scene_file
{

using Json = nlohmann::json;

// What a list of numbers fills in when it is complete.
enum class Fill
{
    Floats,    // m_FloatTargets
    Doubles,   // m_DoubleTarget
    MeshField, // the member of the mesh's MeshFields being read
    Record,    // a vertex, triangle or quad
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
    std::string Where() const { return scene_file::Where(m_Stack); }

    bool TakeNumber();
    bool Convert(Slot slot, std::string_view token, NumberValue& out);
    bool ScalarMember(const NumberValue& value);
    Slot ScalarSlot(Frame& frame);
    // Calls `visit` with the part of the camera, light or OpenGL light that is the frame's
    // member being read; false, with no call, for other places and members.
    template <class Visit> bool WithOwnPart(Frame& frame, Visit visit);
    bool StartOwnArray(Frame& frame);

    bool StartNumbers(const std::vector<Slot>* slots, Fill fill);
    bool EndNumbers();
    bool StartRecord(Frame& records);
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
                      Frame& frame);
    bool NewMesh(MeshList& list, const std::string& name, int depth, bool isLight,
                 uint32_t lightNumber);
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

template <class Visit> bool SceneReader::WithOwnPart(Frame& frame, Visit visit)
{
    bool visited = false;
    int index = 0;
    auto part = [&](const char*, auto& value)
    {
        if (index++ == frame.key)
        {
            visited = true;
            visit(value);
        }
    };
    switch (frame.place)
    {
    case Place::Camera:
        CameraFields(m_Scene.camera, part);
        break;
    case Place::GLLight:
        GLLightFields(m_Scene.glLights.back(), part);
        break;
    case Place::Light:
        LightFields(m_Scene.lightRecords.back(), part);
        break;
    default:
        break;
    }
    return visited;
}

} // namespace scene_file
