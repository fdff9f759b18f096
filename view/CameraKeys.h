#pragma once

#include <windows.h>

// The keys that drive the camera, beside the mouse's Alt gestures: the arrows orbit the target,
// Shift with the arrows tracks, Page Up and + narrow the field of view, Page Down and - widen
// it, Home brings back the start view, F frames the selection and A the whole scene. With Ctrl
// or Alt held they are other keys.
enum CameraKey
{
    CameraKeyNone,
    CameraKeyOrbitLeft,
    CameraKeyOrbitRight,
    CameraKeyOrbitUp,
    CameraKeyOrbitDown,
    CameraKeyTrackLeft,
    CameraKeyTrackRight,
    CameraKeyTrackForward,
    CameraKeyTrackBack,
    CameraKeyZoomIn,
    CameraKeyZoomOut,
    CameraKeyStartView,
    CameraKeyFrameSelection,
    CameraKeyFrameScene,
};

// What a key message asks of the camera, by the keyboard state while it is handled. Every
// repeat of a held key is a press of its own.
CameraKey CameraKeyOf(const MSG& msg);

// Whether the window the key goes to uses such keys itself (a text box, a slider, a list).
bool WindowTakesCameraKeys(const MSG& msg);
