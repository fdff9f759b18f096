#include "framework/FrameTriggers.h"

namespace Windows
{
namespace
{

bool IsPointerMotion(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;
}

bool AnyButtonHeld()
{
    return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 ||
           GetKeyState(VK_MBUTTON) < 0;
}

// Whether `window` is the main window or one of its child windows (the view, the status bar).
bool InMainFrame(HWND window, HWND mainWindow)
{
    return window != nullptr && mainWindow != nullptr &&
           (window == mainWindow || IsChild(mainWindow, window));
}

} // namespace

bool IsInputMessage(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) ||
           message == WM_MOUSELEAVE || message == WM_NCMOUSELEAVE || message == WM_MOUSEHOVER;
}

bool AsksForFrame(UINT message)
{
    if (IsInputMessage(message))
        return true;
    switch (message)
    {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_PAINT:
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
    case WM_CAPTURECHANGED:
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
        return true;
    default:
        return false;
    }
}

bool LoopMessageAsksForFrame(const MSG& msg, HWND mainWindow)
{
    if (msg.message == WM_COMMAND)
        return true;
    if (!IsInputMessage(msg.message))
        return false;
    if (IsPointerMotion(msg.message) && !InMainFrame(msg.hwnd, mainWindow))
        return AnyButtonHeld();
    return true;
}

} // namespace Windows
