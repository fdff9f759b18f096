#include "render/CameraSteps.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;
// The Look drag moves the target this far per pixel (as the camera does).
constexpr double kLookPerPixel = double(0.011111111f);
constexpr double kTrackPerPixel = double(0.03f);
constexpr int kWheelNotch = 120;
// Enough pixels for a step with the target a thousand world units away.
constexpr int kMostTurnPixels = 200000;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

struct Reach
{
    double horizontal; // length of eye-to-target in the ground plane
    double whole;      // length of eye-to-target
    double pitch;      // radians above the horizon
};

Reach ReachOf(const CCamera& camera)
{
    const double dx = double(camera.m_Target.x) - camera.m_Eye.x;
    const double dy = double(camera.m_Target.y) - camera.m_Eye.y;
    const double dz = double(camera.m_Target.z) - camera.m_Eye.z;
    const double horizontal = std::sqrt(dx * dx + dy * dy);
    return {horizontal, std::sqrt(horizontal * horizontal + dz * dz), std::atan2(dz, horizontal)};
}

// Pixels of a Look drag that turn by `angle` radians at `distance`: each pixel turns the view
// by about kLookPerPixel / distance.
int LookPixels(double angle, double distance)
{
    const double pixels = std::round(std::fabs(angle) * distance / kLookPerPixel);
    return int(std::min(pixels, double(kMostTurnPixels)));
}

// A drag of `pixels` one-pixel moves along (stepX, stepY), as a slow hand makes it. Small
// moves keep the Look drag's growth of the target's distance (second order in each move)
// negligible. The mouse's drag mode and last position are the mouse's: they stay as they were.
void DragByPixels(CCamera& camera, int mode, int pixels, int stepX, int stepY)
{
    const int32_t mouseMode = camera.m_DragMode;
    const float mouseX = camera.m_LastX, mouseY = camera.m_LastY;
    camera.BeginDrag(mode, 0, 0);
    for (int i = 1; i <= pixels; ++i)
        camera.Drag(i * stepX, i * stepY);
    camera.m_DragMode = mouseMode;
    camera.m_LastX = mouseX;
    camera.m_LastY = mouseY;
}

} // namespace

void TurnCamera(CCamera& camera, int across, int upward)
{
    const double step = Radians(kTurnStepDegrees);
    const Reach reach = ReachOf(camera);
    if (across != 0)
    {
        // Straight up or down the ground-plane length vanishes; turn as if at the limit.
        const double floor = reach.whole * std::cos(Radians(kMaxPitchDegrees));
        const int pixels = LookPixels(step, std::max(reach.horizontal, floor));
        // Dragging right turns the view to the left.
        DragByPixels(camera, CameraDragLook, pixels, across > 0 ? 1 : -1, 0);
    }
    if (upward != 0)
    {
        const double limit = Radians(kMaxPitchDegrees);
        const double wanted = std::clamp(reach.pitch + (upward > 0 ? step : -step), -limit, limit);
        const double angle = wanted - reach.pitch;
        // Only towards the limit: beyond it (reached with the mouse) the keys leave it be.
        if (angle * upward > 0.0)
            DragByPixels(camera, CameraDragLook, LookPixels(angle, reach.whole), 0,
                         upward > 0 ? 1 : -1); // dragging down turns the view up
    }
}

int TrackStepPixels(double sceneSize)
{
    const double size = std::max(sceneSize, kSmallestTrackedScene);
    return std::max(1, int(std::round(size * kTrackStepOfScene / kTrackPerPixel)));
}

void TrackCamera(CCamera& camera, int leftward, int forward, double sceneSize)
{
    const int pixels = TrackStepPixels(sceneSize);
    // Dragging right moves the camera left; dragging down moves it forward.
    if (leftward != 0)
        DragByPixels(camera, CameraDragTrack, pixels, leftward > 0 ? 1 : -1, 0);
    if (forward != 0)
        DragByPixels(camera, CameraDragTrack, pixels, 0, forward > 0 ? 1 : -1);
}

void ZoomCamera(CCamera& camera, int inward)
{
    camera.ZoomWheel(inward > 0 ? -kWheelNotch : kWheelNotch);
}

void ResetCamera(CCamera& camera)
{
    CCamera start;
    start.m_DragMode = camera.m_DragMode; // the mouse's, as in every key's move
    start.m_LastX = camera.m_LastX;
    start.m_LastY = camera.m_LastY;
    start.SetViewport(camera.m_Width, camera.m_Height);
    camera = start;
}
