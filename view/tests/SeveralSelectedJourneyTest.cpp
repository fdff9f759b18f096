// Several things selected at once in the real program: Shift + clicks, the rectangle, Select
// All, one drag on all of them, Delete, the sliders and the texture on all of them, and vertices
// of one box moved together.

#include "view/tests/EditJourney.h"

namespace
{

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
    const std::string path = EditPicturePath("2x2.bmp");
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

TEST_F(EditJourney, DeletingSeveralPolygonsOfOneBoxIsOneStep)
{
    CBox* box = AddBox(0.0f, 0.0f, 2.0f);
    CBox* other = AddBox(4.0f, 0.0f, 1.0f);
    program.Idle();
    program.Palette(IDC_SELECTPOLYGON);
    Quad& top = *QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    Quad& side = *QuadFacing(*box, {-1.0f, 0.0f, 0.0f}); // facing the camera
    const Vector3 topCentre = Centre(*box, top), sideCentre = Centre(*box, side);
    Click(topCentre, &top.pick);
    Click(sideCentre, &side.pick, true);
    ASSERT_EQ(Selected().size(), 2u);
    // A polygon of another box starts a new selection.
    Quad& otherTop = *QuadFacing(*other, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(program.FindHovered(program.Project(Centre(*other, otherTop), other->m_Transform),
                                    &otherTop.pick));
    program.HoldShift(true);
    program.Press();
    program.Release();
    program.HoldShift(false);
    EXPECT_EQ(Selected(), std::vector<PickName*>{&otherTop.pick});
    Click(topCentre, &box->m_Quads->items[top.pick.index].pick);
    Click(sideCentre, &box->m_Quads->items[side.pick.index].pick, true);
    ASSERT_EQ(Selected().size(), 2u);

    const std::string before = Scene();
    program.PressKey(VK_DELETE);
    EXPECT_EQ(box->m_Quads->count, 4);
    EXPECT_EQ(QuadFacing(*box, {0.0f, 0.0f, 1.0f}), nullptr);
    EXPECT_EQ(QuadFacing(*box, {-1.0f, 0.0f, 0.0f}), nullptr);
    for (int32_t k = 0; k < box->m_Quads->count; ++k)
        EXPECT_EQ(box->m_Quads->items[k].pick.index, k);
    EXPECT_EQ(view.m_History.UndoCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Delete\tCtrl+Z");
    ExpectSound();
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_TRUE(Scene() == before);

    // Vertices are not deleted: with only vertices selected, Delete is grayed and does nothing.
    program.Palette(IDC_SELECTVERTEX);
    std::vector<Vertex*> top2;
    for (int32_t i = 0; i < box->m_Vertices->count && top2.size() < 2; ++i)
        if (box->m_Vertices->items[i].pos.z == 2.0f)
            top2.push_back(&box->m_Vertices->items[i]);
    Click(top2[0]->pos, &top2[0]->pick);
    Click(top2[1]->pos, &top2[1]->pick, true);
    ASSERT_EQ(Selected().size(), 2u);
    OpenEditMenu();
    EXPECT_TRUE(Item(ID_EDIT_DELETE).grayed);
    program.PressKey(VK_DELETE);
    EXPECT_TRUE(Scene() == before);
    EXPECT_EQ(Selected().size(), 2u);
    ExpectSound();
}

} // namespace
