/*
 * Turns meshes, cameras and lights into byte strings, so that two scenes can be compared with a
 * plain string comparison. A mesh is written depth first: its identity, its own parts, its
 * vertices, triangles and quads, then its children by the same routine. Identities and texture
 * names pass through one SceneDumpNames shared by the whole walk, so its numbering depends on the
 * order of writing. Cameras and lights take a simpler path that writes each key with its value.
 */
#include "geometry/tests/SceneDump.h"

#include <cstring>
#include <type_traits>

#include "geometry/Mesh.h"
#include "formats/scene/SceneRecord.h"

namespace
{

// Copies the value's memory as it stands, so 0.0 and -0.0 differ. The type must be trivially
// copyable, and padding inside it would be compared too.
template <class Value> void Put(std::string& out, const Value& value)
{
    char bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof(Value));
    out.append(bytes, sizeof(Value));
}

// Writes one part of a record or a mesh, as SceneRecord.h hands it over.
struct PartWriter
{
    // Both are references to the caller's objects, which must outlive the writer.
    std::string& out;
    SceneDumpNames& names;

    void operator()(const PickName& pick)
    {
        Put(out, pick.index);
        Put(out, pick.kind);
        names.Mesh(out, pick.owner);
    }
    void operator()(const std::string& path)
    {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // would otherwise match "a" then "bc".
        Put(out, path.size());
        out += path;
    }
    // For a uint32_t this overload wins over the template below, so any part of that exact type is
    // treated as a texture name and may be renumbered.
    void operator()(const uint32_t& texture) { names.Texture(out, texture); }
    template <class Value> void operator()(const Value& value) { Put(out, value); }
    template <class Value> void operator()(const char*, const Value& value) { (*this)(value); }
};

template <class Record, class Fields>
void PutRecords(std::string& out, const RecordArray<Record>& records, PartWriter& writer,
                Fields fields)
{
    Put(out, records.count);
    for (int32_t i = 0; i < records.count; ++i)
        fields(records.items[i], writer);
}

// Declared ahead because Dump and DumpList call each other to descend through the children.
std::string Dump(const CMesh& mesh, SceneDumpNames& names);

std::string DumpList(const MeshList& list, SceneDumpNames& names)
{
    std::string out;
    Put(out, list.count);
    for (int32_t i = 0; i < list.count; ++i)
        out += Dump(*list[i], names);
    return out;
}

std::string Dump(const CMesh& mesh, SceneDumpNames& names)
{
    std::string out;
    // Written before the pick records, so a mesh gets its number ahead of its children.
    names.Mesh(out, &mesh);
    PartWriter writer{out, names};
    MeshFields(mesh, writer);
    PutRecords(out, *mesh.m_Vertices, writer,
               [](const Vertex& v, PartWriter& w) { VertexFields(v, w); });
    PutRecords(out, *mesh.m_Triangles, writer,
               [](const Triangle& f, PartWriter& w) { FaceFields(f, w); });
    PutRecords(out, *mesh.m_Quads, writer, [](const Quad& f, PartWriter& w) { FaceFields(f, w); });
    out += DumpList(*mesh.m_Children, names);
    return out;
}

} // namespace

// By appearance, emplace keeps a known mesh's number and gives a new one the map's size before
// insertion: 0, then 1, then 2.
void SceneDumpNames::Mesh(std::string& out, const CMesh* mesh)
{
    if (!m_ByAppearance)
    {
        Put(out, mesh);
        return;
    }
    // A null owner stays apart from every mesh.
    const int64_t number =
        mesh == nullptr ? -1 : m_Meshes.emplace(mesh, int64_t(m_Meshes.size())).first->second;
    Put(out, number);
}

// By appearance, numbers start at 1 so that 0, no texture, stays distinct: names 11, 12, 11 become
// 1, 2, 1.
void SceneDumpNames::Texture(std::string& out, uint32_t texture)
{
    if (!m_ByAppearance || texture == 0)
    {
        Put(out, int64_t(texture));
        return;
    }
    Put(out, m_Textures.emplace(texture, int64_t(m_Textures.size()) + 1).first->second);
}

std::string DumpMesh(const CMesh& mesh, SceneDumpNames* names)
{
    // Serves when no names are given. A caller who passes the same names to several dumps keeps
    // one numbering across them.
    SceneDumpNames addresses(false);
    return Dump(mesh, names != nullptr ? *names : addresses);
}

std::string DumpMeshes(const MeshList& list, SceneDumpNames* names)
{
    SceneDumpNames addresses(false);
    return DumpList(list, names != nullptr ? *names : addresses);
}

namespace
{

// Every part of each record, with its key, as SceneRecord.h lists them.
template <class Record, class Fields>
std::string DumpRecords(const Record* records, size_t count, Fields fields)
{
    std::string out;
    Put(out, count);
    for (size_t i = 0; i < count; ++i)
        fields(records[i],
               [&](const char* key, const auto& value)
               {
                   out += key;
                   // Values bypass PartWriter, so they must be plain data and not strings or
                   // pointers to be numbered.
                   Put(out, value);
               });
    return out;
}

} // namespace

std::string DumpCamera(const CameraRecord& camera)
{
    return DumpRecords(&camera, 1,
                       [](const auto& record, auto&& field) { CameraFields(record, field); });
}

std::string DumpLights(const std::vector<LightRecord>& lights)
{
    return DumpRecords(lights.data(), lights.size(),
                       [](const auto& record, auto&& field) { LightFields(record, field); });
}

std::string DumpGLLights(const std::vector<LightGLState>& lights)
{
    return DumpRecords(lights.data(), lights.size(),
                       [](const auto& record, auto&& field) { GLLightFields(record, field); });
}
