// Undo and redo in the real program with real key strokes: each user action is one step, the
// scene after Ctrl+Z is bit for bit the scene before the action and after Ctrl+Y (or
// Ctrl+Shift+Z) the scene after it, and the selection and the tool windows stay sound.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/tests/TestProgramFolder.h"
#include "geometry/ToolMode.h"
#include "geometry/tests/SceneDump.h"
#include "render/Light.h"
#include "render/tests/LightDump.h"
#include "view/ToolsDialog.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"
#include "view/tests/SceneInvariants.h"

namespace
{

// The BMP files the build makes with ImageMagick for the texture window's tests.
std::string PicturePath(const char* name)
{
    return TestProgramFolder() + "..\\app\\textures\\" + name;
}

class HistoryJourney : public ::testing::Test
{
protected:
    HistoryJourney() { SetFocus(program.ViewWindow()); }

    // A box put into the scene as a committed creation puts it there, not as a step.
    CBox* AddBox(float x, float y, float w)
    {
        CBox* box = ::AddBox(view, x, y, 0.0f, w, w, w);
        box->ComputeExtent();
        return box;
    }

    std::string Scene() { return DumpMeshes(*view.m_Meshes) + DumpLights(*view.m_Lights); }

    void Undo() { program.TypeKeys({VK_CONTROL, 'Z'}); }
    void Redo() { program.TypeKeys({VK_CONTROL, 'Y'}); }
    void RedoWithShift() { program.TypeKeys({VK_CONTROL, VK_SHIFT, 'Z'}); }

    // The scene and the number of steps before an action.
    struct Mark
    {
        std::string scene;
        int32_t steps;
    };
    Mark Before() { return {Scene(), view.m_History.UndoCount()}; }

    // The action just taken was one step from `before` to the scene now: back and forth with
    // both redo keys. (The dumps are compared whole; they are too long to print.)
    void ExpectOneStep(const Mark& before)
    {
        const std::string after = Scene();
        ASSERT_FALSE(after == before.scene) << "the action changed nothing";
        EXPECT_EQ(view.m_History.UndoCount(), std::min(before.steps + 1, CHistory::kMaxSteps));
        EXPECT_EQ(view.m_History.RedoCount(), 0);
        Undo();
        EXPECT_TRUE(Scene() == before.scene) << "Ctrl+Z";
        Redo();
        EXPECT_TRUE(Scene() == after) << "Ctrl+Y";
        Undo();
        EXPECT_TRUE(Scene() == before.scene) << "Ctrl+Z again";
        RedoWithShift();
        EXPECT_TRUE(Scene() == after) << "Ctrl+Shift+Z";
        ExpectSound();
    }

    void ExpectSound()
    {
        program.Idle();
        for (const std::string& broken : BrokenSceneInvariants(view))
            ADD_FAILURE() << broken;
    }

    POINT Ground(float x, float y) { return program.Project({x, y, 0.0f}); }

    void ClickOn(CMesh& mesh, const Vector3& local, PickName* record)
    {
        ASSERT_TRUE(program.FindHovered(program.Project(local, mesh.m_Transform), record));
        program.Press();
        program.Release();
        ASSERT_EQ(view.m_Selected, record);
    }

    // A box in the scene, selected with a click in "Select Object".
    CBox* SelectedBox()
    {
        CBox* box = AddBox(0.5f, 0.5f, 2.0f);
        program.Idle();
        program.Palette(IDC_SELECTOBJECT);
        ClickOn(*box, {1.0f, 1.0f, 2.0f}, &box->m_PickName);
        return box;
    }

    // The sphere tool's drag: a sphere of radius 1 at (-3, -3), made with the pointer.
    void DragOutSphere()
    {
        program.Palette(IDC_CREATESPHERE);
        program.PointAt(Ground(-3.0f, -3.0f));
        program.Idle();
        program.Press();
        program.MoveTo(Ground(-2.0f, -3.0f));
        program.Release();
    }

    // Presses the pixel of a handle of the selected object (axis 0 X, 1 Y, 2 Z).
    void PressHandle(CMesh& mesh, int axis)
    {
        const float reach = mesh.m_Extent + 2.1f;
        const Vector3 tip = {axis == 0 ? reach : 0.0f, axis == 1 ? reach : 0.0f,
                             axis == 2 ? reach : 0.0f};
        const float colour[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
        program.Idle();
        ASSERT_TRUE(program.FindColour(program.Project(tip, mesh.m_Transform), colour[axis][0],
                                       colour[axis][1], colour[axis][2]));
        program.Press();
        ASSERT_NE(view.m_Phase, 0);
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

TEST_F(HistoryJourney, TheKeysReachTheViewTheFrameAndThePalette)
{
    CBox* box = AddBox(0.5f, 0.5f, 2.0f);
    program.Idle();
    const std::string before = Scene();
    program.Palette(IDC_SELECTOBJECT);
    ClickOn(*box, {1.0f, 1.0f, 2.0f}, &box->m_PickName);
    program.PressKey(VK_DELETE);
    const std::string deleted = Scene();

    Undo(); // the view has the focus
    EXPECT_TRUE(Scene() == before);
    SetFocus(program.Frame().m_hWnd);
    Redo();
    EXPECT_TRUE(Scene() == deleted);
    // A slider of the Materials window, where the focus stays after the slider was moved.
    view.ToggleToolWindow(view.m_MaterialsDialog);
    SetFocus(GetDlgItem(view.m_MaterialsDialog->m_hWnd, IDC_SHININESS));
    Undo();
    EXPECT_TRUE(Scene() == before);
    Redo();
    EXPECT_TRUE(Scene() == deleted);
    // Right after a click on a palette button, the button has the focus.
    SetFocus(GetDlgItem(view.m_ToolsDialog->m_hWnd, IDC_DELETE));
    Undo();
    EXPECT_TRUE(Scene() == before);

    // In the Texture window's path box Ctrl+Z is the box's own.
    view.ToggleToolWindow(view.m_TextureDialog);
    SetFocus(GetDlgItem(view.m_TextureDialog->m_hWnd, IDC_TEXTUREPATH));
    Redo();
    EXPECT_TRUE(Scene() == before);
    // Ctrl+Alt+Z is another key.
    SetFocus(program.ViewWindow());
    program.TypeKeys({VK_CONTROL, VK_MENU, 'Y'});
    EXPECT_TRUE(Scene() == before);
    EXPECT_EQ(view.m_History.RedoCount(), 1);
}

TEST_F(HistoryJourney, ABoxOfThreeGesturesAndAChildSphereAreOneStepEach)
{
    program.Palette(IDC_CREATEBOX);
    const Mark empty = Before();
    program.PointAt(Ground(1.0f, -1.0f));
    program.Idle();
    program.Press();
    program.MoveTo(Ground(2.5f, 0.0f));
    program.MoveTo(Ground(3.0f, 1.0f));
    program.Release();
    Undo(); // the box is still being built: nothing happens
    EXPECT_EQ(view.m_Phase, 2);
    program.MoveBy(0, -40);
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Meshes->count, 1);
    ExpectOneStep(empty);

    // A sphere made while a polygon of the box is selected is the box's child; undone and
    // redone, the polygon stays selected.
    CMesh& box = *(*view.m_Meshes)[0];
    program.Palette(IDC_SELECTPOLYGON);
    Quad* top = QuadFacing(box, {0.0f, 0.0f, 1.0f});
    ASSERT_NE(top, nullptr);
    ClickOn(box, Centre(box, *top), &top->pick);
    PickName* selected = view.m_Selected;
    const Mark withBox = Before();
    DragOutSphere();
    ASSERT_EQ(box.m_Children->count, 1);
    ExpectOneStep(withBox);
    EXPECT_EQ(view.m_Selected, selected);
    EXPECT_TRUE(selected->selected);

    Undo();
    Undo();
    EXPECT_TRUE(Scene() == empty.scene);
    EXPECT_EQ(view.m_Selected, nullptr) << "the polygon's box is gone";
    EXPECT_EQ(view.m_Hovered, nullptr);
    ExpectSound();
}

TEST_F(HistoryJourney, DeletedObjectsPolygonsAndLightsComeBackInTheirPlaces)
{
    CBox* boxes[3];
    for (int i = 0; i < 3; ++i)
        boxes[i] = AddBox(-6.0f + 4.0f * i, 0.5f, 2.0f);
    program.Idle();
    program.Palette(IDC_SELECTOBJECT);
    ClickOn(*boxes[1], {1.0f, 1.0f, 2.0f}, &boxes[1]->m_PickName);
    Mark before = Before();
    program.PressKey(VK_DELETE);
    ASSERT_EQ(view.m_Meshes->count, 2);
    ExpectOneStep(before);
    Undo();
    EXPECT_EQ((*view.m_Meshes)[1], boxes[1]);
    EXPECT_EQ(boxes[1]->m_PickName.index, 1);
    EXPECT_EQ(boxes[2]->m_PickName.index, 2);

    program.Palette(IDC_SELECTPOLYGON);
    Quad* top = QuadFacing(*boxes[2], {0.0f, 0.0f, 1.0f});
    ClickOn(*boxes[2], Centre(*boxes[2], *top), &top->pick);
    before = Before();
    program.Palette(IDC_DELETE);
    ExpectOneStep(before);

    CMesh* light = (*view.m_Lights)[0];
    ClickOn(*light, {5.0f, 5.0f, 5.0f}, &light->m_PickName);
    before = Before();
    program.PressKey(VK_DELETE);
    ASSERT_EQ(view.m_Lights->count, 0);
    ExpectOneStep(before);
}

TEST_F(HistoryJourney, AWholeHandleDragIsOneStepAndTheKeysWaitForItsRelease)
{
    CBox* box = SelectedBox();

    const struct
    {
        int button;
        int axis;
        int dx, dy;
    } drags[] = {
        {IDC_MOVE, 1, -6, 0},
        {IDC_ROTATE, 2, -5, 0},
        {IDC_SCALE, 0, 3, 0},
    };
    for (const auto& drag : drags)
    {
        SCOPED_TRACE(drag.button);
        program.Palette(drag.button);
        const Mark before = Before();
        PressHandle(*box, drag.axis);
        program.MoveBy(drag.dx, drag.dy);
        Undo();                        // held: the drag goes on
        program.TypeKeys({VK_DELETE}); // the object being dragged stays
        program.MoveBy(drag.dx, drag.dy);
        program.Release();
        ExpectOneStep(before);
        EXPECT_EQ(view.m_Selected, &box->m_PickName);
    }

    // A polygon's move changes the box's own vertices and normals.
    program.Palette(IDC_SELECTPOLYGON);
    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    ClickOn(*box, Centre(*box, *top), &top->pick);
    program.Palette(IDC_MOVE);
    const Mark before = Before();
    program.Idle();
    ASSERT_TRUE(program.FindColour(
        program.Project(Offset(Centre(*box, *top), 1.15f, 0.0f, 0.0f), box->m_Transform), 0.0f,
        1.0f, 0.0f));
    program.Press();
    program.MoveBy(-5, 0);
    program.MoveBy(-5, 0);
    program.Release();
    ExpectOneStep(before);
    EXPECT_EQ(view.m_Selected, &box->m_Quads->items[top->pick.index].pick);
}

TEST_F(HistoryJourney, AMovedLightGoesBackAndOpenGLLightsFromWhereItWas)
{
    CMesh* light = (*view.m_Lights)[0];
    program.Palette(IDC_MOVE);
    ClickOn(*light, {5.0f, 5.0f, 5.0f}, &light->m_PickName);
    GLfloat glBefore[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, glBefore);
    const Mark before = Before();
    program.Idle();
    ASSERT_TRUE(program.FindColour(program.Project({7.15f, 5.0f, 5.0f}), 0.0f, 1.0f, 0.0f));
    program.Press();
    program.MoveBy(-8, 0);
    program.Release();
    GLfloat glAfter[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, glAfter);
    ExpectOneStep(before);
    Undo();
    GLfloat glNow[4] = {};
    glGetLightfv(GL_LIGHT0, GL_POSITION, glNow);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(glNow[i], glBefore[i]) << i;
    Redo();
    glGetLightfv(GL_LIGHT0, GL_POSITION, glNow);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(glNow[i], glAfter[i]) << i;

    // A light made from the palette, taken back at once.
    const Mark moved = Before();
    program.Palette(IDC_CREATELIGHT);
    ASSERT_EQ(view.m_Lights->count, 2);
    ExpectOneStep(moved);
    Undo();
    EXPECT_EQ(view.m_Lights->count, 1);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

TEST_F(HistoryJourney, ExtrudeAndThePushAfterItAreTwoSteps)
{
    CBox* box = AddBox(0.5f, 0.5f, 2.0f);
    program.Idle();
    program.Palette(IDC_SELECTPOLYGON);
    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    const int32_t topIndex = top->pick.index;
    ClickOn(*box, Centre(*box, *top), &top->pick);
    const Mark before = Before();
    program.Palette(IDC_EXTRUDE);
    ASSERT_EQ(box->m_Quads->count, 10);
    ExpectOneStep(before);

    const Mark extruded = Before();
    top = &box->m_Quads->items[topIndex];
    program.Idle();
    ASSERT_TRUE(program.FindColour(
        program.Project(Offset(Centre(*box, *top), 0.0f, 0.0f, 0.6f), box->m_Transform), 0.0f, 1.0f,
        0.0f));
    program.Press();
    program.MoveBy(-10, 0);
    program.Release();
    ExpectOneStep(extruded);

    Undo();
    Undo();
    EXPECT_TRUE(Scene() == before.scene);
    EXPECT_EQ(view.m_Selected, &box->m_Quads->items[topIndex].pick) << "the face is still there";
    ExpectSound();
}

TEST_F(HistoryJourney, ASliderStepIsOneStepAndTheSlidersShowTheMaterialTakenBack)
{
    CBox* box = SelectedBox();
    program.Menu(ID_WINDOW_MATERIALS);
    HWND materials = view.m_MaterialsDialog->m_hWnd;
    HWND diffuseRed = GetDlgItem(materials, IDC_DIFFUSE_RED);

    // A key step on the slider: one line to the right, ended by the key's release.
    Mark before = Before();
    SetFocus(diffuseRed);
    program.TypeKeys({VK_RIGHT});
    EXPECT_EQ(SendMessageA(diffuseRed, TBM_GETPOS, 0, 0), 61);
    ExpectOneStep(before); // with the focus still on the slider
    Undo();
    EXPECT_EQ(SendMessageA(diffuseRed, TBM_GETPOS, 0, 0), 60);

    // A drag of the thumb: many writes, one step. While the slider holds the mouse, the
    // keys wait.
    before = Before();
    SetCapture(diffuseRed);
    for (int position : {62, 70, 85})
    {
        SendMessageA(diffuseRed, TBM_SETPOS, TRUE, position);
        SendMessageA(materials, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                     reinterpret_cast<LPARAM>(diffuseRed));
        Undo();
    }
    EXPECT_EQ(view.m_History.UndoCount(), before.steps);
    ReleaseCapture();
    SendMessageA(materials, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 85),
                 reinterpret_cast<LPARAM>(diffuseRed));
    SendMessageA(materials, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(diffuseRed));
    EXPECT_EQ(box->m_Material.diffuse[0], 85 * 0.01f);
    ExpectOneStep(before);
}

TEST_F(HistoryJourney, ALoadedTextureIsTakenBackAndReleasedWhenItsStepGoes)
{
    CBox* box = SelectedBox();
    program.Menu(ID_WINDOW_TEXTURE);
    HWND texture = view.m_TextureDialog->m_hWnd;
    const std::string path = PicturePath("2x2.bmp");
    SetDlgItemTextA(texture, IDC_TEXTUREPATH, path.c_str());

    const Mark before = Before();
    SendMessageA(texture, WM_COMMAND, MAKEWPARAM(IDC_LOADTEXTURE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(texture, IDC_LOADTEXTURE)));
    SetFocus(GetDlgItem(texture, IDC_LOADTEXTURE)); // where the click leaves the focus
    const GLuint loaded = box->m_Material.texture;
    ASSERT_NE(loaded, 0u);
    EXPECT_EQ(box->m_Material.texturePath, path);
    ExpectOneStep(before);

    Undo();
    char shown[260] = "";
    GetDlgItemTextA(texture, IDC_TEXTUREPATH, shown, sizeof shown);
    EXPECT_STREQ(shown, "") << "the Texture window shows the box as it is again";
    EXPECT_TRUE(glIsTexture(loaded)) << "kept for a redo";
    // A new edit drops the undone load, and its texture with it.
    program.Palette(IDC_CREATELIGHT);
    EXPECT_FALSE(glIsTexture(loaded));
    EXPECT_EQ(view.m_History.RedoCount(), 0);
}

// A mesh leaves the scene while the Materials and Texture windows show it: they let go of it
// and show what they show before any selection, so that a slider step or a texture load then
// changes nothing, and the key that brings the mesh back gives the scene it left, bit for bit.
struct LeavingCase
{
    const char* name;
    bool undoCreation; // the sphere leaves by Ctrl+Z on its creation, else by the Delete key
    bool loadTexture;  // the edit tried afterwards: "Load Texture", else a slider's key step
};

void PrintTo(const LeavingCase& leaving, std::ostream* out)
{
    *out << leaving.name;
}

class ToolWindowsLetGo : public HistoryJourney, public ::testing::WithParamInterface<LeavingCase>
{
protected:
    // A sphere made with the pointer in Create Sphere, then selected with a click.
    CMesh* CreatedSphere()
    {
        DragOutSphere();
        if (view.m_Meshes->count != 1)
            return nullptr;
        CMesh* sphere = (*view.m_Meshes)[0];
        program.Palette(IDC_SELECTOBJECT);
        ClickOn(*sphere, {0.0f, 0.0f, 1.0f}, &sphere->m_PickName);
        return sphere;
    }

    void ExpectWindowsShowNothing()
    {
        EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, nullptr);
        EXPECT_EQ(view.m_TextureDialog->m_TargetMesh, nullptr);
        for (int id = IDC_AMBIENT_RED; id <= IDC_SHININESS; ++id)
            EXPECT_EQ(
                SendMessageA(GetDlgItem(view.m_MaterialsDialog->m_hWnd, id), TBM_GETPOS, 0, 0), 0)
                << "slider " << id;
        char shown[260] = "?";
        GetDlgItemTextA(view.m_TextureDialog->m_hWnd, IDC_TEXTUREPATH, shown, sizeof shown);
        EXPECT_STREQ(shown, "");
    }

    void StepASlider()
    {
        HWND diffuseRed = GetDlgItem(view.m_MaterialsDialog->m_hWnd, IDC_DIFFUSE_RED);
        SetFocus(diffuseRed);
        program.TypeKeys({VK_RIGHT});
        EXPECT_EQ(SendMessageA(diffuseRed, TBM_GETPOS, 0, 0), 1) << "the slider moved";
    }

    void PressLoadTexture()
    {
        HWND texture = view.m_TextureDialog->m_hWnd;
        SetDlgItemTextA(texture, IDC_TEXTUREPATH, PicturePath("2x2.bmp").c_str());
        SendMessageA(GetDlgItem(texture, IDC_LOADTEXTURE), BM_CLICK, 0, 0);
        program.Idle();
    }
};

TEST_P(ToolWindowsLetGo, AMeshThatLeftTheSceneComesBackAsItLeft)
{
    const LeavingCase& leaving = GetParam();
    CMesh* sphere = CreatedSphere();
    ASSERT_NE(sphere, nullptr);
    program.Menu(ID_WINDOW_MATERIALS);
    program.Menu(ID_WINDOW_TEXTURE);
    ASSERT_EQ(view.m_MaterialsDialog->m_TargetMesh, sphere);
    ASSERT_EQ(view.m_TextureDialog->m_TargetMesh, sphere);
    const Mark left = Before();

    SetFocus(program.ViewWindow());
    if (leaving.undoCreation)
        Undo();
    else
        program.TypeKeys({VK_DELETE});
    ASSERT_EQ(view.m_Meshes->count, 0);
    ASSERT_TRUE(view.m_History.Holds(sphere));
    ExpectWindowsShowNothing();
    ExpectSound();

    const int32_t steps = view.m_History.UndoCount() + view.m_History.RedoCount();
    if (leaving.loadTexture)
        PressLoadTexture();
    else
        StepASlider();
    EXPECT_EQ(view.m_History.UndoCount() + view.m_History.RedoCount(), steps) << "no new step";
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, nullptr);
    EXPECT_EQ(view.m_TextureDialog->m_TargetMesh, nullptr);

    if (leaving.undoCreation)
        Redo();
    else
        Undo();
    ASSERT_EQ(view.m_Meshes->count, 1);
    EXPECT_TRUE(Scene() == left.scene) << "the sphere came back changed";
    EXPECT_EQ(sphere->m_Material.texture, 0u);
    EXPECT_EQ(sphere->m_Material.diffuse[0], 0.6f);
    ExpectSound();
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, ToolWindowsLetGo,
    ::testing::Values(LeavingCase{"DeletedThenASliderStep", false, false},
                      LeavingCase{"DeletedThenLoadTexture", false, true},
                      LeavingCase{"CreationUndoneThenASliderStep", true, false},
                      LeavingCase{"CreationUndoneThenLoadTexture", true, true}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

} // namespace
