#pragma once

#include "render/SceneHistoryHost.h"

class CGLView;

// The history's host in the 3D view: what the history gives up is freed at once, its textures
// released while the view has its rendering context (they go with the context otherwise).
class CViewHistoryHost : public CSceneHistoryHost
{
public:
    explicit CViewHistoryHost(CGLView& view) : m_View(view) {}

    void DisposeMesh(CMesh* mesh) override;
    void DisposeTexture(uint32_t texture) override;
    size_t TextureBytes(uint32_t texture) override;
    // The textures of the scene's meshes, its lights and the object under construction.
    void AddSceneTextures(std::vector<uint32_t>& names) override;

private:
    CGLView& m_View;
};
