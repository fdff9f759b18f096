// Snapping to the grid while creating and dragging (the View menu's "Snap to Grid"), and Ctrl
// held during a creation or a handle drag, which turns it the other way for as long as it is
// held. The drags themselves snap in HandleDrags.cpp.

#include "framework/KeyPress.h"
#include "geometry/Snapping.h"
#include "view/GLView.h"

bool CGLView::SnappingNow() const
{
    return m_SnapToGrid != HeldModifiers().ctrl;
}

// Ctrl pressed or let go with the mouse held still shows at once what the gesture would now
// give: the last move is handled again where it was, and the picture shows it.
void CGLView::PreviewSnapKey(const MSG& msg)
{
    const bool ctrl =
        (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_CONTROL;
    if (ctrl && (m_ButtonDown || m_Phase != 0) && m_hWnd != nullptr)
    {
        OnMouseMove(m_LastPointer);
        RequestFrame();
    }
}

Vector3 CGLView::SnappedGroundPoint(const Vector3& point) const
{
    if (!SnappingNow())
        return point;
    return {SnapToStep(point.x), SnapToStep(point.y), point.z};
}

float CGLView::SnappedLength(float length) const
{
    return SnappingNow() ? SnapLength(length) : length;
}

// Snapped, both corners of the base lie on grid points: the one pressed and the one the
// pointer reached.
BoxFootprint CGLView::BaseBeingBuilt() const
{
    if (!SnappingNow())
        return {m_Anchor, m_BaseX, m_BaseY};
    const Vector3 reached = {m_Anchor.x + m_BaseX, m_Anchor.y + m_BaseY, m_Anchor.z};
    const Vector3 from = SnappedGroundPoint(m_Anchor), to = SnappedGroundPoint(reached);
    return {from, to.x - from.x, to.y - from.y};
}
