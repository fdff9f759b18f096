// Quick gestures: the moves and the release of a drag, or a click, reach the program between
// two frames. Each mouse message acts on its own place, so what is made or chosen is what lies
// under the pointer at the release, whatever the frames saw.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/resource.h"
#include "geometry/Matrix4.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

class QuickDragJourney : public ::testing::Test
{
protected:
    POINT Ground(float x, float y) { return program.Project({x, y, 0.0f}); }

    // The ground point a frame finds with the pointer at `at`.
    Vector3 GroundUnder(POINT at)
    {
        program.PointAt(at);
        program.Idle();
        return view.m_GroundPoint;
    }

    // A press at `from`, `moves` moves on the way and the release at `to`, all posted at once
    // and taken as the loop takes them, with no frame among them. The pointer itself has gone
    // on past the release, as a hand moving quickly takes it.
    void QuickDrag(POINT from, POINT to, int moves)
    {
        HWND target = program.ViewWindow();
        PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        for (int i = 1; i <= moves; ++i)
        {
            const POINT at = {from.x + (to.x - from.x) * i / (moves + 1),
                              from.y + (to.y - from.y) * i / (moves + 1)};
            PostMessageA(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        }
        PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        program.PointAt({to.x + 25, to.y + 15});
        program.Idle(0);
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

// A sphere dragged 90 px in three quick moves, released at once: its radius is the distance
// on the ground from the press to the release.
TEST_F(QuickDragJourney, ASphereHasTheRadiusUnderThePointerAtTheRelease)
{
    program.Palette(IDC_CREATESPHERE);
    const struct
    {
        float x, y;
        int dx, dy, moves;
    } drags[] = {{0.0f, 0.0f, 90, 0, 3}, {-4.0f, 3.0f, 0, 60, 1}, {3.0f, -3.0f, -50, -40, 0}};
    for (const auto& drag : drags)
    {
        const POINT from = Ground(drag.x, drag.y);
        const POINT to = {from.x + drag.dx, from.y + drag.dy};
        const Vector3 anchor = GroundUnder(from);
        const Vector3 released = GroundUnder(to);
        program.PointAt(from);
        program.Idle(); // the last frame saw the press's place; the rest comes between frames
        const int32_t before = view.m_Meshes->count;
        QuickDrag(from, to, drag.moves);
        ASSERT_EQ(view.m_Meshes->count, before + 1) << drag.dx << "," << drag.dy;
        const double radius =
            std::hypot(double(released.x) - anchor.x, double(released.y) - anchor.y);
        const CSphere expected(anchor.x, anchor.y, anchor.z, float(radius));
        const CMesh& made = *(*view.m_Meshes)[before];
        ASSERT_EQ(made.m_Vertices->count, expected.m_Vertices->count);
        for (int32_t i = 0; i < made.m_Vertices->count; ++i)
        {
            const Vector3& p = made.m_Vertices->items[i].pos;
            const Vector3& q = expected.m_Vertices->items[i].pos;
            ASSERT_NEAR(p.x, q.x, 1e-4f) << i;
            ASSERT_NEAR(p.y, q.y, 1e-4f) << i;
            ASSERT_NEAR(p.z, q.z, 1e-4f) << i;
        }
    }
}

// A box base dragged quickly: the base reaches the ground point of the release, and the height
// then starts from the release's row.
TEST_F(QuickDragJourney, ABoxBaseEndsUnderThePointerAtTheRelease)
{
    program.Palette(IDC_CREATEBOX);
    const POINT from = Ground(-1.0f, -1.0f);
    const POINT to = {from.x + 70, from.y + 35};
    const Vector3 anchor = GroundUnder(from);
    const Vector3 released = GroundUnder(to);
    program.PointAt(from);
    program.Idle();
    QuickDrag(from, to, 2);
    EXPECT_EQ(view.m_Phase, 2) << "the height follows";
    EXPECT_EQ(view.m_BaseX, released.x - anchor.x);
    EXPECT_EQ(view.m_BaseY, released.y - anchor.y);
    EXPECT_EQ(view.m_HeightRefY, to.y);
    // Raised 25 px (0.5 units) and clicked: the box is made with that base.
    program.MoveTo({to.x, to.y - 25});
    program.Click(program.Cursor());
    ASSERT_EQ(view.m_Meshes->count, 1);
    EXPECT_EQ(view.m_Phase, 0);
}

// A click that comes before any frame has seen its place selects what lies under it.
TEST_F(QuickDragJourney, AClickBeforeTheFrameSelectsWhatIsUnderIt)
{
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    const POINT onBox = program.Project({0.0f, 0.0f, 2.0f});
    program.PointAt(Ground(8.0f, -8.0f));
    program.Idle();
    ASSERT_EQ(view.m_Hovered, nullptr);
    HWND target = program.ViewWindow();
    program.PointAt(onBox);
    PostMessageA(target, WM_MOUSEMOVE, 0, MAKELPARAM(onBox.x, onBox.y));
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onBox.x, onBox.y));
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(onBox.x, onBox.y));
    program.Idle(0);
    EXPECT_EQ(view.m_Selected, &box->m_PickName);
}

// A handle pressed before a frame has drawn the pointer over it is found by the colour under
// the press, and a quick drag of it moves the box by the whole way to the release.
TEST_F(QuickDragJourney, AHandlePressedBeforeTheFrameIsTakenAndDraggedAllTheWay)
{
    CBox* box = AddBox(view, 0.5f, 0.5f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    program.Click(program.Project({1.0f, 1.0f, 2.0f}, box->m_Transform));
    ASSERT_EQ(view.m_Selected, &box->m_PickName);
    box->ComputeExtent();
    const float size = box->m_Extent + 2.0f;
    program.Palette(IDC_MOVE);
    program.Idle();
    ASSERT_TRUE(program.FindColour(program.Project({0.0f, size + 0.1f, 0.0f}, box->m_Transform),
                                   1.0f, 0.0f, 0.0f));
    const POINT handle = program.Cursor();
    program.PointAt(Ground(-8.0f, 8.0f)); // the last frame looks elsewhere
    program.Idle();
    QuickDrag(handle, {handle.x + 10, handle.y}, 1);
    const Matrix4 expected =
        Matrix4::Translation(0.5, 0.5, 0.0) * Matrix4::Translation(0.0, -10 * 0.02f, 0.0);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(box->m_Transform.m[i], expected.m[i], 1e-6) << i;
}

} // namespace
