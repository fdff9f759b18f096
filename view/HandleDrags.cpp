// The axis-handle drags of the Extrude, Move, Rotate and Scale tools. Handles are not picked
// geometrically: the press reads the colour the last frame drew under the cursor and takes pure
// red, green or blue for the Y, X or Z handle (green is also the extrude arrow). Every move then
// applies the pixel difference since the previous move, previous minus current, so that moving
// left or up gives positive amounts.

#include "geometry/Mesh.h"
#include "geometry/ToolMode.h"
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

constexpr float kMovePerPixel = 0.02f;    // world units
constexpr double kRotatePerPixel = 0.02;  // radians
constexpr float kExtrudePerPixel = 0.01f; // world units
// A scale step multiplies by (10 + d) / 10 for a difference of d pixels, and by no less than
// a tenth.
constexpr double kScaleStepBase = 10.0;
constexpr double kScaleStepUnit = 0.1;

bool IsColour(const float colour[3], float r, float g, float b)
{
    return colour[0] == r && colour[1] == g && colour[2] == b;
}

double ScaleStep(int difference)
{
    double factor = difference + kScaleStepBase;
    if (factor <= 0.0)
        factor = 1.0;
    return factor * kScaleStepUnit;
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
        return;
    }
    if (IsColour(m_CursorColor, 1.0f, 0.0f, 0.0f))
        m_Phase = HandleY;
    else if (IsColour(m_CursorColor, 0.0f, 1.0f, 0.0f))
        m_Phase = HandleX;
    else if (IsColour(m_CursorColor, 0.0f, 0.0f, 1.0f))
        m_Phase = HandleZ;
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

// Pushes the extruded polygon along its normal with horizontal motion. The normals stay as
// they are: the face keeps its direction.
void CGLView::ExtrudeDrag(const CursorPosition& cursor)
{
    if (!m_ButtonDown || m_Phase != HandleExtrude)
        return;
    if (m_Selected != nullptr)
    {
        const float amount = float(m_DragX - cursor.x) * kExtrudePerPixel;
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
    const float amount = float(m_DragX - cursor.x) * kMovePerPixel;
    const bool onAxis = m_Phase == HandleY || m_Phase == HandleX || m_Phase == HandleZ;
    if (onAxis && m_Selected != nullptr)
    {
        const float dx = m_Phase == HandleX ? amount : 0.0f;
        const float dy = m_Phase == HandleY ? amount : 0.0f;
        const float dz = m_Phase == HandleZ ? amount : 0.0f;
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
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}

// Turns the whole object that owns the selection about one of its own axes: X and Y with
// vertical motion, Z with horizontal motion.
void CGLView::RotateDrag(const CursorPosition& cursor)
{
    if (m_Selected != nullptr)
    {
        CMesh& owner = *m_Selected->owner;
        const double vertical = (m_DragY - cursor.y) * kRotatePerPixel;
        const double horizontal = (m_DragX - cursor.x) * kRotatePerPixel;
        if (m_Phase == HandleY)
            owner.RotateObject(AxisX, vertical);
        else if (m_Phase == HandleX)
            owner.RotateObject(AxisY, vertical);
        else if (m_Phase == HandleZ)
            owner.RotateObject(AxisZ, horizontal);
    }
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}

// Scales the whole object that owns the selection along one of its own axes, a factor per
// mouse-move message: X and Y with horizontal motion, Z with vertical motion.
void CGLView::ScaleDrag(const CursorPosition& cursor)
{
    if (m_Selected != nullptr)
    {
        CMesh& owner = *m_Selected->owner;
        const double horizontal = ScaleStep(m_DragX - cursor.x);
        const double vertical = ScaleStep(m_DragY - cursor.y);
        if (m_Phase == HandleY)
            owner.ScaleObject(1.0, horizontal, 1.0);
        else if (m_Phase == HandleX)
            owner.ScaleObject(horizontal, 1.0, 1.0);
        else if (m_Phase == HandleZ)
            owner.ScaleObject(1.0, 1.0, vertical);
    }
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}
