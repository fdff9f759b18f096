// The keyboard's camera moves: each one is a state a mouse drag reaches as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "render/CameraSteps.h"
#include "render/tests/CameraTesting.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

struct Heading
{
    double yaw, pitch; // degrees: about +Z from +X, and above the horizon
};

Heading HeadingOf(const CCamera& camera)
{
    const double dx = double(camera.m_Target.x) - camera.m_Eye.x;
    const double dy = double(camera.m_Target.y) - camera.m_Eye.y;
    const double dz = double(camera.m_Target.z) - camera.m_Eye.z;
    return {std::atan2(dy, dx) * 180.0 / kPi, std::atan2(dz, std::hypot(dx, dy)) * 180.0 / kPi};
}

// The turn between two headings about +Z, in (-180, 180].
double YawChange(const Heading& from, const Heading& to)
{
    double change = to.yaw - from.yaw;
    while (change > 180.0)
        change -= 360.0;
    while (change <= -180.0)
        change += 360.0;
    return change;
}

// What the picture is made from.
bool SameState(const CCamera& a, const CCamera& b)
{
    return a.m_Eye == b.m_Eye && a.m_Target == b.m_Target && a.m_Up == b.m_Up && a.m_Fov == b.m_Fov;
}

class CameraSteps : public CameraFixture
{
protected:
    // A Look or Track drag from the camera's state now, made of one-pixel mouse moves in
    // direction (stepX, stepY), on a copy; stops as soon as it reaches `goal`'s state.
    // Returns the number of pixels, or -1 when no drag of up to `most` pixels reaches it.
    static int PixelsOfDragReaching(const CCamera& start, const CCamera& goal, int mode, int stepX,
                                    int stepY, int most)
    {
        CCamera mouse = start;
        mouse.BeginDrag(mode, 500, 500);
        for (int i = 1; i <= most; ++i)
        {
            mouse.Drag(500 + i * stepX, 500 + i * stepY);
            CCamera ended = mouse;
            ended.EndDrag();
            if (SameState(ended, goal))
                return i;
        }
        return -1;
    }
};

} // namespace

TEST_F(CameraSteps, EachTurningKeyIsALookDragThatTurnsBySevenPointTwoDegrees)
{
    struct Case
    {
        const char* key;
        int across, upward; // TurnCamera's arguments
        int stepX, stepY;   // the mouse drag that does the same
        double yaw, pitch;  // the turn it makes, in degrees
    };
    const Case cases[] = {
        {"Left", 1, 0, 1, 0, 7.2, 0.0},
        {"Right", -1, 0, -1, 0, -7.2, 0.0},
        {"Up", 0, 1, 0, 1, 0.0, 7.2},
        {"Down", 0, -1, 0, -1, 0.0, -7.2},
    };
    for (const Case& c : cases)
    {
        for (double startYaw : {0.0, 33.0, -120.0})
        {
            SCOPED_TRACE(testing::Message() << c.key << " from yaw " << startYaw);
            CCamera start;
            start.SetViewport(640, 480);
            const float r = 12.0f;
            start.m_Target = {start.m_Eye.x + r * float(std::cos(startYaw * kPi / 180.0)),
                              start.m_Eye.y + r * float(std::sin(startYaw * kPi / 180.0)),
                              start.m_Eye.z - 5.0f};
            // A mouse drag left over from a press without Alt, which a later Alt may take up.
            start.BeginDrag(CameraDragTrack, 31, 41);
            CCamera keyed = start;
            TurnCamera(keyed, c.across, c.upward);

            EXPECT_EQ(keyed.m_DragMode, CameraDragTrack) << "the mouse's drag is the mouse's";
            EXPECT_EQ(keyed.m_LastX, 31.0f);
            EXPECT_EQ(keyed.m_LastY, 41.0f);
            EXPECT_EQ(keyed.m_Eye, start.m_Eye); // a turn about the eye
            EXPECT_GT(PixelsOfDragReaching(start, keyed, CameraDragLook, c.stepX, c.stepY, 5000),
                      0);
            const Heading before = HeadingOf(start), after = HeadingOf(keyed);
            // One pixel turns the view by about 0.05 degrees at this distance.
            EXPECT_NEAR(YawChange(before, after), c.yaw, 0.05);
            EXPECT_NEAR(after.pitch - before.pitch, c.pitch, 0.05);
        }
    }
}

TEST_F(CameraSteps, FiftyPressesTurnTheViewOnceRoundAndUpStopsShortOfTheZenith)
{
    const Heading start = HeadingOf(camera);
    double turned = 0.0;
    Heading last = start;
    for (int press = 0; press < 50; ++press)
    {
        TurnCamera(camera, 1, 0);
        const Heading now = HeadingOf(camera);
        turned += YawChange(last, now);
        last = now;
    }
    EXPECT_NEAR(turned, 360.0, 1.0);
    // The view comes round to where it looked from: the one-pixel moves hardly lower it.
    EXPECT_NEAR(last.pitch, start.pitch, 0.5);

    for (int press = 0; press < 40; ++press)
        TurnCamera(camera, 0, 1);
    EXPECT_NEAR(HeadingOf(camera).pitch, kMaxPitchDegrees, 0.05);
    EXPECT_NEAR(YawChange(last, HeadingOf(camera)), 0.0, 1e-3); // never over the top
    for (int press = 0; press < 40; ++press)
        TurnCamera(camera, 0, -1);
    EXPECT_NEAR(HeadingOf(camera).pitch, -kMaxPitchDegrees, 0.05);
    // Turning sideways still works looking almost straight down.
    const Heading down = HeadingOf(camera);
    TurnCamera(camera, -1, 0);
    EXPECT_NEAR(YawChange(down, HeadingOf(camera)), -kTurnStepDegrees, 0.5);
}

TEST_F(CameraSteps, EachTrackingKeyIsATrackDragOfAThirtiethOfTheScene)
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
    for (const Case& c : cases)
    {
        for (double sceneSize : {0.0, 9.0, 60.0})
        {
            SCOPED_TRACE(testing::Message() << c.key << " in a scene of " << sceneSize);
            CCamera keyed = camera;
            TrackCamera(keyed, c.leftward, c.forward, sceneSize);
            EXPECT_GT(PixelsOfDragReaching(camera, keyed, CameraDragTrack, c.stepX, c.stepY, 3000),
                      0);
            const Vector3 moved = keyed.m_Eye - camera.m_Eye;
            const double expected = std::max(sceneSize, kSmallestTrackedScene) / 30.0;
            EXPECT_NEAR(moved.Length(), expected, 0.016); // half a pixel of the drag
            // Left of the start view (along (10, -10, -7)) is (1, 1, 0) / sqrt 2.
            const double left = (moved.x + moved.y) / std::sqrt(2.0);
            EXPECT_NEAR(left, c.leftward * moved.Length(), 1e-4);
            EXPECT_NEAR(moved.z, c.forward * -7.0 / std::sqrt(249.0) * moved.Length(), 1e-4);
        }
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
    TurnCamera(camera, 1, 1);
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
