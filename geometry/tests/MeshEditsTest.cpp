/*
 * Checks the edits on a mesh: removing faces, moving or pushing elements, and transforming the
 * whole object. Element edits write vertex positions, so faces that share a vertex follow, whereas
 * object edits change only the transform and are observed by mapping the origin through it. Faces
 * refer to vertices by index and carry a pick index equal to their place in the list, which
 * removal has to keep true. Most meshes are built by hand with the fixture helpers, and a box
 * serves where shared corners matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "geometry/tests/MeshFixtures.h"

namespace
{

const double kHalfPi = std::acos(0.0);

// Returns a copy, so a list taken before an edit can be compared exactly with one taken after it.
std::vector<Vector3> PositionsOf(const CMesh& mesh)
{
    std::vector<Vector3> positions;
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        positions.push_back(mesh.m_Vertices->items[i].pos);
    return positions;
}

// Where the transform puts the object's own zero point, which is the translation part of the
// matrix.
Vector3 Origin(const CMesh& mesh)
{
    return MapPoint(mesh.m_Transform, 0, 0, 0);
}

// 1e-9 is finer than the spacing of floats near 1, so such values must match exactly; the slack is
// for zeros that come out of a rotation as about 6e-17.
void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// Three named triangles T0, T1, T2 over four vertices.
class ThreeTriangles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        AddTriangle(mesh, 0, 1, 2);
        AddTriangle(mesh, 1, 3, 2);
        AddTriangle(mesh, 2, 3, 0);
        // Pick names come after the triangles are added, because the tests below rely on the owner
        // and index of each one.
        mesh.AssignPickNames(0, false);
        mesh.ComputeFaceNormals();
        mesh.ComputeVertexNormals();
    }
    CMesh mesh;
};

} // namespace

TEST_F(ThreeTriangles, RemoveTriangleShiftsAndRenumbers)
{
    mesh.RemoveTriangle(0);
    ASSERT_EQ(mesh.m_Triangles->count, 2);
    const int32_t expected[2][3] = {{1, 3, 2}, {2, 3, 0}};
    for (int32_t j = 0; j < 2; ++j)
    {
        const Triangle& t = mesh.m_Triangles->items[j];
        // T1 and T2 have moved down to places 0 and 1, and their pick indices must follow, or a
        // pick would lead to the wrong face.
        EXPECT_EQ(t.pick.index, j);
        EXPECT_EQ(t.pick.owner, &mesh);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.v[c], expected[j][c]);
    }
    EXPECT_EQ(mesh.m_Vertices->count, 4); // vertices are never removed
}

TEST_F(ThreeTriangles, RemoveTriangleIgnoresIndicesOutOfRange)
{
    // 3 is the triangle count itself, the first index past the end; the extremes would expose a
    // check that does arithmetic on the index.
    for (int32_t bad : {3, 4, -1, INT32_MIN, INT32_MAX})
    {
        mesh.RemoveTriangle(bad);
        ASSERT_EQ(mesh.m_Triangles->count, 3) << bad;
        for (int32_t j = 0; j < 3; ++j)
            EXPECT_EQ(mesh.m_Triangles->items[j].pick.index, j);
    }
}

TEST(RemoveQuad, RemovingTheOnlyQuadLeavesTheVertices)
{
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    AddQuad(mesh, 0, 1, 2, 3);
    const std::vector<Vector3> before = PositionsOf(mesh);
    mesh.RemoveQuad(0);
    EXPECT_EQ(mesh.m_Quads->count, 0);
    EXPECT_EQ(PositionsOf(mesh), before);
    mesh.RemoveQuad(0); // now out of range
    EXPECT_EQ(mesh.m_Quads->count, 0);
}

TEST(RemoveQuad, RenumbersTheLaterQuadsOfABox)
{
    CBox box(0, 0, 0, 1, 1, 1);
    box.AssignPickNames(0, false);
    box.RemoveQuad(2);
    ASSERT_EQ(box.m_Quads->count, 5);
    EXPECT_EQ(box.m_Quads->items[2].v[0], 3); // the former quad 3
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_EQ(box.m_Quads->items[k].pick.index, k);
}

TEST(RemoveFaces, DoNothingOnAMeshWithoutFaces)
{
    // A new mesh already has its lists, with a count of zero, so the removals meet an empty list
    // and not a null one.
    CMesh mesh;
    mesh.RemoveTriangle(0);
    mesh.RemoveQuad(0);
    EXPECT_EQ(mesh.m_Triangles->count, 0);
    EXPECT_EQ(mesh.m_Quads->count, 0);
}

TEST(MoveElements, MoveQuadStretchesTheSidesThroughSharedVertices)
{
    CBox box(0, 0, 0, 1, 1, 1);
    const std::vector<Vector3> before = PositionsOf(box);
    box.MoveQuad(2, 0, 0, 1);
    for (int i = 0; i < 8; ++i)
    {
        Vector3 expected = before[i];
        // Vertices 4 to 7 are the corners of quad 2. The side quads use the same vertices, so they
        // stretch without being touched themselves.
        if (i >= 4)
            expected.z += 1;
        EXPECT_EQ(box.m_Vertices->items[i].pos, expected) << "vertex " << i;
    }
}

TEST(MoveElements, MoveTriangleMovesEachCornerIncludingRepeats)
{
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AddTriangle(mesh, 0, 1, 2);
    AddTriangle(mesh, 0, 0, 1);
    // The vertices become (1, 2, 3), (2, 2, 3) and (1, 3, 3). The next move adds 1 to x per
    // corner, and triangle 1 names vertex 0 twice, so its x goes from 1 to 3 while vertex 1 goes
    // from 2 to 3.
    mesh.MoveTriangle(0, 1, 2, 3);
    EXPECT_EQ(mesh.m_Vertices->items[2].pos, (Vector3{1, 3, 3}));
    mesh.MoveTriangle(1, 1, 0, 0);
    EXPECT_EQ(mesh.m_Vertices->items[0].pos, (Vector3{3, 2, 3})); // moved twice
    EXPECT_EQ(mesh.m_Vertices->items[1].pos, (Vector3{3, 2, 3}));
}

TEST(MoveElements, OutOfRangeCornersOrIndicesMoveNothing)
{
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    AddTriangle(mesh, 0, 1, 4); // a corner equal to the vertex count
    AddTriangle(mesh, 0, -1, 2);
    AddQuad(mesh, 0, 1, 2, 4); // only the fourth corner is bad
    AddQuad(mesh, 0, 1, 3, 2);
    const std::vector<Vector3> before = PositionsOf(mesh);
    // A face with one bad corner must not move at all: here corners 0 and 1 are valid, and
    // shifting them before meeting the bad one would leave the face half moved.
    mesh.MoveTriangle(0, 1, 1, 1);
    mesh.MoveTriangle(1, 1, 1, 1);
    mesh.MoveQuad(0, 1, 1, 1);
    mesh.PushTriangle(0, 1);
    mesh.PushQuad(0, 1);
    // There are two triangles and two quads, so 2 is the first index past the end of both lists.
    for (int32_t bad : {2, -1, INT32_MAX})
    {
        mesh.MoveTriangle(bad, 1, 1, 1);
        mesh.MoveQuad(bad, 1, 1, 1);
        mesh.PushTriangle(bad, 1);
        mesh.PushQuad(bad, 1);
    }
    for (int32_t bad : {4, -1})
        mesh.MoveVertex(bad, 1, 1, 1);
    EXPECT_EQ(PositionsOf(mesh), before);
}

TEST(MoveElements, MoveVertexMovesOnlyThatVertex)
{
    CBox box(0, 0, 0, 1, 1, 1);
    box.MoveVertex(6, 0.5f, -0.25f, 2);
    EXPECT_EQ(box.m_Vertices->items[6].pos, (Vector3{1.5f, 0.75f, 3}));
    EXPECT_EQ(box.m_Vertices->items[7].pos, (Vector3{1, 0, 1}));
}

TEST(PushElements, PushQuadMovesAlongTheStoredNormal)
{
    CBox pushed(0, 0, 0, 1, 1, 1);
    CBox moved(0, 0, 0, 1, 1, 1);
    // The normal of quad 2 is (0, 0, 1), so a push of 0.5 equals a move of 0.5 along z.
    pushed.PushQuad(2, 0.5f);
    moved.MoveQuad(2, 0, 0, 0.5f);
    EXPECT_EQ(PositionsOf(pushed), PositionsOf(moved));
    EXPECT_EQ(pushed.m_Quads->items[2].normal, (Vector3{0, 0, 1})); // nothing recomputed
}

TEST(PushElements, PushTriangleMovesItsCornersAlongItsNormal)
{
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    AddTriangle(mesh, 0, 1, 2); // normal (0, 0, -1)
    // The hand-built triangle starts with a zero normal, so without this call the push would have
    // no direction. The computed normal points to -z although the corners run counterclockwise
    // seen from +z, hence the expected z of -2.
    mesh.ComputeFaceNormals();
    mesh.PushTriangle(0, 2);
    const std::vector<Vector3> expected = {{0, 0, -2}, {1, 0, -2}, {0, 1, -2}, {5, 5, 5}};
    EXPECT_EQ(PositionsOf(mesh), expected);
}

TEST(ObjectEdits, MoveTranslatesInTheObjectsOwnFrame)
{
    CMesh mesh;
    mesh.Move(1, 2, 3);
    mesh.Move(-0.5, 0, 1);
    ExpectNear(Origin(mesh), {0.5f, 2, 4});
}

TEST(ObjectEdits, RotateThenMoveFollowsTheRotatedAxes)
{
    CMesh mesh;
    mesh.RotateObject(AxisZ, kHalfPi);
    // Move multiplies its translation in on the right of the transform, so it acts in the object's
    // own axes: after a quarter turn about z, the object's x axis points along the outer y axis.
    mesh.Move(1, 0, 0);
    ExpectNear(Origin(mesh), {0, 1, 0});

    CMesh aboutX, aboutY;
    aboutX.RotateObject(AxisX, kHalfPi);
    aboutX.Move(0, 1, 0);
    ExpectNear(Origin(aboutX), {0, 0, 1});
    aboutY.RotateObject(AxisY, kHalfPi);
    aboutY.Move(0, 0, 1);
    ExpectNear(Origin(aboutY), {1, 0, 0});
}

TEST(ObjectEdits, ScaleThenMoveScalesTheMove)
{
    CMesh mesh;
    mesh.ScaleObject(2, 1, 1);
    mesh.Move(1, 0, 0);
    ExpectNear(Origin(mesh), {2, 0, 0});
}

TEST(ObjectEdits, MoveToPlacesAnUnrotatedObject)
{
    CMesh mesh;
    mesh.MoveTo(1, 2, 3);
    ExpectNear(Origin(mesh), {1, 2, 3});
    // MoveTo takes a position and not an offset, so repeating it changes nothing; a plain Move
    // would have reached (2, 4, 6).
    mesh.MoveTo(1, 2, 3);
    ExpectNear(Origin(mesh), {1, 2, 3});
    mesh.MoveTo(-4, 0.5, 0);
    ExpectNear(Origin(mesh), {-4, 0.5f, 0});
}

TEST(ObjectEdits, MoveToOnAScaledTransformIsTheProductNotAPlacement)
{
    CMesh mesh;
    mesh.ScaleObject(2, 2, 2);
    mesh.Move(1, 0, 0); // translation now (2, 0, 0)
    mesh.MoveTo(3, 0, 0);
    // M x (T(3) x T(-2)) = M x T(1): the scaled move adds 2.
    ExpectNear(Origin(mesh), {4, 0, 0});
}

// Object edits live in the transform alone; the stored normals stay in the object's own frame and
// need no recomputing.
TEST(ObjectEdits, ElementNormalsAreLeftAlone)
{
    CBox box(0, 0, 0, 1, 1, 1);
    const Vector3 before = box.m_Vertices->items[0].normal;
    box.RotateObject(AxisX, 1.0);
    box.ScaleObject(3, 3, 3);
    box.MoveTo(1, 1, 1);
    EXPECT_EQ(box.m_Vertices->items[0].normal, before);
}
