/*
 * Carries a whole scene between the view and the form the scene file uses: mesh and light lists,
 * per-light records, OpenGL's light states and the camera. Starting afresh is a replacement by
 * empty content, so both ways of changing scenes share one order of steps.
 */
#include "render/SceneFileView.h"

#include <utility>

#include "render/CameraSteps.h"
#include "render/Light.h"
#include "render/SceneHistoryHost.h"
#include "render/SceneView.h"

namespace
{

GLint LightCount()
{
    GLint count = 8; // the least any implementation offers
    glGetIntegerv(GL_MAX_LIGHTS, &count);
    return count;
}

} // namespace

SceneSource SceneSourceOf(const CSceneView& view)
{
    SceneSource source;
    // Borrowed pointers: the source is good only while the view keeps these lists.
    source.meshes = view.m_Meshes.get();
    source.lights = view.m_Lights.get();
    for (int32_t i = 0; i < view.m_Lights->count; ++i)
    {
        const auto& light = static_cast<const CLight&>(*(*view.m_Lights)[i]);
        LightRecord record;
        // Kept as an offset, which MakeLightForFile adds back: GL_LIGHT0 + 3 is stored as 3.
        record.number = light.m_GLLight - GL_LIGHT0;
        record.position = light.m_Position;
        record.direction = light.m_Direction;
        record.proxyTransform = light.m_Proxy->m_Transform;
        source.lightRecords.push_back(record);
    }
    const GLint lights = LightCount();
    for (GLint i = 0; i < lights; ++i)
        source.glLights.push_back(ReadGLLightNumber(GLenum(GL_LIGHT0 + i)));
    const CCamera& camera = view.m_Camera;
    source.camera = {camera.m_Eye, camera.m_Target, camera.m_Up, camera.m_Fov};
    return source;
}

CMesh* MakeLightForFile(uint32_t number)
{
    return new CLight(GLenum(GL_LIGHT0 + number));
}

void ReplaceViewScene(CSceneView& view, SceneContent& scene)
{
    // Has to precede the swap, since the outgoing textures are reached through the view's own
    // lists.
    view.ReleaseTextures();
    view.m_Hovered = nullptr;
    delete view.m_Preview;
    view.m_Preview = nullptr;
    // From here `scene` holds the old lists, so the two Clear calls empty those and not the ones
    // just read.
    std::swap(view.m_Meshes, scene.meshes);
    std::swap(view.m_Lights, scene.lights);
    scene.meshes->Clear();
    scene.lights->Clear();
    for (int32_t i = 0; i < view.m_Lights->count; ++i)
    {
        auto& light = static_cast<CLight&>(*(*view.m_Lights)[i]);
        // Record i belongs to light i, so there must be at least as many records as lights.
        const LightRecord& record = scene.lightRecords[size_t(i)];
        light.m_Position = record.position;
        light.m_Direction = record.direction;
        light.m_Proxy->m_Transform = record.proxyTransform;
    }
    const GLint lights = LightCount();
    // With 8 OpenGL lights and 3 states read, lights 3 to 7 get a default LightGLState.
    for (GLint i = 0; i < lights; ++i)
        WriteGLLightNumber(GLenum(GL_LIGHT0 + i), size_t(i) < scene.glLights.size()
                                                      ? scene.glLights[size_t(i)]
                                                      : LightGLState());
    view.m_Camera.m_Eye = scene.camera.eye;
    view.m_Camera.m_Target = scene.camera.target;
    view.m_Camera.m_Up = scene.camera.up;
    view.m_Camera.m_Fov = scene.camera.fov;
    // The camera's projection follows the field of view.
    view.Resize(view.m_ClientWidth, view.m_ClientHeight);
    // The file's lights are the scene's: no default light is added to it.
    view.m_DefaultLightAdded = true;
    scene.lightRecords.clear();
    scene.glLights.clear();
}

void StartViewScene(CSceneView& view)
{
    SceneContent start;
    // Every OpenGL light as a new context has it: off, shining down the z axis.
    LightGLState unused;
    unused.position[2] = 1.0f;
    start.glLights.assign(size_t(LightCount()), unused);
    const CCamera camera;
    start.camera = {camera.m_Eye, camera.m_Target, camera.m_Up, camera.m_Fov};
    ReplaceViewScene(view, start);
    ResetCamera(view.m_Camera); // and what the camera keeps of its last drag
    // Set after ReplaceViewScene, which turns the flag on; RenderFrame adds the default light only
    // while it is off.
    view.m_DefaultLightAdded = false;
}
