#include "app/SnapCommand.h"

#include "app/resource.h"
#include "view/GLView.h"

namespace
{

bool Held(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

bool IsSnapKey(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && msg.wParam == 'G' && Held(VK_CONTROL) && !Held(VK_SHIFT) &&
           !Held(VK_MENU);
}

void ToggleSnapToGrid(CGLView& view, HWND frame)
{
    view.m_SnapToGrid = !view.m_SnapToGrid;
    CheckMenuItem(GetMenu(frame), ID_VIEW_SNAP,
                  MF_BYCOMMAND | (view.m_SnapToGrid ? MF_CHECKED : MF_UNCHECKED));
}
