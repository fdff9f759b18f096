// The camera's keys in the real program, typed as real key strokes: each one moves the camera
// as the camera's own drags do, the picture follows, Home gives back the start picture, F and
// A frame the selection and the scene; and none of them acts during a gesture or a creation,
// or where a text box or a slider takes the keys.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "render/CameraSteps.h"
#include "render/SceneBounds.h"
#include "view/ToolsDialog.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

// What the picture is made from.
bool SameCamera(const CCamera& a, const CCamera& b)
{
    return a.m_Eye == b.m_Eye && a.m_Target == b.m_Target && a.m_Up == b.m_Up && a.m_Fov == b.m_Fov;
}

class CameraKeysJourney : public ::testing::Test
{
protected:
    CameraKeysJourney()
    {
        SetFocus(program.ViewWindow());
        box = AddBox(view, 1.0f, 1.0f, 0.0f, 2.0f, 3.0f, 1.5f);
        // Over the sky, where nothing is hovered whatever the camera does.
        program.PointAt({5, 5});
        program.Idle();
    }

    // The frame the program draws next, as it draws it.
    std::vector<uint8_t> Picture()
    {
        program.Idle();
        std::vector<uint8_t> pixels(size_t(view.m_ClientWidth) * view.m_ClientHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, view.m_ClientWidth, view.m_ClientHeight, GL_RGB, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    }

    double SceneSize() { return BoundsOfScene(*view.m_Meshes, *view.m_Lights).Diagonal(); }

    // How far the box's corners reach from the middle of the view, as a part of the half-width
    // or half-height, whichever is more.
    double BoxSpan()
    {
        program.Idle();
        double span = 0.0;
        for (int32_t i = 0; i < box->m_Vertices->count; ++i)
        {
            const POINT p = program.Project(box->m_Vertices->items[i].pos, box->m_Transform);
            const double halfWidth = view.m_ClientWidth / 2.0,
                         halfHeight = view.m_ClientHeight / 2.0;
            span = std::max({span, std::fabs(p.x + 0.5 - halfWidth) / halfWidth,
                             std::fabs(p.y + 0.5 - halfHeight) / halfHeight});
        }
        return span;
    }

    CProgramDriver program;
    CGLView& view = program.View();
    CBox* box = nullptr;
};

} // namespace

TEST_F(CameraKeysJourney, EachKeyMovesTheCameraAsItsDragDoesAndHomeGivesBackTheStartPicture)
{
    const CCamera start = view.m_Camera;
    const std::vector<uint8_t> startPicture = Picture();
    struct Case
    {
        const char* name;
        std::initializer_list<WORD> keys;
        std::function<void(CCamera&, double sceneSize)> move;
    };
    const Case cases[] = {
        {"Left", {VK_LEFT}, [](CCamera& c, double) { OrbitCamera(c, 1, 0); }},
        {"Right", {VK_RIGHT}, [](CCamera& c, double) { OrbitCamera(c, -1, 0); }},
        {"Up", {VK_UP}, [](CCamera& c, double) { OrbitCamera(c, 0, 1); }},
        {"Down", {VK_DOWN}, [](CCamera& c, double) { OrbitCamera(c, 0, -1); }},
        {"Shift+Left", {VK_SHIFT, VK_LEFT}, [](CCamera& c, double s) { TrackCamera(c, 1, 0, s); }},
        {"Shift+Right",
         {VK_SHIFT, VK_RIGHT},
         [](CCamera& c, double s) { TrackCamera(c, -1, 0, s); }},
        {"Shift+Up", {VK_SHIFT, VK_UP}, [](CCamera& c, double s) { TrackCamera(c, 0, 1, s); }},
        {"Shift+Down", {VK_SHIFT, VK_DOWN}, [](CCamera& c, double s) { TrackCamera(c, 0, -1, s); }},
        {"Page Up", {VK_PRIOR}, [](CCamera& c, double) { ZoomCamera(c, 1); }},
        {"Page Down", {VK_NEXT}, [](CCamera& c, double) { ZoomCamera(c, -1); }},
        {"keypad +", {VK_ADD}, [](CCamera& c, double) { ZoomCamera(c, 1); }},
        {"keypad -", {VK_SUBTRACT}, [](CCamera& c, double) { ZoomCamera(c, -1); }},
        {"+", {VK_SHIFT, VK_OEM_PLUS}, [](CCamera& c, double) { ZoomCamera(c, 1); }},
        {"-", {VK_OEM_MINUS}, [](CCamera& c, double) { ZoomCamera(c, -1); }},
    };
    std::vector<uint8_t> last = startPicture;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCamera expected = view.m_Camera;
        c.move(expected, SceneSize());
        program.TypeKeys(c.keys);
        EXPECT_TRUE(SameCamera(view.m_Camera, expected));
        const std::vector<uint8_t> picture = Picture();
        EXPECT_NE(picture, last) << "the picture follows the camera";
        last = picture;
    }
    // Held, a key repeats: every repeat is one more step.
    CCamera expected = view.m_Camera;
    for (int press = 0; press < 3; ++press)
        OrbitCamera(expected, 1, 0);
    for (int press = 0; press < 3; ++press)
        PostMessageA(program.ViewWindow(), WM_KEYDOWN, VK_LEFT, press == 0 ? 1 : 0x40000001);
    program.TypeKeys({VK_LEFT});
    OrbitCamera(expected, 1, 0);
    EXPECT_TRUE(SameCamera(view.m_Camera, expected));

    program.TypeKeys({VK_HOME});
    EXPECT_TRUE(SameCamera(view.m_Camera, start));
    EXPECT_TRUE(Picture() == startPicture) << "the start picture, pixel for pixel";
}

TEST_F(CameraKeysJourney, FFramesTheSelectionAndATheWholeScene)
{
    // Nothing selected: F leaves the camera alone.
    const CCamera start = view.m_Camera;
    program.TypeKeys({'F'});
    EXPECT_TRUE(SameCamera(view.m_Camera, start));

    // Seen from elsewhere, the box is brought to the middle, two thirds of the view.
    for (int press = 0; press < 12; ++press)
        program.TypeKeys({VK_RIGHT});
    view.SetSelection(&box->m_PickName);
    program.TypeKeys({'F'});
    EXPECT_TRUE(view.m_Camera.m_Target == (Vector3{2.0f, 2.5f, 0.75f}));
    EXPECT_NEAR(BoxSpan(), 2.0 / 3.0, 0.01);
    EXPECT_EQ(view.m_Camera.m_Fov, start.m_Fov);
    // What is in the middle of the picture is the box.
    program.PointAt({view.m_ClientWidth / 2, view.m_ClientHeight / 2});
    program.Idle(2);
    EXPECT_EQ(view.m_Hovered, &box->m_PickName);

    // A: the box and the default light at (5, 5, 5) all in view.
    program.PointAt({5, 5});
    program.TypeKeys({'A'});
    const WorldBox scene = BoundsOfScene(*view.m_Meshes, *view.m_Lights);
    EXPECT_NEAR(view.m_Camera.m_Target.z, (scene.min[2] + scene.max[2]) / 2, 1e-5);
    EXPECT_LT(BoxSpan(), 2.0 / 3.0);
    const POINT light = program.Project({5.0f, 5.0f, 5.0f});
    EXPECT_GT(light.x, 0);
    EXPECT_LT(light.x, view.m_ClientWidth);
    EXPECT_GT(light.y, 0);
    EXPECT_LT(light.y, view.m_ClientHeight);
}

TEST_F(CameraKeysJourney, TheArrowsGoRoundTheFramedBoxKeepingItInTheMiddleOfThePicture)
{
    view.SetSelection(&box->m_PickName);
    program.TypeKeys({'F'});
    const Vector3 target = view.m_Camera.m_Target;
    const double distance = (view.m_Camera.m_Eye - target).Length();
    const POINT middle = {view.m_ClientWidth / 2, view.m_ClientHeight / 2};
    struct Case
    {
        const char* name;
        WORD key;
        int presses;
    };
    const Case cases[] = {
        {"Left", VK_LEFT, 12}, // a quarter round and more
        {"Up", VK_UP, 4},
        {"Right", VK_RIGHT, 30},
        {"Down", VK_DOWN, 9}, // from below the box's middle
    };
    std::vector<uint8_t> last = Picture();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int press = 0; press < c.presses; ++press)
            program.TypeKeys({c.key});
        EXPECT_TRUE(view.m_Camera.m_Target == target);
        EXPECT_NEAR((view.m_Camera.m_Eye - target).Length(), distance, distance * 1e-5);
        const std::vector<uint8_t> picture = Picture();
        EXPECT_NE(picture, last) << "the box turns in the picture";
        last = picture;
        const POINT shown = program.Project(target);
        EXPECT_LE(std::abs(shown.x - middle.x), 1);
        EXPECT_LE(std::abs(shown.y - middle.y), 1);
        // What is in the middle of the picture is still the box.
        program.PointAt(middle);
        program.Idle(2);
        EXPECT_EQ(view.m_Hovered, &box->m_PickName);
        program.PointAt({5, 5});
    }
}

TEST_F(CameraKeysJourney, NoKeyActsDuringAGestureOrACreationNorInATextBoxOrASlider)
{
    const CCamera start = view.m_Camera;
    const auto expectUnmoved = [&](const char* where)
    {
        for (std::initializer_list<WORD> keys : {std::initializer_list<WORD>{VK_LEFT},
                                                 {VK_SHIFT, VK_UP},
                                                 {VK_PRIOR},
                                                 {'A'},
                                                 {VK_HOME}})
        {
            program.TypeKeys(keys);
            EXPECT_TRUE(SameCamera(view.m_Camera, start)) << where << ", key " << *keys.begin();
        }
    };
    view.SetSelection(&box->m_PickName);

    // A button held in the view.
    program.PointAt({view.m_ClientWidth / 2, view.m_ClientHeight / 2});
    program.Idle();
    program.Press(WM_RBUTTONDOWN);
    expectUnmoved("a right button held");
    program.Release(WM_RBUTTONUP);

    // A box being built, waiting for its height with no button held.
    program.Palette(IDC_CREATEBOX);
    SetFocus(program.ViewWindow());
    program.Press();
    program.MoveBy(40, 30);
    program.Release();
    ASSERT_EQ(view.m_Phase, 2);
    expectUnmoved("a box being built");
    program.Palette(IDC_SELECTOBJECT);

    // Keys with Ctrl are other keys.
    program.TypeKeys({VK_CONTROL, 'A'});
    program.TypeKeys({VK_CONTROL, VK_LEFT});
    EXPECT_TRUE(SameCamera(view.m_Camera, start));

    // The Texture window's path box takes the letters and the arrows.
    view.ToggleToolWindow(view.m_TextureDialog);
    HWND path = GetDlgItem(view.m_TextureDialog->m_hWnd, IDC_TEXTUREPATH);
    SetDlgItemTextA(view.m_TextureDialog->m_hWnd, IDC_TEXTUREPATH, "");
    SetFocus(path);
    expectUnmoved("the path box");
    char typed[16] = "";
    GetWindowTextA(path, typed, sizeof typed);
    EXPECT_STREQ(typed, "a");

    // A Materials slider takes the arrows and the page keys.
    view.ToggleToolWindow(view.m_MaterialsDialog);
    SetFocus(GetDlgItem(view.m_MaterialsDialog->m_hWnd, IDC_DIFFUSE_RED));
    expectUnmoved("a slider");

    // A palette button just clicked leaves the keys to the camera, as the undo keys.
    SetFocus(GetDlgItem(view.m_ToolsDialog->m_hWnd, IDC_SELECTOBJECT));
    CCamera expected = start;
    OrbitCamera(expected, 1, 0);
    program.TypeKeys({VK_LEFT});
    EXPECT_TRUE(SameCamera(view.m_Camera, expected));
}
