#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "render/Light.h"
#include "render/tests/TestSceneView.h"

namespace
{

struct AxisLine
{
    const char* name;
    Vector3 point; // on the line, away from grid crossings and the default light
    Rgb colour;
};

const AxisLine kAxisLines[] = {
    {"Y axis", {0.0f, 3.0f, 0.0f}, kRed},
    {"X axis", {3.0f, 0.0f, 0.0f}, kGreen},
    {"Z axis", {0.0f, 0.0f, 3.0f}, kBlue},
};

CMesh* AddMesh(CSceneView& view, CMesh* mesh)
{
    mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
    return mesh;
}

int CountBlack(const WindowPixel& centre, int radius)
{
    int black = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            black += ReadPixel({centre.x + dx, centre.y + dy}) == kBlack;
    return black;
}

// Distinct colours along the pixel row through `centre`, `halfWidth` to each side.
size_t DistinctColoursAlongRow(const WindowPixel& centre, int halfWidth)
{
    std::set<std::tuple<float, float, float>> colours;
    for (int dx = -halfWidth; dx <= halfWidth; ++dx)
    {
        const Rgb c = ReadPixel({centre.x + dx, centre.y});
        colours.insert({c.r, c.g, c.b});
    }
    return colours.size();
}

} // namespace

using FrameTest = SceneTest;

TEST_F(FrameTest, FirstFrameShowsTheAxisLinesInTheirExactColoursOnBlack)
{
    view.RenderFrame();
    for (const AxisLine& line : kAxisLines)
    {
        SCOPED_TRACE(line.name);
        const WindowPixel projected = PixelOf(line.point);
        ASSERT_TRUE(InsideViewport(projected));
        const auto pixel = FindColour(line.colour, projected, 2);
        ASSERT_TRUE(pixel.has_value());
        // The probe reads the same pixel when the cursor is on it.
        FrameAt(*pixel);
        EXPECT_EQ((Rgb{view.m_CursorColor[0], view.m_CursorColor[1], view.m_CursorColor[2]}),
                  line.colour);
    }
    FrameAt({5, OffscreenGL::kHeight - 5}); // the sky in the top-left corner
    EXPECT_EQ((Rgb{view.m_CursorColor[0], view.m_CursorColor[1], view.m_CursorColor[2]}), kBlack);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FrameTest, FirstFrameAddsOneDirectionalLightThroughItsCameraAndLaterFramesNone)
{
    view.RenderFrame();
    ASSERT_EQ(view.m_Lights->count, 1);
    EXPECT_TRUE(view.m_DefaultLightAdded);
    EXPECT_EQ(static_cast<CLight*>((*view.m_Lights)[0])->m_GLLight, GLenum(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));

    // OpenGL holds the position in eye coordinates: the unit direction of (5, 5, 5) turned by
    // the camera transform of that frame, which is still on the model-view matrix.
    GLdouble camera[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, camera);
    const double k = 1.0 / std::sqrt(3.0);
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(position[row], k * (camera[row] + camera[4 + row] + camera[8 + row]), 1e-6);
    EXPECT_EQ(position[3], 0.0f);

    for (int frame = 0; frame < 3; ++frame)
        view.RenderFrame();
    EXPECT_EQ(view.m_Lights->count, 1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(view.m_Swaps, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FrameTest, WireframeShowsOutlinesAndClearingItFillsAgain)
{
    AddMesh(view, new CBox(3, -3, 0, 2, 2, 2));
    view.RenderFrame();
    const WindowPixel topCentre = PixelOf({4.0f, -2.0f, 2.0f});
    ASSERT_TRUE(InsideViewport(topCentre));
    EXPECT_EQ(CountBlack(topCentre, 2), 0);

    view.m_Wireframe = true;
    view.RenderFrame();
    EXPECT_GE(CountBlack(topCentre, 2), 20);
    view.m_ShadeModel = GL_FLAT; // the shade model does not matter while in wireframe
    view.RenderFrame();
    EXPECT_GE(CountBlack(topCentre, 2), 20);

    view.m_Wireframe = false;
    view.RenderFrame();
    EXPECT_EQ(CountBlack(topCentre, 2), 0);
}

TEST_F(FrameTest, FlatShadingGivesEachFaceOneColourAndSmoothShadingAGradient)
{
    AddMesh(view, new CSphere(0, 0, 2, 4));
    view.m_ShadeModel = GL_FLAT;
    view.RenderFrame();
    const WindowPixel centre = PixelOf({0.0f, 0.0f, 2.0f});
    const size_t flat = DistinctColoursAlongRow(centre, 60);

    view.m_ShadeModel = GL_SMOOTH;
    view.RenderFrame();
    const size_t smooth = DistinctColoursAlongRow(centre, 60);
    // Flat: about one colour per face crossed; smooth: a colour step every few pixels.
    EXPECT_LE(flat, 8u);
    EXPECT_GE(smooth, 2 * flat);
}

TEST_F(FrameTest, ATexturedMeshShowsItsTextureAndLeavesTexturingOff)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLubyte red[2 * 2 * 3] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, red);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    CMesh* box = AddMesh(view, new CBox(3, -3, 0, 2, 2, 2));
    box->m_Material.texture = texture;

    view.RenderFrame();
    const Rgb top = ReadPixel(PixelOf({4.0f, -2.0f, 2.0f}));
    EXPECT_GT(top.r, 0.1f);
    EXPECT_EQ(top.g, 0.0f);
    EXPECT_EQ(top.b, 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glDeleteTextures(1, &texture);
}

TEST_F(FrameTest, TheObjectUnderConstructionIsDrawnWithoutHandles)
{
    view.m_Preview = new CBox(3, -5, 0, 1, 1, 0.25f);
    view.m_Preview->m_PickName.selected = true;
    view.m_Tool = 6; // Move
    view.RenderFrame();
    // Where the green X handle would run beyond the box, there is no green.
    EXPECT_FALSE(FindColour(kGreen, PixelOf({5.5f, -5.0f, 0.0f}), 3).has_value());
    EXPECT_NE(ReadPixel(PixelOf({3.5f, -4.5f, 0.25f})), kBlack); // but the box itself shows
}
