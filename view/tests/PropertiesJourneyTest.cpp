// The Properties window in the real program under Wine, typed into with real key strokes
// (SendInput): the numbers of a box match its scene file, typed values move, size and turn it
// as the file then shows, undo gives the file back exactly, the numbers follow a handle drag
// while it goes on, bad text changes nothing; polygons, vertices, lights and no selection; the
// boxes keep their keys; a table built by numbers.

#include "geometry/PropertyText.h"
#include "render/Light.h"
#include "view/tests/PropertiesJourney.h"

namespace
{

TEST_F(PropertiesJourney, TheWindowMenuShowsAndHidesItWithItsMark)
{
    EXPECT_TRUE(view.m_PropertiesDialog->IsVisible());
    EXPECT_TRUE(IsMenuChecked(program.Frame().m_hWnd, ID_WINDOW_PROPERTIES));
    char caption[32] = "";
    GetWindowTextA(Window(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Properties");
    program.Menu(ID_WINDOW_PROPERTIES);
    EXPECT_FALSE(view.m_PropertiesDialog->IsVisible());
    EXPECT_FALSE(IsMenuChecked(program.Frame().m_hWnd, ID_WINDOW_PROPERTIES));
    program.Menu(ID_WINDOW_PROPERTIES);
    EXPECT_TRUE(view.m_PropertiesDialog->IsVisible());
}

TEST_F(PropertiesJourney, ABoxsNumbersAreThoseOfItsVerticesInTheSceneFile)
{
    for (int id = IDC_POSITION_X; id <= IDC_ROTATION_Z; ++id)
    {
        EXPECT_EQ(Text(id), "") << "nothing selected, box " << id;
        EXPECT_TRUE(ReadOnly(id)) << "nothing selected, box " << id;
    }
    SelectBox();
    program.Idle();
    const std::string path = folder.File("box.modeller");
    Save(path);
    const FileBox file = WorldBoxInFile(path, 0);
    for (int axis = 0; axis < 3; ++axis)
    {
        SCOPED_TRACE(axis);
        EXPECT_EQ(Text(IDC_POSITION_X + axis),
                  ShownNumber((file.low[axis] + file.high[axis]) / 2.0));
        EXPECT_EQ(Text(IDC_SIZE_X + axis), ShownNumber(file.high[axis] - file.low[axis]));
        EXPECT_EQ(Text(IDC_ROTATION_X + axis), "0");
        EXPECT_FALSE(ReadOnly(IDC_POSITION_X + axis));
    }
    ExpectRow(IDC_POSITION_X, "1.25", "1.75", "0.625");
    ExpectRow(IDC_SIZE_X, "1.5", "2", "1.25");
}

// The user types the place, the size and the turn; each is one step, the file shows them, and
// undoing the three gives back the file byte for byte. Opened again, the file shows the
// typed numbers.
TEST_F(PropertiesJourney, TypedValuesMoveSizeAndTurnTheBoxAndUndoGivesTheFileBack)
{
    SelectBox();
    const std::string before = folder.File("before.modeller");
    Save(before);
    const int32_t steps = view.m_History.UndoCount();

    TypeInto(IDC_POSITION_X, "-2", VK_RETURN);
    EXPECT_EQ(view.m_History.UndoCount(), steps + 1);
    EXPECT_EQ(Text(IDC_POSITION_X), "-2");
    TypeInto(IDC_SIZE_Z, "1.5*2", VK_TAB);
    EXPECT_EQ(view.m_History.UndoCount(), steps + 2);
    EXPECT_EQ(GetFocus(), Box(IDC_ROTATION_X)) << "Tab moves on to the next box";
    TypeInto(IDC_ROTATION_Z, "180/2", VK_RETURN);
    EXPECT_EQ(view.m_History.UndoCount(), steps + 3);
    ExpectRow(IDC_POSITION_X, "-2", "1.75", "0.625");
    ExpectRow(IDC_SIZE_X, "1.5", "2", "3");
    ExpectRow(IDC_ROTATION_X, "0", "0", "90");

    const std::string after = folder.File("after.modeller");
    Save(after);
    // A quarter turn about z: the box's 1.5 along its x lies along the world's y.
    const FileBox file = WorldBoxInFile(after, 0);
    EXPECT_NEAR((file.low[0] + file.high[0]) / 2.0, -2.0, 1e-6);
    EXPECT_NEAR((file.low[1] + file.high[1]) / 2.0, 1.75, 1e-6);
    EXPECT_NEAR((file.low[2] + file.high[2]) / 2.0, 0.625, 1e-6) << "scaled about its centre";
    EXPECT_NEAR(file.high[0] - file.low[0], 2.0, 1e-6);
    EXPECT_NEAR(file.high[1] - file.low[1], 1.5, 1e-6);
    EXPECT_NEAR(file.high[2] - file.low[2], 3.0, 1e-6);

    UndoInView(3);
    EXPECT_EQ(view.m_History.UndoCount(), steps);
    const std::string undone = folder.File("undone.modeller");
    Save(undone);
    EXPECT_TRUE(Contents(undone) == Contents(before)) << "undo gives the file back exactly";
    ExpectRow(IDC_POSITION_X, "1.25", "1.75", "0.625");

    ASSERT_TRUE(program.Frame().m_Document.OpenFile(program.Frame().m_hWnd, after));
    program.Idle();
    box = static_cast<CBox*>((*view.m_Meshes)[0]);
    view.SetSelection(&box->m_PickName);
    program.Idle();
    ExpectRow(IDC_POSITION_X, "-2", "1.75", "0.625");
    ExpectRow(IDC_SIZE_X, "1.5", "2", "3");
    ExpectRow(IDC_ROTATION_X, "0", "0", "90");
}

// Typed, then left by a click into the next box: the value is applied, as one step.
TEST_F(PropertiesJourney, AClickIntoAnotherBoxAppliesWhatWasTyped)
{
    SelectBox();
    const int32_t steps = view.m_History.UndoCount();
    Into(IDC_POSITION_Z);
    Type("2");
    ClickBox(IDC_SIZE_X);
    EXPECT_EQ(GetFocus(), Box(IDC_SIZE_X));
    EXPECT_EQ(Text(IDC_POSITION_Z), "2");
    EXPECT_EQ(view.m_History.UndoCount(), steps + 1);
    ExpectRow(IDC_POSITION_X, "1.25", "1.75", "2");
}

TEST_F(PropertiesJourney, TheNumbersFollowAHandleDragWhileItGoesOn)
{
    SelectBox();
    program.Palette(IDC_MOVE);
    program.Idle();
    // The X handle (green) reaches out from the box's origin along its x.
    const float size = box->m_Extent + 2.0f;
    ASSERT_TRUE(program.FindColour(program.Project({size + 0.1f, 0.0f, 0.0f}, box->m_Transform),
                                   0.0f, 1.0f, 0.0f));
    program.Press();
    program.MoveBy(-10, 0);
    ASSERT_TRUE(view.m_ButtonDown);
    EXPECT_EQ(Text(IDC_POSITION_X), "1.45") << "0.02 a pixel, during the drag";
    program.MoveBy(-15, 0);
    EXPECT_EQ(Text(IDC_POSITION_X), "1.75");
    program.Release();
    UndoInView(1);
    EXPECT_EQ(Text(IDC_POSITION_X), "1.25") << "after the undo";
}

TEST_F(PropertiesJourney, BadTextBeepsAndChangesNothing)
{
    SelectBox();
    const std::string scene = Dump();
    const int32_t steps = view.m_History.UndoCount();
    const struct
    {
        int id;
        const char* text;
    } refused[] = {
        {IDC_POSITION_X, "abc"},     {IDC_POSITION_Y, "1..2"}, {IDC_POSITION_Z, "1/0"},
        {IDC_POSITION_X, "2000000"}, {IDC_SIZE_X, "0"},        {IDC_SIZE_Y, "-3"},
        {IDC_SIZE_Z, "5000000"},     {IDC_ROTATION_X, "nan"},  {IDC_ROTATION_Y, ""},
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.text);
        const std::string shown = Text(c.id);
        Into(c.id);
        program.TypeKeys({VK_BACK});
        TypeInto(c.id, c.text, VK_RETURN);
        EXPECT_EQ(Text(c.id), shown) << "the old value again";
        EXPECT_EQ(view.m_History.UndoCount(), steps);
        EXPECT_TRUE(Dump() == scene);
    }
    // Leaving a box whose text was not changed applies nothing, and Escape takes the typing
    // back.
    Into(IDC_POSITION_X);
    program.TypeKeys({VK_TAB});
    Into(IDC_SIZE_X);
    Type("7");
    program.TypeKeys({VK_ESCAPE});
    program.Idle();
    EXPECT_EQ(Text(IDC_SIZE_X), "1.5");
    SetFocus(program.ViewWindow());
    program.Idle();
    EXPECT_EQ(view.m_History.UndoCount(), steps);
    EXPECT_TRUE(Dump() == scene);
    EXPECT_TRUE(view.m_PropertiesDialog->IsVisible()) << "Escape does not close the window";
}

TEST_F(PropertiesJourney, AFlatBoxRefusesASizeAlongItsFlatAxis)
{
    CBox* flat = AddBox(view, 4.0f, 4.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    view.SetSelection(&flat->m_PickName);
    program.Idle();
    EXPECT_EQ(Text(IDC_SIZE_Z), "0");
    const std::string scene = Dump();
    TypeInto(IDC_SIZE_Z, "2");
    EXPECT_EQ(Text(IDC_SIZE_Z), "0");
    EXPECT_TRUE(Dump() == scene);
    TypeInto(IDC_SIZE_X, "2");
    EXPECT_EQ(Text(IDC_SIZE_X), "2");
}

TEST_F(PropertiesJourney, APolygonAVertexAndALightShowAndTakeOnlyTheirPlace)
{
    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    view.SetSelection(&top->pick);
    program.Idle();
    ExpectRow(IDC_POSITION_X, "1.25", "1.75", "1.25");
    for (int id = IDC_SIZE_X; id <= IDC_ROTATION_Z; ++id)
    {
        EXPECT_EQ(Text(id), "");
        EXPECT_TRUE(ReadOnly(id));
    }
    const std::string scene = Dump();
    TypeInto(IDC_POSITION_Z, "2.5");
    EXPECT_EQ(Text(IDC_POSITION_Z), "2.5");
    EXPECT_FLOAT_EQ(box->m_Vertices->items[top->v[0]].pos.z, 2.5f);
    UndoInView(1);
    EXPECT_TRUE(Dump() == scene) << "the face, its normals and all, as it was";

    view.SetSelection(&box->m_Vertices->items[0].pick);
    program.Idle();
    ExpectRow(IDC_POSITION_X, "0.5", "0.75", "0");
    TypeInto(IDC_POSITION_Y, "-1");
    EXPECT_EQ(Text(IDC_POSITION_Y), "-1");
    EXPECT_FLOAT_EQ(box->m_Vertices->items[0].pos.y, -1.75f);

    program.Palette(IDC_CREATELIGHT);
    auto* light = static_cast<CLight*>((*view.m_Lights)[view.m_Lights->count - 1]);
    view.SetSelection(&light->m_PickName);
    program.Idle();
    ExpectRow(IDC_POSITION_X, "1", "1", "1");
    EXPECT_TRUE(ReadOnly(IDC_SIZE_X));
    const int32_t steps = view.m_History.UndoCount();
    TypeInto(IDC_POSITION_X, "3");
    EXPECT_EQ(view.m_History.UndoCount(), steps + 1);
    EXPECT_FLOAT_EQ(light->m_Position.x, 3.0f);
    ExpectRow(IDC_POSITION_X, "3", "1", "1");
    UndoInView(1);
    EXPECT_FLOAT_EQ(light->m_Position.x, 1.0f);

    view.SetSelection(nullptr);
    program.Idle();
    for (int id = IDC_POSITION_X; id <= IDC_ROTATION_Z; ++id)
        EXPECT_TRUE(ReadOnly(id));
}

// While a box has the focus, the camera keys, Delete and the undo keys are the box's.
TEST_F(PropertiesJourney, TheBoxesKeepTheirKeys)
{
    SelectBox();
    const std::string scene = Dump();
    const int32_t steps = view.m_History.UndoCount();
    const Vector3 eye = view.m_Camera.m_Eye;
    Into(IDC_POSITION_X);
    program.TypeKeys({VK_LEFT});
    program.TypeKeys({VK_HOME});
    program.TypeKeys({VK_DELETE});
    EXPECT_EQ(Text(IDC_POSITION_X), ".25");
    EXPECT_EQ(view.m_Selected, &box->m_PickName) << "Delete was the box's";
    program.TypeKeys({VK_CONTROL, 'Z'});
    program.Idle();
    EXPECT_EQ(Text(IDC_POSITION_X), "1.25") << "Ctrl+Z undid the typing";
    EXPECT_EQ(view.m_History.UndoCount(), steps);
    program.TypeKeys({'A'});
    program.TypeKeys({VK_ESCAPE});
    EXPECT_EQ(Text(IDC_POSITION_X), "1.25");
    EXPECT_EQ(view.m_Camera.m_Eye, eye) << "no camera key acted";

    // Tab and Shift+Tab go through the nine boxes in their order.
    Into(IDC_POSITION_X);
    for (int id = IDC_POSITION_Y; id <= IDC_ROTATION_Z; ++id)
    {
        program.TypeKeys({VK_TAB});
        EXPECT_EQ(GetFocus(), Box(id)) << "box " << id;
    }
    program.TypeKeys({VK_SHIFT, VK_TAB});
    EXPECT_EQ(GetFocus(), Box(IDC_ROTATION_Y));
    SetFocus(program.ViewWindow());
    program.Idle();
    EXPECT_TRUE(Dump() == scene);
}

// The user's table: a top and four legs dragged out anywhere, then sized and placed by
// numbers, the legs under the top's corners; the numbers read back after a drag, its undo and
// the file opened again.
TEST_F(PropertiesJourney, ATableIsBuiltByTypedNumbersAndReadBack)
{
    CBox* legs[4];
    for (int i = 0; i < 4; ++i)
        legs[i] = AddBox(view, -3.0f + i, 3.0f, 0.0f, 0.3f + 0.1f * i, 0.5f, 0.7f);
    auto typeAll = [&](CMesh& mesh, const char* const(&texts)[6])
    {
        view.SetSelection(&mesh.m_PickName);
        program.Idle();
        for (int box = 0; box < 6; ++box)
            TypeInto(IDC_SIZE_X + box - (box < 3 ? 0 : 6), texts[box], VK_TAB);
    };
    // Size first, then the place of the centre.
    typeAll(*box, {"2", "1", "0.1", "0", "0", "1+0.05"});
    const char* const corners[4][2] = {
        {"-0.95", "-0.45"}, {"0.95", "-0.45"}, {"0.95", "0.45"}, {"-0.95", "0.45"}};
    for (int i = 0; i < 4; ++i)
        typeAll(*legs[i], {"0.1", "0.1", "1", corners[i][0], corners[i][1], "1/2"});

    const std::string path = folder.File("table.modeller");
    Save(path);
    const FileBox top = WorldBoxInFile(path, 0);
    EXPECT_NEAR(top.low[2], 1.0, 1e-6);
    EXPECT_NEAR(top.high[2], 1.1, 1e-6);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const FileBox leg = WorldBoxInFile(path, i + 1);
        EXPECT_NEAR(leg.low[2], 0.0, 1e-6) << "on the ground";
        EXPECT_NEAR(leg.high[2], top.low[2], 1e-6) << "under the top";
        for (int axis = 0; axis < 2; ++axis)
        {
            const bool low = leg.low[axis] < 0.0;
            EXPECT_NEAR(low ? leg.low[axis] : leg.high[axis], low ? top.low[axis] : top.high[axis],
                        1e-6)
                << "flush with the top's corner, axis " << axis;
        }
    }

    // A drag moves the second leg out along x; the numbers follow, and the undo takes it back.
    view.SetSelection(&legs[1]->m_PickName);
    program.Palette(IDC_MOVE);
    program.Idle();
    const float size = legs[1]->m_Extent + 2.0f;
    ASSERT_TRUE(program.FindColour(program.Project({size + 0.1f, 0.0f, 0.0f}, legs[1]->m_Transform),
                                   0.0f, 1.0f, 0.0f));
    program.Press();
    program.MoveBy(-5, 0);
    program.Release();
    program.Idle();
    // 0.02 a pixel in the leg's own frame, which its typed width scaled by 0.1 / 0.4.
    EXPECT_EQ(Text(IDC_POSITION_X), "0.975");
    UndoInView(1);
    ExpectRow(IDC_POSITION_X, "0.95", "-0.45", "0.5");

    ASSERT_TRUE(program.Frame().m_Document.OpenFile(program.Frame().m_hWnd, path));
    view.SetSelection(&(*view.m_Meshes)[2]->m_PickName);
    program.Idle();
    ExpectRow(IDC_POSITION_X, "0.95", "-0.45", "0.5");
    ExpectRow(IDC_SIZE_X, "0.1", "0.1", "1");
    view.SetSelection(&(*view.m_Meshes)[0]->m_PickName);
    program.Idle();
    ExpectRow(IDC_POSITION_X, "0", "0", "1.05");
    ExpectRow(IDC_SIZE_X, "2", "1", "0.1");
}

} // namespace
