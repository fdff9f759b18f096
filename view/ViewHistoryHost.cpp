#include "view/ViewHistoryHost.h"

#include "geometry/Mesh.h"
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
    return m_View.HasRenderingContext() ? CSceneHistoryHost::TextureBytes(texture) : 0;
}
