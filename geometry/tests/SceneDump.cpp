/*
 * Flattens meshes into a byte string by appending the raw memory of one field after another, so
 * that two dumps are equal only if those fields match bit for bit. DumpMesh writes a mesh's own
 * state and hands its children to DumpMeshes, which calls DumpMesh for each entry, so the whole
 * tree is covered depth first. Addresses are part of the output, so dumps are comparable only
 * within one run of the program.
 */
#include "geometry/tests/SceneDump.h"

#include <cstring>

#include "geometry/Mesh.h"

namespace
{

// Value must be trivially copyable. An array argument keeps its array type, so a triangle's three
// int32_t corners go out as 12 bytes, not as a pointer.
template <class Value> void Put(std::string& out, const Value& value)
{
    char bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof(Value));
    out.append(bytes, sizeof(Value));
}

// Written field by field because padding bytes inside the struct have unspecified values and could
// make equal records differ.
void PutPick(std::string& out, const PickName& pick)
{
    Put(out, pick.index);
    Put(out, pick.kind);
    Put(out, pick.owner);
}

void PutVertex(std::string& out, const Vertex& vertex)
{
    Put(out, vertex.s);
    Put(out, vertex.t);
    Put(out, vertex.pos);
    PutPick(out, vertex.pick);
    Put(out, vertex.normal);
}

template <class Face> void PutFace(std::string& out, const Face& face)
{
    Put(out, face.v);
    Put(out, face.normal);
    PutPick(out, face.pick);
    Put(out, face.tex);
}

void PutMaterial(std::string& out, const Material& material)
{
    Put(out, material.ambient);
    Put(out, material.diffuse);
    Put(out, material.specular);
    Put(out, material.shininess);
    Put(out, material.texture);
    // The length goes first so that the path's characters cannot be confused with the bytes that
    // follow them.
    Put(out, material.texturePath.size());
    out += material.texturePath;
}

} // namespace

std::string DumpMesh(const CMesh& mesh)
{
    std::string out;
    Put(out, &mesh);
    PutPick(out, mesh.m_PickName);
    Put(out, mesh.m_Transform.m);
    Put(out, mesh.m_Extent);
    PutMaterial(out, mesh.m_Material);
    Put(out, mesh.m_Vertices->count);
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        PutVertex(out, mesh.m_Vertices->items[i]);
    Put(out, mesh.m_Triangles->count);
    for (int32_t i = 0; i < mesh.m_Triangles->count; ++i)
        PutFace(out, mesh.m_Triangles->items[i]);
    Put(out, mesh.m_Quads->count);
    for (int32_t i = 0; i < mesh.m_Quads->count; ++i)
        PutFace(out, mesh.m_Quads->items[i]);
    // The recursion ends at a mesh without children, which still adds a count of zero.
    out += DumpMeshes(*mesh.m_Children);
    return out;
}

std::string DumpMeshes(const MeshList& list)
{
    std::string out;
    Put(out, list.count);
    for (int32_t i = 0; i < list.count; ++i)
        out += DumpMesh(*list[i]);
    return out;
}
