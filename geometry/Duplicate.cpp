/*
 * Copies a mesh tree node by node. Each node begins as a placeholder of the source's type,
 * receives a copy of its geometry by a swap, then transform and material; children follow by
 * recursion.
 */
#include "geometry/Duplicate.h"

#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "geometry/MeshState.h"
#include "geometry/Sphere.h"

namespace
{

// The kind matters to what the scene is written as (an OBJ file names boxes and spheres).
CMesh* NewOfSameKind(const CMesh& mesh)
{
    if (dynamic_cast<const CBox*>(&mesh) != nullptr)
        return new CBox(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    if (dynamic_cast<const CSphere*>(&mesh) != nullptr)
        return new CSphere(0.0f, 0.0f, 0.0f, 0.0f);
    return new CMesh();
}

} // namespace

CMesh* DuplicateMesh(const CMesh& mesh, const TextureCopier& copyTexture)
{
    CMesh* copy = NewOfSameKind(mesh);
    MeshGeometry geometry = CopyGeometry(mesh);
    SwapGeometry(*copy, geometry);
    copy->m_Transform = mesh.m_Transform;
    copy->m_Material = mesh.m_Material;
    const uint32_t texture = mesh.m_Material.texture;
    // Overwrites the name that came along with the material, so that two meshes never hold the
    // same one. Without a texture or a copier it becomes 0.
    copy->m_Material.texture = texture != 0 && copyTexture ? copyTexture(texture) : 0;
    for (int32_t i = 0; i < mesh.m_Children->count; ++i)
        copy->AddChild(DuplicateMesh(*(*mesh.m_Children)[i], copyTexture));
    copy->AssignPickNames(mesh.m_PickName.index, false);
    return copy;
}
