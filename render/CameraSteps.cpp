#include "render/CameraSteps.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kTrackPerPixel = double(0.03f);
constexpr int kWheelNotch = 120;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Where the eye is seen from the target: its distance, its direction about +Z and its height
// above the target's horizon (radians).
struct Orbit
{
    double distance, heading, pitch;
    bool onAxis; // straight above or below the target
};

Orbit OrbitOf(CCamera& camera)
{
    const double x = double(camera.m_Eye.x) - camera.m_Target.x;
    const double y = double(camera.m_Eye.y) - camera.m_Target.y;
    const double z = double(camera.m_Eye.z) - camera.m_Target.z;
    const double horizontal = std::hypot(x, y);
    Orbit orbit = {std::hypot(horizontal, z), std::atan2(y, x), std::atan2(z, horizontal),
                   horizontal == 0.0};
    if (orbit.onAxis)
    {
        // Straight above or below: the heading the picture still shows. Its right-hand
        // direction is up x the eye's heading, so the heading is right x up.
        const Vector3 right = camera.RightDirection();
        orbit.heading = std::atan2(-double(right.x), double(right.y));
    }
    return orbit;
}

void PlaceEye(CCamera& camera, const Orbit& orbit)
{
    const double horizontal = orbit.distance * std::cos(orbit.pitch);
    camera.m_Eye = {float(camera.m_Target.x + horizontal * std::cos(orbit.heading)),
                    float(camera.m_Target.y + horizontal * std::sin(orbit.heading)),
                    float(camera.m_Target.z + orbit.distance * std::sin(orbit.pitch))};
    camera.m_Up = {0.0f, 0.0f, 1.0f};
}

// A Track drag of `pixels` whole pixels along (stepX, stepY), in moves of at most
// kMostPixelsPerTrackMove, each a press, a move and a release of its own. The mouse's drag
// mode and last position are the mouse's: they stay as they were.
void TrackByPixels(CCamera& camera, int64_t pixels, int stepX, int stepY)
{
    const int32_t mouseMode = camera.m_DragMode;
    const float mouseX = camera.m_LastX, mouseY = camera.m_LastY;
    while (pixels > 0)
    {
        const int move = int(std::min<int64_t>(pixels, kMostPixelsPerTrackMove));
        camera.BeginDrag(CameraDragTrack, 0, 0);
        camera.Drag(move * stepX, move * stepY);
        pixels -= move;
    }
    camera.m_DragMode = mouseMode;
    camera.m_LastX = mouseX;
    camera.m_LastY = mouseY;
}

} // namespace

void OrbitCamera(CCamera& camera, int leftward, int upward)
{
    Orbit orbit = OrbitOf(camera);
    if (!(orbit.distance > 0.0) || !std::isfinite(orbit.distance))
        return; // the eye on the target, or lost: no orbit to go round
    const double step = Radians(kOrbitStepDegrees);
    const double limit = Radians(kMaxPitchDegrees);
    bool moved = false;
    if (leftward != 0)
    {
        // To the eye's left is clockwise seen from above.
        orbit.heading += leftward > 0 ? -step : step;
        // Straight above or below, going round would not move the eye: from the limit it does.
        if (orbit.onAxis)
            orbit.pitch = std::clamp(orbit.pitch, -limit, limit);
        moved = true;
    }
    if (upward != 0)
    {
        const double wanted = std::clamp(orbit.pitch + (upward > 0 ? step : -step), -limit, limit);
        // Only towards the limit: beyond it (reached with the mouse) the keys leave it be.
        if ((wanted - orbit.pitch) * upward > 0.0)
        {
            orbit.pitch = wanted;
            moved = true;
        }
    }
    if (moved)
        PlaceEye(camera, orbit);
}

int64_t TrackStepPixels(const CCamera& camera, double sceneSize)
{
    const double distance = double((camera.m_Target - camera.m_Eye).Length());
    const double reach = std::max(sceneSize, distance);
    const double most = double(kMostTrackMoves) * kMostPixelsPerTrackMove;
    const double pixels = std::round(reach * kTrackStepOfReach / kTrackPerPixel);
    if (!(pixels >= 1.0)) // nothing to go by, or not a number
        return 1;
    return int64_t(std::min(pixels, most));
}

void TrackCamera(CCamera& camera, int leftward, int forward, double sceneSize)
{
    const int64_t pixels = TrackStepPixels(camera, sceneSize);
    // Dragging right moves the camera left; dragging down moves it forward.
    if (leftward != 0)
        TrackByPixels(camera, pixels, leftward > 0 ? 1 : -1, 0);
    if (forward != 0)
        TrackByPixels(camera, pixels, 0, forward > 0 ? 1 : -1);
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
