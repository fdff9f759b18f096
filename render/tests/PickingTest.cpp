#include <gtest/gtest.h>

#include "geometry/Box.h"
#include "geometry/ToolMode.h"
#include "render/Light.h"
#include "render/tests/TestSceneView.h"

namespace
{

// A 2 x 2 x 2 box standing on the ground around the origin, and the cursor placed on world
// points through the camera of the first frame (the pick pass uses the last frame's camera).
class PickingTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        box = Add(new CBox(-1, -1, 0, 2, 2, 2));
        view.RenderFrame();
    }

    CMesh* Add(CMesh* mesh)
    {
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
        return mesh;
    }

    PickName* PickAt(const Vector3& world, int tool)
    {
        view.m_Tool = tool;
        const WindowPixel pixel = PixelOf(world);
        EXPECT_TRUE(InsideViewport(pixel));
        view.PointAt(pixel);
        view.PickUnderCursor();
        return view.m_Hovered;
    }

    CMesh* box = nullptr;
};

const Vector3 kTopCentre = {0.0f, 0.0f, 2.0f};
constexpr int kTopQuad = 2;    // the z = d face
constexpr int kNearCorner = 5; // (0, h, d): the top corner nearest the camera

} // namespace

TEST_F(PickingTest, EachSelectionToolPicksItsKindOfRecord)
{
    struct Case
    {
        int tool;
        Vector3 at;
        PickName* expected;
    };
    const Case cases[] = {
        {ToolSelectObject, kTopCentre, &box->m_PickName},
        {ToolSelectPolygon, kTopCentre, &box->m_Quads->items[kTopQuad].pick},
        {ToolSelectPolygon, {-1.0f, 0.0f, 1.0f}, &box->m_Quads->items[1].pick}, // the x = 0 face
        {ToolSelectVertex, {-1.0f, 1.0f, 2.0f}, &box->m_Vertices->items[kNearCorner].pick},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        EXPECT_EQ(PickAt(c.at, c.tool), c.expected);
        ASSERT_NE(view.m_Hovered, nullptr);
        EXPECT_TRUE(view.m_Hovered->hovered);
        EXPECT_EQ(view.m_Hovered->owner, box);
        view.m_Hovered->hovered = false;
    }
}

TEST_F(PickingTest, VertexToolHitsNoFaces)
{
    // The middle of the top face is more than half a unit from every corner.
    EXPECT_EQ(PickAt(kTopCentre, ToolSelectVertex), nullptr);
}

TEST_F(PickingTest, AChildIsPickedAsItselfInItsParentsFrame)
{
    auto* child = new CBox(0, 4, 0, 1, 1, 1); // in the box's frame: world (-1, 3, 0) up
    box->AddChild(child);
    const Vector3 childTop = {-0.5f, 3.5f, 1.0f};
    EXPECT_EQ(PickAt(childTop, ToolSelectObject), &child->m_PickName);
    EXPECT_EQ(PickAt(childTop, ToolSelectPolygon), &child->m_Quads->items[kTopQuad].pick);
    EXPECT_EQ(PickAt(kTopCentre, ToolSelectObject), &box->m_PickName);
}

TEST_F(PickingTest, TheNearerOfTwoOverlappingObjectsWinsWhateverTheirOrder)
{
    // A small box halfway between the camera and the top of the big one.
    CMesh* nearer = Add(new CBox(-5.5f, 4.5f, 4.0f, 1, 1, 1));
    EXPECT_EQ(PickAt(kTopCentre, ToolSelectObject), &nearer->m_PickName);
    PickName* face = PickAt(kTopCentre, ToolSelectPolygon);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->owner, nearer);

    view.m_Meshes->RemoveAt(1);
    view.m_Meshes->RemoveAt(0);
    Add(nearer);
    Add(box);
    EXPECT_EQ(PickAt(kTopCentre, ToolSelectObject), &nearer->m_PickName);
}

TEST_F(PickingTest, LightsArePickableInEveryTool)
{
    CLight* light = view.AddLight(-2.0f, 4.0f, 3.0f, 0.0f);
    for (int tool = ToolSelectObject; tool <= ToolScale; ++tool)
    {
        SCOPED_TRACE(tool);
        EXPECT_EQ(PickAt({-2.0f, 4.0f, 3.0f}, tool), &light->m_PickName);
        light->m_PickName.hovered = false;
    }
}

TEST_F(PickingTest, ToolsBeyondSelectionReportNothingOnMeshes)
{
    ASSERT_GE(view.m_Lights->count, 1); // a light named before the meshes
    for (int tool = ToolCreateBox; tool <= ToolScale; ++tool)
    {
        SCOPED_TRACE(tool);
        EXPECT_EQ(PickAt(kTopCentre, tool), nullptr);
    }
}

TEST_F(PickingTest, EqualDepthsKeepTheFirstDrawnAndAnOverflowGivesNothing)
{
    // 128 hit records fill the selection buffer exactly; one more overflows it.
    for (int i = 1; i < 128; ++i)
        Add(new CBox(-1, -1, 0, 2, 2, 2));
    EXPECT_EQ(PickAt(kTopCentre, ToolSelectObject), &box->m_PickName);
    box->m_PickName.hovered = false;

    Add(new CBox(-1, -1, 0, 2, 2, 2));
    EXPECT_EQ(PickAt(kTopCentre, ToolSelectObject), nullptr);
    for (int i = 0; i < view.m_Meshes->count; ++i)
        EXPECT_FALSE((*view.m_Meshes)[i]->m_PickName.hovered);
}

TEST_F(PickingTest, HoverLastsUntilTheRecordIsDrawn)
{
    PickName* quad = PickAt(kTopCentre, ToolSelectPolygon);
    ASSERT_EQ(quad, &box->m_Quads->items[kTopQuad].pick);
    EXPECT_TRUE(quad->hovered);

    view.RenderFrame(); // the cursor still over the face: outlined in red, then cleared
    EXPECT_EQ(view.m_Hovered, quad);
    EXPECT_FALSE(quad->hovered);
    const WindowPixel edge = PixelOf({-1.0f, 0.0f, 2.0f}); // the top face's edge facing us
    EXPECT_TRUE(FindColour(kRed, edge, 2).has_value());

    FrameAt({5, 5}); // the cursor on empty ground
    EXPECT_EQ(view.m_Hovered, nullptr);
    EXPECT_FALSE(FindColour(kRed, edge, 2).has_value());
}
