/*
 * Each overload calls the other, from mesh to child list and from list to mesh, until a whole tree
 * is walked; null list entries are skipped.
 */
#include "render/MeshTextures.h"

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "render/GL.h"

void ReleaseMeshTextures(CMesh& mesh)
{
    GLuint name = mesh.m_Material.texture;
    if (name != 0)
        glDeleteTextures(1, &name);
    mesh.m_Material.texture = 0;
    ReleaseMeshTextures(*mesh.m_Children);
}

void ReleaseMeshTextures(const MeshList& meshes)
{
    for (int32_t i = 0; i < meshes.count; ++i)
    {
        if (meshes[i] != nullptr)
            ReleaseMeshTextures(*meshes[i]);
    }
}
