// Extruding a face and pushing it with its arrow; turning and scaling an object by its handles.

#include <gtest/gtest.h>

#include "app/resource.h"
#include "geometry/ToolMode.h"
#include "render/Light.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

class HandleJourney : public ::testing::Test
{
protected:
    HandleJourney()
    {
        // Off the grid's axis lines, which are drawn in the handles' colours.
        box = AddBox(view, 0.5f, 0.5f, 0.0f, 2.0f, 2.0f, 2.0f);
        program.Idle();
    }

    POINT OnScreen(const Vector3& local) { return program.Project(local, box->m_Transform); }

    void ClickOn(const Vector3& local, const PickName* record)
    {
        ASSERT_TRUE(program.FindHovered(OnScreen(local), record));
        program.Press();
        program.Release();
        ASSERT_EQ(view.m_Selected, record);
    }

    static void ExpectTransform(const CMesh& mesh, const Matrix4& expected)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(mesh.m_Transform.m[i], expected.m[i], 1e-12) << "element " << i;
    }

    CProgramDriver program;
    CGLView& view = program.View();
    CBox* box = nullptr;
};

TEST_F(HandleJourney, AnExtrudedFaceIsPushedAlongItsNormalByItsArrow)
{
    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    const int32_t topIndex = top->pick.index;
    program.Palette(IDC_SELECTPOLYGON);
    ClickOn(Centre(*box, *top), &top->pick);

    program.Palette(IDC_EXTRUDE);
    EXPECT_EQ(view.m_Tool, ToolExtrude);
    EXPECT_EQ(view.m_Phase, 0);
    EXPECT_EQ(box->m_Quads->count, 10);
    top = &box->m_Quads->items[topIndex];
    EXPECT_EQ(view.m_Selected, &top->pick) << "the face's record after the arrays grew";
    EXPECT_EQ(view.m_Hovered, nullptr);
    const Vector3 lifted = Centre(*box, *top);
    EXPECT_FLOAT_EQ(lifted.z, 2.5f);

    // The green arrow stands on the face's centre along its normal.
    program.Idle();
    ASSERT_TRUE(program.FindColour(OnScreen(Offset(lifted, 0.0f, 0.0f, 0.6f)), 0.0f, 1.0f, 0.0f));
    program.Press();
    EXPECT_EQ(view.m_Phase, 4);
    program.MoveBy(-10, 0);
    for (int32_t corner : top->v)
        EXPECT_FLOAT_EQ(box->m_Vertices->items[corner].pos.z, 2.5f + 10 * 0.01f);
    program.MoveBy(20, 0);
    for (int32_t corner : top->v)
        EXPECT_FLOAT_EQ(box->m_Vertices->items[corner].pos.z, 2.5f - 10 * 0.01f);
    program.Release();
    EXPECT_EQ(view.m_Phase, 0);
    program.MoveBy(-30, 0);
    EXPECT_FLOAT_EQ(box->m_Vertices->items[top->v[0]].pos.z, 2.4f);
}

TEST_F(HandleJourney, ExtrudeNeedsASelectedPolygon)
{
    program.Palette(IDC_SELECTOBJECT);
    program.Palette(IDC_EXTRUDE); // nothing selected
    EXPECT_EQ(view.m_Tool, ToolSelectObject);
    ClickOn({1.0f, 1.0f, 2.0f}, &box->m_PickName);
    program.Palette(IDC_EXTRUDE); // a whole object
    EXPECT_EQ(view.m_Tool, ToolSelectObject);
    EXPECT_EQ(view.m_Selected, &box->m_PickName);
    EXPECT_EQ(box->m_Quads->count, 6);
}

TEST_F(HandleJourney, AnObjectTurnsAndScalesByItsOwnHandles)
{
    program.Palette(IDC_SELECTOBJECT);
    ClickOn({1.0f, 1.0f, 2.0f}, &box->m_PickName);
    box->ComputeExtent();
    const float size = box->m_Extent + 2.0f; // the handles stand at the object's origin

    // Rotate, blue handle: ten pixels left turn the box by 0.2 about its own Z.
    program.Palette(IDC_ROTATE);
    EXPECT_EQ(view.m_Tool, ToolRotate);
    program.Idle();
    ASSERT_TRUE(program.FindColour(OnScreen({0.0f, 0.0f, size + 0.1f}), 0.0f, 0.0f, 1.0f));
    program.Press();
    EXPECT_EQ(view.m_Phase, 3);
    program.MoveBy(-4, 0);
    program.MoveBy(-6, 0);
    program.Release();
    EXPECT_EQ(view.m_Phase, 0);
    Matrix4 expected = Matrix4::Translation(0.5, 0.5, 0.0) * Matrix4::RotationZ(0.2);
    ExpectTransform(*box, expected);
    // After the release, moves turn nothing.
    program.MoveBy(-10, 0);
    ExpectTransform(*box, expected);

    // Scale, green handle: 5 pixels left of the press scale X by 1.05; 10 pixels right of it
    // divide X by 1.1.
    program.Palette(IDC_SCALE);
    program.Idle();
    ASSERT_TRUE(program.FindColour(OnScreen({size + 0.1f, 0.0f, 0.0f}), 0.0f, 1.0f, 0.0f));
    program.Press();
    EXPECT_EQ(view.m_Phase, 2);
    program.MoveBy(-5, 0);
    ExpectTransform(*box, expected * Matrix4::Scaling(1.05, 1.0, 1.0));
    program.MoveBy(15, 0);
    expected = expected * Matrix4::Scaling(1.0 / 1.1, 1.0, 1.0);
    ExpectTransform(*box, expected);
    program.Release();

    // Rotating a selected polygon turns its whole object.
    program.Palette(IDC_SELECTPOLYGON);
    Quad* top = QuadFacing(*box, {0.0f, 0.0f, 1.0f});
    ASSERT_NE(top, nullptr);
    program.Palette(IDC_SELECTOBJECT);
    view.SetSelection(&top->pick);
    program.Palette(IDC_ROTATE);
    program.Idle();
    const Vector3 centre = Centre(*box, *top);
    ASSERT_TRUE(program.FindColour(OnScreen(Offset(centre, 0.0f, 1.15f, 0.0f)), 1.0f, 0.0f, 0.0f));
    program.Press();
    EXPECT_EQ(view.m_Phase, 1);
    program.MoveBy(0, -10); // up: about the object's own X by +0.2
    program.Release();
    expected = expected * Matrix4::RotationX(0.2);
    ExpectTransform(*box, expected);
}

TEST_F(HandleJourney, AnObjectAndALightMoveByTheirHandles)
{
    // The box along its own Y with the red handle: ten pixels right is -0.2.
    program.Palette(IDC_SELECTOBJECT);
    ClickOn({1.0f, 1.0f, 2.0f}, &box->m_PickName);
    box->ComputeExtent();
    const float size = box->m_Extent + 2.0f;
    program.Palette(IDC_MOVE);
    program.Idle();
    ASSERT_TRUE(program.FindColour(OnScreen({0.0f, size + 0.1f, 0.0f}), 1.0f, 0.0f, 0.0f));
    program.Press();
    EXPECT_EQ(view.m_Phase, 1);
    program.MoveBy(10, 0);
    program.Release();
    const float step = 10 * 0.02f;
    ExpectTransform(*box,
                    Matrix4::Translation(0.5, 0.5, 0.0) * Matrix4::Translation(0.0, -step, 0.0));
    EXPECT_EQ(box->m_Vertices->items[6].pos.y, 2.0f) << "the mesh itself is unchanged";

    // The default light at (5, 5, 5) along X with its green handle.
    auto* light = (*view.m_Lights)[0];
    const Vector3 at = {5.0f, 5.0f, 5.0f};
    ASSERT_TRUE(program.FindHovered(program.Project(at), &light->m_PickName));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &light->m_PickName);
    program.Idle();
    ASSERT_TRUE(
        program.FindColour(program.Project(Offset(at, 2.15f, 0.0f, 0.0f)), 0.0f, 1.0f, 0.0f));
    program.Press();
    EXPECT_EQ(view.m_Phase, 2);
    program.MoveBy(-5, 0);
    program.Release();
    const CLight& moved = static_cast<const CLight&>(*light);
    EXPECT_FLOAT_EQ(moved.m_Position.x, 5.0f + 5 * 0.02f);
    EXPECT_EQ(moved.m_Position.y, 5.0f);
}

// The factor of a Scale drag is that of the pointer's distance from the press, however the
// motion arrives: one move of 40 pixels and forty moves of one pixel scale alike, 100 pixels
// double or halve, and the whole drag is one step to undo.
TEST_F(HandleJourney, AScaleDragsFactorDependsOnlyOnTheDistanceFromThePress)
{
    program.Palette(IDC_SELECTOBJECT);
    ClickOn({1.0f, 1.0f, 2.0f}, &box->m_PickName);
    box->ComputeExtent();
    const float size = box->m_Extent + 2.0f;
    const Matrix4 start = box->m_Transform;
    program.Palette(IDC_SCALE);

    struct Case
    {
        const char* handle;
        Vector3 at; // where the handle shows, in the box's frame
        float colour[3];
        int dx, dy; // one pixel of motion in the growing sense
        Matrix4 (*scaling)(double factor);
    };
    // (The green handle hides behind the box from the start view; the test above drags it.)
    const Case cases[] = {
        {"red, Y",
         {0.0f, size + 0.1f, 0.0f},
         {1.0f, 0.0f, 0.0f},
         -1,
         0,
         [](double f) { return Matrix4::Scaling(1.0, f, 1.0); }},
        {"blue, Z",
         {0.0f, 0.0f, size + 0.1f},
         {0.0f, 0.0f, 1.0f},
         0,
         -1,
         [](double f) { return Matrix4::Scaling(1.0, 1.0, f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handle);
        const size_t steps = view.m_History.UndoCount();
        program.Idle();
        ASSERT_TRUE(program.FindColour(OnScreen(c.at), c.colour[0], c.colour[1], c.colour[2]));
        const POINT press = program.Cursor();
        program.Press();
        ASSERT_NE(view.m_Phase, 0);

        program.MoveBy(40 * c.dx, 40 * c.dy); // one move of 40 pixels
        const Matrix4 once = box->m_Transform;
        ExpectTransform(*box, start * c.scaling(1.4));
        program.MoveTo(press);
        ExpectTransform(*box, start);
        for (int i = 0; i < 40; ++i) // forty moves of one pixel
            program.MoveBy(c.dx, c.dy);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(box->m_Transform.m[i], once.m[i]) << "element " << i;
        for (int i = 0; i < 10; ++i) // back past the press in ten moves of ten pixels
            program.MoveBy(-10 * c.dx, -10 * c.dy);
        ExpectTransform(*box, start * c.scaling(1.0 / 1.6)); // 60 pixels the other way
        program.MoveTo({press.x - 100 * c.dx, press.y - 100 * c.dy});
        ExpectTransform(*box, start * c.scaling(0.5));
        program.MoveTo({press.x + 100 * c.dx, press.y + 100 * c.dy});
        ExpectTransform(*box, start * c.scaling(2.0));
        program.Release();
        EXPECT_EQ(view.m_Phase, 0);
        EXPECT_EQ(view.m_History.UndoCount(), steps + 1);
        program.TypeKeys({VK_CONTROL, 'Z'});
        ExpectTransform(*box, start);
        for (int i = 0; i < 16; ++i)
            ASSERT_EQ(box->m_Transform.m[i], start.m[i]) << "undone exactly, element " << i;
    }
}

} // namespace
