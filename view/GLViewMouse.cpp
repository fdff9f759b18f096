// The view's mouse handling: camera navigation with Alt, click selection, and the two creation
// tools, which rebuild a preview primitive from the ground point under the cursor on every move.
// Every handler acts on the place of its own message: the ground point through the camera at
// that place, and a press or release on what lies under it, looked up there when no frame has
// probed that place since the last change (GLViewProbes.cpp).

#include <algorithm>
#include <cmath>

#include "framework/KeyPress.h"
#include "geometry/Box.h"
#include "geometry/GroupTransform.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/Camera.h"
#include "render/MeshTextures.h"
#include "view/GLView.h"

namespace
{

// World units of box height per pixel of vertical mouse motion.
constexpr float kBoxHeightPerPixel = 0.02f;

enum BoxPhase
{
    BoxIdle = 0,
    BoxBase = 1,   // the base is being dragged, button held
    BoxHeight = 2, // the button is up, the height follows the mouse
};

enum SpherePhase
{
    SphereIdle = 0,
    SphereRadius = 1,
};

float Distance(const Vector3& a, const Vector3& b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// A box with no base or no height, or a sphere of radius 0: its vertices span no volume along
// some axis, and nothing of it would show.
bool SpansNoVolume(const CMesh& mesh)
{
    const RecordArray<Vertex>& vertices = *mesh.m_Vertices;
    if (vertices.count == 0)
        return true;
    Vector3 low = vertices.items[0].pos, high = low;
    for (int32_t i = 1; i < vertices.count; ++i)
    {
        const Vector3& p = vertices.items[i].pos;
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return low.x == high.x || low.y == high.y || low.z == high.z;
}

// A base being dragged is a box of no height: its top and bottom lie on each other and their
// normals cancel at every corner, which left it lit by the ambient light alone, near-black on
// the black view. Every normal is made the top's, so the base shows lit from above, as the
// finished box's top will, whichever way it is dragged.
CMesh* LitFromAbove(CMesh* base)
{
    const Vector3 up = {0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < base->m_Vertices->count; ++i)
        base->m_Vertices->items[i].normal = up;
    for (int32_t i = 0; i < base->m_Quads->count; ++i)
        base->m_Quads->items[i].normal = up;
    return base;
}

} // namespace

void CGLView::BeginPress(int x, int y)
{
    // Like any child view, the view takes the keyboard focus when it is clicked: after a click
    // on a tool window the Delete key is the view's again. The keys still reach the frame.
    SetFocus(m_hWnd);
    m_PressX = x;
    m_PressY = y;
    SetCapture(m_hWnd);
    m_ButtonDown = true;
    m_Moved = false;
    m_LastPointer = {x, y};
}

void CGLView::OnLeftButtonDown(int x, int y)
{
    // The handle tools find their handle by the colour drawn under the press.
    ProbeAt({x, y}, IsHandleTool());
    BeginPress(x, y);
    m_DragX = x;
    m_DragY = y;
    const bool alt = HeldModifiers().alt;
    if (alt)
        m_Camera.BeginDrag(CameraDragLook, x, y);
    m_Banding = !alt && StartsRectangle();

    switch (m_Tool)
    {
    case ToolCreateBox:
        if (alt)
            break;
        if (m_Phase == BoxIdle)
        {
            StartBox();
        }
        else if (m_Phase == BoxHeight)
        {
            CommitPreview();
            m_BaseX = m_BaseY = 0.0f;
        }
        break;
    case ToolCreateSphere:
        if (!alt && m_Phase == SphereIdle)
            StartSphere();
        break;
    default:
        if (IsHandleTool())
            ChooseHandle();
        break;
    }
}

// The right and middle buttons only ever steer the camera, and only while Alt is held during
// the moves that follow.
void CGLView::OnNavigationButtonDown(int cameraMode, int x, int y)
{
    BeginPress(x, y);
    m_Camera.BeginDrag(cameraMode, x, y);
}

void CGLView::OnMouseMove(const CursorPosition& cursor)
{
    m_LastPointer = cursor;
    // Evaluated on every move, so coming back to the press pixel makes a click again.
    m_Moved = cursor.x != m_PressX || cursor.y != m_PressY;
    if (m_ButtonDown && HeldModifiers().alt)
        m_Camera.Drag(cursor.x, cursor.y);

    if (m_Tool == ToolCreateBox || m_Tool == ToolCreateSphere)
        OnCreationMove(cursor);
    else if (IsHandleTool())
        DragHandle(cursor);
}

void CGLView::OnCreationMove(const CursorPosition& cursor)
{
    // The base and the radius keep following the pointer itself (m_BaseX, m_BaseY, the ground
    // point); only what is built from them snaps, so that Ctrl can change it at any time.
    if (m_Tool == ToolCreateBox && m_Phase == BoxBase && m_ButtonDown)
    {
        const Vector3 ground = GroundPointAt(cursor);
        m_BaseX = ground.x - m_Anchor.x;
        m_BaseY = ground.y - m_Anchor.y;
        ReplacePreview(LitFromAbove(NewBox(0.0f)));
    }
    else if (m_Tool == ToolCreateBox && m_Phase == BoxHeight)
    {
        // Up raises the box; below the line where the base was finished, it grows downwards.
        const float height = float(m_HeightRefY - cursor.y) * kBoxHeightPerPixel;
        ReplacePreview(NewBox(SnappedLength(height)));
    }
    else if (m_Tool == ToolCreateSphere && m_Phase == SphereRadius && m_ButtonDown)
    {
        const Vector3 centre = SnappedGroundPoint(m_Anchor);
        const float radius = SnappedLength(Distance(centre, GroundPointAt(cursor)));
        ReplacePreview(new CSphere(centre.x, centre.y, centre.z, radius));
    }
}

void CGLView::OnButtonUp(const CursorPosition& cursor)
{
    // A release away from the last move (moves and release within one frame, or a move the
    // system merged into the release) ends the drag where the button went up.
    const bool elsewhere = cursor.x != m_LastPointer.x || cursor.y != m_LastPointer.y;
    if (m_ButtonDown && elsewhere)
        OnMouseMove(cursor);
    m_ButtonDown = false;
    ReleaseCapture();
    if (HeldModifiers().alt)
        m_Camera.EndDrag();
    // A release where the button went down is a click, whichever button and tool: it sees
    // what lies under its own place.
    if (!m_Moved)
        ProbeAt(cursor, false);
    SelectOnRelease(cursor);
    m_Moved = false;

    if (m_Tool == ToolCreateBox && m_Phase == BoxBase && BaseSpansNoArea())
    {
        // A click, or a drag back to the line it began on: no box could come of it, and a
        // height phase would only wait, unseen, for a click or Escape.
        CancelCreation();
    }
    else if (m_Tool == ToolCreateBox && m_Phase == BoxBase)
    {
        m_Phase = BoxHeight;
        m_HeightRefX = cursor.x;
        m_HeightRefY = cursor.y;
    }
    else if (m_Tool == ToolCreateSphere && m_Phase == SphereRadius)
    {
        CommitPreview();
    }
    else if (IsHandleTool())
    {
        m_Phase = 0; // every drag ends with its release
    }
    EndDragStep(); // the whole drag, press to release, is one step
}

std::string CGLView::CreationName() const
{
    return m_Tool == ToolCreateSphere ? "Create Sphere" : "Create Box";
}

void CGLView::StartBox()
{
    m_Phase = BoxBase;
    const Vector3 corner = SnappedGroundPoint(m_GroundPoint);
    ReplacePreview(new CBox(corner.x, corner.y, corner.z, 0.0f, 0.0f, 0.0f));
    m_Anchor = m_GroundPoint;
}

CBox* CGLView::NewBox(float height) const
{
    const BoxFootprint base = BaseBeingBuilt();
    return new CBox(base.corner.x, base.corner.y, base.corner.z, base.width, base.depth, height);
}

bool CGLView::BaseSpansNoArea() const
{
    const BoxFootprint base = BaseBeingBuilt();
    return base.width == 0.0f || base.depth == 0.0f;
}

void CGLView::StartSphere()
{
    m_Phase = SphereRadius;
    const Vector3 centre = SnappedGroundPoint(m_GroundPoint);
    ReplacePreview(new CSphere(centre.x, centre.y, centre.z, 0.0f));
    m_Anchor = m_GroundPoint;
}

void CGLView::CancelCreation()
{
    RequestFrame();
    const bool building = (m_Tool == ToolCreateBox || m_Tool == ToolCreateSphere) && m_Phase != 0;
    if (!building)
        return;
    // A button still held goes on to its release, which then finds nothing to finish.
    ReplacePreview(nullptr);
    m_Phase = 0;
    m_BaseX = m_BaseY = 0.0f;
}

void CGLView::ReplacePreview(CMesh* preview)
{
    if (m_Preview != nullptr)
        ReleaseMeshTextures(*m_Preview);
    delete m_Preview;
    m_Preview = preview;
}

// The new object becomes a child of the selected object (or of the object whose polygon or
// vertex is selected), else a top-level object of the scene. One that nothing would show of,
// made by a click, is dropped instead: it would only be an invisible step to undo.
void CGLView::CommitPreview()
{
    if (m_Preview == nullptr || SpansNoVolume(*m_Preview))
    {
        ReplacePreview(nullptr);
        m_Phase = 0;
        return;
    }
    if (m_Selected != nullptr && m_Selected->kind != PickLight)
    {
        CMesh& parent = *m_Selected->owner;
        // A child is drawn in its parent's frame. It takes that frame's inverse, so that it
        // stays where its preview was drawn, whatever its parent's place, turn and scale.
        Matrix4 above;
        ParentFrame(*m_Meshes, &parent, above);
        m_Preview->m_Transform = Inverse(above * parent.m_Transform) * m_Preview->m_Transform;
        parent.AddChild(m_Preview);
        if (InScene(&parent))
            m_History.RecordInserted(*parent.m_Children, *m_Preview, nullptr, CreationName());
    }
    else
    {
        const int32_t index = m_Meshes->Add(m_Preview);
        m_Preview->AssignPickNames(index, false);
        m_History.RecordInserted(*m_Meshes, *m_Preview, nullptr, CreationName());
    }
    m_Preview = nullptr;
    m_Phase = 0;
}
