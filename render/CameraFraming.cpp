#include "render/CameraFraming.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/CameraSteps.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
// The nearest corner stays this far (world units) in front of the eye, well beyond the near
// plane (0.1), and the farthest within this distance, short of the far plane (1000).
constexpr double kNearestDepth = 0.5;
constexpr double kFarthestDepth = 900.0;
constexpr double kMinFov = 1.0, kMaxFov = 120.0;

struct Direction
{
    double x, y, z;
};

Direction operator*(const Direction& d, double s)
{
    return {d.x * s, d.y * s, d.z * s};
}

double Dot(const Direction& a, const Direction& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Direction Normalized(const Direction& d, const Direction& otherwise)
{
    const double length = std::sqrt(Dot(d, d));
    if (length == 0.0 || !std::isfinite(length))
        return otherwise;
    return d * (1.0 / length);
}

// The corners of the box about its centre, in the camera's right, up and forward directions.
struct Corner
{
    double across, up, depth;
};

struct CameraAxes
{
    Direction forward, right, up;
};

CameraAxes AxesOf(const CCamera& camera)
{
    const Direction seen = {double(camera.m_Target.x) - camera.m_Eye.x,
                            double(camera.m_Target.y) - camera.m_Eye.y,
                            double(camera.m_Target.z) - camera.m_Eye.z};
    // Eye and target in one place: the start view's direction.
    const Direction forward = Normalized(seen, Normalized({10.0, -10.0, -7.0}, {1.0, 0.0, 0.0}));
    // forward x (0, 0, 1); straight up or down any horizontal direction will do.
    const Direction right = Normalized({forward.y, -forward.x, 0.0}, {1.0, 0.0, 0.0});
    const Direction up = {right.y * forward.z - right.z * forward.y,
                          right.z * forward.x - right.x * forward.z,
                          right.x * forward.y - right.y * forward.x};
    return {forward, right, up};
}

std::array<Corner, 8> CornersOf(const WorldBox& box, const CameraAxes& axes)
{
    std::array<Corner, 8> corners{};
    for (int i = 0; i < 8; ++i)
    {
        const Direction offset = {
            ((i & 1) ? box.max[0] : box.min[0]) - (box.min[0] + box.max[0]) / 2,
            ((i & 2) ? box.max[1] : box.min[1]) - (box.min[1] + box.max[1]) / 2,
            ((i & 4) ? box.max[2] : box.min[2]) - (box.min[2] + box.max[2]) / 2};
        corners[i] = {Dot(offset, axes.right), Dot(offset, axes.up), Dot(offset, axes.forward)};
    }
    return corners;
}

// Half the view's height and width at unit depth.
struct Spread
{
    double vertical, horizontal;
};

// The eye's distance from the centre at which the widest corner spans kFramedPart.
double DistanceFor(const std::array<Corner, 8>& corners, const Spread& spread)
{
    double distance = 0.0;
    for (const Corner& c : corners)
        distance =
            std::max({distance, std::fabs(c.across) / (kFramedPart * spread.horizontal) - c.depth,
                      std::fabs(c.up) / (kFramedPart * spread.vertical) - c.depth});
    return distance;
}

// The half-height at unit depth that frames the corners from `distance`.
double VerticalSpreadFor(const std::array<Corner, 8>& corners, double distance, double aspect)
{
    double spread = 0.0;
    for (const Corner& c : corners)
    {
        const double depth = distance + c.depth;
        spread = std::max({spread, std::fabs(c.across) / (kFramedPart * aspect * depth),
                           std::fabs(c.up) / (kFramedPart * depth)});
    }
    return spread;
}

} // namespace

void FrameBox(CCamera& camera, const WorldBox& box)
{
    if (box.empty)
    {
        ResetCamera(camera);
        return;
    }
    const CameraAxes axes = AxesOf(camera);
    const std::array<Corner, 8> corners = CornersOf(box, axes);
    double nearest = 0.0, farthest = 0.0;
    for (const Corner& c : corners)
    {
        nearest = std::min(nearest, c.depth);
        farthest = std::max(farthest, c.depth);
    }
    const double aspect =
        camera.m_Width > 0 && camera.m_Height > 0 ? double(camera.m_Width) / camera.m_Height : 1.0;
    const double vertical = std::tan(double(camera.m_Fov) * kPi / 360.0);
    double distance = DistanceFor(corners, {vertical, vertical * aspect});

    // Too close or too far for the planes: the distance the planes allow, and the field of
    // view that frames the box from there.
    const double closest = kNearestDepth - nearest;
    const double farthestAllowed = std::max(kFarthestDepth - farthest, closest);
    if (distance < closest || distance > farthestAllowed)
    {
        distance = std::clamp(distance, closest, farthestAllowed);
        const double spread = VerticalSpreadFor(corners, distance, aspect);
        const double fov = std::clamp(std::atan(spread) * 360.0 / kPi, kMinFov, kMaxFov);
        camera.m_Fov = float(fov);
        camera.SetViewport(camera.m_Width, camera.m_Height);
    }

    const Direction centre = {(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                              (box.min[2] + box.max[2]) / 2};
    const Direction back = axes.forward * distance;
    camera.m_Target = {float(centre.x), float(centre.y), float(centre.z)};
    camera.m_Eye = {float(centre.x - back.x), float(centre.y - back.y), float(centre.z - back.z)};
    camera.m_Up = {0.0f, 0.0f, 1.0f};
}
