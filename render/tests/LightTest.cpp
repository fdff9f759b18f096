/*
 * Checks that the lights in a list and OpenGL's own numbered lights stay in step. The list tests
 * add or move a light, then read back what OpenGL holds: whether the light is enabled and the unit
 * direction sent as its position. They also follow the proxy, which sits at the light's real
 * position. OpenGL transforms a light's position by the modelview matrix on arrival, so that
 * matrix has to be set before a light is placed. The final test renders a scene and looks for the
 * light's colour in the pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "geometry/ToolMode.h"
#include "render/Light.h"
#include "render/tests/TestSceneView.h"

namespace
{

class LightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsCurrent());
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity(); // positions go to OpenGL unturned
    }

    static std::array<GLfloat, 4> GLPosition(GLenum light)
    {
        std::array<GLfloat, 4> position{};
        glGetLightfv(light, GL_POSITION, position.data());
        return position;
    }

    OffscreenGL gl;
    // Declared after gl and so destroyed before it, while the context is still there.
    MeshList lights{true, 8};
};

const float kInvSqrt3 = float(1.0 / std::sqrt(3.0));

} // namespace

TEST_F(LightTest, AddLightNumbersEnablesPlacesAndNamesEachLight)
{
    for (int i = 0; i < 3; ++i)
    {
        CLight* light = AddLight(lights, 1.0f + i, 1.0f, 1.0f, 0.0f);
        EXPECT_EQ(light->m_GLLight, GLenum(GL_LIGHT0 + i));
        EXPECT_TRUE(glIsEnabled(light->m_GLLight));
        EXPECT_EQ(light->m_PickName.index, i);
        EXPECT_EQ(light->m_PickName.kind, PickLight);
        EXPECT_EQ(light->m_PickName.owner, light);
        EXPECT_EQ(lights[i], light);
    }
    EXPECT_EQ(lights.count, 3);
    // Three lights fit in the eight places reserved, so the list had no need to grow.
    EXPECT_EQ(lights.capacity, 8u);
}

TEST_F(LightTest, PositionSendsTheUnitDirectionAsADirectionalLightAndMovesTheProxy)
{
    CLight* light = AddLight(lights, 5, 5, 5, 0);
    EXPECT_NEAR(light->m_Direction.x, kInvSqrt3, 1e-7);
    EXPECT_NEAR(light->m_Direction.z, kInvSqrt3, 1e-7);
    EXPECT_EQ(light->m_Direction.w, 0.0f);
    const auto sent = GLPosition(GL_LIGHT0);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(sent[k], kInvSqrt3, 1e-7);
    EXPECT_EQ(sent[3], 0.0f);
    // Elements 3, 7 and 11 hold the translation. The proxy stands at the position as given, (5, 5,
    // 5), not at the unit direction.
    EXPECT_EQ(light->m_Proxy->m_Transform.m[3], 5.0);
    EXPECT_EQ(light->m_Proxy->m_Transform.m[7], 5.0);
    EXPECT_EQ(light->m_Proxy->m_Transform.m[11], 5.0);

    // Even with w given, OpenGL gets a directional light.
    light->SetLightPosition(0, 3, 0, 4);
    EXPECT_EQ(GLPosition(GL_LIGHT0)[3], 0.0f);
    // The length is taken over all four components: sqrt(3 * 3 + 4 * 4) = 5, so y is 3 / 5 = 0.6
    // and w is 4 / 5 = 0.8. The light keeps that w, while OpenGL is sent 0.
    EXPECT_NEAR(GLPosition(GL_LIGHT0)[1], 0.6f, 1e-7);
    EXPECT_NEAR(light->m_Direction.w, 0.8f, 1e-7);
}

TEST_F(LightTest, MoveKeepsWZeroAndRenormalises)
{
    CLight* light = AddLight(lights, 1, 1, 1, 0);
    light->Move(2, -1, 3); // to (3, 0, 4)
    EXPECT_EQ(light->m_Position.x, 3.0f);
    EXPECT_EQ(light->m_Position.y, 0.0f);
    EXPECT_EQ(light->m_Position.z, 4.0f);
    EXPECT_EQ(light->m_Position.w, 0.0f);
    // (3, 0, 4) has length 5, which gives 0.6 and 0.8.
    EXPECT_NEAR(light->m_Direction.x, 0.6f, 1e-7);
    EXPECT_NEAR(light->m_Direction.z, 0.8f, 1e-7);
    const auto sent = GLPosition(GL_LIGHT0);
    EXPECT_NEAR(sent[0], 0.6f, 1e-7);
    EXPECT_NEAR(sent[2], 0.8f, 1e-7);
    EXPECT_EQ(light->m_Proxy->m_Transform.m[11], 4.0);
}

TEST_F(LightTest, ALightAtTheOriginKeepsItsLastDirection)
{
    CLight* light = AddLight(lights, 0, 0, 2, 0);
    // A zero vector cannot be normalised, so the position changes but the direction stays (0, 0,
    // 1), left from (0, 0, 2).
    light->SetLightPosition(0, 0, 0, 0);
    EXPECT_EQ(light->m_Position.z, 0.0f);
    EXPECT_EQ(light->m_Direction.z, 1.0f);
    const auto sent = GLPosition(GL_LIGHT0);
    EXPECT_TRUE(IsFinite(sent.data(), 4));
    EXPECT_EQ(sent[2], 1.0f);

    // One placed there from the start has no direction yet; all of it stays finite.
    CLight* fresh = AddLight(lights, 0, 0, 0, 0);
    EXPECT_EQ(fresh->m_Direction.x, 0.0f);
    EXPECT_EQ(fresh->m_Direction.z, 0.0f);
    EXPECT_TRUE(IsFinite(GLPosition(GL_LIGHT1).data(), 4));
    fresh->Draw(ToolSelectObject);
    // An error flag stays set until it is read, so this check covers placing the lights as well as
    // drawing.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(LightTest, LightsBeyondTheImplementationsNumberAreKeptWithoutGLErrors)
{
    GLint maxLights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    // The bound is inclusive to add one light too many: with a limit of 8 the indices run from 0
    // to 8, and the light at index 8 has no OpenGL light.
    for (int i = 0; i <= maxLights; ++i)
        AddLight(lights, 1, 2, 3, 0);
    auto* extra = static_cast<CLight*>(lights[maxLights]);
    EXPECT_FALSE(extra->HasGLLight());
    extra->Move(1, 0, 0);
    extra->Draw(ToolMove);
    EXPECT_EQ(extra->m_Position.x, 2.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(LightTest, DrawingRestoresTheLightingStateItFound)
{
    CLight* light = AddLight(lights, 1, 2, 3, 0);
    // Both states are needed, since a Draw that simply enabled lighting at its end would pass the
    // first and fail the second.
    for (bool lit : {true, false})
    {
        if (lit)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        light->Draw(ToolSelectObject);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) != GL_FALSE, lit);
    }
}

TEST_F(LightTest, DeleteAllLightsEmptiesTheList)
{
    AddLight(lights, 1, 1, 1, 0);
    AddLight(lights, 2, 2, 2, 0);
    DeleteAllLights(lights);
    EXPECT_EQ(lights.count, 0);
    EXPECT_EQ(lights.capacity, 0u);
    EXPECT_EQ(lights.items, nullptr);
}

namespace
{

bool NearLightColour(const Rgb& c)
{
    // (197, 216, 235) / 255 through a 5-6-5 colour buffer.
    return std::fabs(c.r - 197 / 255.0f) <= 1 / 31.0f &&
           std::fabs(c.g - 216 / 255.0f) <= 1 / 63.0f && std::fabs(c.b - 235 / 255.0f) <= 1 / 31.0f;
}

bool LightColourNear(const WindowPixel& around, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (NearLightColour(ReadPixel({around.x + dx, around.y + dy})))
                return true;
    return false;
}

} // namespace

using LightViewTest = SceneTest;

TEST_F(LightViewTest, ALightShowsAsAnUnlitSphereWithAnArrowTowardsTheOrigin)
{
    view.RenderFrame();
    view.AddLight(-4.0f, 0.0f, 3.0f, 0.0f); // shines along (4, 0, -3) / 5
    view.RenderFrame();
    EXPECT_TRUE(NearLightColour(ReadPixel(PixelOf({-4.0f, 0.0f, 3.0f}))));
    // Samples 0.7 along the unit direction (0.8, 0, -0.6), at (-3.44, 0, 2.58).
    EXPECT_TRUE(LightColourNear(PixelOf({-4.0f + 0.8f * 0.7f, 0.0f, 3.0f - 0.6f * 0.7f}), 1));
    // The mirrored point is just as far from the centre, so finding nothing here shows that the
    // match above came from the arrow and not from the sphere.
    EXPECT_FALSE(LightColourNear(PixelOf({-4.0f - 0.8f * 0.7f, 0.0f, 3.0f + 0.6f * 0.7f}), 1));
}
