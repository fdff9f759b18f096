// The Edit menu, Duplicate and selecting several things, in the real program: the menu opened
// with real key strokes, the commands through their keys, clicks and drags with the pointer,
// and a scene file saved after each journey read back for the numbers it holds.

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
#include "geometry/SceneFile.h"
#include "geometry/ToolMode.h"
#include "geometry/tests/SceneDump.h"
#include "render/tests/LightDump.h"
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

TEST_F(EditJourney, TheMenuStandsBetweenFileAndViewAndSaysWhatEachKeyWouldTakeBack)
{
    HMENU bar = GetMenu(FrameWindow());
    const char* titles[] = {"File", "Edit", "View", "Window"};
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    for (int i = 0; i < 4; ++i)
    {
        char text[32] = "";
        GetMenuStringA(bar, UINT(i), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, titles[i]);
    }
    // Each item's help text in the status bar while it is highlighted.
    HWND status = FindWindowExA(FrameWindow(), nullptr, STATUSCLASSNAMEA, nullptr);
    ASSERT_NE(status, nullptr);
    for (UINT command :
         {ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_DUPLICATE, ID_EDIT_DELETE, ID_EDIT_SELECTALL})
    {
        SendMessageA(FrameWindow(), WM_MENUSELECT, MAKEWPARAM(command, MF_STRING),
                     reinterpret_cast<LPARAM>(EditMenu()));
        char text[256] = "";
        SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        EXPECT_NE(std::string(text), "") << command;
        EXPECT_NE(std::string(text), "Ready") << command;
    }

    ExpectMenu("Undo", "Redo", false, false, false);
    CMesh* box = DragOutBox(1.0f, 1.0f, 3.0f, 3.0f);
    ASSERT_NE(box, nullptr);
    ExpectMenu("Undo Create Box", "Redo", false, false, true);

    // Undo through the menu is the step the key takes.
    program.Menu(ID_EDIT_UNDO);
    EXPECT_EQ(view.m_Meshes->count, 0);
    ExpectMenu("Undo", "Redo Create Box", false, false, false);
    program.Menu(ID_EDIT_REDO);
    ASSERT_EQ(view.m_Meshes->count, 1);
    ExpectMenu("Undo Create Box", "Redo", false, false, true);

    program.Palette(IDC_SELECTOBJECT);
    Click(TopOf(*box), &box->m_PickName);
    ExpectMenu("Undo Create Box", "Redo", true, true, true);
}

TEST_F(EditJourney, EveryKindOfStepIsNamedInTheMenu)
{
    CMesh* box = DragOutBox(-1.0f, -1.0f, 1.0f, 1.0f);
    ASSERT_NE(box, nullptr);
    // A sphere, made with nothing selected.
    program.Palette(IDC_CREATESPHERE);
    program.PointAt(Ground(-4.0f, 3.0f));
    program.Idle();
    program.Press();
    program.MoveTo(Ground(-3.0f, 3.0f));
    program.Release();
    EXPECT_EQ(UndoText(), "Undo Create Sphere\tCtrl+Z");
    program.Palette(IDC_CREATELIGHT);
    EXPECT_EQ(UndoText(), "Undo Create Light\tCtrl+Z");

    program.Palette(IDC_SELECTOBJECT);
    Click(TopOf(*box), &box->m_PickName);
    box->ComputeExtent(); // as the drawing of its handles does
    const float reach = box->m_Extent + 2.1f;
    const struct
    {
        int button;
        int dx, dy; // the green handle: Move and Scale follow horizontal motion, Rotate vertical
        const char* name;
    } drags[] = {
        {IDC_MOVE, -8, 0, "Move"},
        {IDC_ROTATE, 0, 8, "Rotate"}, // down: the handle's tip rises
        {IDC_SCALE, -8, 0, "Scale"},
    };
    for (const auto& drag : drags)
    {
        SCOPED_TRACE(drag.name);
        program.Palette(drag.button);
        program.Idle();
        ASSERT_TRUE(program.FindColour(program.Project({reach, 0.0f, 0.0f}, box->m_Transform), 0.0f,
                                       1.0f, 0.0f));
        program.Press();
        program.MoveBy(drag.dx, drag.dy);
        program.MoveBy(drag.dx, drag.dy);
        program.Release();
        EXPECT_EQ(UndoText(), std::string("Undo ") + drag.name + "\tCtrl+Z");
    }

    program.Palette(IDC_SELECTPOLYGON);
    Quad& top = *QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(
        program.FindHovered(program.Project(Centre(*box, top), box->m_Transform), &top.pick));
    program.Press();
    program.Release();
    program.Palette(IDC_EXTRUDE);
    EXPECT_EQ(UndoText(), "Undo Extrude\tCtrl+Z");
    program.Idle();
    Quad& lifted = box->m_Quads->items[view.m_Selected->index];
    const Vector3 arrow = Offset(Centre(*box, lifted), 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(program.FindColour(program.Project(arrow, box->m_Transform), 0, 1, 0));
    program.Press();
    program.MoveBy(-10, 0);
    program.Release();
    EXPECT_EQ(UndoText(), "Undo Push\tCtrl+Z");

    program.PressKey(VK_DELETE);
    EXPECT_EQ(UndoText(), "Undo Delete\tCtrl+Z");

    // The slider's step and the texture's load, as the tool windows make them.
    program.Palette(IDC_SELECTOBJECT);
    Click(TopOf(*(*view.m_Meshes)[1]), &(*view.m_Meshes)[1]->m_PickName);
    program.Menu(ID_WINDOW_MATERIALS);
    HWND diffuseRed = GetDlgItem(view.m_MaterialsDialog->m_hWnd, IDC_DIFFUSE_RED);
    SetFocus(diffuseRed);
    program.TypeKeys({VK_RIGHT});
    EXPECT_EQ(UndoText(), "Undo Material\tCtrl+Z");

    program.TypeKeys({VK_CONTROL, 'D'});
    EXPECT_EQ(UndoText(), "Undo Duplicate\tCtrl+Z");
    ExpectSound();
}

TEST_F(EditJourney, FourLegsFromOneBoxAndThreeDuplicates)
{
    CMesh* leg = DragOutBox(0.0f, 0.0f, 0.5f, 0.5f);
    ASSERT_NE(leg, nullptr);
    program.Palette(IDC_SELECTOBJECT);
    Click(TopOf(*leg), &leg->m_PickName);
    const std::string oneLeg = Scene();
    const Matrix4 first = leg->m_Transform;
    for (int i = 0; i < 3; ++i)
        program.TypeKeys({VK_CONTROL, 'D'});
    ASSERT_EQ(view.m_Meshes->count, 4);
    // Each copy one grid square along +X from the one it was copied from, and selected.
    for (int i = 0; i < 4; ++i)
    {
        const Matrix4& t = (*view.m_Meshes)[i]->m_Transform;
        EXPECT_DOUBLE_EQ(t.m[3], first.m[3] + 2.0 * i) << i;
        EXPECT_EQ(t.m[7], first.m[7]);
        EXPECT_EQ(t.m[11], first.m[11]);
        const CMesh& copy = *(*view.m_Meshes)[i];
        ASSERT_EQ(copy.m_Vertices->count, leg->m_Vertices->count);
        for (int32_t v = 0; v < copy.m_Vertices->count; ++v)
            EXPECT_TRUE(copy.m_Vertices->items[v].pos == leg->m_Vertices->items[v].pos);
    }
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_EQ(Selected()[0], &(*view.m_Meshes)[3]->m_PickName);
    EXPECT_EQ(view.m_History.UndoCount(), 4);
    ExpectSound();

    const SceneContent saved = SavedScene("legs.modeller");
    ASSERT_EQ(saved.meshes->count, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ((*saved.meshes)[i]->m_Transform.m[3], first.m[3] + 2.0 * i);

    // Taken back one by one, down to the first leg exactly.
    for (int i = 0; i < 3; ++i)
        program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(Scene() == oneLeg);
}

TEST_F(EditJourney, ShiftClicksAndARectangleSelectThreeBoxesThatOneDragMoves)
{
    std::vector<CMesh*> boxes;
    for (float x : {-6.0f, -3.0f, 0.0f, 8.0f})
        boxes.push_back(AddBox(x, 2.0f, 1.0f));
    program.Idle();
    program.Palette(IDC_SELECTOBJECT);

    // Shift + clicks add and take out.
    Click(TopOf(*boxes[0]), &boxes[0]->m_PickName);
    Click(TopOf(*boxes[1]), &boxes[1]->m_PickName, true);
    Click(TopOf(*boxes[3]), &boxes[3]->m_PickName, true);
    EXPECT_EQ(Selected().size(), 3u);
    Click(TopOf(*boxes[3]), &boxes[3]->m_PickName, true);
    EXPECT_EQ(Selected(), (std::vector<PickName*>{&boxes[0]->m_PickName, &boxes[1]->m_PickName}));
    EXPECT_FALSE(boxes[3]->m_PickName.selected);

    // A rectangle from nothing around the first three: exactly those.
    const RECT around = Around({boxes[0], boxes[1], boxes[2]});
    const RECT fourth = Around({boxes[3]});
    ASSERT_TRUE(fourth.right > around.right + 10 || fourth.top < around.top - 10);
    const POINT from = EmptyPixel({around.left - 6, around.top - 6});
    program.Press();
    program.MoveTo({(from.x + around.right) / 2, (from.y + around.bottom) / 2});
    program.MoveTo({around.right + 8, around.bottom + 8});
    program.Release();
    ASSERT_EQ(Selected().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(boxes[i]->m_PickName.selected) << i;
    EXPECT_FALSE(boxes[3]->m_PickName.selected);

    // One drag of the group's X handle, at the centre of their box, moves the three.
    const std::string before = Scene();
    const int32_t steps = view.m_History.UndoCount();
    DragGroupX({-2.5f, 2.5f, 0.5f}, 3.5f + 2.0f);
    for (int i = 0; i < 4; ++i)
    {
        const double x[] = {-6.0, -3.0, 0.0, 8.0};
        const double moved = i < 3 ? 1.0 : 0.0;
        // The transforms carry the boxes' places and the move; their corners stay.
        EXPECT_NEAR(boxes[i]->m_Transform.m[3], x[i] + moved, 1e-5) << i;
        EXPECT_EQ(boxes[i]->m_Transform.m[7], 2.0);
        EXPECT_EQ(boxes[i]->m_Vertices->items[0].pos.x, 0.0f);
    }
    EXPECT_EQ(view.m_History.UndoCount(), steps + 1);
    EXPECT_EQ(UndoText(), "Undo Move\tCtrl+Z");
    const std::string after = Scene();
    const SceneContent saved = SavedScene("moved.modeller");
    ASSERT_EQ(saved.meshes->count, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*saved.meshes)[i]->m_Transform.m[3], boxes[i]->m_Transform.m[3]);

    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(Scene() == before);
    EXPECT_EQ(Selected().size(), 3u); // the whole selection, as before the drag
    program.TypeKeys({VK_CONTROL, 'Y'});
    EXPECT_TRUE(Scene() == after);
    ExpectSound();
}

TEST_F(EditJourney, DeletingAGroupIsOneStepThatComesBackWhole)
{
    std::vector<CMesh*> boxes;
    for (float x : {-4.0f, -1.0f, 2.0f, 5.0f})
        boxes.push_back(AddBox(x, 2.0f, 1.0f));
    program.Idle();
    program.Palette(IDC_SELECTOBJECT);
    const std::string before = Scene();

    program.TypeKeys({VK_CONTROL, 'A'});
    ASSERT_EQ(Selected().size(), 4u);
    Click(TopOf(*boxes[1]), &boxes[1]->m_PickName, true); // taken out again
    ASSERT_EQ(Selected().size(), 3u);
    program.PressKey(VK_DELETE);
    ASSERT_EQ(view.m_Meshes->count, 1);
    EXPECT_EQ((*view.m_Meshes)[0], boxes[1]);
    EXPECT_EQ(boxes[1]->m_PickName.index, 0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(view.m_History.UndoCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Delete\tCtrl+Z");
    ExpectSound();
    const SceneContent one = SavedScene("one.modeller");
    ASSERT_EQ(one.meshes->count, 1);
    EXPECT_EQ((*one.meshes)[0]->m_Transform.m[3], -1.0);

    // As after any deletion, nothing is selected to come back.
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(Scene() == before);
    EXPECT_TRUE(Selected().empty());
    ExpectSound();
    const SceneContent four = SavedScene("four.modeller");
    ASSERT_EQ(four.meshes->count, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*four.meshes)[i]->m_Transform.m[3], -4.0 + 3.0 * i);
}

TEST_F(EditJourney, FourVerticesOfABoxTopMovedTogetherMakeItLean)
{
    CBox* box = AddBox(0.0f, 0.0f, 2.0f);
    program.Idle();
    program.Palette(IDC_SELECTVERTEX);
    std::vector<int32_t> top;
    for (int32_t i = 0; i < box->m_Vertices->count; ++i)
        if (box->m_Vertices->items[i].pos.z == 2.0f)
            top.push_back(i);
    ASSERT_EQ(top.size(), 4u);
    for (size_t k = 0; k < top.size(); ++k)
        Click(box->m_Vertices->items[top[k]].pos, &box->m_Vertices->items[top[k]].pick, k > 0);
    ASSERT_EQ(Selected().size(), 4u);

    const std::string before = Scene();
    // The handles at the mean of the four, reaching past the farthest of them.
    DragGroupX({1.0f, 1.0f, 2.0f}, 1.0f + std::sqrt(2.0f));
    // The top's corners went from x 0 and 2 to 1 and 3; the bottom's stayed.
    for (int32_t i = 0; i < box->m_Vertices->count; ++i)
    {
        const Vector3& p = box->m_Vertices->items[i].pos;
        const bool moved = std::find(top.begin(), top.end(), i) != top.end();
        const float shift = moved ? 1.0f : 0.0f;
        EXPECT_TRUE(std::fabs(p.x - shift) < 1e-5 || std::fabs(p.x - 2.0f - shift) < 1e-5)
            << i << " at " << p.x;
    }
    EXPECT_EQ(view.m_History.UndoCount(), 1);
    const SceneContent saved = SavedScene("leaning.modeller");
    ASSERT_EQ(saved.meshes->count, 1);
    const CMesh& read = *(*saved.meshes)[0];
    ASSERT_EQ(read.m_Vertices->count, box->m_Vertices->count);
    for (int32_t i = 0; i < read.m_Vertices->count; ++i)
        EXPECT_TRUE(read.m_Vertices->items[i].pos == box->m_Vertices->items[i].pos) << i;
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(Scene() == before);
    ExpectSound();
}

TEST_F(EditJourney, ALightIsCopiedWhileAnOpenGLLightIsFree)
{
    program.Idle(); // the first frame's light
    program.Palette(IDC_SELECTOBJECT);
    CMesh* light = (*view.m_Lights)[0];
    view.SetSelection(&light->m_PickName);
    while (view.CanDuplicate())
        program.TypeKeys({VK_CONTROL, 'D'});
    EXPECT_EQ(view.m_Lights->count, 8); // OpenGL's eight lights
    ExpectMenu("Undo Duplicate", "Redo", false, true, false);
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(view.m_Lights->count, 7);
    EXPECT_FALSE(view.CanDuplicate()) << "the copy taken back was the selection";
    view.SetSelection(&light->m_PickName);
    EXPECT_TRUE(view.CanDuplicate());
    ExpectSound();
}

TEST_F(EditJourney, TheSlidersAndTheTextureActOnEverySelectedObjectInOneStep)
{
    std::vector<CMesh*> boxes;
    for (float x : {-3.0f, 0.0f, 3.0f})
        boxes.push_back(AddBox(x, 2.0f, 1.0f));
    boxes[0]->m_Material.diffuse[1] = 0.3f; // a colour the slider does not touch
    program.Idle();
    // Shift + clicks in Move select as in Select Object; a plain click there selects nothing.
    program.Palette(IDC_MOVE);
    program.PointAt(program.Project(TopOf(*boxes[0])));
    program.Idle();
    program.HoldShift(true);
    program.Press();
    program.Release();
    program.PointAt(program.Project(TopOf(*boxes[2])));
    program.Idle();
    program.Press();
    program.Release();
    program.HoldShift(false);
    ASSERT_EQ(Selected(), (std::vector<PickName*>{&boxes[0]->m_PickName, &boxes[2]->m_PickName}));

    // The Materials window shows the one clicked last; its slider's step goes onto both.
    program.Menu(ID_WINDOW_MATERIALS);
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, boxes[2]);
    const std::string before = Scene();
    HWND diffuseRed = GetDlgItem(view.m_MaterialsDialog->m_hWnd, IDC_DIFFUSE_RED);
    SetFocus(diffuseRed);
    program.TypeKeys({VK_RIGHT});
    EXPECT_EQ(boxes[0]->m_Material.diffuse[0], 0.61f);
    EXPECT_EQ(boxes[2]->m_Material.diffuse[0], 0.61f);
    EXPECT_EQ(boxes[1]->m_Material.diffuse[0], 0.6f);
    EXPECT_EQ(boxes[0]->m_Material.diffuse[1], 0.3f);
    EXPECT_EQ(view.m_History.UndoCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Material\tCtrl+Z");

    // A texture load loads onto both, one step.
    program.Menu(ID_WINDOW_TEXTURE);
    HWND texture = view.m_TextureDialog->m_hWnd;
    const std::string path = PicturePath("2x2.bmp");
    SetDlgItemTextA(texture, IDC_TEXTUREPATH, path.c_str());
    SendMessageA(texture, WM_COMMAND, MAKEWPARAM(IDC_LOADTEXTURE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(texture, IDC_LOADTEXTURE)));
    SetFocus(program.ViewWindow());
    ASSERT_NE(boxes[0]->m_Material.texture, 0u);
    ASSERT_NE(boxes[2]->m_Material.texture, 0u);
    EXPECT_NE(boxes[0]->m_Material.texture, boxes[2]->m_Material.texture);
    EXPECT_EQ(boxes[1]->m_Material.texture, 0u);
    EXPECT_EQ(view.m_History.UndoCount(), 2);
    EXPECT_EQ(UndoText(), "Undo Texture\tCtrl+Z");

    // Duplicate: each copy with a texture of its own, the same texels.
    program.TypeKeys({VK_CONTROL, 'D'});
    ASSERT_EQ(view.m_Meshes->count, 5);
    for (int i : {3, 4})
    {
        const CMesh& copy = *(*view.m_Meshes)[i];
        EXPECT_NE(copy.m_Material.texture, 0u);
        EXPECT_NE(copy.m_Material.texture, boxes[0]->m_Material.texture);
        EXPECT_NE(copy.m_Material.texture, boxes[2]->m_Material.texture);
        EXPECT_EQ(copy.m_Material.texturePath, path);
        EXPECT_EQ(copy.m_Material.diffuse[0], 0.61f);
    }
    EXPECT_EQ(Selected().size(), 2u);
    ExpectSound();
    for (int i = 0; i < 3; ++i)
        program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(Scene() == before) << "three steps back to the three boxes";
    ExpectSound();
}

} // namespace
