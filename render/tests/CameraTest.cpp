/*
 * Checks the camera's matrices against those GLU builds, and its drags and wheel steps against
 * distances and angles worked out by hand. The fixture's tests begin with the default camera and a
 * 640 x 480 viewport in a current offscreen context. They change the camera through drags, the
 * wheel or direct writes to its fields, then compare the fields or a matrix read back from OpenGL.
 * The view has to be applied before it can be read, while the viewport and zoom calls rebuild the
 * projection themselves. Drag positions are absolute, and each move counts from the last one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "render/Camera.h"
#include "render/tests/CameraTesting.h"
#include "render/tests/OffscreenGL.h"

namespace
{

// Overwrites the model-view matrix but returns a copy, as ViewOf does, so the two can be arguments
// of one call in either order. The view must not be parallel to the up vector, where gluLookAt has
// no sideways direction.
Matrix LookAtOf(const CCamera& camera)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.m_Eye.x, camera.m_Eye.y, camera.m_Eye.z, camera.m_Target.x, camera.m_Target.y,
              camera.m_Target.z, camera.m_Up.x, camera.m_Up.y, camera.m_Up.z);
    return Current(GL_MODELVIEW_MATRIX);
}

// The push and pop leave the camera's own projection in place, so it can still be read after this
// call.
Matrix PerspectiveOf(double fov, double aspect)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The near plane is the float 0.1 widened: a plain 0.1 would shift one element by about 3e-9,
    // too much for the 1e-12 comparison.
    gluPerspective(fov, aspect, double(0.1f), 1000.0);
    const Matrix m = Current(GL_PROJECTION_MATRIX);
    glPopMatrix();
    return m;
}

// Elements are in OpenGL's column order: element i is row i % 4, column i / 4.
void ExpectNear(const Matrix& actual, const Matrix& expected, double tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

Vector3 Direction(const CCamera& camera)
{
    Vector3 d = camera.m_Target - camera.m_Eye;
    d.Normalize();
    return d;
}

using CameraTest = CameraFixture;

} // namespace

TEST(CameraDefaults, LookFromAboveTheSouthWestAtTheOrigin)
{
    const CCamera camera; // no context needed: construction draws nothing
    EXPECT_EQ(camera.m_Eye, (Vector3{-10, 10, 7}));
    EXPECT_EQ(camera.m_Target, (Vector3{0, 0, 0}));
    EXPECT_EQ(camera.m_Up, (Vector3{0, 0, 1}));
    EXPECT_EQ(camera.m_Fov, 45.0f);
    EXPECT_EQ(camera.m_DragMode, CameraDragNone);
    EXPECT_EQ(camera.m_Width, 0);
    EXPECT_EQ(camera.m_Height, 0);
}

TEST_F(CameraTest, SetViewportBuildsThePerspectiveAndLeavesTheProjectionSelected)
{
    camera.SetViewport(300, 200);
    GLint viewport[4], mode = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 200);
    // Whoever draws next must select the model-view matrix first, as ViewOf does.
    EXPECT_EQ(mode, GL_PROJECTION);
    EXPECT_EQ(camera.m_Width, 300);
    EXPECT_EQ(camera.m_Height, 200);
    ExpectNear(Current(GL_PROJECTION_MATRIX), PerspectiveOf(45.0, 1.5), 1e-12);
}

TEST_F(CameraTest, ViewMatchesLookAtInitiallyAndAfterEachKindOfDrag)
{
    ExpectNear(ViewOf(camera), LookAtOf(camera), 1e-5);

    camera.BeginDrag(CameraDragTrack, 100, 100);
    camera.Drag(130, 80);
    ExpectNear(ViewOf(camera), LookAtOf(camera), 1e-5);

    // A new press replaces the Track drag without an EndDrag, and counts from its own position.
    camera.BeginDrag(CameraDragLook, 100, 100);
    camera.Drag(160, 40);
    camera.Drag(90, 140);
    ExpectNear(ViewOf(camera), LookAtOf(camera), 1e-5);
    camera.EndDrag();
    EXPECT_EQ(camera.m_DragMode, CameraDragNone);
}

TEST_F(CameraTest, WheelChangesTheFieldOfViewAndClampsIt)
{
    struct Case
    {
        float from;
        int delta;
        float expected;
    };
    // A notch of 120 is 1.2 degrees, so 119.5 would reach 120.7 and stops at 120. The zero deltas
    // follow cases that left the projection at the opposite limit, so they too must rebuild it.
    const Case cases[] = {
        {45.0f, 120, 46.2f}, {45.0f, -120, 43.8f}, {119.5f, 120, 120.0f},   {1.5f, -120, 1.0f},
        {120.0f, 0, 120.0f}, {1.0f, 0, 1.0f},      {60.0f, 100000, 120.0f}, {60.0f, -100000, 1.0f},
    };
    for (const Case& c : cases)
    {
        camera.m_Fov = c.from;
        camera.ZoomWheel(c.delta);
        EXPECT_FLOAT_EQ(camera.m_Fov, c.expected) << c.from << " + " << c.delta;
        // The projection follows every change.
        ExpectNear(Current(GL_PROJECTION_MATRIX), PerspectiveOf(camera.m_Fov, 640.0 / 480.0), 1e-9);
    }
}

TEST_F(CameraTest, ZoomDragNarrowsDownwardsWidensUpwardsAndClamps)
{
    // Each pixel is 0.08 degrees: 10 down gives 44.2, then 20 up from there gives 45.8.
    camera.BeginDrag(CameraDragZoom, 50, 50);
    camera.Drag(50, 60); // 10 pixels down
    EXPECT_FLOAT_EQ(camera.m_Fov, 45.0f - 0.8f);
    camera.Drag(80, 40); // 20 up; horizontal motion plays no part
    EXPECT_FLOAT_EQ(camera.m_Fov, 45.0f + 0.8f);
    camera.Drag(80, -4000);
    EXPECT_EQ(camera.m_Fov, 120.0f);
    camera.Drag(80, 4000);
    EXPECT_EQ(camera.m_Fov, 1.0f);
    ExpectNear(Current(GL_PROJECTION_MATRIX), PerspectiveOf(1.0, 640.0 / 480.0), 1e-9);
}

TEST_F(CameraTest, TrackSidewaysMovesEyeAndTargetTowardsTheLeft)
{
    const Vector3 eye = camera.m_Eye, target = camera.m_Target;
    const Vector3 direction = Direction(camera);
    camera.BeginDrag(CameraDragTrack, 0, 0);
    // At 0.03 units a pixel this is 0.3 units, about 0.212 along each of x and y.
    camera.Drag(10, 0);
    // Left of a view along (10, -10, -7) with up +Z is (1, 1, 0) / sqrt 2.
    const float step = 0.3f / std::sqrt(2.0f);
    for (const auto& [moved, before] : {std::pair{camera.m_Eye, eye}, {camera.m_Target, target}})
    {
        EXPECT_NEAR(moved.x - before.x, step, 1e-5);
        EXPECT_NEAR(moved.y - before.y, step, 1e-5);
        EXPECT_NEAR(moved.z - before.z, 0.0, 1e-6);
    }
    const Vector3 after = Direction(camera);
    EXPECT_NEAR(after.x, direction.x, 1e-6);
    EXPECT_NEAR(after.y, direction.y, 1e-6);
    EXPECT_NEAR(after.z, direction.z, 1e-6);
}

TEST_F(CameraTest, TrackDownwardsMovesForwardAlongTheView)
{
    const Vector3 eye = camera.m_Eye;
    const Vector3 direction = Direction(camera);
    camera.BeginDrag(CameraDragTrack, 0, 0);
    camera.Drag(0, 10);
    const Vector3 moved = camera.m_Eye - eye;
    EXPECT_NEAR(moved.x, 0.3 * direction.x, 1e-5);
    EXPECT_NEAR(moved.y, 0.3 * direction.y, 1e-5);
    EXPECT_NEAR(moved.z, 0.3 * direction.z, 1e-5);
    // Eye and target advance together, so their distance stays sqrt(100 + 100 + 49).
    EXPECT_NEAR((camera.m_Target - camera.m_Eye).Length(), std::sqrt(249.0f), 1e-4);
}

TEST_F(CameraTest, LookMovesOnlyTheTargetAndTheSceneFollowsTheMouse)
{
    const Vector3 eye = camera.m_Eye;
    camera.BeginDrag(CameraDragLook, 0, 0);
    // The target moves in a straight line, not on an arc about the eye, so its distance grows from
    // sqrt 249 to sqrt 250.
    camera.Drag(90, 0); // right: the target moves one unit to the camera's left
    EXPECT_EQ(camera.m_Eye, eye);
    EXPECT_NEAR(camera.m_Target.x, 1.0 / std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(camera.m_Target.y, 1.0 / std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(camera.m_Target.z, 0.0, 1e-6);

    const float heightBefore = camera.m_Target.z;
    camera.Drag(90, 90); // down: the view turns upwards
    EXPECT_EQ(camera.m_Eye, eye);
    EXPECT_GT(camera.m_Target.z, heightBefore + 0.5f);
}

TEST_F(CameraTest, DragWithoutBeginOnlyRecordsThePosition)
{
    const Vector3 eye = camera.m_Eye, target = camera.m_Target;
    camera.Drag(33, 44);
    EXPECT_EQ(camera.m_LastX, 33.0f);
    EXPECT_EQ(camera.m_LastY, 44.0f);
    EXPECT_EQ(camera.m_Eye, eye);
    EXPECT_EQ(camera.m_Target, target);
    EXPECT_EQ(camera.m_Fov, 45.0f);
}

TEST_F(CameraTest, LookingStraightDownStaysFiniteAndCanBeTurnedOut)
{
    camera.ApplyView(); // the last right-hand direction seen is kept for the vertical view
    // The view is now parallel to the up vector, so their cross product is zero and cannot give a
    // right-hand direction.
    camera.m_Eye = {0, 0, 10};
    camera.m_Target = {0, 0, 0};
    const Matrix view = ViewOf(camera);
    EXPECT_TRUE(IsFinite(view.data(), 16));
    // Still a rotation: the third row is the view direction, the others unit vectors.
    EXPECT_NEAR(view[10], 1.0, 1e-6);
    EXPECT_NEAR(view[0] * view[0] + view[4] * view[4] + view[8] * view[8], 1.0, 1e-6);

    // Look comes before Track because it moves the target alone, which tilts the view; Track
    // shifts both points and would keep it vertical.
    camera.BeginDrag(CameraDragLook, 0, 0);
    camera.Drag(20, 20);
    camera.BeginDrag(CameraDragTrack, 0, 0);
    camera.Drag(20, 20);
    for (const Vector3& v : {camera.m_Eye, camera.m_Target})
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_NE(camera.m_Target.x, camera.m_Eye.x); // the Look step turned it off the vertical
    const Matrix turned = ViewOf(camera);
    EXPECT_TRUE(IsFinite(turned.data(), 16));
    // Comparable with gluLookAt only now that the view is off the vertical.
    ExpectNear(turned, LookAtOf(camera), 1e-5);
}
