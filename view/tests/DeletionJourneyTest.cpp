// Deleting objects, child objects, polygons and lights with the Delete key and the palette's
// button, and what stays alive while a tool window still edits it.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/Light.h"
#include "view/ToolsDialog.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

// Input as the user makes it, through the system's input queue: it goes to the window under
// the cursor, or to the window with the keyboard focus, and moves the focus as real clicks do.
void RealClickAt(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

void RealKeyPress(WORD key)
{
    INPUT strokes[2] = {};
    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = strokes[1].ki.wVk = key;
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
}

POINT ScreenCentre(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string StatusPart(HWND bar, int part)
{
    char text[256] = "";
    SendMessageA(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
    return text;
}

class DeletionJourney : public ::testing::Test
{
protected:
    POINT OnScreen(const CMesh& mesh, const Vector3& local)
    {
        return program.Project(local, mesh.m_Transform);
    }

    // Selects an object by clicking on its top face's centre with Select Object.
    void ClickObject(CMesh& mesh)
    {
        program.Palette(IDC_SELECTOBJECT);
        Quad* top = QuadFacing(mesh, {0.0f, 0.0f, 1.0f});
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(program.FindHovered(OnScreen(mesh, Centre(mesh, *top)), &mesh.m_PickName));
        program.Press();
        program.Release();
        ASSERT_EQ(view.m_Selected, &mesh.m_PickName);
    }

    // Lets the queued input arrive and be handled, with frames between.
    void Settle()
    {
        for (int i = 0; i < 10; ++i)
        {
            program.Idle();
            Sleep(10);
        }
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

TEST_F(DeletionJourney, AfterAPaletteClickAClickInTheViewGivesItTheDeleteKeyAgain)
{
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    HWND palette = view.m_ToolsDialog->m_hWnd;
    RealClickAt(ScreenCentre(GetDlgItem(palette, IDC_SELECTOBJECT)));
    Settle();
    ASSERT_EQ(view.m_Tool, ToolSelectObject);
    ASSERT_NE(GetFocus(), program.ViewWindow()) << "the palette took the focus";

    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(program.FindHovered(OnScreen(*box, Centre(*box, *top)), &box->m_PickName));
    POINT onBox = program.Cursor();
    ClientToScreen(program.ViewWindow(), &onBox);
    RealClickAt(onBox);
    Settle();
    ASSERT_EQ(view.m_Selected, &box->m_PickName);
    EXPECT_EQ(GetFocus(), program.ViewWindow());

    // The view passes its keys up: the frame's Caps Lock indicator follows at once.
    HWND bar = FindWindowExA(program.Frame().m_hWnd, nullptr, STATUSCLASSNAMEA, nullptr);
    ASSERT_NE(bar, nullptr);
    const bool capsWasOn = (GetKeyState(VK_CAPITAL) & 1) != 0;
    RealKeyPress(VK_CAPITAL);
    Settle();
    EXPECT_EQ(StatusPart(bar, 1), capsWasOn ? "" : "\tCAP");
    RealKeyPress(VK_CAPITAL);
    Settle();
    EXPECT_EQ(StatusPart(bar, 1), capsWasOn ? "\tCAP" : "");

    RealKeyPress(VK_DELETE);
    Settle();
    EXPECT_EQ(view.m_Meshes->count, 0);
    EXPECT_EQ(view.m_Selected, nullptr);
}

TEST_F(DeletionJourney, TheThirdOfFiveObjectsGoesAndTheRestAreRenumbered)
{
    CBox* boxes[5];
    for (int i = 0; i < 5; ++i)
        boxes[i] = AddBox(view, -9.0f + 4.0f * i, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    ClickObject(*boxes[2]);

    program.PressKey(VK_DELETE);
    EXPECT_EQ(view.m_Selected, nullptr);
    EXPECT_EQ(view.m_Hovered, nullptr);
    ASSERT_EQ(view.m_Meshes->count, 4);
    const CMesh* remaining[4] = {boxes[0], boxes[1], boxes[3], boxes[4]};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ((*view.m_Meshes)[i], remaining[i]);
        EXPECT_EQ((*view.m_Meshes)[i]->m_PickName.index, i);
    }

    // The Materials and Texture windows let go of the removed box; the history keeps it alive,
    // so that the deletion can be undone.
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, nullptr);
    EXPECT_EQ(view.m_TextureDialog->m_TargetMesh, nullptr);
    EXPECT_TRUE(view.m_History.Holds(boxes[2]));

    // Delete again: nothing is selected, nothing happens.
    program.PressKey(VK_DELETE);
    EXPECT_EQ(view.m_Meshes->count, 4);

    // Selecting another object gives the windows a target again; the removed box stays with
    // the history.
    ClickObject(*boxes[3]);
    EXPECT_TRUE(view.m_History.Holds(boxes[2]));
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, boxes[3]);

    // The palette's Delete button does the same as the key.
    program.Palette(IDC_DELETE);
    EXPECT_EQ(view.m_Meshes->count, 3);
    EXPECT_EQ((*view.m_Meshes)[2], boxes[4]);
    EXPECT_EQ(boxes[4]->m_PickName.index, 2);
}

TEST_F(DeletionJourney, AClickRightAfterADeletionSelectsNothingRemoved)
{
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    ClickObject(*box);
    // Hovered by the last frame, deleted, then clicked before any new frame.
    ASSERT_EQ(view.m_Hovered, &box->m_PickName);
    program.PressKey(VK_DELETE);
    program.Press();
    program.Release();
    EXPECT_EQ(view.m_Selected, nullptr);
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, nullptr) << "let go of the deleted box";
    EXPECT_EQ(view.m_Meshes->count, 0);
}

TEST_F(DeletionJourney, APolygonGoesFromItsObjectAndAVertexStays)
{
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    const int32_t topIndex = top->pick.index;
    program.Palette(IDC_SELECTPOLYGON);
    ASSERT_TRUE(program.FindHovered(OnScreen(*box, Centre(*box, *top)), &top->pick));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &top->pick);

    program.Palette(IDC_DELETE);
    EXPECT_EQ(view.m_Selected, nullptr);
    ASSERT_EQ(box->m_Quads->count, 5);
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_EQ(box->m_Quads->items[k].pick.index, k);
    EXPECT_EQ(QuadFacing(*box, {0.0f, 0.0f, 1.0f}), nullptr);
    EXPECT_EQ(view.m_Meshes->count, 1);
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, box) << "the box is still in the scene";

    // A vertex is not removed and stays selected.
    view.SetSelection(&box->m_Vertices->items[topIndex].pick);
    program.PressKey(VK_DELETE);
    EXPECT_EQ(view.m_Selected, &box->m_Vertices->items[topIndex].pick);
    EXPECT_EQ(box->m_Vertices->count, 8);
}

TEST_F(DeletionJourney, ALightIsClickedAndDeleted)
{
    ASSERT_EQ(view.m_Lights->count, 1) << "the first frame's default light";
    auto* light = static_cast<CLight*>((*view.m_Lights)[0]);
    program.Palette(IDC_CREATELIGHT);
    ASSERT_EQ(view.m_Lights->count, 2);
    auto* second = static_cast<CLight*>((*view.m_Lights)[1]);
    EXPECT_EQ(second->m_PickName.index, 1);
    EXPECT_EQ(second->m_PickName.kind, PickLight);
    EXPECT_EQ(second->m_GLLight, GLenum(GL_LIGHT1));

    // Lights can be picked in every tool: click the default light's sphere at (5, 5, 5).
    program.Palette(IDC_MOVE);
    const Vector3 at = {light->m_Position.x, light->m_Position.y, light->m_Position.z};
    ASSERT_TRUE(program.FindHovered(program.Project(at), &light->m_PickName));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &light->m_PickName);

    program.PressKey(VK_DELETE);
    ASSERT_EQ(view.m_Lights->count, 1);
    EXPECT_EQ((*view.m_Lights)[0], second);
    EXPECT_EQ(second->m_PickName.index, 0);
    EXPECT_EQ(view.m_Selected, nullptr);
    // The tool windows let go of it; it lives on with the history, which can bring it back.
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, nullptr);
    EXPECT_TRUE(view.m_History.Holds(light));
    view.SetSelection(&second->m_PickName);
    EXPECT_TRUE(view.m_History.Holds(light));
    program.Idle(2);
}

TEST_F(DeletionJourney, AChildObjectLeavesItsParentNotTheTopLevelObjectOfItsIndex)
{
    CBox* first = AddBox(view, -7.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    CBox* parent = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    // Two children standing on the parent's top face, in its frame; the first has index 0,
    // like the first top-level object.
    auto* child = new CBox(0.0f, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f);
    parent->AddChild(child);
    auto* sibling = new CBox(1.0f, 1.0f, 2.0f, 1.0f, 1.0f, 1.0f);
    parent->AddChild(sibling);
    program.Idle();

    // A click on the child's own geometry selects the child.
    program.Palette(IDC_SELECTOBJECT);
    const Matrix4 childFrame = parent->m_Transform * child->m_Transform;
    ASSERT_TRUE(
        program.FindHovered(program.Project({0.5f, 0.5f, 1.0f}, childFrame), &child->m_PickName));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &child->m_PickName);

    program.PressKey(VK_DELETE);
    ASSERT_EQ(view.m_Meshes->count, 2);
    EXPECT_EQ((*view.m_Meshes)[0], first);
    EXPECT_EQ((*view.m_Meshes)[1], parent);
    ASSERT_EQ(parent->m_Children->count, 1);
    EXPECT_EQ((*parent->m_Children)[0], sibling);
    EXPECT_EQ(sibling->m_PickName.index, 0);
    EXPECT_TRUE(view.m_History.Holds(child));
    program.Idle(2);
}

TEST_F(DeletionJourney, AMeshWhoseRecordNamesAnotherSlotIsNotRemoved)
{
    CBox* first = AddBox(view, -7.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    CBox* second = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    // A mesh outside the scene whose own record claims slot 0.
    CSphere stray(0.0f, 0.0f, 0.0f, 1.0f);
    stray.AssignPickNames(0, false);
    view.SetSelection(&stray.m_PickName);
    view.DeleteSelection();
    EXPECT_EQ(view.m_Meshes->count, 2);
    EXPECT_EQ((*view.m_Meshes)[0], first);
    EXPECT_EQ((*view.m_Meshes)[1], second);
    EXPECT_EQ(view.m_History.UndoCount(), 0) << "nothing was deleted, nothing can be undone";
    EXPECT_EQ(view.m_Selected, nullptr);
    // The windows do not keep pointing at a mesh outside the scene, which this test destroys.
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, nullptr);
    EXPECT_EQ(view.m_TextureDialog->m_TargetMesh, nullptr);
}

} // namespace
