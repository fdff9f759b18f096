#include "view/RemovedMeshes.h"

#include <algorithm>

#include "geometry/Mesh.h"
#include "view/SceneTree.h"

CRemovedMeshes::CRemovedMeshes() = default;

CRemovedMeshes::~CRemovedMeshes() = default;

void CRemovedMeshes::Keep(CMesh* mesh)
{
    if (mesh != nullptr)
        m_Meshes.emplace_back(mesh);
}

void CRemovedMeshes::ReleaseUnreachable(const CMesh* firstTarget, const CMesh* secondTarget)
{
    auto unreachable = [&](const std::unique_ptr<CMesh>& mesh)
    { return !ContainsMesh(*mesh, firstTarget) && !ContainsMesh(*mesh, secondTarget); };
    // The mesh destructor is virtual: lights are destroyed as lights.
    m_Meshes.erase(std::remove_if(m_Meshes.begin(), m_Meshes.end(), unreachable), m_Meshes.end());
}

bool CRemovedMeshes::Keeps(const CMesh* mesh) const
{
    return std::any_of(m_Meshes.begin(), m_Meshes.end(),
                       [&](const std::unique_ptr<CMesh>& kept)
                       { return ContainsMesh(*kept, mesh); });
}
