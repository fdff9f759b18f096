// The Edit menu in the real program: its place, texts, graying and help texts, the names of
// the steps Undo and Redo would take after each kind of step, and Duplicate.

#include "view/tests/EditJourney.h"

namespace
{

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

} // namespace
