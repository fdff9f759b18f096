/*
 * Walks mesh trees and deletes the OpenGL texture each material names, the list form handing its
 * entries to the tree form one by one.
 */
#include "render/MeshTextures.h"

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "geometry/SceneTree.h"
#include "render/GL.h"

void ReleaseMeshTextures(CMesh& mesh)
{
    ForEachMeshInTree(mesh,
                      [](CMesh& part)
                      {
                          GLuint name = part.m_Material.texture;
                          if (name != 0)
                              glDeleteTextures(1, &name);
                          part.m_Material.texture = 0;
                      });
}

void ReleaseMeshTextures(const MeshList& meshes)
{
    for (int32_t i = 0; i < meshes.count; ++i)
    {
        // Empty slots are skipped here because the tree form takes a reference.
        if (meshes[i] != nullptr)
            ReleaseMeshTextures(*meshes[i]);
    }
}
