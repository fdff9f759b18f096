/*
 * Holds the member names of each object in a scene file and words the place of a fault from the
 * reader's stack of frames. The names of cameras, lights and meshes come from visiting the fields
 * of their records, so a new field there becomes a new member here. A name's position in its list
 * is its key, the same number that Frame::key holds and that selects a bit in Frame::seen.
 * OwnerName and KeyName name one frame, and Where combines them by looking at the top of the stack
 * and at the frames below it.
 */
#include "formats/scene/SceneGrammar.h"

#include <type_traits>

#include "geometry/Mesh.h"
#include "formats/scene/SceneMessageNames.h"
#include "formats/scene/SceneRecord.h"

namespace scene_file
{

// These three tables are indexed by RecordKind, so their order must stay that of the enum.
const char* const kRecordKeys[3] = {"vertices", "triangles", "quads"};
const char* const kRecordNames[3] = {"vertex", "triangle", "quad"};
const PickKind kRecordPicks[3] = {PickVertex, PickTriangle, PickQuad};

namespace
{

// Visits the fields of a blank record and keeps only their names; the values are ignored.
template <class Record, class Fields> std::vector<std::string> NamesOf(Fields fields)
{
    std::vector<std::string> names;
    Record record = {};
    fields(record, [&](const char* name, auto&) { names.push_back(name); });
    return names;
}

std::vector<std::string> MeshKeys()
{
    std::vector<std::string> keys;
    CMesh names;
    MeshFields(names,
               [&](const char* name, auto& value)
               {
                   // The OpenGL texture name lives in the rendering context, not in the file.
                   if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, uint32_t>)
                       keys.push_back(name);
               });
    // Added in RecordKind order, so a key less MeshRecordsKey() is the kind: "quads" gives 2.
    for (const char* key : kRecordKeys)
        keys.push_back(key);
    // Must directly follow the record arrays: the mesh reader takes the keys from MeshRecordsKey()
    // up to this one as records.
    keys.push_back("children");
    return keys;
}

std::vector<std::string> LightKeys()
{
    std::vector<std::string> keys =
        NamesOf<LightRecord>([](auto& light, auto&& field) { LightFields(light, field); });
    keys.push_back("object");
    return keys;
}

} // namespace

const std::vector<std::string>& KeysOf(Place place)
{
    // In the order of RootKey, whose values are indices into this list.
    static const std::vector<std::string> root = {"format",       "version", "camera",
                                                  "openGLLights", "lights",  "meshes"};
    static const std::vector<std::string> camera =
        NamesOf<CameraRecord>([](auto& camera, auto&& field) { CameraFields(camera, field); });
    static const std::vector<std::string> glLight =
        NamesOf<LightGLState>([](auto& light, auto&& field) { GLLightFields(light, field); });
    static const std::vector<std::string> light = LightKeys();
    static const std::vector<std::string> mesh = MeshKeys();
    static const std::vector<std::string> none;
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
    case Place::Mesh:
        return mesh;
    default:
        return none;
    }
}

uint32_t RequiredKeys(Place place)
{
    // Six root members give (1 << 6) - 1 = 63, the low six bits. The mask has room for fewer than
    // 32 members.
    return (1u << KeysOf(place).size()) - 1;
}

int KeyIndex(Place place, const char* key)
{
    const std::vector<std::string>& keys = KeysOf(place);
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return int(i);
    return -1;
}

int MeshRecordsKey()
{
    static const int key = KeyIndex(Place::Mesh, kRecordKeys[0]);
    return key;
}

int MeshChildrenKey()
{
    static const int key = KeyIndex(Place::Mesh, "children");
    return key;
}

std::string OwnerName(const Frame& frame)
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

std::string KeyName(const Frame& frame)
{
    // Needs an object's frame with a member under way; a key of -1 would index outside the list.
    return KeysOf(frame.place)[size_t(frame.key)];
}

std::string Where(const std::vector<Frame>& stack)
{
    if (stack.empty())
        return "the scene";
    const Frame& top = stack.back();
    switch (top.place)
    {
    case Place::Record:
        // The stack ends in Mesh, Records, Record, so the mesh's name is three from the end.
        return RecordName(kRecordNames[top.records], top.index, stack[stack.size() - 3].name);
    case Place::Records:
        return std::string("the ") + kRecordKeys[top.records] + " of " +
               stack[stack.size() - 2].name;
    case Place::Numbers:
    {
        // The object below the numbers still has its key set, which names the list: "eye" of the
        // camera.
        const Frame& owner = stack[stack.size() - 2];
        return "\"" + KeyName(owner) + "\" of " + OwnerName(owner);
    }
    case Place::MeshList:
        return top.mesh == nullptr ? "the meshes" : "the children of " + top.name;
    case Place::GLLights:
        return "the OpenGL lights";
    case Place::Lights:
        return "the lights";
    default:
        // Only objects get here. Between members the key is -1, and the object alone is named.
        if (top.key >= 0)
            return "\"" + KeyName(top) + "\" of " + OwnerName(top);
        return OwnerName(top);
    }
}

} // namespace scene_file
