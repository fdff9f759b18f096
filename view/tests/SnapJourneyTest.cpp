// Snapping to the grid: View, "Snap to Grid" and Ctrl+G, boxes and spheres built on the grid's
// steps, Move, Rotate, Scale and the extrusion's push in whole steps, Ctrl held during a
// gesture turning snapping the other way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/resource.h"
#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "formats/scene/SceneFile.h"
#include "geometry/Snapping.h"
#include "geometry/ToolMode.h"
#include "render/Light.h"
#include "render/SceneFileView.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

bool OnStep(double value)
{
    return std::fmod(value, kSnapStep) == 0.0;
}

// The world positions of every vertex of every mesh of the scene, as its file gives them.
std::vector<Vector3> SavedWorldVertices(CGLView& view)
{
    std::string text;
    SceneFileError error;
    EXPECT_TRUE(WriteSceneText(SceneSourceOf(view), text, error)) << error.message;
    SceneContent scene;
    EXPECT_TRUE(ReadSceneText(text, scene, error, MakeLightForFile)) << error.message;
    std::vector<Vector3> world;
    for (int32_t m = 0; m < scene.meshes->count; ++m)
    {
        const CMesh& mesh = *(*scene.meshes)[m];
        for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        {
            const Vector3& p = mesh.m_Vertices->items[i].pos;
            const double local[3] = {p.x, p.y, p.z};
            double out[3];
            mesh.m_Transform.TransformPoint(local, out);
            world.push_back({float(out[0]), float(out[1]), float(out[2])});
        }
    }
    return world;
}

class SnapJourney : public ::testing::Test
{
protected:
    POINT Ground(float x, float y) { return program.Project({x, y, 0.0f}); }

    void Snapping(bool on)
    {
        if (view.m_SnapToGrid != on)
            program.Menu(ID_VIEW_SNAP);
        ASSERT_EQ(view.m_SnapToGrid, on);
    }

    // A box dragged from one arbitrary ground point to another, raised 37 pixels, committed.
    CMesh& BuildBox()
    {
        program.Palette(IDC_CREATEBOX);
        program.Drag(Ground(1.13f, 0.87f), Ground(3.6f, -1.4f), 5);
        program.MoveBy(0, -37);
        program.Press();
        program.Release();
        return *(*view.m_Meshes)[view.m_Meshes->count - 1];
    }

    // Selects the box's object and presses the handle of `colour` where it shows.
    void PressHandle(CMesh& box, int tool, const Vector3& at, float r, float g, float b)
    {
        program.Palette(IDC_SELECTOBJECT);
        view.SetSelection(&box.m_PickName);
        program.Palette(tool);
        program.Idle();
        ASSERT_TRUE(program.FindColour(program.Project(at, box.m_Transform), r, g, b));
        program.Press();
        ASSERT_NE(view.m_Phase, 0);
    }

    static void ExpectTransform(const CMesh& mesh, const Matrix4& expected)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(mesh.m_Transform.m[i], expected.m[i]) << "element " << i;
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

TEST_F(SnapJourney, TheViewMenuItemAndItsKeyTurnSnappingOnAndOff)
{
    // The View menu by its title, wherever it stands in the menu bar.
    HMENU menu = GetMenu(program.Frame().m_hWnd);
    HMENU viewMenu = nullptr;
    for (int i = 0; i < GetMenuItemCount(menu) && viewMenu == nullptr; ++i)
    {
        char title[32] = "";
        GetMenuStringA(menu, i, title, sizeof title, MF_BYPOSITION);
        if (std::string(title) == "View")
            viewMenu = GetSubMenu(menu, i);
    }
    ASSERT_NE(viewMenu, nullptr);
    const int count = GetMenuItemCount(viewMenu);
    ASSERT_GE(count, 3);
    char text[64] = "";
    GetMenuStringA(viewMenu, count - 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Smooth Shaded");
    EXPECT_EQ(GetMenuState(viewMenu, count - 2, MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
    GetMenuStringA(viewMenu, count - 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "Snap to Grid\tCtrl+G");
    EXPECT_EQ(GetMenuItemID(viewMenu, count - 1), UINT(ID_VIEW_SNAP));

    auto checked = [&]
    { return (GetMenuState(menu, ID_VIEW_SNAP, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    EXPECT_FALSE(view.m_SnapToGrid) << "off at start";
    EXPECT_FALSE(checked());
    program.Menu(ID_VIEW_SNAP);
    EXPECT_TRUE(view.m_SnapToGrid);
    EXPECT_TRUE(checked());
    program.TypeKeys({VK_CONTROL, 'G'});
    EXPECT_FALSE(view.m_SnapToGrid);
    EXPECT_FALSE(checked());
    program.TypeKeys({VK_CONTROL, 'G'});
    EXPECT_TRUE(view.m_SnapToGrid);
    EXPECT_TRUE(checked());

    // Not during a gesture: a box's height being set goes on as it is.
    program.Palette(IDC_CREATEBOX);
    program.Drag(Ground(1.13f, 0.87f), Ground(3.6f, -1.4f));
    ASSERT_EQ(view.m_Phase, 2);
    program.TypeKeys({VK_CONTROL, 'G'});
    EXPECT_TRUE(view.m_SnapToGrid);
}

// With snapping on, a box dragged between arbitrary pixels has every vertex on the grid's
// steps in the saved scene, and its preview shows that box before the commit; without it,
// the same drag does not land on the steps.
TEST_F(SnapJourney, ABoxDraggedWithSnappingLiesOnTheGridInTheSavedScene)
{
    Snapping(true);
    program.Palette(IDC_CREATEBOX);
    program.Drag(Ground(1.13f, 0.87f), Ground(3.6f, -1.4f), 5);
    program.MoveBy(0, -37); // 0.74 units: one step
    ASSERT_NE(view.m_Preview, nullptr);
    const CMesh& preview = *view.m_Preview;
    const Vector3 corner = {float(preview.m_Transform.m[3]), float(preview.m_Transform.m[7]),
                            float(preview.m_Transform.m[11])};
    EXPECT_EQ(corner.x, 1.0f);
    EXPECT_EQ(corner.y, 1.0f);
    EXPECT_EQ(preview.m_Vertices->items[6].pos.x, 2.5f); // to (3.5, -1.5)
    EXPECT_EQ(preview.m_Vertices->items[6].pos.y, -2.5f);
    EXPECT_EQ(preview.m_Vertices->items[6].pos.z, 0.5f);
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Meshes->count, 1);

    const std::vector<Vector3> snapped = SavedWorldVertices(view);
    ASSERT_EQ(snapped.size(), 8u);
    for (const Vector3& p : snapped)
    {
        EXPECT_TRUE(OnStep(p.x) && OnStep(p.y) && OnStep(p.z)) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_TRUE(p.z == 0.0f || p.z == 0.5f) << p.z;
    }

    Snapping(false);
    program.TypeKeys({VK_CONTROL, 'Z'});
    ASSERT_EQ(view.m_Meshes->count, 0);
    BuildBox();
    int onSteps = 0;
    for (const Vector3& p : SavedWorldVertices(view))
        onSteps += OnStep(p.x) && OnStep(p.y) && OnStep(p.z);
    EXPECT_EQ(onSteps, 0);
}

// Ctrl held during a creation snaps when snapping is off and does not when it is on; let go,
// the gesture goes on as before.
TEST_F(SnapJourney, CtrlDuringACreationTurnsSnappingTheOtherWay)
{
    for (bool on : {false, true})
    {
        SCOPED_TRACE(on ? "snapping on" : "snapping off");
        Snapping(on);
        program.Palette(IDC_CREATEBOX);
        program.PointAt(Ground(1.13f, 0.87f));
        program.Idle();
        program.Press();
        program.MoveTo(Ground(2.0f, 0.0f));
        program.MoveTo(Ground(3.6f, -1.4f));
        const auto snappedNow = [&]
        {
            const Vector3& p = view.m_Preview->m_Vertices->items[6].pos;
            return OnStep(view.m_Preview->m_Transform.m[3]) && OnStep(p.x) && OnStep(p.y);
        };
        EXPECT_EQ(snappedNow(), on);
        program.HoldCtrl(true);
        program.MoveBy(0, 0);
        EXPECT_EQ(snappedNow(), !on);
        program.HoldCtrl(false);
        program.MoveBy(0, 0);
        EXPECT_EQ(snappedNow(), on);
        program.HoldCtrl(true);
        program.Release();
        program.MoveBy(0, -37);
        EXPECT_EQ(snappedNow(), !on);
        const float height = view.m_Preview->m_Vertices->items[6].pos.z;
        EXPECT_EQ(height, on ? 37 * 0.02f : 0.5f);
        program.Press();
        program.Release();
        program.HoldCtrl(false);
        EXPECT_EQ(view.m_Meshes->count, on ? 2 : 1);
    }
}

TEST_F(SnapJourney, ASphereHasItsCentreAndRadiusOnTheSteps)
{
    Snapping(true);
    program.Palette(IDC_CREATESPHERE);
    program.Drag(Ground(-1.13f, 0.87f), Ground(0.9f, 1.6f), 5);
    ASSERT_EQ(view.m_Meshes->count, 1);
    const CMesh& sphere = *(*view.m_Meshes)[0];
    EXPECT_EQ(sphere.m_Transform.m[3], -1.0);
    EXPECT_EQ(sphere.m_Transform.m[7], 1.0);
    // From (-1, 1) to the ground point near (0.9, 1.6): 1.99 units, so 2.
    float radius = 0.0f;
    for (int32_t i = 0; i < sphere.m_Vertices->count; ++i)
        radius = std::max(radius, sphere.m_Vertices->items[i].pos.Length());
    EXPECT_NEAR(radius, 2.0f, 1e-5f);
}

// Move: the distance moved along the handle's axis is a whole number of steps from where the
// drag began, however the pointer wanders, and nothing drifts over many small moves; with
// snapping off it follows the pixels, 0.02 a pixel.
TEST_F(SnapJourney, AMoveDragShiftsByWholeSteps)
{
    CBox* box = AddBox(view, 0.5f, 0.5f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    box->ComputeExtent();
    const float size = box->m_Extent + 2.0f;
    const Matrix4 start = box->m_Transform;
    for (bool on : {true, false})
    {
        SCOPED_TRACE(on ? "snapping on" : "snapping off");
        Snapping(on);
        PressHandle(*box, IDC_MOVE, {0.0f, size + 0.1f, 0.0f}, 1.0f, 0.0f, 0.0f); // red: Y
        const POINT press = program.Cursor();
        for (int dx : {-7, -6, -20, 3, 11})
        {
            program.MoveBy(dx, 0);
            const float total = float(press.x - program.Cursor().x) * 0.02f;
            const double moved = box->m_Transform.m[7] - start.m[7];
            if (on)
                ExpectTransform(*box, start * Matrix4::Translation(0.0, SnapToStep(total), 0.0));
            else
                EXPECT_NEAR(moved, total, 1e-5);
            EXPECT_EQ(OnStep(moved), on || OnStep(total)) << moved;
        }
        for (int i = 0; i < 200; ++i) // back and forth a pixel at a time
            program.MoveBy(i % 2 == 0 ? -1 : 1, 0);
        if (on)
        {
            const float total = float(press.x - program.Cursor().x) * 0.02f;
            ExpectTransform(*box, start * Matrix4::Translation(0.0, SnapToStep(total), 0.0));
        }
        program.Release();
        program.TypeKeys({VK_CONTROL, 'Z'});
        ExpectTransform(*box, start);
    }

    // A vertex moved with snapping lands exactly on the steps from where it stood.
    Snapping(true);
    program.Palette(IDC_SELECTVERTEX);
    view.SetSelection(&box->m_Vertices->items[6].pick); // (2, 2, 2) in the box
    program.Palette(IDC_MOVE);
    program.Idle();
    const Vector3 vertex = box->m_Vertices->items[6].pos;
    ASSERT_TRUE(
        program.FindColour(program.Project(Offset(vertex, 1.15f, 0.0f, 0.0f), box->m_Transform),
                           0.0f, 1.0f, 0.0f)); // green: X
    program.Press();
    ASSERT_EQ(view.m_Phase, 2);
    const POINT press = program.Cursor();
    for (int i = 0; i < 300; ++i)
        program.MoveBy(i % 3 == 2 ? 1 : -1, 0);
    const float total = float(press.x - program.Cursor().x) * 0.02f;
    EXPECT_EQ(box->m_Vertices->items[6].pos.x, 2.0f + SnapToStep(total));
    EXPECT_EQ(box->m_Vertices->items[6].pos.y, 2.0f);
    program.Release();

    // The default light at (5, 5, 5) along X: 13 pixels left are 0.26, one step.
    auto* light = static_cast<CLight*>((*view.m_Lights)[0]);
    program.Palette(IDC_SELECTOBJECT);
    view.SetSelection(&light->m_PickName);
    program.Palette(IDC_MOVE);
    program.Idle();
    ASSERT_TRUE(program.FindColour(program.Project({7.15f, 5.0f, 5.0f}), 0.0f, 1.0f, 0.0f));
    program.Press();
    program.MoveBy(-6, 0);
    program.MoveBy(-7, 0);
    program.Release();
    EXPECT_EQ(light->m_Position.x, 5.5f);
    EXPECT_EQ(light->m_Position.y, 5.0f);
}

// Ctrl held during a drag with snapping off snaps while it is held, once: let go, the drag
// follows the pixels again; with snapping on, Ctrl lets the drag follow the pixels.
TEST_F(SnapJourney, CtrlDuringAHandleDragSnapsWhileHeld)
{
    CBox* box = AddBox(view, 0.5f, 0.5f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    box->ComputeExtent();
    const float size = box->m_Extent + 2.0f;
    const Matrix4 start = box->m_Transform;
    for (bool on : {false, true})
    {
        SCOPED_TRACE(on ? "snapping on" : "snapping off");
        Snapping(on);
        PressHandle(*box, IDC_MOVE, {0.0f, size + 0.1f, 0.0f}, 1.0f, 0.0f, 0.0f);
        const auto moved = [&] { return box->m_Transform.m[7] - start.m[7]; };
        program.MoveBy(-7, 0); // 0.14
        EXPECT_EQ(OnStep(moved()), on);
        program.HoldCtrl(true);
        program.MoveBy(-6, 0); // 0.26
        EXPECT_EQ(OnStep(moved()), !on);
        EXPECT_NEAR(moved(), on ? 0.26 : 0.5, 1e-5);
        program.HoldCtrl(false);
        program.MoveBy(0, 0);
        EXPECT_NEAR(moved(), on ? 0.5 : 0.26, 1e-5);
        program.MoveBy(-2, 0); // 0.30
        EXPECT_NEAR(moved(), on ? 0.5 : 0.30, 1e-5);
        program.Release();
        program.TypeKeys({VK_CONTROL, 'Z'});
        ExpectTransform(*box, start);
    }
}

// Ctrl pressed or let go while the mouse stands still shows at once what the gesture would
// now give: the height of a box being built and a Move drag follow the real key strokes.
TEST_F(SnapJourney, CtrlStrokesShowAtOnceWithTheMouseStill)
{
    Snapping(false);
    program.Palette(IDC_CREATEBOX);
    program.Drag(Ground(1.13f, 0.87f), Ground(3.6f, -1.4f));
    program.MoveBy(0, -37);
    const auto height = [&] { return view.m_Preview->m_Vertices->items[6].pos.z; };
    EXPECT_EQ(height(), 37 * 0.02f);
    program.StrokeCtrl(true);
    EXPECT_EQ(height(), 0.5f);
    EXPECT_EQ(view.m_Preview->m_Transform.m[3], 1.0);
    program.StrokeCtrl(false);
    EXPECT_EQ(height(), 37 * 0.02f);
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Meshes->count, 1);

    CMesh& box = *(*view.m_Meshes)[0];
    box.ComputeExtent();
    const Matrix4 start = box.m_Transform;
    PressHandle(box, IDC_MOVE, {0.0f, box.m_Extent + 2.1f, 0.0f}, 1.0f, 0.0f, 0.0f);
    program.MoveBy(-13, 0); // 0.26
    const auto moved = [&] { return box.m_Transform.m[7] - start.m[7]; };
    EXPECT_NEAR(moved(), 0.26, 1e-5);
    program.StrokeCtrl(true);
    EXPECT_EQ(moved(), 0.5);
    program.StrokeCtrl(false);
    EXPECT_NEAR(moved(), 0.26, 1e-5);
    program.Release();
}

// What snapping is for: four legs of exactly the same height standing on the grid, and a top
// moved up onto them, touching them exactly, all from drags between arbitrary pixels.
TEST_F(SnapJourney, FourLegsAndATableTopMeetExactly)
{
    Snapping(true);
    program.Palette(IDC_CREATEBOX);
    const struct
    {
        float x0, y0, x1, y1; // where the base is dragged, near the grid points
        int up;               // the pixels of the height
    } legs[] = {{-1.93f, -0.91f, -1.58f, -0.46f, 97},
                {1.58f, -0.91f, 1.93f, -0.46f, 103},
                {-1.93f, 0.46f, -1.58f, 0.91f, 108},
                {1.58f, 0.46f, 1.93f, 0.91f, 91}};
    for (const auto& leg : legs)
    {
        program.Drag(Ground(leg.x0, leg.y0), Ground(leg.x1, leg.y1), 3);
        program.MoveBy(0, -leg.up); // 1.82 to 2.16 units: 2
        program.Press();
        program.Release();
    }
    program.Drag(Ground(-2.08f, -1.07f), Ground(2.07f, 1.09f), 6);
    program.MoveBy(0, -23); // 0.46: 0.5
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Meshes->count, 5);

    // The top up by 98 pixels along Z with its blue handle: 1.96, so 2.
    CMesh& top = *(*view.m_Meshes)[4];
    top.ComputeExtent();
    PressHandle(top, IDC_MOVE, {0.0f, 0.0f, top.m_Extent + 2.1f}, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < 7; ++i)
        program.MoveBy(-14, 0);
    program.Release();

    const auto worldZ = [](const CMesh& mesh, int32_t vertex)
    {
        const Vector3& p = mesh.m_Vertices->items[vertex].pos;
        const double local[3] = {p.x, p.y, p.z};
        double out[3];
        mesh.m_Transform.TransformPoint(local, out);
        return out[2];
    };
    for (int32_t m = 0; m < 4; ++m)
    {
        SCOPED_TRACE(m);
        const CMesh& leg = *(*view.m_Meshes)[m];
        EXPECT_EQ(worldZ(leg, 0), 0.0) << "on the ground";
        EXPECT_EQ(worldZ(leg, 6), 2.0) << "all of one height";
    }
    EXPECT_EQ(worldZ(top, 0), 2.0) << "on the legs";
    EXPECT_EQ(worldZ(top, 6), 2.5);
    for (const Vector3& p : SavedWorldVertices(view))
        EXPECT_TRUE(OnStep(p.x) && OnStep(p.y) && OnStep(p.z)) << p.x << ", " << p.y << ", " << p.z;
}

// Rotate by whole multiples of 15 degrees since the press, Scale by tenths, the push of an
// extruded face by whole steps; without snapping the same drags land between.
TEST_F(SnapJourney, RotateScaleAndPushGoInTheirSteps)
{
    CBox* box = AddBox(view, 0.5f, 0.5f, 0.0f, 2.0f, 2.0f, 2.0f);
    program.Idle();
    box->ComputeExtent();
    const float size = box->m_Extent + 2.0f;
    const Matrix4 start = box->m_Transform;
    for (bool on : {true, false})
    {
        SCOPED_TRACE(on ? "snapping on" : "snapping off");
        Snapping(on);
        // Rotate, blue handle, about Z: 23 pixels left are 0.46 radians, 26.4 degrees.
        PressHandle(*box, IDC_ROTATE, {0.0f, 0.0f, size + 0.1f}, 0.0f, 0.0f, 1.0f);
        program.MoveBy(-10, 0);
        program.MoveBy(-13, 0);
        program.Release();
        if (on)
            ExpectTransform(*box, start * Matrix4::RotationZ(30.0 * kPi / 180.0));
        else
            EXPECT_NEAR(std::atan2(box->m_Transform.m[4], box->m_Transform.m[0]), 0.46, 1e-9);
        program.TypeKeys({VK_CONTROL, 'Z'});

        // Scale, red handle, along Y: 37 pixels left are a factor of 1.37.
        PressHandle(*box, IDC_SCALE, {0.0f, size + 0.1f, 0.0f}, 1.0f, 0.0f, 0.0f);
        program.MoveBy(-37, 0);
        ExpectTransform(*box, start * Matrix4::Scaling(1.0, on ? 1.4 : 1.0 + 37 / 100.0, 1.0));
        program.MoveBy(237, 0); // 200 pixels the other way: 1 / 3
        ExpectTransform(*box, start * Matrix4::Scaling(1.0, on ? 0.3 : 1.0 / 3.0, 1.0));
        program.Release();
        program.TypeKeys({VK_CONTROL, 'Z'});
        ExpectTransform(*box, start);
    }

    // The push of an extruded top face: 37 pixels left are 0.37, one step.
    for (bool on : {true, false})
    {
        SCOPED_TRACE(on ? "push, snapping on" : "push, snapping off");
        Snapping(on);
        Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
        const int32_t topIndex = top->pick.index;
        program.Palette(IDC_SELECTPOLYGON);
        view.SetSelection(&top->pick);
        program.Palette(IDC_EXTRUDE);
        top = &box->m_Quads->items[topIndex];
        program.Idle();
        const Vector3 lifted = Centre(*box, *top); // z 2.5
        ASSERT_TRUE(program.FindColour(
            program.Project(Offset(lifted, 0.0f, 0.0f, 0.6f), box->m_Transform), 0.0f, 1.0f, 0.0f));
        program.Press();
        ASSERT_EQ(view.m_Phase, 4);
        program.MoveBy(-17, 0);
        program.MoveBy(-20, 0);
        for (int32_t corner : top->v)
        {
            const float z = box->m_Vertices->items[corner].pos.z;
            if (on)
                EXPECT_EQ(z, 3.0f) << corner;
            else
                EXPECT_NEAR(z, 2.87f, 1e-5f) << corner;
        }
        program.Release();
        program.TypeKeys({VK_CONTROL, 'Z'});
        program.TypeKeys({VK_CONTROL, 'Z'});
        EXPECT_EQ(box->m_Quads->count, 6);
    }
}

} // namespace
