/*
 * Maps a keyboard message to a camera action, and asks the window it is meant for whether it wants
 * such keys itself. The two functions are independent, so a caller has to combine their answers.
 */
#include "view/CameraKeys.h"

#include "framework/KeyPress.h"

namespace
{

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
    const KeyPress press = KeyPressOf(msg);
    // With Ctrl or Alt held no key moves the camera, so those combinations stay free.
    if (press.key == 0 || press.held.ctrl || press.held.alt)
        return CameraKeyNone;
    const bool shift = press.held.shift;
    switch (press.key)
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
        // Shift cancels the letter keys, whereas for arrows it switches from orbiting to tracking.
        return shift ? CameraKeyNone : CameraKeyFrameSelection;
    case 'A':
        return shift ? CameraKeyNone : CameraKeyFrameScene;
    default:
        return ArrowKey(press.key, shift);
    }
}

bool WindowTakesCameraKeys(const MSG& msg)
{
    // The message goes along so that the window can answer for this very key.
    const LRESULT code =
        SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    // One of the flags is enough.
    return (code & (DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0;
}
