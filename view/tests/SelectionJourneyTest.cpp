// Selecting by clicking, and the road of one click: a face of a box selected, then moved along
// X by its green handle.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "geometry/ToolMode.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

const Vector3 Up = {0.0f, 0.0f, 1.0f};

class SelectionJourney : public ::testing::Test
{
protected:
    SelectionJourney()
    {
        // A 2 x 2 x 2 cube standing on the origin; its top face is quad 2, centred at (1, 1, 2)
        // in the box's own coordinates.
        box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
        top = QuadFacing(*box, Up);
        program.Idle();
    }

    POINT OnScreen(const Vector3& local) { return program.Project(local, box->m_Transform); }

    CProgramDriver program;
    CGLView& view = program.View();
    CBox* box = nullptr;
    Quad* top = nullptr;
};

int SliderPosition(CMaterialsDialog& window, int id)
{
    return static_cast<int>(SendDlgItemMessageA(window.m_hWnd, id, TBM_GETPOS, 0, 0));
}

TEST_F(SelectionJourney, TheRoadOfOneClick)
{
    ASSERT_NE(top, nullptr);
    const Vector3 centre = Centre(*box, *top);

    // 1. Select Polygon: the frame's pick finds the top quad under the cursor.
    program.Palette(IDC_SELECTPOLYGON);
    EXPECT_EQ(view.m_Tool, ToolSelectPolygon);
    ASSERT_TRUE(program.FindHovered(OnScreen(centre), &top->pick));

    // 2. Press and release on the same pixel: a click selects the hovered quad and hands the box
    //    to both tool windows.
    program.Press();
    EXPECT_EQ(GetCapture(), program.ViewWindow());
    program.Release();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(view.m_Selected, &top->pick);
    EXPECT_TRUE(top->pick.selected);
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, box);
    EXPECT_EQ(view.m_TextureDialog->m_TargetMesh, box);
    EXPECT_EQ(SliderPosition(*view.m_MaterialsDialog, IDC_DIFFUSE_RED), 60);

    // 3. Move shows three handles at the quad's centre; 4. the press on the green one (its
    //    arrowhead, beyond the box's edge) reads back (0, 1, 0) and starts the X drag.
    program.Palette(IDC_MOVE);
    EXPECT_EQ(view.m_Tool, ToolMove);
    program.Idle();
    ASSERT_TRUE(program.FindColour(OnScreen(Offset(centre, 1.15f, 0.0f, 0.0f)), 0.0f, 1.0f, 0.0f));
    std::vector<Vector3> before;
    for (int32_t i = 0; i < box->m_Vertices->count; ++i)
        before.push_back(box->m_Vertices->items[i].pos);
    const Vector3 sideNormal = box->m_Quads->items[1].normal;
    program.Press();
    EXPECT_EQ(view.m_Phase, 2);

    // 5. Ten pixels to the left move the quad's four vertices by +0.2 along X, the rest not at
    //    all, and the box's normals follow.
    program.MoveBy(-10, 0);
    const float step = 10 * 0.02f;
    for (int32_t i = 0; i < box->m_Vertices->count; ++i)
    {
        const bool onTop = i >= 4; // the top face is 4, 5, 6, 7
        const Vector3& pos = box->m_Vertices->items[i].pos;
        EXPECT_FLOAT_EQ(pos.x, onTop ? before[i].x + step : before[i].x) << "vertex " << i;
        EXPECT_EQ(pos.y, before[i].y);
        EXPECT_EQ(pos.z, before[i].z);
    }
    EXPECT_FALSE(box->m_Quads->items[1].normal == sideNormal) << "the slanted side's normal";
    std::vector<Vector3> normals;
    for (int32_t k = 0; k < box->m_Quads->count; ++k)
        normals.push_back(box->m_Quads->items[k].normal);
    box->ComputeFaceNormals();
    for (int32_t k = 0; k < box->m_Quads->count; ++k)
        EXPECT_TRUE(box->m_Quads->items[k].normal == normals[k]) << "quad " << k;

    // Moving back right moves it back; the release ends the drag.
    program.MoveBy(10, 0);
    EXPECT_FLOAT_EQ(box->m_Vertices->items[4].pos.x, before[4].x);
    program.Release();
    EXPECT_EQ(view.m_Phase, 0);
    program.MoveBy(-10, 0);
    EXPECT_FLOAT_EQ(box->m_Vertices->items[4].pos.x, before[4].x);
}

TEST_F(SelectionJourney, AClickIsAReleaseAtThePressPixel)
{
    program.Palette(IDC_SELECTOBJECT);
    const POINT onBox = OnScreen({1.0f, 1.0f, 2.0f});
    ASSERT_TRUE(program.FindHovered(onBox, &box->m_PickName));
    const POINT at = program.Cursor();

    // Away and back again before the release is still a click.
    program.Press();
    program.MoveBy(15, 0);
    program.MoveTo(at);
    program.Release();
    EXPECT_EQ(view.m_Selected, &box->m_PickName);
    EXPECT_TRUE(box->m_PickName.selected);

    // A release elsewhere is no click: the selection stays.
    program.Click(at);
    program.Press();
    program.MoveBy(0, 300);
    program.Release();
    EXPECT_EQ(view.m_Selected, &box->m_PickName);

    // A right click on empty ground clears it; the tool windows keep showing the box.
    program.Click({program.Cursor().x, program.Cursor().y}, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(view.m_Selected, nullptr);
    EXPECT_FALSE(box->m_PickName.selected);
    EXPECT_EQ(view.m_MaterialsDialog->m_TargetMesh, box);
    EXPECT_EQ(view.m_TextureDialog->m_TargetMesh, box);

    // A right click on the box selects it like a left one.
    program.Click(at, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(view.m_Selected, &box->m_PickName);
}

TEST_F(SelectionJourney, DragsOfPolygonsAndVerticesMoveOnlyThemAndKeepTheNormalsCurrent)
{
    // A vertex: Select Vertex, click its marker square, Move, drag the blue (Z) handle.
    program.Palette(IDC_SELECTVERTEX);
    Vertex& corner = box->m_Vertices->items[5]; // (0, 2, 2) in the box: the top corner nearest
    ASSERT_TRUE(program.FindHovered(OnScreen(corner.pos), &corner.pick));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &corner.pick);
    program.Palette(IDC_MOVE);
    program.Idle();
    ASSERT_TRUE(
        program.FindColour(OnScreen(Offset(corner.pos, 0.0f, 0.0f, 1.15f)), 0.0f, 0.0f, 1.0f));
    program.Press();
    EXPECT_EQ(view.m_Phase, 3);
    const Vector3 before = corner.pos;
    program.MoveBy(-5, 0);
    program.Release();
    EXPECT_FLOAT_EQ(corner.pos.z, before.z + 5 * 0.02f);
    EXPECT_EQ(corner.pos.x, before.x);
    EXPECT_EQ(box->m_Vertices->items[4].pos.z, 2.0f);
    std::vector<Vector3> normals;
    for (int32_t i = 0; i < box->m_Vertices->count; ++i)
        normals.push_back(box->m_Vertices->items[i].normal);
    box->ComputeFaceNormals();
    box->ComputeVertexNormals();
    for (int32_t i = 0; i < box->m_Vertices->count; ++i)
        EXPECT_TRUE(box->m_Vertices->items[i].normal == normals[i]) << "vertex " << i;
    // The whole object did not move.
    EXPECT_EQ(box->m_Transform.m[3], -1.0);
}

TEST_F(SelectionJourney, WithNothingSelectedHandleColoursChangeNothing)
{
    // The grid's green X axis line is a handle colour too; with no selection the drag changes
    // nothing.
    program.Palette(IDC_MOVE);
    ASSERT_TRUE(program.FindColour(program.Project({-6.0f, 0.0f, 0.0f}), 0.0f, 1.0f, 0.0f));
    const Matrix4 transform = box->m_Transform;
    program.Press();
    EXPECT_EQ(view.m_Phase, 2);
    program.MoveBy(-20, 0);
    program.Release();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(box->m_Transform.m[i], transform.m[i]);
    EXPECT_EQ(box->m_Vertices->items[4].pos.x, 0.0f);

    // A press on black leaves the phase at 0.
    program.PointAt({5, 5});
    program.Idle();
    program.Press();
    EXPECT_EQ(view.m_Phase, 0);
    program.Release();
}

} // namespace
