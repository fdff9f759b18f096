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
    // and leaves an identity model-view matrix selected.
    void Resize(int width, int height);

    // One whole frame: pick, clear and camera, ground point, the default light on the first
    // frame, lights, grid, object under construction, meshes, cursor colour, presentation.
    void RenderFrame();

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
    bool CursorInsideClientArea(const CursorPosition& cursor) const;
    PickName* NearestHit(GLint hits, const GLuint* buffer, GLuint bufferSize) const;
    // Whether the pass's matrices can be mirrored: the deepest nesting of meshes fits on
    // OpenGL's model-view stack, which otherwise overflows and leaves the matrices in a state
    // only OpenGL knows.
    bool SceneFitsMatrixStack() const;

    CPickNames m_PickNames; // the names of the last selection pass
    CPickRegion m_PickRegion;
};
