#pragma once

#include "render/SceneHistoryHost.h"

class CGLView;

// The history's host in the 3D view: meshes the history gives up go to the view, which keeps
// them while a tool window still edits them; textures are released only while the view has
// its rendering context.
class CViewHistoryHost : public CSceneHistoryHost
{
public:
    explicit CViewHistoryHost(CGLView& view) : m_View(view) {}

    void DisposeMesh(CMesh* mesh) override;
    void DisposeTexture(uint32_t texture) override;
    size_t TextureBytes(uint32_t texture) override;

private:
    CGLView& m_View;
};
