// Building boxes and spheres with the mouse, into the scene or below the selected object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/resource.h"
#include "geometry/Box.h"
#include "geometry/Matrix4.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/GL.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

// A pixel is about 0.02 to 0.05 world units on the ground near the origin.
constexpr float kGroundTolerance = 0.1f;

// Gestures of the creation tables: from `at`, with `beside` a little way off on the ground.
void ClickTwice(CProgramDriver& program, POINT at, POINT)
{
    program.Click(at);
    program.Click(at);
}

void PressAndMoveAway(CProgramDriver& program, POINT at, POINT beside)
{
    program.PointAt(at);
    program.Idle();
    program.Press();
    program.MoveTo(beside);
}

class CreationJourney : public ::testing::Test
{
protected:
    POINT Ground(float x, float y) { return program.Project({x, y, 0.0f}); }

    // The mesh's vertices and transform are those of `expected`.
    static void ExpectSameShape(const CMesh& mesh, const CMesh& expected)
    {
        ASSERT_EQ(mesh.m_Vertices->count, expected.m_Vertices->count);
        for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
            EXPECT_TRUE(mesh.m_Vertices->items[i].pos == expected.m_Vertices->items[i].pos) << i;
        EXPECT_EQ(mesh.m_Quads->count, expected.m_Quads->count);
        EXPECT_EQ(mesh.m_Triangles->count, expected.m_Triangles->count);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(mesh.m_Transform.m[i], expected.m_Transform.m[i]);
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

TEST_F(CreationJourney, ABoxTakesThreeGestures)
{
    program.Palette(IDC_CREATEBOX);
    EXPECT_EQ(view.m_Tool, ToolCreateBox);

    // Press on the ground at (1, 1, 0): the base starts there.
    program.PointAt(Ground(1.0f, 1.0f));
    program.Idle();
    const Vector3 anchor = view.m_GroundPoint;
    EXPECT_NEAR(anchor.x, 1.0f, kGroundTolerance);
    EXPECT_NEAR(anchor.y, 1.0f, kGroundTolerance);
    program.Press();
    EXPECT_EQ(view.m_Phase, 1);
    ASSERT_NE(view.m_Preview, nullptr);
    EXPECT_TRUE(view.m_Anchor == anchor);

    // Drag the base to (4, -2, 0): sizes (3, -3), from the ground point of the last move.
    const POINT corner = Ground(4.0f, -2.0f);
    const POINT from = program.Cursor();
    for (int i = 1; i <= 5; ++i)
        program.MoveTo(
            {from.x + (corner.x - from.x) * i / 5, from.y + (corner.y - from.y) * i / 5});
    const Vector3 reached = view.m_GroundPoint;
    EXPECT_EQ(view.m_BaseX, reached.x - anchor.x);
    EXPECT_EQ(view.m_BaseY, reached.y - anchor.y);
    EXPECT_NEAR(view.m_BaseX, 3.0f, kGroundTolerance);
    EXPECT_NEAR(view.m_BaseY, -3.0f, kGroundTolerance);
    EXPECT_EQ(view.m_Meshes->count, 0);

    // Release: the height follows the mouse with no button held; 50 pixels up is 1.0.
    program.Release();
    EXPECT_EQ(view.m_Phase, 2);
    EXPECT_EQ(view.m_HeightRefY, corner.y);
    program.MoveBy(0, -50);
    CBox expected(anchor.x, anchor.y, anchor.z, view.m_BaseX, view.m_BaseY, 1.0f);
    ExpectSameShape(*view.m_Preview, expected);
    // Below the reference line the box grows downwards.
    program.MoveBy(0, 75);
    EXPECT_FLOAT_EQ(view.m_Preview->m_Vertices->items[4].pos.z, -0.5f);
    program.MoveBy(0, -75);

    // The third gesture, a press, commits it as the first top-level object.
    const float baseX = view.m_BaseX, baseY = view.m_BaseY;
    program.Press();
    program.Release();
    EXPECT_EQ(view.m_Phase, 0);
    EXPECT_EQ(view.m_Preview, nullptr);
    EXPECT_EQ(view.m_BaseX, 0.0f);
    EXPECT_EQ(view.m_BaseY, 0.0f);
    ASSERT_EQ(view.m_Meshes->count, 1);
    CMesh& box = *(*view.m_Meshes)[0];
    EXPECT_EQ(box.m_PickName.index, 0);
    EXPECT_EQ(box.m_PickName.owner, &box);
    EXPECT_EQ(box.m_PickName.kind, PickObject);
    CBox committed(anchor.x, anchor.y, anchor.z, baseX, baseY, 1.0f);
    ExpectSameShape(box, committed);
    EXPECT_EQ(box.m_Quads->items[3].pick.owner, &box);

    // A second box gets the next index.
    program.Drag(Ground(-3.0f, -3.0f), Ground(-1.0f, -4.0f));
    program.MoveBy(0, -20);
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Meshes->count, 2);
    EXPECT_EQ((*view.m_Meshes)[1]->m_PickName.index, 1);
}

TEST_F(CreationJourney, ASphereIsPressedAtItsCentreAndDraggedToItsRadius)
{
    program.Palette(IDC_CREATESPHERE);
    program.PointAt(Ground(0.0f, 0.0f));
    program.Idle();
    const Vector3 centre = view.m_GroundPoint;
    program.Press();
    EXPECT_EQ(view.m_Phase, 1);
    const POINT rim = Ground(3.0f, 4.0f);
    const POINT from = program.Cursor();
    for (int i = 1; i <= 4; ++i)
        program.MoveTo({from.x + (rim.x - from.x) * i / 4, from.y + (rim.y - from.y) * i / 4});
    const Vector3 last = view.m_GroundPoint;
    program.Release();

    EXPECT_EQ(view.m_Phase, 0);
    EXPECT_EQ(view.m_Preview, nullptr);
    ASSERT_EQ(view.m_Meshes->count, 1);
    const double dx = double(last.x) - centre.x, dy = double(last.y) - centre.y,
                 dz = double(last.z) - centre.z;
    const float radius = float(std::sqrt(dx * dx + dy * dy + dz * dz));
    EXPECT_NEAR(radius, 5.0f, kGroundTolerance);
    CSphere expected(centre.x, centre.y, centre.z, radius);
    ExpectSameShape(*(*view.m_Meshes)[0], expected);
    EXPECT_EQ((*view.m_Meshes)[0]->m_PickName.index, 0);
}

TEST_F(CreationJourney, AnObjectMadeWhileAPolygonIsSelectedBecomesItsObjectsChild)
{
    CBox* first = AddBox(view, -6.0f, -6.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    program.Palette(IDC_SELECTPOLYGON);
    ASSERT_TRUE(
        program.FindHovered(program.Project(Centre(*box, *top), box->m_Transform), &top->pick));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &top->pick);

    // A sphere, then a box: both go below the selected quad's object.
    program.Palette(IDC_CREATESPHERE);
    program.Drag(Ground(4.0f, 4.0f), Ground(5.0f, 4.0f));
    EXPECT_EQ(view.m_Selected, &top->pick) << "the radius drag is no click";
    program.Palette(IDC_CREATEBOX);
    program.Drag(Ground(4.0f, -4.0f), Ground(5.0f, -5.0f));
    program.MoveBy(0, -10);
    program.Press();
    program.Release();

    EXPECT_EQ(view.m_Meshes->count, 2);
    EXPECT_EQ(first->m_Children->count, 0);
    ASSERT_EQ(box->m_Children->count, 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        CMesh& child = *(*box->m_Children)[i];
        EXPECT_EQ(child.m_PickName.index, i);
        EXPECT_EQ(child.m_PickName.owner, &child);
        EXPECT_EQ(child.m_PickName.kind, PickObject);
    }
    // The committing press and its release are a click, on nothing the box tool can pick.
    EXPECT_EQ(view.m_Selected, nullptr);

    // With a light selected the next object goes to the top level again.
    CMesh* light = (*view.m_Lights)[0];
    view.SetSelection(&light->m_PickName);
    program.Palette(IDC_CREATESPHERE);
    program.Drag(Ground(-4.0f, 4.0f), Ground(-3.0f, 4.0f));
    ASSERT_EQ(view.m_Meshes->count, 3);
    EXPECT_EQ((*view.m_Meshes)[2]->m_PickName.index, 2);
    EXPECT_EQ(box->m_Children->count, 2);
}

// The new child keeps the place its preview had on the ground, however its parent was moved,
// turned and scaled: its world transform is the one it was built with.
TEST_F(CreationJourney, AChildObjectStaysWhereItsPreviewWas)
{
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    box->m_Transform = Matrix4::Translation(0.5, -0.25, 3.0) * Matrix4::RotationZ(0.4) *
                       Matrix4::Scaling(2.0, 1.0, 0.5);
    view.SetSelection(&box->m_PickName);
    program.Palette(IDC_CREATESPHERE);
    program.Drag(Ground(4.0f, 4.0f), Ground(5.0f, 4.0f));
    ASSERT_EQ(box->m_Children->count, 1);
    const CMesh& child = *(*box->m_Children)[0];

    // In the world it is the sphere that was drawn: centred where the drag began on the ground,
    // neither turned nor scaled by its parent.
    const Matrix4 world = box->m_Transform * child.m_Transform;
    const double expected[16] = {1, 0, 0, 4, 0, 1, 0, 4, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
    {
        const bool translation = i == 3 || i == 7;
        EXPECT_NEAR(world.m[i], expected[i], translation ? kGroundTolerance : 1e-9) << i;
    }
}

TEST_F(CreationJourney, ChoosingAToolLeavesAnUnfinishedBoxAsThePreview)
{
    program.Palette(IDC_CREATEBOX);
    program.Drag(Ground(1.0f, 1.0f), Ground(2.0f, 2.0f));
    ASSERT_EQ(view.m_Phase, 2);
    CMesh* unfinished = view.m_Preview;
    ASSERT_NE(unfinished, nullptr);

    program.Palette(IDC_SELECTOBJECT);
    EXPECT_EQ(view.m_Phase, 0);
    EXPECT_EQ(view.m_Preview, unfinished);
    program.Idle(2); // still drawn
    EXPECT_EQ(view.m_Meshes->count, 0);

    // With Alt held, a press of the box tool starts no box.
    program.Palette(IDC_CREATEBOX);
    program.HoldAlt(true);
    program.PointAt(Ground(-2.0f, -2.0f));
    program.Idle();
    program.Press();
    EXPECT_EQ(view.m_Phase, 0);
    EXPECT_EQ(view.m_Preview, unfinished);
    program.Release();
    program.HoldAlt(false);
}

// Clicks make nothing: a box with no base or no height, or a sphere of radius 0, is dropped
// when it would be committed, leaving no step and using up no index.
TEST_F(CreationJourney, ClicksMakeNoInvisibleObjects)
{
    struct Case
    {
        const char* gesture;
        int tool;
        void (*act)(CProgramDriver& program, POINT at, POINT beside);
    };
    const Case cases[] = {
        {"a box tool double click", IDC_CREATEBOX, ClickTwice},
        {"a clicked base raised", IDC_CREATEBOX,
         [](CProgramDriver& p, POINT at, POINT)
         {
             p.Click(at);
             p.MoveBy(0, -50);
             p.Click(p.Cursor());
         }},
        {"a dragged base committed at once", IDC_CREATEBOX,
         [](CProgramDriver& p, POINT at, POINT beside)
         {
             p.Drag(at, beside);
             p.Click(p.Cursor());
         }},
        {"a sphere tool click", IDC_CREATESPHERE,
         [](CProgramDriver& p, POINT at, POINT) { p.Click(at); }},
        {"a sphere tool double click", IDC_CREATESPHERE, ClickTwice},
    };
    const POINT at = Ground(1.0f, 1.0f), beside = Ground(3.0f, 2.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gesture);
        program.Palette(c.tool);
        c.act(program, at, beside);
        EXPECT_EQ(view.m_Meshes->count, 0);
        EXPECT_EQ(view.m_Preview, nullptr);
        EXPECT_EQ(view.m_Phase, 0);
        EXPECT_EQ(view.m_History.UndoCount(), 0);
    }

    // The next real object is the first one.
    program.Palette(IDC_CREATESPHERE);
    program.Drag(at, beside);
    ASSERT_EQ(view.m_Meshes->count, 1);
    EXPECT_EQ((*view.m_Meshes)[0]->m_PickName.index, 0);
    EXPECT_EQ(view.m_History.UndoCount(), 1);
}

// A click with Create Box, or a base dragged away and back to its press pixel, ends the
// creation at its release: nothing is left under construction, the keys are free, and the next
// drag makes a box.
TEST_F(CreationJourney, AClickWithCreateBoxLeavesTheToolReady)
{
    program.Palette(IDC_CREATEBOX);
    const POINT at = Ground(1.0f, 1.0f), beside = Ground(3.0f, 2.0f);
    struct Case
    {
        const char* gesture;
        void (*act)(CProgramDriver& program, POINT at, POINT beside);
    };
    const Case cases[] = {
        {"a click", [](CProgramDriver& p, POINT at, POINT) { p.Click(at); }},
        {"a drag back to the press pixel",
         [](CProgramDriver& p, POINT at, POINT beside)
         {
             PressAndMoveAway(p, at, beside);
             p.MoveTo(at);
             p.Release();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gesture);
        c.act(program, at, beside);
        EXPECT_EQ(view.m_Phase, 0);
        EXPECT_EQ(view.m_Preview, nullptr);
        EXPECT_FALSE(view.GestureUnderWay());
        program.MoveBy(0, -40); // no height phase follows the mouse
        EXPECT_EQ(view.m_Preview, nullptr);
        EXPECT_EQ(view.m_Meshes->count, 0);
        EXPECT_EQ(view.m_History.UndoCount(), 0);
    }

    program.Drag(at, beside);
    EXPECT_EQ(view.m_Phase, 2);
    program.MoveBy(0, -40);
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Meshes->count, 1);
    EXPECT_EQ(view.m_History.UndoCount(), 1);
    CMesh& box = *(*view.m_Meshes)[0];
    EXPECT_FLOAT_EQ(box.m_Vertices->items[6].pos.z - box.m_Vertices->items[0].pos.z, 0.8f);
}

// The base of a box being dragged shows on the black view whichever way it is dragged and in
// both shadings: lit from above, as a finished box's top is (it was (3, 3, 3), the ambient light
// alone). The box committed afterwards has the normals of any box.
TEST_F(CreationJourney, TheBaseBeingDraggedIsLitInEveryDirection)
{
    program.Palette(IDC_CREATEBOX);
    const struct
    {
        const char* direction;
        float dx, dy;
    } cases[] = {{"+x +y", 1.6f, 1.4f},
                 {"-x +y", -1.6f, 1.4f},
                 {"-x -y", -1.6f, -1.4f},
                 {"+x -y", 1.6f, -1.4f}};
    const float x = 1.3f, y = 1.1f; // the bases' centres off the grid's lines
    for (int shading : {ID_VIEW_SMOOTHSHADED, ID_VIEW_FLATSHADED})
    {
        program.Menu(shading);
        int first = -1;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.direction);
            PressAndMoveAway(program, Ground(x, y), Ground(x + c.dx, y + c.dy));
            program.Idle();
            ASSERT_EQ(view.m_Phase, 1);
            const POINT centre = Ground(x + c.dx / 2, y + c.dy / 2);
            unsigned char rgb[3] = {0, 0, 0};
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(centre.x, view.m_ClientHeight - 1 - centre.y, 1, 1, GL_RGB,
                         GL_UNSIGNED_BYTE, rgb);
            EXPECT_GE(*std::max_element(rgb, rgb + 3), 64)
                << int(rgb[0]) << ", " << int(rgb[1]) << ", " << int(rgb[2]);
            if (first < 0)
                first = rgb[0];
            EXPECT_EQ(rgb[0], first) << "the same light in every direction";
            program.TypeKeys({VK_ESCAPE});
            program.Release();
        }
    }

    program.Drag(Ground(x, y), Ground(x - 1.6f, y + 1.4f));
    program.MoveBy(0, -40);
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Meshes->count, 1);
    const CMesh& box = *(*view.m_Meshes)[0];
    const Vector3 opposite = box.m_Vertices->items[6].pos; // the corner (w, h, d)
    const CBox expected(0.0f, 0.0f, 0.0f, opposite.x, opposite.y, opposite.z);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_TRUE(box.m_Vertices->items[i].normal == expected.m_Vertices->items[i].normal) << i;
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_TRUE(box.m_Quads->items[i].normal == expected.m_Quads->items[i].normal) << i;
}

// Escape, as a real key stroke, drops a box or sphere being built, in every phase, and its tool
// starts afresh; Delete waits meanwhile. At any other time Escape changes nothing.
TEST_F(CreationJourney, EscapeDropsACreationAndDeleteWaitsForIt)
{
    CBox* selected = AddBox(view, -6.0f, -6.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    view.SetSelection(&selected->m_PickName);
    struct Case
    {
        const char* creation;
        int tool;
        bool buttonHeld;
        void (*build)(CProgramDriver& program, POINT at, POINT beside);
    };
    const Case cases[] = {
        {"a box's base being dragged", IDC_CREATEBOX, true, PressAndMoveAway},
        {"a box's height being set", IDC_CREATEBOX, false,
         [](CProgramDriver& p, POINT at, POINT beside)
         {
             p.Drag(at, beside);
             p.MoveBy(0, -40);
         }},
        {"a sphere's radius being dragged", IDC_CREATESPHERE, true, PressAndMoveAway},
    };
    const POINT at = Ground(1.0f, 1.0f), beside = Ground(3.0f, 2.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.creation);
        program.Palette(c.tool);
        c.build(program, at, beside);
        ASSERT_NE(view.m_Preview, nullptr);
        ASSERT_NE(view.m_Phase, 0);

        program.TypeKeys({VK_DELETE});
        EXPECT_EQ(view.m_Meshes->count, 1);
        EXPECT_EQ(view.m_Selected, &selected->m_PickName);
        EXPECT_NE(view.m_Preview, nullptr);

        program.TypeKeys({VK_ESCAPE});
        EXPECT_EQ(view.m_Preview, nullptr);
        EXPECT_EQ(view.m_Phase, 0);
        if (c.buttonHeld)
        {
            program.MoveBy(10, 0);
            program.Release();
            EXPECT_EQ(view.m_Preview, nullptr);
            EXPECT_EQ(view.m_Phase, 0);
        }
        EXPECT_EQ(view.m_Meshes->count, 1);
        EXPECT_EQ(selected->m_Children->count, 0);
        EXPECT_EQ(view.m_History.UndoCount(), 0);

        // The next press begins a new one.
        program.PointAt(at);
        program.Idle();
        program.Press();
        EXPECT_EQ(view.m_Phase, 1);
        program.TypeKeys({VK_ESCAPE});
        program.Release();
        EXPECT_EQ(view.m_Phase, 0);
        view.SetSelection(&selected->m_PickName); // the release at the press pixel was a click
    }

    // With nothing being built Escape leaves everything as it is, and Delete deletes.
    program.Palette(IDC_SELECTOBJECT);
    program.TypeKeys({VK_ESCAPE});
    EXPECT_EQ(view.m_Selected, &selected->m_PickName);
    EXPECT_EQ(view.m_Tool, ToolSelectObject);
    program.TypeKeys({VK_DELETE});
    EXPECT_EQ(view.m_Meshes->count, 0);
}

} // namespace
