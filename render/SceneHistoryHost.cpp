/*
 * Reads and restores light placements for the history, measures memory and frees what is given up.
 * The light methods find a CLight by dynamic cast, so any other mesh reads as default values and
 * is left unchanged by a write. Their OpenGL part goes through two free functions that pass over
 * numbers outside the implementation's lights. The matrix mode, model-view matrix and texture
 * binding changed on the way are put back.
 */
#include "render/SceneHistoryHost.h"

#include <algorithm>

#include "geometry/Mesh.h"
#include "render/Light.h"
#include "render/MeshTextures.h"

namespace
{

bool IsGLLight(GLenum number)
{
    GLint maxLights = 8;
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    // The upper end is exclusive: with 8 lights, GL_LIGHT0 + 7 passes and GL_LIGHT0 + 8 does not.
    return number >= GL_LIGHT0 && number < GLenum(GL_LIGHT0 + maxLights);
}

} // namespace

LightGLState ReadGLLightNumber(GLenum number)
{
    LightGLState state;
    if (!IsGLLight(number))
        return state;
    state.enabled = glIsEnabled(number) != GL_FALSE;
    glGetLightfv(number, GL_POSITION, state.position);
    return state;
}

void WriteGLLightNumber(GLenum number, const LightGLState& state)
{
    if (!IsGLLight(number))
        return;
    if (state.enabled)
        glEnable(number);
    else
        glDisable(number);
    // OpenGL keeps the position in eye coordinates: sent through an identity model-view
    // matrix it is stored exactly as it was read.
    GLint mode = GL_MODELVIEW;
    // Push, load and pop act on the stack of the current matrix mode, so the caller's mode is
    // saved and model-view selected first.
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLightfv(number, GL_POSITION, state.position);
    glPopMatrix();
    glMatrixMode(GLenum(mode));
}

void CSceneHistoryHost::DisposeMesh(CMesh* mesh)
{
    if (mesh == nullptr)
        return;
    // The names are stored in the materials, so once the mesh is deleted nothing here could find
    // its textures.
    ReleaseMeshTextures(*mesh);
    delete mesh; // virtual: a light goes as a light
}

void CSceneHistoryHost::DisposeTexture(uint32_t texture)
{
    GLuint name = texture;
    glDeleteTextures(1, &name);
}

size_t CSceneHistoryHost::TextureBytes(uint32_t texture)
{
    // Binding a name that is no texture would make it one.
    if (texture == 0 || glIsTexture(texture) != GL_TRUE)
        return 0;
    // Level sizes can be asked only of the bound texture, so this one is bound for the query and
    // the earlier binding restored.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    // Counts level 0 only: 256 by 128 texels give 131072 bytes. Clamping comes before the cast,
    // which would turn a negative size into a huge one.
    return size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
}

size_t CSceneHistoryHost::ExtraMeshBytes(const CMesh& mesh)
{
    const auto* light = dynamic_cast<const CLight*>(&mesh);
    if (light == nullptr || light->m_Proxy == nullptr)
        return 0;
    // Adds only what a light has beyond its CMesh base, so that a caller counting the base itself
    // does not count it twice.
    return sizeof(CLight) - sizeof(CMesh) + MeshBytes(*light->m_Proxy);
}

LightPlacement CSceneHistoryHost::ReadLight(const CMesh& mesh)
{
    LightPlacement placement;
    const auto* light = dynamic_cast<const CLight*>(&mesh);
    if (light == nullptr)
        return placement;
    placement.position = light->m_Position;
    placement.direction = light->m_Direction;
    placement.proxyTransform = light->m_Proxy->m_Transform;
    placement.gl = ReadGLLightNumber(light->m_GLLight);
    return placement;
}

void CSceneHistoryHost::WriteLight(CMesh& mesh, const LightPlacement& placement)
{
    auto* light = dynamic_cast<CLight*>(&mesh);
    if (light == nullptr)
        return;
    light->m_Position = placement.position;
    light->m_Direction = placement.direction;
    light->m_Proxy->m_Transform = placement.proxyTransform;
    WriteGLLightNumber(light->m_GLLight, placement.gl);
}

LightGLState CSceneHistoryHost::ReadGLLight(const CMesh& mesh)
{
    const auto* light = dynamic_cast<const CLight*>(&mesh);
    return light != nullptr ? ReadGLLightNumber(light->m_GLLight) : LightGLState();
}

void CSceneHistoryHost::WriteGLLight(CMesh& mesh, const LightGLState& state)
{
    if (auto* light = dynamic_cast<CLight*>(&mesh))
        WriteGLLightNumber(light->m_GLLight, state);
}
