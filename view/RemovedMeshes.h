#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CMesh;

// Meshes and lights the user deleted. Deleting only takes a mesh out of the scene, while the
// Materials and Texture windows may still be editing it; they hold it without owning it. The
// view keeps such meshes here and frees each one as soon as no tool window can reach it any
// more, and all of them at the latest with the view. Their OpenGL textures go with them, so the
// view's rendering context must be current whenever a kept mesh may be freed.
class CRemovedMeshes
{
public:
    CRemovedMeshes();
    // Releases the textures of the meshes still kept and frees them.
    ~CRemovedMeshes();
    CRemovedMeshes(const CRemovedMeshes&) = delete;
    CRemovedMeshes& operator=(const CRemovedMeshes&) = delete;

    // Takes ownership of a mesh (or light) that has left the scene.
    void Keep(CMesh* mesh);
    // Frees every kept mesh that is neither of the two targets nor holds one among its
    // descendants. Either target may be null.
    void ReleaseUnreachable(const CMesh* firstTarget, const CMesh* secondTarget);
    // Deletes the OpenGL textures of every kept mesh and its children; the meshes stay kept.
    // For the moment the rendering context goes away.
    void ReleaseTextures();
    // Whether `mesh` is one of the kept meshes or lies among their descendants.
    bool Keeps(const CMesh* mesh) const;
    int32_t Count() const { return static_cast<int32_t>(m_Meshes.size()); }

private:
    std::vector<std::unique_ptr<CMesh>> m_Meshes;
};
