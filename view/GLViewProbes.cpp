// What a press or release sees: the element, the ground point and the pixel colour under the
// place of its own message. The frames keep the probes at the pointer, but a press can come
// before the frame of the move that brought the pointer there, or after the camera or the
// scene changed; it then looks for itself.

#include "view/GLView.h"

void CGLView::ProbeAt(const CursorPosition& cursor, bool colour)
{
    if (!HasRenderingContext() || ProbesCurrentAt(cursor))
        return;
    if (colour)
    {
        // Only a frame drawn there knows the colour: the whole frame, shown as it is.
        RenderFrameAt(cursor);
        return;
    }
    PickAt(cursor);
    m_GroundPoint = GroundPointAt(cursor);
}

void CGLView::TrackPointerLeaving()
{
    if (m_TrackingLeave || m_hWnd == nullptr)
        return;
    TRACKMOUSEEVENT request = {};
    request.cbSize = sizeof(request);
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = m_hWnd;
    m_TrackingLeave = TrackMouseEvent(&request) != FALSE;
}
