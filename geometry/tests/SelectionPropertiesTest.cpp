// What the Properties window shows of objects, polygons and vertices, and what typed values
// do to them.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Box.h"
#include "geometry/GroupTransform.h"
#include "geometry/Mesh.h"
#include "geometry/SelectionProperties.h"
#include "geometry/TransformParts.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
// The frame above an object without a parent. It is the identity, so world values equal the
// object's own placed coordinates.
const Matrix4 kTopLevel;

void ExpectRow(const PropertyValues& shown, PropertyRow row, double x, double y, double z)
{
    // A row that is not shown has no values worth comparing. The assertion leaves this helper, but
    // the calling test goes on.
    ASSERT_TRUE(shown.shown[row]) << "row " << row;
    EXPECT_NEAR(shown.values[row][0], x, 1e-6) << "row " << row;
    EXPECT_NEAR(shown.values[row][1], y, 1e-6) << "row " << row;
    EXPECT_NEAR(shown.values[row][2], z, 1e-6) << "row " << row;
}

// The world place of a box's corner.
void Corner(const CMesh& mesh, const Matrix4& parents, int vertex, double world[3])
{
    const Vector3& p = mesh.m_Vertices->items[vertex].pos;
    const double local[3] = {p.x, p.y, p.z};
    (parents * mesh.m_Transform).TransformPoint(local, world);
}

TEST(SelectionProperties, ABoxShowsItsCentreItsEdgesAndNoTurn)
{
    // The first three arguments are the lowest corner and the last three the edge lengths, so the
    // centre is (1 + 2/2, 2 + 4/2, 0 + 1/2) = (2, 4, 0.5).
    CBox box(1.0f, 2.0f, 0.0f, 2.0f, 4.0f, 1.0f);
    const PropertyValues shown = ObjectProperties(box, kTopLevel);
    ExpectRow(shown, PropertyPosition, 2.0, 4.0, 0.5);
    ExpectRow(shown, PropertySize, 2.0, 4.0, 1.0);
    ExpectRow(shown, PropertyRotation, 0.0, 0.0, 0.0);
}

TEST(SelectionProperties, ATurnedScaledChildShowsItsWorldPlaceEdgesAndTurn)
{
    CBox parent(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    // The parent scales equally along each axis, which keeps the turned child's edges
    // perpendicular, so its size and turn can still be shown.
    parent.m_Transform = Matrix4::Translation(10, 0, 0) * Matrix4::Scaling(2, 2, 2);
    CBox child(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f);
    child.m_Transform = Matrix4::RotationZ(kPi / 2) * Matrix4::Scaling(1, 1, 0.5);
    const PropertyValues shown = ObjectProperties(child, parent.m_Transform);
    // The local centre (0.5, 1, 1.5), scaled in z by 0.5, turned a quarter about z, then
    // doubled and moved 10 along x.
    ExpectRow(shown, PropertyPosition, 10.0 - 2.0, 1.0, 1.5);
    // Edges 1, 2, 3 take the child's own scale (1, 1, 0.5) and then the parent's 2, giving 2, 4,
    // 3. They are measured along the box's own axes, so the quarter turn does not swap the first
    // two.
    ExpectRow(shown, PropertySize, 2.0, 4.0, 3.0);
    ExpectRow(shown, PropertyRotation, 0.0, 0.0, 90.0);
}

TEST(SelectionProperties, AShearedObjectShowsOnlyItsPlaceAndRefusesSizeAndTurn)
{
    CBox child(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    child.m_Transform = Matrix4::RotationZ(kPi / 6);
    // Stretching y after a turn of 30 degrees shears the box: its x and y edges become about
    // (0.87, 1.5) and (-0.5, 2.6), whose dot product is about 3.5 and not 0. No turn plus three
    // edge lengths describes that.
    const Matrix4 parents = Matrix4::Scaling(1, 3, 1);
    const PropertyValues shown = ObjectProperties(child, parents);
    EXPECT_TRUE(shown.shown[PropertyPosition]);
    EXPECT_FALSE(shown.shown[PropertySize]);
    EXPECT_FALSE(shown.shown[PropertyRotation]);
    const Matrix4 before = child.m_Transform;
    EXPECT_FALSE(SizeObject(child, parents, 0, 2.0));
    EXPECT_FALSE(TurnObject(child, parents, 2, 45.0));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(child.m_Transform.m[i], before.m[i]);
    // A move needs neither edges nor angles, so it still works under shear.
    EXPECT_TRUE(PlaceObject(child, parents, 1, 7.0));
    EXPECT_NEAR(ObjectProperties(child, parents).values[PropertyPosition][1], 7.0, 1e-9);
}

// Each typed value lands where it was typed, and the other numbers stay.
TEST(SelectionProperties, TypedPlacesSizesAndTurnsOfAChildLandAsTyped)
{
    // A frame with a move, a turn and a uniform scale makes each typed world value pass through a
    // real conversion, yet adds no shear that would make size or turn be refused.
    const Matrix4 parents =
        Matrix4::Translation(1, 2, 3) * Matrix4::RotationX(0.3) * Matrix4::Scaling(2, 2, 2);
    CBox box(0.5f, 0.5f, 0.0f, 2.0f, 1.0f, 3.0f);
    // The uneven scale stands to the right of the turn, so it acts along the box's own axes and
    // causes no shear.
    box.m_Transform = box.m_Transform * Matrix4::RotationY(0.2) * Matrix4::Scaling(1, 1.5, 1);
    PropertyValues before = ObjectProperties(box, parents);

    // Each edit is also written into the expected values, so the final comparison catches an edit
    // that disturbs any other row or axis. The edits build on one another, so their order matters
    // to the final state.
    ASSERT_TRUE(PlaceObject(box, parents, 0, -4.25));
    before.values[PropertyPosition][0] = -4.25;
    ASSERT_TRUE(SizeObject(box, parents, 1, 9.0));
    before.values[PropertySize][1] = 9.0;
    ASSERT_TRUE(TurnObject(box, parents, 2, 33.0));
    before.values[PropertyRotation][2] = 33.0;
    // An angle beyond a quarter turn must read back as typed, and not as another set of three
    // angles for the same orientation.
    ASSERT_TRUE(TurnObject(box, parents, 0, -150.0));
    before.values[PropertyRotation][0] = -150.0;

    const PropertyValues after = ObjectProperties(box, parents);
    for (int row = 0; row < PropertyRowCount; ++row)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(after.values[row][axis], before.values[row][axis], 1e-9)
                << "row " << row << " axis " << axis;
}

TEST(SelectionProperties, SizeScalesAboutTheCentre)
{
    CBox box(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    ASSERT_TRUE(SizeObject(box, kTopLevel, 2, 5.0));
    double bottom[3], top[3];
    Corner(box, kTopLevel, 0, bottom);
    Corner(box, kTopLevel, 6, top);
    // The z range 0 to 2 has its centre at 1, so an edge of 5 reaches from 1 - 2.5 = -1.5 to 1 +
    // 2.5 = 3.5. Scaling from the corner would leave the bottom at 0.
    EXPECT_NEAR(bottom[2], -1.5, 1e-12);
    EXPECT_NEAR(top[2], 3.5, 1e-12);
    EXPECT_NEAR(top[0], 2.0, 1e-12);
}

TEST(SelectionProperties, RefusedValuesChangeNothing)
{
    CBox flat(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f);
    const Matrix4 before = flat.m_Transform;
    // No scale factor turns an edge of length 0 into one of length 1, so a flat direction cannot
    // be sized.
    EXPECT_FALSE(SizeObject(flat, kTopLevel, 2, 1.0)) << "flat along z";
    EXPECT_FALSE(SizeObject(flat, kTopLevel, 0, 0.0));
    EXPECT_FALSE(SizeObject(flat, kTopLevel, 0, -1.0));
    // Sizes and places have a limit of one million: 2e6 is refused here, and the last line accepts
    // exactly 1e6.
    EXPECT_FALSE(SizeObject(flat, kTopLevel, 0, 2e6));
    EXPECT_FALSE(SizeObject(flat, kTopLevel, 0, NAN));
    EXPECT_FALSE(PlaceObject(flat, kTopLevel, 0, 1.5e6));
    EXPECT_FALSE(PlaceObject(flat, kTopLevel, 0, -INFINITY));
    EXPECT_FALSE(TurnObject(flat, kTopLevel, 0, NAN));
    EXPECT_FALSE(PlaceElement(flat, kTopLevel, PickQuad, 0, 0, 1e7));
    EXPECT_FALSE(PlaceElement(flat, kTopLevel, PickQuad, 99, 0, 1.0)) << "no such quad";
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(flat.m_Transform.m[i], before.m[i]);
    EXPECT_TRUE(SizeObject(flat, kTopLevel, 0, 1e6)) << "the limit itself is allowed";
}

TEST(SelectionProperties, APolygonAndAVertexShowAndTakeTheirWorldPlace)
{
    CBox box(1.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    const Matrix4 parents = Matrix4::RotationZ(kPi / 2);
    // Quad 2 is the top (corners 4, 5, 6, 7): its local centre (1, 1, 2) is (2, 1, 2) in the
    // box's parent's frame, and the quarter turn makes that (-1, 2, 2).
    PropertyValues shown = ElementProperties(box, parents, PickQuad, 2);
    ExpectRow(shown, PropertyPosition, -1.0, 2.0, 2.0);
    EXPECT_FALSE(shown.shown[PropertySize]);
    EXPECT_FALSE(shown.shown[PropertyRotation]);

    // The quarter turn maps local +y to world -x, so going from -1 to -3 in the world means +2 in
    // the box's local y.
    ASSERT_TRUE(PlaceElement(box, parents, PickQuad, 2, 0, -3.0));
    shown = ElementProperties(box, parents, PickQuad, 2);
    ExpectRow(shown, PropertyPosition, -3.0, 2.0, 2.0);
    // World x is the box's local y here: the top's corners moved by 2 along local y.
    EXPECT_FLOAT_EQ(box.m_Vertices->items[4].pos.y, 2.0f);
    EXPECT_FLOAT_EQ(box.m_Vertices->items[0].pos.y, 0.0f);
    EXPECT_FLOAT_EQ(box.m_Quads->items[1].normal.x, -1.0f) << "normals recomputed";

    ASSERT_TRUE(PlaceElement(box, parents, PickVertex, 0, 2, -1.0));
    // Vertex 0 is the local origin, which the box's place puts at (1, 0, 0) and the parents' turn
    // at (0, 1, 0). The typed z of -1 changes the last number alone.
    ExpectRow(ElementProperties(box, parents, PickVertex, 0), PropertyPosition, 0.0, 1.0, -1.0);
    // A box has vertices 0 to 7, so 8 is the first index that shows nothing.
    EXPECT_FALSE(ElementProperties(box, parents, PickVertex, 8).shown[PropertyPosition]);
}

TEST(SelectionProperties, TheFrameAboveAChildIsFoundAtAnyDepth)
{
    // The list owns its top-level boxes and each box owns its children, so everything made with
    // new below is freed with the scene.
    MeshList scene(true);
    auto* top = new CBox(1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    auto* child = new CBox(0.0f, 2.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    auto* grandchild = new CBox(0.0f, 0.0f, 3.0f, 1.0f, 1.0f, 1.0f);
    // An unrelated box comes first, so the search has to go past a mesh that does not contain the
    // grandchild.
    scene.Add(new CBox(5.0f, 5.0f, 5.0f, 1.0f, 1.0f, 1.0f));
    scene.Add(top);
    top->AddChild(child);
    child->AddChild(grandchild);
    Matrix4 parents;
    ASSERT_TRUE(ParentFrame(scene, grandchild, parents));
    // Elements 3, 7 and 11 hold the translation. The frame adds top's (1, 0, 0) and child's (0, 2,
    // 0); the grandchild's own 3 along z is left out, so z stays 0.
    EXPECT_DOUBLE_EQ(parents.m[3], 1.0);
    EXPECT_DOUBLE_EQ(parents.m[7], 2.0);
    EXPECT_DOUBLE_EQ(parents.m[11], 0.0);
    Matrix4 none;
    // This box lives on the stack and must not be added to the scene, which would delete it.
    CBox outside(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(ParentFrame(scene, &outside, none));
    Matrix4 topFrame;
    ASSERT_TRUE(ParentFrame(scene, top, topFrame));
    // A top-level mesh has nothing above it, so its own x of 1 must not appear in the frame.
    EXPECT_DOUBLE_EQ(topFrame.m[3], 0.0);
}

} // namespace
