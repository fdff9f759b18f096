#include "view/CameraKeys.h"

namespace
{

bool Held(int key)
{
    return GetKeyState(key) < 0;
}

CameraKey ArrowKey(WPARAM key, bool track)
{
    switch (key)
    {
    case VK_LEFT:
        return track ? CameraKeyTrackLeft : CameraKeyOrbitLeft;
    case VK_RIGHT:
        return track ? CameraKeyTrackRight : CameraKeyOrbitRight;
    case VK_UP:
        return track ? CameraKeyTrackForward : CameraKeyOrbitUp;
    case VK_DOWN:
        return track ? CameraKeyTrackBack : CameraKeyOrbitDown;
    default:
        return CameraKeyNone;
    }
}

} // namespace

CameraKey CameraKeyOf(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || Held(VK_CONTROL) || Held(VK_MENU))
        return CameraKeyNone;
    const bool shift = Held(VK_SHIFT);
    switch (msg.wParam)
    {
    case VK_PRIOR:
    case VK_ADD:
    case VK_OEM_PLUS: // + with Shift on many layouts, = without: the key, either way
        return CameraKeyZoomIn;
    case VK_NEXT:
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        return CameraKeyZoomOut;
    case VK_HOME:
        return CameraKeyStartView;
    case 'F':
        return shift ? CameraKeyNone : CameraKeyFrameSelection;
    case 'A':
        return shift ? CameraKeyNone : CameraKeyFrameScene;
    default:
        return ArrowKey(msg.wParam, shift);
    }
}

bool WindowTakesCameraKeys(const MSG& msg)
{
    const LRESULT code =
        SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    return (code & (DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0;
}
