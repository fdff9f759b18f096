// The view's depth buffer in the real program: the bits it asks for and gets, the planes it
// keeps, and what they show at a distance, where a coarse buffer lets the ground grid through
// what stands on it.

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/GL.h"
#include "view/PixelFormat.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

class DepthJourney : public ::testing::Test
{
protected:
    // Puts the eye `distance` units from the origin, in the start view's direction, with a
    // narrow view so that what lies around the origin fills much of the picture.
    void LookFrom(float distance)
    {
        CCamera& camera = view.m_Camera;
        const Vector3 start = {-10.0f, 10.0f, 7.0f};
        const float scale =
            distance / std::sqrt(start.x * start.x + start.y * start.y + start.z * start.z);
        camera.m_Eye = {start.x * scale, start.y * scale, start.z * scale};
        camera.m_Target = {0.0f, 0.0f, 0.0f};
        camera.m_Fov = 8.0f;
        camera.SetViewport(camera.m_Width, camera.m_Height);
        glMatrixMode(GL_MODELVIEW);
        program.Idle();
    }

    // Points of the red and green axis lines, the ground's lines through the origin, within
    // `reach` of it.
    static std::vector<Vector3> AxisPoints(float reach)
    {
        std::vector<Vector3> points;
        for (int i = -6; i <= 6; ++i)
        {
            const float t = reach * float(i) / 6.0f;
            points.push_back({0.0f, t, 0.0f});
            points.push_back({t, 0.0f, 0.0f});
        }
        return points;
    }

    // The axis points whose line shows on the screen: pure red or green read back within a
    // pixel of where the point projects.
    std::vector<Vector3> AxisPointsShowing(const std::vector<Vector3>& points)
    {
        std::vector<Vector3> showing;
        for (const Vector3& p : points)
        {
            const bool red = p.x == 0.0f;
            if (program.FindColour(program.Project(p), red ? 1.0f : 0.0f, red ? 0.0f : 1.0f, 0.0f,
                                   1))
                showing.push_back(p);
        }
        return showing;
    }

    static std::string Listed(const std::vector<Vector3>& points)
    {
        std::string list;
        for (const Vector3& p : points)
            list += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
        return list;
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

TEST_F(DepthJourney, TheViewAsksForAndGets24DepthBitsWhereTheyAreOffered)
{
    const PIXELFORMATDESCRIPTOR asked = PixelFormatDescriptor(kViewPixelFormat);
    EXPECT_EQ(asked.cDepthBits, 24);
    EXPECT_EQ(asked.cColorBits, 16);
    EXPECT_EQ(asked.cAlphaBits + asked.cAccumBits + asked.cStencilBits, 0);
    EXPECT_EQ(PixelFormatDescriptor(kViewFallbackPixelFormat).cDepthBits, 16);

    PIXELFORMATDESCRIPTOR chosen = {};
    ASSERT_NE(DescribePixelFormat(view.m_hDC, GetPixelFormat(view.m_hDC), sizeof chosen, &chosen),
              0);
    EXPECT_GE(chosen.cDepthBits, 24);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 24);
    // Handles are still told by their pure colours.
    EXPECT_TRUE(chosen.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_EQ(chosen.iPixelType, PFD_TYPE_RGBA);

    // The same choice again for this window: the request's own format.
    PIXELFORMATDESCRIPTOR answered = {};
    EXPECT_EQ(ChooseViewPixelFormat(view.m_hDC, &answered), GetPixelFormat(view.m_hDC));
    EXPECT_EQ(answered.cDepthBits, 24);
}

TEST_F(DepthJourney, TheNearAndFarPlanesStayAtATenthAndAThousand)
{
    program.Idle();
    GLdouble p[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // A perspective projection holds -(f + n) / (f - n) and -2 f n / (f - n) in these two.
    const double nearPlane = p[14] / (p[10] - 1.0), farPlane = p[14] / (p[10] + 1.0);
    EXPECT_NEAR(nearPlane, 0.1, 1e-6);
    EXPECT_NEAR(farPlane, 1000.0, 1.0);
}

// At 150 units a 16-bit buffer with the near plane at 0.1 has one depth step for some 3 units,
// so the top of a box one unit high and the grid under it often come out at the same depth, and
// the grid, drawn first, wins those pixels.
TEST_F(DepthJourney, AtADistanceTheGroundGridStaysHiddenUnderABoxOneUnitHigh)
{
    LookFrom(150.0f);
    const std::vector<Vector3> points = AxisPoints(2.0f);
    ASSERT_EQ(AxisPointsShowing(points).size(), points.size()) << "the lines where no box is";

    AddBox(view, -4.0f, -4.0f, 0.0f, 8.0f, 8.0f, 1.0f);
    program.Idle();
    const std::vector<Vector3> showing = AxisPointsShowing(points);
    EXPECT_TRUE(showing.empty()) << "the grid shows through the box at " << showing.size() << " of "
                                 << points.size() << " points: " << Listed(showing);
}

} // namespace
