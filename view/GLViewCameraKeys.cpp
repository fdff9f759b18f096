// The camera's keys in the view: each press is one of the camera's own moves
// (render/CameraSteps.*) or a framing of what is selected or of the whole scene
// (render/CameraFraming.*).

#include "render/CameraFraming.h"
#include "render/CameraSteps.h"
#include "render/SceneBounds.h"
#include "view/CameraKeys.h"
#include "view/GLView.h"

void CGLView::PreviewCameraKey(const MSG& msg)
{
    const CameraKey key = CameraKeyOf(msg);
    if (key == CameraKeyNone || !IsMainWindowKey(msg.hwnd) || WindowTakesCameraKeys(msg) ||
        GestureUnderWay())
        return;
    MoveCamera(key);
}

void CGLView::MoveCamera(int key)
{
    RequestFrame();
    switch (key)
    {
    case CameraKeyOrbitLeft:
        return OrbitCamera(m_Camera, 1, 0);
    case CameraKeyOrbitRight:
        return OrbitCamera(m_Camera, -1, 0);
    case CameraKeyOrbitUp:
        return OrbitCamera(m_Camera, 0, 1);
    case CameraKeyOrbitDown:
        return OrbitCamera(m_Camera, 0, -1);
    case CameraKeyTrackLeft:
        return TrackCameraBy(1, 0);
    case CameraKeyTrackRight:
        return TrackCameraBy(-1, 0);
    case CameraKeyTrackForward:
        return TrackCameraBy(0, 1);
    case CameraKeyTrackBack:
        return TrackCameraBy(0, -1);
    case CameraKeyZoomIn:
        return ZoomCamera(m_Camera, 1);
    case CameraKeyZoomOut:
        return ZoomCamera(m_Camera, -1);
    case CameraKeyStartView:
        return ResetCamera(m_Camera);
    case CameraKeyFrameSelection:
        if (m_Selected != nullptr)
        {
            WorldBox box;
            for (const PickName* record : SelectionRecords())
                box.Add(BoundsOfSelection(*m_Meshes, *record));
            FrameBox(m_Camera, box);
        }
        return;
    case CameraKeyFrameScene:
        return FrameBox(m_Camera, BoundsOfScene(*m_Meshes, *m_Lights));
    default:
        return;
    }
}

// The step is scaled to everything in the scene and to how far the camera looks, so that it
// suits a cup as well as a room, and a scene seen from afar.
void CGLView::TrackCameraBy(int leftward, int forward)
{
    TrackCamera(m_Camera, leftward, forward, BoundsOfScene(*m_Meshes, *m_Lights).Diagonal());
}
