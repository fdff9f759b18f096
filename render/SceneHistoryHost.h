#pragma once

#include "geometry/History.h"
#include "render/GL.h"

// The history's host on the rendering side: a light's placement and its OpenGL light are read
// and written here, and what the history gives up is freed with its textures. An OpenGL
// context must be current whenever the history is used.
class CSceneHistoryHost : public CHistoryHost
{
public:
    // Frees the mesh and its children, their textures released first.
    void DisposeMesh(CMesh* mesh) override;
    void DisposeTexture(uint32_t texture) override;
    // Four bytes a texel of the texture's picture; 0 for a name that is no texture.
    size_t TextureBytes(uint32_t texture) override;
    // A light's proxy sphere.
    size_t ExtraMeshBytes(const CMesh& mesh) override;
    LightPlacement ReadLight(const CMesh& light) override;
    void WriteLight(CMesh& light, const LightPlacement& placement) override;
    LightGLState ReadGLLight(const CMesh& light) override;
    void WriteGLLight(CMesh& light, const LightGLState& state) override;
};

// Whether OpenGL light `number` is on and its position in eye coordinates; all zero for a
// number beyond the implementation's lights.
LightGLState ReadGLLightNumber(GLenum number);
// Puts that state back as it was read, whatever the model-view matrix is now.
void WriteGLLightNumber(GLenum number, const LightGLState& state);
