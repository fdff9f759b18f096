// A scene saved from the view and opened into another: the same meshes and lights bit for bit
// (by the scene dump, identities numbered by appearance), the same OpenGL lights, the same
// camera, and the same picture to the pixel, flat and smooth. A new scene is the one the view
// starts with.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "geometry/Box.h"
#include "formats/scene/SceneFile.h"
#include "geometry/Sphere.h"
#include "geometry/tests/SceneDump.h"
#include "render/Light.h"
#include "render/SceneFileView.h"
#include "render/SceneHistoryHost.h"
#include "render/tests/LightDump.h"
#include "render/tests/TestSceneView.h"

namespace
{

std::string Dump(const CSceneView& view)
{
    SceneDumpNames names(true);
    return DumpMeshes(*view.m_Meshes, &names) + DumpLights(*view.m_Lights, &names);
}

std::vector<uint16_t> Frame(TestSceneView& view, GLenum shading)
{
    view.m_ShadeModel = shading;
    view.PointAt({OffscreenGL::kWidth / 2, OffscreenGL::kHeight / 2});
    view.RenderFrame();
    std::vector<uint16_t> pixels(size_t(OffscreenGL::kWidth) * OffscreenGL::kHeight);
    glReadPixels(0, 0, OffscreenGL::kWidth, OffscreenGL::kHeight, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                 pixels.data());
    return pixels;
}

std::vector<LightGLState> GLLights()
{
    std::vector<LightGLState> lights;
    for (int i = 0; i < 8; ++i)
        lights.push_back(ReadGLLightNumber(GLenum(GL_LIGHT0 + i)));
    return lights;
}

class SceneFileViewTest : public SceneTest
{
protected:
    // Boxes, a sphere with a child and a grandchild, edited elements and materials, the
    // default light moved and a second light, a turned camera.
    void BuildScene()
    {
        view.RenderFrame(); // the first frame adds the default light
        auto add = [this](CMesh* mesh) -> CMesh&
        {
            mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
            return *mesh;
        };
        CMesh& box = add(new CBox(-2.0f, -1.0f, 0.0f, 1.5f, 1.0f, 2.0f));
        box.ExtrudeQuad(2);
        box.PushQuad(2, 0.4f);
        box.m_Material.diffuse[0] = 0.9f;
        box.m_Material.specular[2] = 0.7f;
        box.m_Material.shininess = 40.0f;
        box.RotateObject(AxisZ, 0.4);
        CMesh& sphere = add(new CSphere(1.5f, 0.5f, 1.0f, 1.2f));
        sphere.MoveVertex(4, 0.2f, 0.1f, 0.3f);
        sphere.ComputeFaceNormals();
        sphere.AddChild(new CBox(0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f));
        (*sphere.m_Children)[0]->AddChild(new CSphere(0.2f, 0.2f, 0.2f, 0.3f));
        (*view.m_Lights)[0]->Move(-2.0, 1.0, 0.5);
        CLight* second = view.AddLight(-3.0f, 2.0f, 4.0f, 0.0f);
        second->Move(0.5, 0.0, 0.0);
        view.m_Camera.m_Eye = {-8.0f, 9.5f, 6.0f};
        view.m_Camera.m_Target = {0.5f, 0.0f, 0.25f};
        view.m_Camera.m_Fov = 38.5f;
        view.Resize(OffscreenGL::kWidth, OffscreenGL::kHeight);
    }

    std::string Saved()
    {
        std::string text;
        SceneFileError error;
        EXPECT_TRUE(WriteSceneText(SceneSourceOf(view), text, error)) << error.Text();
        return text;
    }
};

TEST_F(SceneFileViewTest, AnOpenedSceneIsTheSavedOneAndDrawsTheSamePicture)
{
    BuildScene();
    const std::string text = Saved();
    const std::string dump = Dump(view);
    const std::vector<LightGLState> lights = GLLights();
    const std::vector<uint16_t> smooth = Frame(view, GL_SMOOTH);
    const std::vector<uint16_t> flat = Frame(view, GL_FLAT);

    // Another view in the same context, its first frame already drawn (its default light
    // made), as a program that has just started.
    TestSceneView opened;
    opened.Resize(OffscreenGL::kWidth, OffscreenGL::kHeight);
    opened.RenderFrame();
    opened.m_Meshes->Add(new CBox(0.0f, 0.0f, 0.0f, 9.0f, 9.0f, 9.0f)); // replaced
    SceneContent content;
    SceneFileError error;
    ASSERT_TRUE(ReadSceneText(text, content, error, MakeLightForFile)) << error.Text();
    ReplaceViewScene(opened, content);

    EXPECT_EQ(Dump(opened), dump);
    EXPECT_TRUE(std::memcmp(&opened.m_Camera.m_Eye, &view.m_Camera.m_Eye, sizeof(Vector3)) == 0);
    EXPECT_EQ(opened.m_Camera.m_Fov, view.m_Camera.m_Fov);
    const std::vector<LightGLState> openedLights = GLLights();
    for (size_t i = 0; i < lights.size(); ++i)
    {
        EXPECT_EQ(openedLights[i].enabled, lights[i].enabled) << i;
        EXPECT_TRUE(std::memcmp(openedLights[i].position, lights[i].position, 16) == 0) << i;
    }
    std::string again;
    ASSERT_TRUE(WriteSceneText(SceneSourceOf(opened), again, error)) << error.Text();
    EXPECT_EQ(again, text);
    EXPECT_EQ(Frame(opened, GL_SMOOTH), smooth);
    EXPECT_EQ(Frame(opened, GL_FLAT), flat);
}

// Whatever the scene held, a new one is the start's: no meshes, the default light placed by
// the next frame, the other OpenGL lights as a new context has them, the start camera, the
// same picture.
TEST_F(SceneFileViewTest, ANewSceneIsTheOneTheViewStartsWith)
{
    view.RenderFrame(); // the first frame adds the default light
    const std::string start = Saved();
    const std::vector<uint16_t> picture = Frame(view, GL_SMOOTH);
    BuildScene();
    view.AddLight(1.0f, -2.0f, 3.0f, 0.0f); // a third light: GL_LIGHT2 on
    view.m_Camera.BeginDrag(CameraDragLook, 100, 100);
    view.m_Camera.Drag(160, 40);
    view.m_Camera.EndDrag();
    ASSERT_NE(Saved(), start);

    StartViewScene(view);
    EXPECT_EQ(view.m_Meshes->count, 0);
    EXPECT_EQ(view.m_Lights->count, 0);
    EXPECT_EQ(view.m_Preview, nullptr);
    view.RenderFrame();
    EXPECT_EQ(view.m_Lights->count, 1);
    EXPECT_EQ(Saved(), start);
    EXPECT_EQ(Frame(view, GL_SMOOTH), picture);
}

} // namespace
