#include "render/SceneView.h"

#include <algorithm>
#include <cmath>

#include "geometry/ToolMode.h"
#include "render/Handles.h"
#include "render/Light.h"
#include "render/MeshDrawing.h"
#include "render/MeshTextures.h"

namespace
{

constexpr uint32_t kLightListCapacity = 8;

// 128 hit records of four words: name count, minimum depth, maximum depth, one name.
constexpr GLsizei kSelectBufferSize = 512;
constexpr GLdouble kPickRegionSize = 1.0;
constexpr double kNearPlane = double(0.1f);
constexpr double kFarPlane = 1000.0;

constexpr float kDefaultLight[4] = {5.0f, 5.0f, 5.0f, 0.0f};

constexpr int kGridHalfLines = 20;
constexpr float kGridSpacing = 2.0f;
constexpr float kGridExtent = 40.0f;
constexpr float kGridGrey = 0.5f;

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void Colour(const HandleColour& colour)
{
    glColor3f(colour.r, colour.g, colour.b);
}

void Grey()
{
    glColor3f(kGridGrey, kGridGrey, kGridGrey);
}

} // namespace

CSceneView::CSceneView()
    : m_Meshes(std::make_unique<MeshList>(true)),
      m_Lights(std::make_unique<MeshList>(true, kLightListCapacity))
{
}

CSceneView::~CSceneView()
{
    // A window lets its textures go before its context goes; without a window the context
    // that made them is still current here.
    ReleaseTextures();
    m_Meshes.reset();
    delete m_Preview;
    m_Preview = nullptr;
    DeleteAllLights(*m_Lights);
}

void CSceneView::Resize(int width, int height)
{
    m_ClientWidth = width;
    m_ClientHeight = height == 0 ? 1 : height;
    m_Camera.SetViewport(m_ClientWidth, m_ClientHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_Resized = true;
    RequestFrame();
}

void CSceneView::RenderFrame()
{
    m_FrameRequested = false;
    const PickName* hoveredBefore = m_Hovered;
    m_LastProbe = ProbePosition();
    m_ProbedOnce = true;
    // The pick sees what this frame shows: a camera moved since the last frame counts.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_Camera.ApplyView();
    PickUnderCursor();
    // A new element under the pointer: one more frame, so that what the pointer rests on
    // settles in a frame of its own (the outline, the handles' colours).
    if (m_Hovered != hoveredBefore)
        RequestFrame();
    // The window system may give the drawing surface its new size only after the first frame
    // drawn at it (Wine 8 does): a second frame at the new size fills the whole surface.
    if (m_Resized)
        RequestFrame();
    m_Resized = false;
    glShadeModel(m_ShadeModel);
    glPolygonMode(GL_FRONT_AND_BACK, m_Wireframe ? GL_LINE : GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    m_Camera.ApplyView();
    UpdateGroundPoint();
    if (!m_DefaultLightAdded)
    {
        // Placed now, so that its direction goes through this frame's camera transform.
        AddLight(kDefaultLight[0], kDefaultLight[1], kDefaultLight[2], kDefaultLight[3]);
        m_DefaultLightAdded = true;
    }
    for (int32_t i = 0; i < m_Lights->count; ++i)
        (*m_Lights)[i]->Draw(DrawingTool());
    DrawGrid();
    if (m_Preview != nullptr)
        DrawMesh(*m_Preview, ToolSelectObject); // never with handles
    DrawMeshes(false);
    DrawOverlay();
    ReadCursorColor();
    SwapFrameBuffers();
}

void CSceneView::RenderFrameAt(const CursorPosition& cursor)
{
    m_ProbeOverridden = true;
    m_ProbeOverride = cursor;
    RenderFrame();
    m_ProbeOverridden = false;
}

CursorPosition CSceneView::ProbePosition()
{
    return m_ProbeOverridden ? m_ProbeOverride : CursorClientPosition();
}

bool CSceneView::ProbesCurrentAt(const CursorPosition& cursor) const
{
    return m_ProbedOnce && !m_FrameRequested && m_LastProbe.x == cursor.x &&
           m_LastProbe.y == cursor.y;
}

void CSceneView::PickAt(const CursorPosition& cursor)
{
    m_ProbeOverridden = true;
    m_ProbeOverride = cursor;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    m_Camera.ApplyView();
    PickUnderCursor();
    glPopMatrix();
    m_ProbeOverridden = false;
    // Only a frame's own pass marks what that frame outlines.
    if (m_Hovered != nullptr)
        m_Hovered->hovered = false;
}

Vector3 CSceneView::GroundPointAt(const CursorPosition& cursor)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    m_Camera.ApplyView();
    const Vector3 point =
        GroundPointThroughMatrices(cursor.x + 0.5, GLdouble(m_ClientHeight) - cursor.y - 0.5);
    glPopMatrix();
    return point;
}

void CSceneView::PickUnderCursor()
{
    GLint viewport[4] = {0, 0, 0, 0};
    GLuint buffer[kSelectBufferSize] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(kSelectBufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    m_PickNames.Clear();

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    const CursorPosition cursor = ProbePosition();
    // The region is the cursor's own pixel, the one ReadCursorColor reads.
    gluPickMatrix(cursor.x + 0.5, viewport[3] - cursor.y - 0.5, kPickRegionSize, kPickRegionSize,
                  viewport);
    gluPerspective(m_Camera.m_Fov, double(m_ClientWidth) / double(m_ClientHeight), kNearPlane,
                   kFarPlane);
    // The model-view matrix is the camera transform the last frame left.
    glMatrixMode(GL_MODELVIEW);
    m_PickNames.SetRegion(nullptr);
    if (m_PickCulling && SceneFitsMatrixStack())
    {
        m_PickRegion.Begin();
        m_PickNames.SetRegion(&m_PickRegion);
    }

    for (int32_t i = 0; i < m_Lights->count; ++i)
        (*m_Lights)[i]->DrawForPick(m_Tool, m_PickNames);
    DrawMeshes(true);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    m_Hovered = NearestHit(hits, buffer, kSelectBufferSize);
    if (m_Hovered != nullptr)
        m_Hovered->hovered = true;
}

namespace
{

// How many matrices a mesh and its descendants push at most.
int NestingDepth(const MeshList& meshes)
{
    int deepest = 0;
    for (int32_t i = 0; i < meshes.count; ++i)
        deepest = std::max(deepest, 1 + NestingDepth(*meshes[i]->m_Children));
    return deepest;
}

} // namespace

bool CSceneView::SceneFitsMatrixStack() const
{
    GLint depth = 1, maxDepth = 32;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &maxDepth);
    // A light pushes one matrix for its proxy sphere.
    const int lights = m_Lights->count > 0 ? 1 : 0;
    return depth + std::max(lights, NestingDepth(*m_Meshes)) <= maxDepth;
}

// The record of the hit with the smallest minimum depth; the earlier one on equal depths.
// No hits, or an overflowed buffer (a negative count), give none.
PickName* CSceneView::NearestHit(GLint hits, const GLuint* buffer, GLuint bufferSize) const
{
    if (hits <= 0)
        return nullptr;
    bool found = false;
    GLuint bestDepth = 0, bestName = 0;
    GLuint at = 0;
    for (GLint hit = 0; hit < hits; ++hit)
    {
        if (bufferSize - at < 3)
            break;
        const GLuint nameCount = buffer[at];
        const GLuint minDepth = buffer[at + 1];
        if (nameCount > bufferSize - at - 3)
            break;
        // The stack always holds one name; the innermost is the one that was loaded.
        const GLuint name = nameCount > 0 ? buffer[at + 2 + nameCount] : 0;
        if (!found || minDepth < bestDepth)
        {
            found = true;
            bestDepth = minDepth;
            bestName = name;
        }
        at += 3 + nameCount;
    }
    return m_PickNames.Record(bestName);
}

void CSceneView::DrawMeshes(bool forPick)
{
    // Outside the selection tools no name is loaded for meshes: name 0 makes a hit on their
    // geometry report nothing, rather than the last light named before them.
    if (forPick && m_Tool != ToolSelectObject && m_Tool != ToolSelectPolygon &&
        m_Tool != ToolSelectVertex)
        m_PickNames.Load(nullptr);
    for (int32_t i = 0; i < m_Meshes->count; ++i)
    {
        CMesh* mesh = (*m_Meshes)[i];
        if (!forPick)
        {
            DrawMesh(*mesh, DrawingTool());
            continue;
        }
        if (m_Tool == ToolSelectObject)
            m_PickNames.Load(&mesh->m_PickName);
        mesh->DrawForPick(m_Tool, m_PickNames);
    }
}

void CSceneView::DrawMesh(CMesh& mesh, int tool)
{
    if (!m_FaceArrays)
        DrawMeshImmediately(mesh, tool);
    else if (!m_SharedVertices)
        DrawMeshCornerByCorner(mesh, tool);
    else
        mesh.Draw(tool);
}

void CSceneView::DrawGrid()
{
    glDisable(GL_LIGHTING);
    Grey();
    glBegin(GL_LINES);
    for (int i = -kGridHalfLines; i <= kGridHalfLines; ++i)
    {
        if (i == 0)
            Colour(kHandleColourY);
        glVertex3f(kGridSpacing * i, kGridExtent, 0.0f);
        glVertex3f(kGridSpacing * i, -kGridExtent, 0.0f);
        if (i == 0)
            Grey();
    }
    for (int i = -kGridHalfLines; i <= kGridHalfLines; ++i)
    {
        if (i == 0)
            Colour(kHandleColourX);
        glVertex3f(kGridExtent, kGridSpacing * i, 0.0f);
        glVertex3f(-kGridExtent, kGridSpacing * i, 0.0f);
        if (i == 0)
            Grey();
    }
    Colour(kHandleColourZ);
    glVertex3f(0.0f, 0.0f, kGridExtent);
    glVertex3f(0.0f, 0.0f, -kGridExtent);
    glEnd();
    glEnable(GL_LIGHTING);
}

CLight* CSceneView::AddLight(float x, float y, float z, float w)
{
    return ::AddLight(*m_Lights, x, y, z, w);
}

void CSceneView::ReleaseTextures()
{
    ReleaseMeshTextures(*m_Meshes);
    if (m_Preview != nullptr)
        ReleaseMeshTextures(*m_Preview);
    ReleaseMeshTextures(*m_Lights);
}

bool CSceneView::CursorInsideClientArea(const CursorPosition& cursor) const
{
    return cursor.x >= 0 && cursor.y >= 0 && cursor.x < m_ClientWidth && cursor.y < m_ClientHeight;
}

void CSceneView::UpdateGroundPoint()
{
    const CursorPosition cursor = ProbePosition();
    // Through the centre of the cursor's pixel.
    m_GroundPoint =
        GroundPointThroughMatrices(cursor.x + 0.5, GLdouble(m_ClientHeight) - cursor.y - 0.5);
}

Vector3 CSceneView::GroundPointThroughMatrices(double windowX, double windowY)
{
    const Vector3 none = {0.0f, 0.0f, 0.0f};
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    GLdouble nearPoint[3], farPoint[3];
    const bool unprojected = gluUnProject(windowX, windowY, 0.0, modelView, projection, viewport,
                                          &nearPoint[0], &nearPoint[1], &nearPoint[2]) &&
                             gluUnProject(windowX, windowY, 1.0, modelView, projection, viewport,
                                          &farPoint[0], &farPoint[1], &farPoint[2]);
    // A singular transform has no cursor ray at all.
    if (!unprojected)
        return none;
    const double dx = farPoint[0] - nearPoint[0];
    const double dy = farPoint[1] - nearPoint[1];
    const double dz = farPoint[2] - nearPoint[2];
    if (dz == 0.0)
        return none; // parallel to the ground
    const double t = -nearPoint[2] / dz;
    // On the ground exactly: the ray's own z there is 0 only up to rounding, and a corner or a
    // centre built on it would stand a hair above or below the grid.
    const Vector3 point = {float(nearPoint[0] + t * dx), float(nearPoint[1] + t * dy), 0.0f};
    // A ray all but parallel to the ground meets it beyond the float range: treated as parallel.
    return IsFinite(point) ? point : none;
}

void CSceneView::ReadCursorColor()
{
    const CursorPosition cursor = ProbePosition();
    // Outside the framebuffer OpenGL leaves the value undefined; black is no handle colour.
    if (!CursorInsideClientArea(cursor))
    {
        m_CursorColor[0] = m_CursorColor[1] = m_CursorColor[2] = 0.0f;
        return;
    }
    // Client row y (from the top) is window row height - 1 - y (from the bottom).
    glReadPixels(cursor.x, m_ClientHeight - 1 - cursor.y, 1, 1, GL_RGB, GL_FLOAT, m_CursorColor);
}
