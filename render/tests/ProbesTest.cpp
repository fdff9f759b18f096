/*
 * Draws frames offscreen and checks what each leaves in the view: the ground point under the
 * cursor, the colour read there and the hovered record. A test sets the cursor, camera or tool,
 * renders, then reads those fields. Projection and the pick pass use the matrices of the last
 * frame, so some tests render once beforehand. The last test checks the viewport and matrices that
 * a resize leaves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/ToolMode.h"
#include "render/tests/TestSceneView.h"

namespace
{

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Rgb CursorColour(const CSceneView& view)
{
    return {view.m_CursorColor[0], view.m_CursorColor[1], view.m_CursorColor[2]};
}

} // namespace

using ProbesTest = SceneTest;

TEST_F(ProbesTest, TheViewCentreMeetsTheGroundAtTheLookAtPoint)
{
    view.m_Cursor = {OffscreenGL::kWidth / 2, OffscreenGL::kHeight / 2};
    view.RenderFrame();
    // Half a pixel from the exact centre, seen at a slant from 16 units away.
    EXPECT_NEAR(view.m_GroundPoint.x, 0.0f, 0.05f);
    EXPECT_NEAR(view.m_GroundPoint.y, 0.0f, 0.05f);
    // Height is held tighter than x and y: a half-pixel offset slides the point along the ground
    // but must not lift it off.
    EXPECT_NEAR(view.m_GroundPoint.z, 0.0f, 1e-4f);
}

TEST_F(ProbesTest, TheGroundPointFollowsTheCursor)
{
    // This frame loads the camera matrices through which PixelOf projects the ground point.
    view.RenderFrame();
    const Vector3 ground = {5.0f, -3.0f, 0.0f};
    FrameAt(PixelOf(ground));
    // The cursor takes whole pixels, so the ray passes near the chosen point, not exactly through
    // it.
    EXPECT_NEAR(view.m_GroundPoint.x, ground.x, 0.1f);
    EXPECT_NEAR(view.m_GroundPoint.y, ground.y, 0.1f);
    EXPECT_NEAR(view.m_GroundPoint.z, 0.0f, 1e-4f);
}

TEST_F(ProbesTest, ARayParallelToTheGroundGivesTheOrigin)
{
    // The eye on the ground looking level; with an odd height the middle row's centre is the
    // horizon exactly.
    view.Resize(OffscreenGL::kWidth, OffscreenGL::kHeight - 1);
    view.m_Camera.m_Eye = {0.0f, -10.0f, 0.0f};
    view.m_Camera.m_Target = {0.0f, 0.0f, 0.0f};
    // With 479 rows the middle one is 239, whose centre at 239.5 is half the height. The level ray
    // from an eye at height zero then lies in the ground plane and has no single meeting point.
    view.m_Cursor = {100, (OffscreenGL::kHeight - 1) / 2};
    // A start value other than the origin shows that the frame really writes the result.
    view.m_GroundPoint = {1.0f, 2.0f, 3.0f};
    view.RenderFrame();
    EXPECT_EQ(view.m_GroundPoint, (Vector3{0.0f, 0.0f, 0.0f}));
}

TEST_F(ProbesTest, ACursorOutsideTheWindowReadsBlackAndHoversNothing)
{
    view.RenderFrame();
    // Columns run from 0 to 639 and rows from 0 to 479, so the first four positions each lie one
    // pixel past a different edge.
    const CursorPosition outside[] = {{-1, 100},
                                      {OffscreenGL::kWidth, 100},
                                      {100, -1},
                                      {100, OffscreenGL::kHeight},
                                      {-5000, 9000}};
    for (const CursorPosition& cursor : outside)
    {
        SCOPED_TRACE(::testing::Message() << cursor.x << ", " << cursor.y);
        view.m_CursorColor[0] = 1.0f; // as if the last frame had read a handle colour
        view.m_Cursor = cursor;
        view.RenderFrame();
        EXPECT_EQ(CursorColour(view), kBlack);
        EXPECT_EQ(view.m_Hovered, nullptr);
        EXPECT_TRUE(IsFinite(view.m_GroundPoint));
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ProbesTest, TheEdgeRowsAndColumnsAreReadFromThePixelUnderTheCursor)
{
    view.RenderFrame();
    const CursorPosition corners[] = {{0, 0},
                                      {OffscreenGL::kWidth - 1, 0},
                                      {0, OffscreenGL::kHeight - 1},
                                      {OffscreenGL::kWidth - 1, OffscreenGL::kHeight - 1}};
    for (const CursorPosition& cursor : corners)
    {
        view.m_Cursor = cursor;
        view.RenderFrame();
        // The cursor counts rows from the top and OpenGL from the bottom: row 0 becomes 479, and
        // row 479 becomes 0.
        const WindowPixel under = {cursor.x, OffscreenGL::kHeight - 1 - cursor.y};
        EXPECT_EQ(CursorColour(view), ReadPixel(under));
    }
}

TEST_F(ProbesTest, DegenerateCamerasKeepEveryProbeFinite)
{
    struct Case
    {
        const char* what;
        Vector3 eye, target;
    };
    const Case cases[] = {
        {"looking straight down", {0, 0, 10}, {0, 0, 0}},
        {"looking straight up", {0, 0, -10}, {0, 0, 0}},
        {"eye on the target", {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        view.m_Camera.m_Eye = c.eye;
        view.m_Camera.m_Target = c.target;
        view.m_Cursor = {320, 240};
        for (int tool : {ToolSelectObject, ToolSelectPolygon, ToolMove})
        {
            view.m_Tool = tool;
            view.RenderFrame();
            // The first frame still picks with the matrices left by the frame before it; the
            // second picks through this case's camera.
            view.RenderFrame();
            GLdouble modelView[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
            EXPECT_TRUE(IsFinite(modelView, 16));
            EXPECT_TRUE(IsFinite(view.m_GroundPoint));
            EXPECT_TRUE(IsFinite(view.m_CursorColor, 3));
        }
    }
    // OpenGL keeps an error flag until it is read, so one check here covers all the cases above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ProbesTest, ResizeTreatsAZeroHeightAsOne)
{
    view.Resize(200, 0);
    EXPECT_EQ(view.m_ClientWidth, 200);
    EXPECT_EQ(view.m_ClientHeight, 1);
    GLint viewport[4], mode = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(viewport[3], 1);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble modelView[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    // The diagonal of a 4 x 4 matrix stored as 16 values sits at 0, 5, 10 and 15, the multiples of
    // five.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0 : 0.0);
}
