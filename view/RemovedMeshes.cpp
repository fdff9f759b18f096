/*
 * Owns removed meshes in one list, releasing each mesh's textures before the mesh itself is
 * destroyed.
 */
#include "view/RemovedMeshes.h"

#include <algorithm>

#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "render/MeshTextures.h"

CRemovedMeshes::CRemovedMeshes() = default;

CRemovedMeshes::~CRemovedMeshes()
{
    // Runs before the member list is destroyed, while the meshes still exist.
    ReleaseTextures();
}

void CRemovedMeshes::Keep(CMesh* mesh)
{
    // A null entry would be dereferenced by the later passes over the list.
    if (mesh != nullptr)
        m_Meshes.emplace_back(mesh);
}

void CRemovedMeshes::ReleaseUnreachable(const CMesh* firstTarget, const CMesh* secondTarget)
{
    auto reachable = [&](const std::unique_ptr<CMesh>& mesh)
    { return ContainsMesh(*mesh, firstTarget) || ContainsMesh(*mesh, secondTarget); };
    // Partitioning keeps the unreachable meshes intact at the tail; remove_if could leave
    // moved-from null pointers there for the loop to dereference.
    const auto freed = std::stable_partition(m_Meshes.begin(), m_Meshes.end(), reachable);
    for (auto mesh = freed; mesh != m_Meshes.end(); ++mesh)
        ReleaseMeshTextures(**mesh);
    // The mesh destructor is virtual: lights are destroyed as lights.
    m_Meshes.erase(freed, m_Meshes.end());
}

void CRemovedMeshes::ReleaseTextures()
{
    for (const std::unique_ptr<CMesh>& mesh : m_Meshes)
        ReleaseMeshTextures(*mesh);
}

bool CRemovedMeshes::Keeps(const CMesh* mesh) const
{
    return std::any_of(m_Meshes.begin(), m_Meshes.end(),
                       [&](const std::unique_ptr<CMesh>& kept)
                       { return ContainsMesh(*kept, mesh); });
}
