#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/PickName.h"

class CMesh;
class MeshList;

// The scene file's grammar as the reader walks it: the places a value can stand, the members
// each object has (the camera's, the lights' and the meshes' taken from SceneRecord.h), and
// the names of places that messages use ("vertex 3 of mesh 0", "\"eye\" of the camera").

namespace scene_file
{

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

enum RootKey
{
    FormatKey,
    VersionKey,
    CameraKey,
    GLLightsKey,
    LightsKey,
    MeshesKey,
};

enum RecordKind
{
    VertexRecords = 0,
    TriangleRecords = 1,
    QuadRecords = 2,
};

extern const char* const kRecordKeys[3];  // "vertices", "triangles", "quads"
extern const char* const kRecordNames[3]; // "vertex", "triangle", "quad"
extern const PickKind kRecordPicks[3];

// The longest path Windows opens.
constexpr size_t kMaxTexturePath = 32767;

// One object or array the reader is in.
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

// The members of an object at `place`, in the file's order; none for the arrays.
const std::vector<std::string>& KeysOf(Place place);
// The members every object at `place` has, one bit each.
uint32_t RequiredKeys(Place place);
// Where `key` stands among the members of `place`.
int KeyIndex(Place place, const char* key);

// A mesh's members: MeshFields' parts that the file holds, then the record arrays from
// MeshRecordsKey() on, then "children".
int MeshRecordsKey();
int MeshChildrenKey();

// "the scene", "the camera", "OpenGL light 2", "light 1", "mesh 0.3".
std::string OwnerName(const Frame& frame);
// The member of `frame` being read.
std::string KeyName(const Frame& frame);
// What the value being read belongs to, the innermost frame last.
std::string Where(const std::vector<Frame>& stack);

} // namespace scene_file
