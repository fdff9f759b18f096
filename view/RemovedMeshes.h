#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CMesh;

// Meshes and lights the user deleted. Deleting only takes a mesh out of the scene, while the
// Materials and Texture windows may still be editing it; they hold it without owning it. The
// view keeps such meshes here and frees each one as soon as no tool window can reach it any
// more, and all of them at the latest with the view.
class CRemovedMeshes
{
public:
    CRemovedMeshes();
    ~CRemovedMeshes();
    CRemovedMeshes(const CRemovedMeshes&) = delete;
    CRemovedMeshes& operator=(const CRemovedMeshes&) = delete;

    // Takes ownership of a mesh (or light) that has left the scene.
    void Keep(CMesh* mesh);
    // Frees every kept mesh that is neither of the two targets nor holds one among its
    // descendants. Either target may be null.
    void ReleaseUnreachable(const CMesh* firstTarget, const CMesh* secondTarget);
    // Whether `mesh` is one of the kept meshes or lies among their descendants.
    bool Keeps(const CMesh* mesh) const;
    int32_t Count() const { return static_cast<int32_t>(m_Meshes.size()); }

private:
    std::vector<std::unique_ptr<CMesh>> m_Meshes;
};
