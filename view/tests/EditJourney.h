#pragma once

// What the journeys through the Edit menu, Duplicate and selecting several things share: the
// real program, the menu opened with real key strokes, clicks and drags with the pointer, and
// the scene saved as a file and read back for the numbers it holds.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/tests/TestFolder.h"
#include "framework/tests/TestProgramFolder.h"
#include "formats/scene/SceneFile.h"
#include "geometry/ToolMode.h"
#include "geometry/tests/SceneDump.h"
#include "render/tests/LightDump.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"
#include "view/tests/SceneInvariants.h"

// The BMP files the build makes with ImageMagick for the texture window's tests.
inline std::string EditPicturePath(const char* name)
{
    return TestProgramFolder() + "..\\app\\textures\\" + name;
}

struct MenuItem
{
    std::string text;
    bool grayed;
};

class EditJourney : public ::testing::Test
{
protected:
    EditJourney() : folder("modeller-edit-") { SetFocus(program.ViewWindow()); }

    HWND FrameWindow() { return program.Frame().m_hWnd; }
    HMENU EditMenu() { return GetSubMenu(GetMenu(FrameWindow()), 1); }

    // Opens the Edit menu with real key strokes and closes it again: Alt, Right to "Edit",
    // Down opens it, Escape twice leaves the menu. The items are as the opening set them.
    void OpenEditMenu()
    {
        SetFocus(program.ViewWindow());
        std::vector<INPUT> strokes;
        for (WORD key : {VK_MENU, VK_RIGHT, VK_DOWN, VK_ESCAPE, VK_ESCAPE})
            for (DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)})
            {
                INPUT stroke = {};
                stroke.type = INPUT_KEYBOARD;
                stroke.ki.wVk = key;
                stroke.ki.dwFlags = flags;
                strokes.push_back(stroke);
            }
        ASSERT_EQ(SendInput(UINT(strokes.size()), strokes.data(), sizeof(INPUT)), strokes.size());
        program.TypeKeys({VK_SHIFT}); // returns once the menu's loop has taken them all
        SetFocus(program.ViewWindow());
    }

    MenuItem Item(UINT command)
    {
        char text[128] = "";
        GetMenuStringA(EditMenu(), command, text, sizeof text, MF_BYCOMMAND);
        const UINT state = GetMenuState(EditMenu(), command, MF_BYCOMMAND);
        return {text, (state & MF_GRAYED) != 0};
    }

    // The menu as it opens: Undo's and Redo's texts, and which items are grayed.
    void ExpectMenu(const std::string& undo, const std::string& redo, bool duplicate, bool remove,
                    bool selectAll)
    {
        OpenEditMenu();
        const MenuItem undoItem = Item(ID_EDIT_UNDO), redoItem = Item(ID_EDIT_REDO);
        EXPECT_EQ(undoItem.text, undo + "\tCtrl+Z");
        EXPECT_EQ(undoItem.grayed, undo == "Undo");
        EXPECT_EQ(redoItem.text, redo + "\tCtrl+Y");
        EXPECT_EQ(redoItem.grayed, redo == "Redo");
        EXPECT_EQ(Item(ID_EDIT_DUPLICATE).text, "Duplicate\tCtrl+D");
        EXPECT_EQ(Item(ID_EDIT_DUPLICATE).grayed, !duplicate);
        EXPECT_EQ(Item(ID_EDIT_DELETE).text, "Delete\tDel");
        EXPECT_EQ(Item(ID_EDIT_DELETE).grayed, !remove);
        EXPECT_EQ(Item(ID_EDIT_SELECTALL).text, "Select All\tCtrl+A");
        EXPECT_EQ(Item(ID_EDIT_SELECTALL).grayed, !selectAll);
    }

    std::string UndoText()
    {
        OpenEditMenu();
        return Item(ID_EDIT_UNDO).text;
    }

    POINT Ground(float x, float y) { return program.Project({x, y, 0.0f}); }

    // A box made with the pointer: the base dragged from (x0, y0) to (x1, y1), the height
    // set by moving 50 pixels up (1.0), a click to finish.
    CMesh* DragOutBox(float x0, float y0, float x1, float y1)
    {
        const int32_t before = view.m_Meshes->count;
        program.Palette(IDC_CREATEBOX);
        program.PointAt(Ground(x0, y0));
        program.Idle();
        program.Press();
        program.MoveTo(Ground(x1, y1));
        program.Release();
        program.MoveBy(0, -50);
        program.Press();
        program.Release();
        if (view.m_Meshes->count != before + 1)
            return nullptr;
        return (*view.m_Meshes)[before];
    }

    CBox* AddBox(float x, float y, float w)
    {
        CBox* box = ::AddBox(view, x, y, 0.0f, w, w, w);
        box->ComputeExtent();
        return box;
    }

    void Click(const Vector3& world, const PickName* record, bool shift = false)
    {
        ASSERT_TRUE(program.FindHovered(program.Project(world), record));
        program.HoldShift(shift);
        program.Press();
        program.Release();
        program.HoldShift(false);
    }

    // A box's top middle, where a click in Select Object finds it.
    Vector3 TopOf(const CMesh& mesh)
    {
        const double local[3] = {0.5, 0.5, 1.0};
        double world[3];
        mesh.m_Transform.TransformPoint(local, world);
        return {float(world[0]), float(world[1]), float(world[2])};
    }

    std::vector<PickName*> Selected() { return view.SelectionRecords(); }

    // A pixel near `around` where a press starts the rectangle: no object, no pure colour.
    POINT EmptyPixel(POINT around)
    {
        for (int d = 0; d < 40; d += 3)
        {
            program.PointAt({around.x - d, around.y - d});
            program.Idle();
            const float* c = view.m_CursorColor;
            const bool pure = (c[0] == 1.0f) + (c[1] == 1.0f) + (c[2] == 1.0f) == 1 &&
                              (c[0] == 0.0f) + (c[1] == 0.0f) + (c[2] == 0.0f) == 2;
            if (view.m_Hovered == nullptr && !pure)
                return program.Cursor();
        }
        ADD_FAILURE() << "no empty pixel";
        return around;
    }

    // The screen rectangle around the boxes' corners.
    RECT Around(const std::vector<CMesh*>& meshes)
    {
        RECT r = {100000, 100000, -100000, -100000};
        for (CMesh* mesh : meshes)
            for (int corner = 0; corner < 8; ++corner)
            {
                const Vector3 local = {corner & 1 ? 1.0f : 0.0f, corner & 2 ? 1.0f : 0.0f,
                                       corner & 4 ? 1.0f : 0.0f};
                const POINT p = program.Project(local, mesh->m_Transform);
                r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
                r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
            }
        return r;
    }

    // Presses the green (X) handle of the group, whose centre and reach are given, and drags
    // it 50 pixels to the left in five moves: +1.0 along X.
    void DragGroupX(const Vector3& centre, float size, const Matrix4& frame = Matrix4())
    {
        program.Palette(IDC_MOVE);
        program.Idle();
        const Vector3 tip = {centre.x + size * 0.9f, centre.y, centre.z};
        ASSERT_TRUE(program.FindColour(program.Project(tip, frame), 0.0f, 1.0f, 0.0f));
        program.Press();
        ASSERT_EQ(view.m_Phase, 2);
        for (int i = 0; i < 5; ++i)
            program.MoveBy(-10, 0);
        program.Release();
    }

    std::string Scene() { return DumpMeshes(*view.m_Meshes) + DumpLights(*view.m_Lights); }

    // The scene saved as the File menu's Save saves it, and read back from the file.
    SceneContent SavedScene(const char* name)
    {
        const std::string path = folder.File(name);
        EXPECT_TRUE(program.Frame().m_Document.SaveFile(FrameWindow(), path));
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        SceneContent scene;
        SceneFileError error;
        EXPECT_TRUE(ReadSceneText(text.str(), scene, error)) << error.Text();
        return scene;
    }

    void ExpectSound()
    {
        program.Idle();
        for (const std::string& broken : BrokenSceneInvariants(view))
            ADD_FAILURE() << broken;
    }

    CProgramDriver program;
    CGLView& view = program.View();
    CTestFolder folder;
};
