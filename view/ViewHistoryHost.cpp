/*
 * Puts a check for the view's rendering context before the base class's texture work, and gathers
 * the scene's texture names from the view's two lists and its preview.
 */
#include "view/ViewHistoryHost.h"

#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "view/GLView.h"

void CViewHistoryHost::DisposeMesh(CMesh* mesh)
{
    if (m_View.HasRenderingContext())
        CSceneHistoryHost::DisposeMesh(mesh);
    else
        delete mesh; // its textures went with the context
}

void CViewHistoryHost::DisposeTexture(uint32_t texture)
{
    if (m_View.HasRenderingContext())
        CSceneHistoryHost::DisposeTexture(texture);
}

size_t CViewHistoryHost::TextureBytes(uint32_t texture)
{
    // Without a context a texture counts as 0 bytes.
    return m_View.HasRenderingContext() ? CSceneHistoryHost::TextureBytes(texture) : 0;
}

void CViewHistoryHost::AddSceneTextures(std::vector<uint32_t>& names)
{
    // Either list may be null, and so may single entries; both are skipped.
    for (const MeshList* list : {m_View.m_Meshes.get(), m_View.m_Lights.get()})
        for (int32_t i = 0; list != nullptr && i < list->count; ++i)
            if ((*list)[i] != nullptr)
                AddTexturesInTree(*(*list)[i], names);
    if (m_View.m_Preview != nullptr)
        AddTexturesInTree(*m_View.m_Preview, names);
}
