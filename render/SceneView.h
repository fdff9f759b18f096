#pragma once

#include <cstdint>
#include <memory>

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "geometry/PickName.h"
#include "geometry/Vector.h"
#include "render/Camera.h"
#include "render/GL.h"
#include "render/PickNames.h"
#include "render/PickRegion.h"

class CLight;

// A client-area position in pixels, y growing downwards.
struct CursorPosition
{
    int32_t x, y;
};

// The scene of the 3D view and everything a frame does with it: the selection pick at the
// cursor, the drawing, and the probes of the ground point and the pixel colour under the
// cursor. The window that shows it derives from this and fills in the two operations that need
// the window system: where the cursor is, and presenting the finished frame. An OpenGL context
// must be current whenever a frame, a probe, Resize or AddLight runs.
class CSceneView
{
public:
    CSceneView();
    CSceneView(const CSceneView&) = delete;
    CSceneView& operator=(const CSceneView&) = delete;
    // Releases the textures of everything the scene holds, then destroys the meshes, the
    // object under construction and the lights.
    virtual ~CSceneView();

    // The client area's new size: a height of 0 counts as 1; sets the viewport and projection
    // and leaves an identity model-view matrix selected. Asks for two frames.
    void Resize(int width, int height);

    // One whole frame: pick, clear and camera, ground point, the default light on the first
    // frame, lights, grid, object under construction, meshes, cursor colour, presentation.
    // The pick sees the scene through the camera as it is now. A frame whose pick finds
    // another record under the cursor than the last frame's asks for the next one.
    void RenderFrame();
    // The same frame with its three probes at `cursor` rather than where the pointer is now:
    // for a mouse message that must see what lies under its own position.
    void RenderFrameAt(const CursorPosition& cursor);

    // Frames on request: whatever may change the picture or the probes asks for one; any
    // number of requests before the next frame give one frame. A frame takes the request.
    void RequestFrame() { m_FrameRequested = true; }
    bool FrameRequested() const { return m_FrameRequested; }
    // Whether the last frame's probes are those of `cursor`: taken there, with nothing asked
    // for since (a change of the scene, the camera or the pointer's place).
    bool ProbesCurrentAt(const CursorPosition& cursor) const;
    // The selection pass alone at `cursor`, through the camera as it is now: m_Hovered becomes
    // the record under that place (its hovered flag left for the next frame's own pass).
    void PickAt(const CursorPosition& cursor);
    // The point of z = 0 on the ray through `cursor` from the camera as it is now, as the
    // frame's ground point would be there; (0, 0, 0) when there is none.
    Vector3 GroundPointAt(const CursorPosition& cursor);

    // The selection pass at the cursor: m_Hovered becomes the nearest record under it (or null)
    // and its hovered flag is set.
    void PickUnderCursor();
    // m_GroundPoint becomes the point of z = 0 on the cursor ray; (0, 0, 0) when there is none.
    void UpdateGroundPoint();
    // m_CursorColor becomes the colour of the pixel under the cursor in the frame just drawn;
    // (0, 0, 0) while the cursor is outside the client area.
    void ReadCursorColor();

    // The top-level meshes, drawn (forPick false) or drawn into the selection pass.
    void DrawMeshes(bool forPick);
    // One mesh of the picture, its lit faces sent as m_FaceArrays says.
    void DrawMesh(CMesh& mesh, int tool);
    // The ground grid with its coloured axis lines. Leaves lighting enabled.
    void DrawGrid();
    // A new light in m_Lights (see ::AddLight).
    CLight* AddLight(float x, float y, float z, float w);
    // Deletes the OpenGL textures of the meshes, their children, the object under construction
    // and the lights (see ReleaseMeshTextures). Runs before the context goes, and before the
    // scene is freed.
    void ReleaseTextures();

protected:
    // The tool the lights and meshes are drawn with; the current tool unless the window draws
    // some of the selection's feedback itself.
    virtual int DrawingTool() const { return m_Tool; }
    // Drawn after the meshes, in world coordinates: what the window adds to the picture.
    virtual void DrawOverlay() {}
    // The cursor in client coordinates (y down), wherever it is on the screen.
    virtual CursorPosition CursorClientPosition() = 0;
    // Where the probes look: the cursor, or the place RenderFrameAt gives.
    CursorPosition ProbePosition();
    // Shows the back buffer just drawn.
    virtual void SwapFrameBuffers() = 0;

public:
    CCamera m_Camera;
    int32_t m_ClientWidth = 1;
    int32_t m_ClientHeight = 1; // never 0
    std::unique_ptr<MeshList> m_Meshes;
    std::unique_ptr<MeshList> m_Lights;
    PickName* m_Hovered = nullptr;
    int m_Tool = 0;             // a ToolMode
    CMesh* m_Preview = nullptr; // owned: the object under construction
    Vector3 m_GroundPoint = {0.0f, 0.0f, 0.0f};
    float m_CursorColor[3] = {0.0f, 0.0f, 0.0f};
    bool m_DefaultLightAdded = false;
    GLenum m_ShadeModel = GL_SMOOTH;
    bool m_Wireframe = false;
    // The frame's two heavy passes can each be done plainly. The user sees and the tools get
    // the same either way; the benchmarks and tests compare the plain frame (both false) with
    // the program's.
    bool m_PickCulling = true; // the selection pass leaves out what cannot reach the cursor
    bool m_FaceArrays = true;  // the lit faces go as vertex arrays (CMesh::Draw), not as
                               // immediate-mode calls per corner (DrawMeshImmediately)
    // With m_FaceArrays: the arrays share vertices between faces, and a mesh outside the view
    // sends none (CMesh::Draw), rather than every corner copied (DrawMeshCornerByCorner).
    bool m_SharedVertices = true;

private:
    // The point of z = 0 on the ray through the window point (x, y), through the matrices
    // OpenGL holds now; (0, 0, 0) when there is none.
    static Vector3 GroundPointThroughMatrices(double windowX, double windowY);
    bool CursorInsideClientArea(const CursorPosition& cursor) const;
    PickName* NearestHit(GLint hits, const GLuint* buffer, GLuint bufferSize) const;
    // Whether the pass's matrices can be mirrored: the deepest nesting of meshes fits on
    // OpenGL's model-view stack, which otherwise overflows and leaves the matrices in a state
    // only OpenGL knows.
    bool SceneFitsMatrixStack() const;

    CPickNames m_PickNames; // the names of the last selection pass
    CPickRegion m_PickRegion;
    bool m_FrameRequested = true; // the first frame is always wanted
    bool m_Resized = false;       // no frame drawn yet at the size Resize gave
    bool m_ProbeOverridden = false;
    CursorPosition m_ProbeOverride = {0, 0};
    bool m_ProbedOnce = false;
    CursorPosition m_LastProbe = {0, 0}; // where the last frame's pick looked
};
