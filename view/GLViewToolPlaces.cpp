// Where the Materials, Texture and Properties windows first show: touching the Tools
// palette's right edge, level with its top, or below the tool windows already standing
// there; at the screen's bottom edge when there is no room below them. Shown again later,
// each comes back where it last stood (the view's ToggleToolWindow).

#include <algorithm>
#include <vector>

#include "app/MaterialsDialog.h"
#include "app/PropertiesDialog.h"
#include "app/TextureDialog.h"
#include "view/GLView.h"
#include "view/ToolsDialog.h"

namespace
{

RECT WindowRect(HWND window)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(window, &rect);
    return rect;
}

bool Overlap(const RECT& a, const RECT& b)
{
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

// The highest place at the anchor's right edge, from its top down, where a window of this
// size overlaps none of `taken`; moved up onto the screen's bottom edge when it would reach
// beyond it.
POINT FirstFreePlace(const RECT& anchor, SIZE size, const std::vector<RECT>& taken,
                     const RECT& screen)
{
    POINT place = {anchor.right, anchor.top};
    // Each pass moves below one of the taken places, so as many passes as places suffice.
    for (size_t pass = 0; pass <= taken.size(); ++pass)
    {
        const RECT candidate = {place.x, place.y, place.x + size.cx, place.y + size.cy};
        auto blocking = std::find_if(taken.begin(), taken.end(),
                                     [&](const RECT& other) { return Overlap(candidate, other); });
        if (blocking == taken.end())
            break;
        place.y = blocking->bottom;
    }
    if (place.y + size.cy > screen.bottom)
        place.y = std::max(screen.top, screen.bottom - size.cy);
    return place;
}

} // namespace

void CGLView::PlaceOnFirstShow(Windows::CDialog& window)
{
    if (!window.HasWindow())
        return;
    // The palette's place, or the view's top-left corner while the palette is not shown.
    RECT anchor = {0, 0, 0, 0};
    HWND reference = m_hWnd;
    if (m_ToolsDialog != nullptr && m_ToolsDialog->IsVisible())
    {
        reference = m_ToolsDialog->m_hWnd;
        anchor = WindowRect(reference);
    }
    else
    {
        POINT origin = {0, 0};
        ClientToScreen(m_hWnd, &origin);
        anchor = {origin.x, origin.y, origin.x, origin.y};
    }
    std::vector<RECT> taken;
    Windows::CDialog* others[] = {m_MaterialsDialog, m_TextureDialog, m_PropertiesDialog};
    for (Windows::CDialog* other : others)
        if (other != nullptr && other != &window && other->IsVisible())
            taken.push_back(WindowRect(other->m_hWnd));
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT own = WindowRect(window.m_hWnd);
    const SIZE size = {own.right - own.left, own.bottom - own.top};
    const POINT place = FirstFreePlace(anchor, size, taken, monitor.rcWork);
    window.SetPosition(place.x, place.y);
}
