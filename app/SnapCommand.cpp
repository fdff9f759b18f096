/*
 * Recognises the snap key from a message, and flips the view's snap flag before setting the menu's
 * check mark from the new value.
 */
#include "app/SnapCommand.h"

#include "app/resource.h"
#include "framework/KeyPress.h"
#include "view/GLView.h"

bool IsSnapKey(const MSG& msg)
{
    const KeyPress press = KeyPressOf(msg);
    return press.key == 'G' && press.held.CtrlAlone();
}

void ToggleSnapToGrid(CGLView& view, HWND frame)
{
    view.m_SnapToGrid = !view.m_SnapToGrid;
    CheckMenuItem(GetMenu(frame), ID_VIEW_SNAP,
                  MF_BYCOMMAND | (view.m_SnapToGrid ? MF_CHECKED : MF_UNCHECKED));
}
