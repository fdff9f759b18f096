// The keyboard's camera moves: the arrows orbit the target, the others are states a mouse drag
// reaches as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "render/CameraSteps.h"
#include "render/tests/CameraTesting.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

struct Offset
{
    double x, y, z;
};

// From the target to the eye, in double.
Offset EyeOffset(const CCamera& camera)
{
    return {double(camera.m_Eye.x) - camera.m_Target.x, double(camera.m_Eye.y) - camera.m_Target.y,
            double(camera.m_Eye.z) - camera.m_Target.z};
}

double DistanceOf(const CCamera& camera)
{
    const Offset o = EyeOffset(camera);
    return std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
}

// Where the eye is seen from the target, in degrees: about +Z from +X, and above the horizon.
struct Heading
{
    double yaw, pitch;
};

Heading HeadingOf(const CCamera& camera)
{
    const Offset o = EyeOffset(camera);
    return {Degrees(std::atan2(o.y, o.x)), Degrees(std::atan2(o.z, std::hypot(o.x, o.y)))};
}

// The turn between two angles about +Z, in (-180, 180].
double TurnBetween(double from, double to)
{
    double change = to - from;
    while (change > 180.0)
        change -= 360.0;
    while (change <= -180.0)
        change += 360.0;
    return change;
}

// The camera's left, as a Track drag takes it: up x (target - eye), on the ground.
Offset LeftOf(const CCamera& camera)
{
    const Offset o = EyeOffset(camera);
    return {o.y, -o.x, 0.0};
}

// What the picture is made from.
bool SameState(const CCamera& a, const CCamera& b)
{
    return a.m_Eye == b.m_Eye && a.m_Target == b.m_Target && a.m_Up == b.m_Up && a.m_Fov == b.m_Fov;
}

// A camera at `distance` from `target`, its eye seen from the target at `yaw` and `pitch`.
CCamera Looking(const Vector3& target, double distance, double yaw, double pitch)
{
    CCamera camera;
    camera.SetViewport(640, 480);
    const double y = yaw * kPi / 180.0, p = pitch * kPi / 180.0;
    camera.m_Target = target;
    camera.m_Eye = {float(target.x + distance * std::cos(p) * std::cos(y)),
                    float(target.y + distance * std::cos(p) * std::sin(y)),
                    float(target.z + distance * std::sin(p))};
    return camera;
}

// Where the target shows in the picture (window pixels from the bottom left).
Projected TargetInPicture(CCamera& camera)
{
    camera.SetViewport(camera.m_Width, camera.m_Height);
    ViewOf(camera);
    return ProjectPoint(camera.m_Target);
}

// The mouse's own drag of whole pixels: a press, one move each of `moves` and a release.
CCamera TrackDragged(const CCamera& start, const std::vector<std::array<int, 2>>& moves)
{
    CCamera mouse = start;
    for (const std::array<int, 2>& move : moves)
    {
        mouse.BeginDrag(CameraDragTrack, 0, 0);
        mouse.Drag(move[0], move[1]);
        mouse.EndDrag();
    }
    return mouse;
}

using CameraSteps = CameraFixture;

} // namespace

TEST_F(CameraSteps, EachArrowOrbitsTheTargetBySevenPointTwoDegreesKeepingItInTheMiddle)
{
    struct Case
    {
        const char* key;
        int leftward, upward; // OrbitCamera's arguments
        double yaw, pitch;    // where it takes the eye about the target, in degrees
    };
    const Case cases[] = {
        {"Left", 1, 0, -7.2, 0.0},
        {"Right", -1, 0, 7.2, 0.0},
        {"Up", 0, 1, 0.0, 7.2},
        {"Down", 0, -1, 0.0, -7.2},
    };
    struct Start
    {
        Vector3 target;
        double distance, yaw, pitch;
    };
    const Start starts[] = {
        {{0.0f, 0.0f, 0.0f}, 15.78, 135.0, 26.3}, // about the start view
        {{3.0f, -2.0f, 1.5f}, 4.0, -120.0, 60.0},
        {{-40.0f, 25.0f, 0.0f}, 250.0, 10.0, -30.0},
        {{0.5f, 0.5f, 0.5f}, 0.8, 200.0, 77.0},
    };
    for (const Case& c : cases)
    {
        for (const Start& s : starts)
        {
            SCOPED_TRACE(testing::Message() << c.key << " from " << s.distance << " at yaw "
                                            << s.yaw << ", pitch " << s.pitch);
            CCamera start = Looking(s.target, s.distance, s.yaw, s.pitch);
            // A mouse drag left over from a press without Alt, which a later Alt may take up.
            start.BeginDrag(CameraDragTrack, 31, 41);
            CCamera keyed = start;
            OrbitCamera(keyed, c.leftward, c.upward);

            EXPECT_EQ(keyed.m_DragMode, CameraDragTrack) << "the mouse's drag is the mouse's";
            EXPECT_EQ(keyed.m_LastX, 31.0f);
            EXPECT_EQ(keyed.m_LastY, 41.0f);
            EXPECT_TRUE(keyed.m_Target == start.m_Target);
            EXPECT_TRUE(keyed.m_Up == (Vector3{0.0f, 0.0f, 1.0f}));
            EXPECT_EQ(keyed.m_Fov, start.m_Fov);
            EXPECT_NEAR(DistanceOf(keyed), DistanceOf(start), DistanceOf(start) * 1e-6);
            const Heading before = HeadingOf(start), after = HeadingOf(keyed);
            EXPECT_NEAR(TurnBetween(before.yaw, after.yaw), c.yaw, 1e-4);
            EXPECT_NEAR(after.pitch - before.pitch, c.pitch, 1e-4);
            if (c.leftward != 0)
            {
                // The eye goes to the camera's left (right): the model turns the other way.
                const Offset left = LeftOf(start);
                const double along = (double(keyed.m_Eye.x) - start.m_Eye.x) * left.x +
                                     (double(keyed.m_Eye.y) - start.m_Eye.y) * left.y;
                EXPECT_GT(along * c.leftward, 0.0);
            }
            const Projected middle = TargetInPicture(keyed);
            EXPECT_NEAR(middle.x, 320.0, 1e-3);
            EXPECT_NEAR(middle.y, 240.0, 1e-3);
        }
    }
}

TEST_F(CameraSteps, FiftyPressesGoOnceRoundAndRaisingOrLoweringStopsShortOfThePoles)
{
    const CCamera start = camera;
    for (int press = 0; press < 50; ++press)
        OrbitCamera(camera, 1, 0);
    // Back where it started: the distance and the angle held press after press.
    EXPECT_NEAR(camera.m_Eye.x, start.m_Eye.x, 1e-4);
    EXPECT_NEAR(camera.m_Eye.y, start.m_Eye.y, 1e-4);
    EXPECT_NEAR(camera.m_Eye.z, start.m_Eye.z, 1e-4);

    struct Case
    {
        const char* what;
        double pitch;  // where the eye starts, degrees above the target's horizon
        int upward;    // the key, pressed forty times
        double ending; // where the eye ends
    };
    const Case cases[] = {
        {"raised to the limit", 10.0, 1, kMaxPitchDegrees},
        {"lowered to the limit", 10.0, -1, -kMaxPitchDegrees},
        {"above the limit, raised: left be", 88.0, 1, 88.0},
        {"below the limit, lowered: left be", -89.0, -1, -89.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        camera = Looking({1.0f, 2.0f, 3.0f}, 12.0, 40.0, c.pitch);
        for (int press = 0; press < 40; ++press)
            OrbitCamera(camera, 0, c.upward);
        EXPECT_NEAR(HeadingOf(camera).pitch, c.ending, 1e-4);
        EXPECT_NEAR(HeadingOf(camera).yaw, 40.0, 1e-4); // never over the top
        EXPECT_NEAR(DistanceOf(camera), 12.0, 1e-4);
    }
    // From beyond the limit the other way: one step, as from anywhere; and round at that height.
    camera = Looking({1.0f, 2.0f, 3.0f}, 12.0, 40.0, 88.0);
    CCamera round = camera;
    OrbitCamera(camera, 0, -1);
    EXPECT_NEAR(HeadingOf(camera).pitch, 88.0 - kOrbitStepDegrees, 1e-4);
    OrbitCamera(round, 1, 0);
    EXPECT_NEAR(HeadingOf(round).pitch, 88.0, 1e-4);
    EXPECT_NEAR(HeadingOf(round).yaw, 40.0 - kOrbitStepDegrees, 1e-4);
}

TEST_F(CameraSteps, StraightAboveTheTargetAnOrbitGoesFromThePictureItShows)
{
    // Straight down on the target: the picture keeps the right-hand direction it last had.
    camera.m_Target = {2.0f, 1.0f, 0.0f};
    camera.m_Eye = {-4.0f, 7.0f, 6.0f};
    ViewOf(camera);
    camera.m_Eye = {2.0f, 1.0f, 9.0f};
    const Vector3 right = camera.RightDirection();
    const double rightYaw = Degrees(std::atan2(right.y, right.x));

    for (int upward : {0, -1})
    {
        SCOPED_TRACE(upward == 0 ? "Left" : "Down");
        CCamera keyed = camera;
        OrbitCamera(keyed, upward == 0 ? 1 : 0, upward);
        EXPECT_NEAR(DistanceOf(keyed), 9.0, 1e-5);
        EXPECT_TRUE(keyed.m_Target == camera.m_Target);
        // Left goes round from the limit; Down lowers the eye by one step.
        const double pitch = upward == 0 ? kMaxPitchDegrees : 90.0 - kOrbitStepDegrees;
        EXPECT_NEAR(HeadingOf(keyed).pitch, pitch, 1e-4);
        // The picture turns about its middle by the step (Left) or not at all (Down).
        const Vector3 now = keyed.RightDirection();
        const double turned = TurnBetween(rightYaw, Degrees(std::atan2(now.y, now.x)));
        EXPECT_NEAR(turned, upward == 0 ? -kOrbitStepDegrees : 0.0, 1e-3);
        const Projected middle = TargetInPicture(keyed);
        EXPECT_NEAR(middle.x, 320.0, 1e-3);
        EXPECT_NEAR(middle.y, 240.0, 1e-3);
    }
}

TEST_F(CameraSteps, OrbitsAtHugeCoordinatesStayFiniteAndGoRoundTheTarget)
{
    struct Case
    {
        Vector3 target;
        double distance;
        double tolerance; // degrees; a float there is at most 256 units from the next
    };
    const Case cases[] = {
        {{1e8f, -1e8f, 5e7f}, 3e6, 1e-3},
        {{2e9f, 2e9f, 0.0f}, 1e8, 1e-3},
        // Floats too coarse there to place the eye at the angle: only its distance is kept.
        {{-2e9f, 1e9f, 2e9f}, 1000.0, 180.0},
    };
    struct Key
    {
        int leftward, upward;
        double yaw, pitch;
    };
    const Key keys[] = {{1, 0, -7.2, 0.0}, {-1, 0, 7.2, 0.0}, {0, 1, 0.0, 7.2}, {0, -1, 0.0, -7.2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << c.target.x << " from " << c.distance);
        camera = Looking(c.target, c.distance, 30.0, 20.0);
        for (const Key& key : keys)
        {
            const Heading before = HeadingOf(camera);
            OrbitCamera(camera, key.leftward, key.upward);
            EXPECT_TRUE(std::isfinite(camera.m_Eye.x) && std::isfinite(camera.m_Eye.y) &&
                        std::isfinite(camera.m_Eye.z));
            EXPECT_TRUE(camera.m_Target == c.target);
            EXPECT_NEAR(DistanceOf(camera), c.distance, 2.0 * 256.0);
            const Heading after = HeadingOf(camera);
            EXPECT_NEAR(TurnBetween(before.yaw, after.yaw), key.yaw, c.tolerance);
            EXPECT_NEAR(after.pitch - before.pitch, key.pitch, c.tolerance);
        }
    }
}

TEST_F(CameraSteps, EachTrackingKeyIsATrackDragOfAThirtiethOfTheSceneOrTheDistance)
{
    struct Case
    {
        const char* key;
        int leftward, forward;
        int stepX, stepY; // the mouse drag that does the same
    };
    const Case cases[] = {
        {"Shift+Left", 1, 0, 1, 0},
        {"Shift+Right", -1, 0, -1, 0},
        {"Shift+Up", 0, 1, 0, 1},
        {"Shift+Down", 0, -1, 0, -1},
    };
    struct Reach
    {
        double sceneSize, distance, step; // the step is the larger's thirtieth
    };
    const double startDistance = std::sqrt(249.0);
    const Reach reaches[] = {
        {0.0, startDistance, startDistance / 30.0}, // the empty start scene
        {9.0, startDistance, startDistance / 30.0},
        {60.0, startDistance, 2.0},
        {9.0, 2.0, 0.3},
        {0.0, 0.01, 0.03}, // at least a pixel of the drag
    };
    for (const Case& c : cases)
    {
        for (const Reach& r : reaches)
        {
            SCOPED_TRACE(testing::Message()
                         << c.key << " in a scene of " << r.sceneSize << " from " << r.distance);
            CCamera start = camera;
            // The start view's direction, at the distance.
            const double back = r.distance / startDistance;
            start.m_Eye = {float(-10.0 * back), float(10.0 * back), float(7.0 * back)};
            CCamera keyed = start;
            TrackCamera(keyed, c.leftward, c.forward, r.sceneSize);
            const int64_t pixels = TrackStepPixels(start, r.sceneSize);
            EXPECT_TRUE(SameState(
                keyed, TrackDragged(start, {{int(pixels) * c.stepX, int(pixels) * c.stepY}})));
            const Vector3 moved = keyed.m_Eye - start.m_Eye;
            EXPECT_NEAR(moved.Length(), r.step, 0.016); // half a pixel of the drag
            EXPECT_NEAR(DistanceOf(keyed), DistanceOf(start), 1e-5);
            // Left of the start view (along (10, -10, -7)) is (1, 1, 0) / sqrt 2.
            const double left = (moved.x + moved.y) / std::sqrt(2.0);
            EXPECT_NEAR(left, c.leftward * moved.Length(), 1e-4);
            EXPECT_NEAR(moved.z, c.forward * -7.0 / startDistance * moved.Length(), 1e-4);
        }
    }
}

TEST_F(CameraSteps, ATrackingPressAtHugeCoordinatesIsAFewWholeDragsOfItsStep)
{
    struct Case
    {
        Vector3 target;
        double sceneSize, step; // the step wanted, a thirtieth of the scene
    };
    const double most = double(kMostTrackMoves) * kMostPixelsPerTrackMove * double(0.03f);
    const Case cases[] = {
        {{5e6f, 5e6f, 0.0f}, 7e6, 7e6 / 30.0},
        {{1e8f, -1e8f, 0.0f}, 1.5e8, 1.5e8 / 30.0},
        {{2e9f, 2e9f, 1e9f}, 3e9, 1e8},   // beyond an int's pixels
        {{3e9f, 0.0f, 0.0f}, 1e30, most}, // so big that the step stops at its bound
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "a scene of " << c.sceneSize);
        CCamera start = Looking(c.target, 50.0, 135.0, 30.0);
        const int64_t pixels = TrackStepPixels(start, c.sceneSize);
        EXPECT_LE(pixels, int64_t(kMostTrackMoves) * kMostPixelsPerTrackMove);
        // The same as the mouse's drags of whole pixels, as few as a move's size allows.
        std::vector<std::array<int, 2>> moves;
        for (int64_t left = pixels; left > 0; left -= kMostPixelsPerTrackMove)
            moves.push_back({int(std::min<int64_t>(left, kMostPixelsPerTrackMove)), 0});
        CCamera keyed = start;
        TrackCamera(keyed, 1, 0, c.sceneSize);
        EXPECT_TRUE(SameState(keyed, TrackDragged(start, moves)));
        const Vector3 moved = keyed.m_Eye - start.m_Eye;
        EXPECT_NEAR(moved.Length(), c.step, c.step * 1e-3);
        EXPECT_NEAR((keyed.m_Target - start.m_Target).Length(), c.step, c.step * 1e-3);
    }
}

TEST_F(CameraSteps, ZoomKeysAreWheelNotchesWithinTheClamp)
{
    struct Case
    {
        float from;
        int inward;
        float expected;
    };
    const Case cases[] = {
        {45.0f, 1, 43.8f}, {45.0f, -1, 46.2f},   {1.5f, 1, 1.0f},
        {1.0f, 1, 1.0f},   {119.0f, -1, 120.0f}, {120.0f, -1, 120.0f},
    };
    for (const Case& c : cases)
    {
        CCamera keyed = camera, wheeled = camera;
        keyed.m_Fov = wheeled.m_Fov = c.from;
        ZoomCamera(keyed, c.inward);
        const Matrix projection = Current(GL_PROJECTION_MATRIX);
        wheeled.ZoomWheel(c.inward > 0 ? -120 : 120);
        EXPECT_FLOAT_EQ(keyed.m_Fov, c.expected) << c.from << " by " << c.inward;
        EXPECT_TRUE(SameState(keyed, wheeled));
        EXPECT_EQ(projection, Current(GL_PROJECTION_MATRIX)); // rebuilt just the same
    }
}

TEST_F(CameraSteps, TheStartViewComesBackExactlyWithTheViewportKept)
{
    const Matrix startView = ViewOf(camera);
    camera.SetViewport(300, 200);
    const Matrix startProjection = Current(GL_PROJECTION_MATRIX);
    // Also through a view straight down, where the camera keeps its last right-hand direction.
    camera.m_Target = {camera.m_Eye.x, camera.m_Eye.y, 0.0f};
    ViewOf(camera);
    OrbitCamera(camera, 1, 1);
    TrackCamera(camera, 1, -1, 20.0);
    ZoomCamera(camera, 1);
    camera.BeginDrag(CameraDragZoom, 5, 6);
    ResetCamera(camera);

    EXPECT_TRUE(SameState(camera, CCamera()));
    EXPECT_EQ(camera.m_DragMode, CameraDragZoom);
    EXPECT_EQ(camera.m_LastY, 6.0f);
    EXPECT_EQ(camera.m_Width, 300);
    EXPECT_EQ(camera.m_Height, 200);
    EXPECT_EQ(Current(GL_PROJECTION_MATRIX), startProjection);
    EXPECT_EQ(ViewOf(camera), startView);
}
