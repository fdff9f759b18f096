/*
 * Hides a tool window on close or destruction and leaves other messages to CDialog's procedure.
 */
#include "framework/ToolWindow.h"

namespace Windows
{

INT_PTR CToolWindow::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE || message == WM_DESTROY)
    {
        Hide();
        return FALSE;
    }
    return CDialog::DialogProc(hwnd, message, wParam, lParam);
}

} // namespace Windows
