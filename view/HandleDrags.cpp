// The axis-handle drags of the Extrude, Move, Rotate and Scale tools. Handles are not picked
// geometrically: the press reads the colour the last frame drew under the cursor and takes pure
// red, green or blue for the Y, X or Z handle (green is also the extrude arrow). Every move then
// applies the pixel difference since the previous move, previous minus current, so that moving
// left or up gives positive amounts. Scale works from the whole motion since the press instead,
// so that the same hand motion scales by the same factor however it arrives; so does every drag
// while snapping applies, putting the selection back to where the drag began (HandleDragStart)
// and applying the whole motion, snapped, once.

#include <cstdlib>

#include "geometry/Mesh.h"
#include "geometry/Snapping.h"
#include "geometry/ToolMode.h"
#include "view/DragAmounts.h"
#include "view/GLView.h"

namespace
{

enum HandlePhase
{
    HandleNone = 0,
    HandleY = 1,       // red
    HandleX = 2,       // green
    HandleZ = 3,       // blue
    HandleExtrude = 4, // the green arrow of ToolExtrude
};

constexpr float kExtrudePerPixel = 0.01f; // world units

bool IsColour(const float colour[3], float r, float g, float b)
{
    return colour[0] == r && colour[1] == g && colour[2] == b;
}

void RecomputeNormals(CMesh& mesh)
{
    mesh.ComputeFaceNormals();
    mesh.ComputeVertexNormals();
}

} // namespace

bool CGLView::IsHandleTool() const
{
    return m_Tool == ToolExtrude || m_Tool == ToolMove || m_Tool == ToolRotate ||
           m_Tool == ToolScale;
}

void CGLView::ChooseHandle()
{
    if (m_Tool == ToolExtrude)
    {
        if (IsColour(m_CursorColor, 0.0f, 1.0f, 0.0f))
            m_Phase = HandleExtrude;
        RememberDragStart();
        return;
    }
    if (IsColour(m_CursorColor, 1.0f, 0.0f, 0.0f))
        m_Phase = HandleY;
    else if (IsColour(m_CursorColor, 0.0f, 1.0f, 0.0f))
        m_Phase = HandleX;
    else if (IsColour(m_CursorColor, 0.0f, 0.0f, 1.0f))
        m_Phase = HandleZ;
    RememberDragStart();
}

// Called at the press: what the drag of the selection, if it started, starts from.
void CGLView::RememberDragStart()
{
    m_DragStart = HandleDragStart();
    if (m_Phase != HandleNone && m_Selected != nullptr)
        m_DragStart = CaptureDragStart(*m_Selected, m_PressX, m_PressY);
}

// Whether the drag under way started from the selection, so that its start may be restored.
bool CGLView::DragStartsFromSelection() const
{
    return m_Selected != nullptr && m_DragStart.owner == m_Selected->owner;
}

void CGLView::DragHandle(const CursorPosition& cursor)
{
    if (SeveralSelected() && m_Tool != ToolExtrude)
    {
        GroupDrag(cursor); // GroupDrags.cpp
        return;
    }
    BeginDragStep(); // before the drag's first change
    switch (m_Tool)
    {
    case ToolExtrude:
        ExtrudeDrag(cursor);
        break;
    case ToolMove:
        MoveDrag(cursor);
        break;
    case ToolRotate:
        RotateDrag(cursor);
        break;
    case ToolScale:
        ScaleDrag(cursor);
        break;
    default:
        break;
    }
}

// Whether this move puts the selection where the whole motion since the press takes it, and
// whether that motion snaps. Every snapped move does, and so does the first unsnapped move
// after one (Ctrl let go, say), which gives the motion back to the pointer; any other move
// adds its own motion to what is there, as the drags always have.
bool CGLView::MovesFromStart(bool& snapped)
{
    snapped = SnappingNow();
    if (!DragStartsFromSelection())
    {
        snapped = false;
        return false;
    }
    const bool fromStart = snapped || m_DragStart.snapped;
    m_DragStart.snapped = snapped;
    return fromStart;
}

// Pushes the extruded polygon along its normal with horizontal motion. The normals stay as
// they are: the face keeps its direction.
void CGLView::ExtrudeDrag(const CursorPosition& cursor)
{
    if (!m_ButtonDown || m_Phase != HandleExtrude)
        return;
    if (m_Selected != nullptr)
    {
        float amount = float(m_DragX - cursor.x) * kExtrudePerPixel;
        bool snapped = false;
        if (MovesFromStart(snapped))
        {
            const float total = float(m_DragStart.pressX - cursor.x) * kExtrudePerPixel;
            amount = snapped ? SnapToStep(total) : total;
            RestoreDragStart(m_DragStart);
        }
        if (m_Selected->kind == PickTriangle)
            m_Selected->owner->PushTriangle(m_Selected->index, amount);
        else if (m_Selected->kind == PickQuad)
            m_Selected->owner->PushQuad(m_Selected->index, amount);
    }
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}

// Horizontal motion moves the selection along the held handle's axis: a whole object or light
// in its own frame, a polygon or vertex in its mesh's coordinates, with the normals redone.
void CGLView::MoveDrag(const CursorPosition& cursor)
{
    if (!m_ButtonDown)
        return;
    const bool onAxis = m_Phase == HandleY || m_Phase == HandleX || m_Phase == HandleZ;
    if (onAxis && m_Selected != nullptr)
    {
        float amount = float(m_DragX - cursor.x) * kMovePerPixel;
        bool snapped = false;
        if (MovesFromStart(snapped))
        {
            const float total = float(m_DragStart.pressX - cursor.x) * kMovePerPixel;
            amount = snapped ? SnapToStep(total) : total;
            RestoreDragStart(m_DragStart);
        }
        MoveSelection(m_Phase == HandleX ? amount : 0.0f, m_Phase == HandleY ? amount : 0.0f,
                      m_Phase == HandleZ ? amount : 0.0f);
    }
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}

void CGLView::MoveSelection(float dx, float dy, float dz)
{
    CMesh& owner = *m_Selected->owner;
    const int32_t index = m_Selected->index;
    switch (m_Selected->kind)
    {
    case PickObject:
    case PickLight:
        owner.Move(dx, dy, dz);
        break;
    case PickTriangle:
        owner.MoveTriangle(index, dx, dy, dz);
        RecomputeNormals(owner);
        break;
    case PickQuad:
        owner.MoveQuad(index, dx, dy, dz);
        RecomputeNormals(owner);
        break;
    case PickVertex:
        owner.MoveVertex(index, dx, dy, dz);
        RecomputeNormals(owner);
        break;
    default:
        break;
    }
}

// Turns the whole object that owns the selection about one of its own axes: X and Y with
// vertical motion, Z with horizontal motion.
void CGLView::RotateDrag(const CursorPosition& cursor)
{
    const bool onAxis = m_Phase == HandleY || m_Phase == HandleX || m_Phase == HandleZ;
    if (onAxis && m_Selected != nullptr)
    {
        const bool vertical = m_Phase != HandleZ;
        double angle = (vertical ? m_DragY - cursor.y : m_DragX - cursor.x) * kRotatePerPixel;
        bool snapped = false;
        if (MovesFromStart(snapped))
        {
            const int32_t pixels =
                vertical ? m_DragStart.pressY - cursor.y : m_DragStart.pressX - cursor.x;
            const double total = pixels * kRotatePerPixel;
            angle = snapped ? SnapAngle(total) : total;
            RestoreDragStart(m_DragStart);
        }
        const Axis axis = m_Phase == HandleY ? AxisX : m_Phase == HandleX ? AxisY : AxisZ;
        m_Selected->owner->RotateObject(axis, angle);
    }
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}

// Scales the whole object that owns the selection along one of its own axes, by the factor of
// the whole motion since the press (snapped, to tenths): X and Y with horizontal motion, Z with
// vertical motion.
void CGLView::ScaleDrag(const CursorPosition& cursor)
{
    if (m_Selected != nullptr && DragStartsFromSelection())
    {
        double horizontal = ScaleFactorOfDrag(m_DragStart.pressX - cursor.x);
        double vertical = ScaleFactorOfDrag(m_DragStart.pressY - cursor.y);
        if (SnappingNow())
        {
            horizontal = SnapFactor(horizontal);
            vertical = SnapFactor(vertical);
        }
        const bool onAxis = m_Phase == HandleY || m_Phase == HandleX || m_Phase == HandleZ;
        if (onAxis)
        {
            RestoreDragStart(m_DragStart);
            CMesh& owner = *m_Selected->owner;
            if (m_Phase == HandleY)
                owner.ScaleObject(1.0, horizontal, 1.0);
            else if (m_Phase == HandleX)
                owner.ScaleObject(horizontal, 1.0, 1.0);
            else
                owner.ScaleObject(1.0, 1.0, vertical);
        }
    }
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}
