/*
 * Checks a mesh's defaults, the numbering of its pick records, the ownership of its children, and
 * the normals and extent computed from its vertices. Tests build a mesh from a CBox or by adding
 * vertices and faces by hand, run one computation and compare the stored fields. Face normals come
 * from vertex positions, and vertex normals from the stored face normals, so a test that wants
 * both computes the faces first. Several tests plant a marker value beforehand, to tell a field
 * that was left alone from one that was rewritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "geometry/tests/MeshFixtures.h"

TEST(MeshConstruction, StartsEmptyWithTheDefaults)
{
    CMesh mesh;
    // The assertion ends the test here if a list is missing, since the lines below dereference all
    // four.
    ASSERT_TRUE(mesh.m_Vertices && mesh.m_Triangles && mesh.m_Quads && mesh.m_Children);
    EXPECT_EQ(mesh.m_Vertices->count, 0);
    EXPECT_EQ(mesh.m_Triangles->items, nullptr);
    EXPECT_EQ(mesh.m_Quads->capacity, 0u);
    EXPECT_EQ(mesh.m_Children->count, 0);
    EXPECT_TRUE(mesh.m_Children->m_OwnsItems);
    EXPECT_EQ(mesh.m_Extent, 0.0f);
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so this expects the identity
    // whether it is stored by rows or by columns.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(mesh.m_Transform.m[i], i % 5 == 0 ? 1.0 : 0.0);
    EXPECT_FLOAT_EQ(mesh.m_Material.ambient[0], 0.05f);
    EXPECT_FLOAT_EQ(mesh.m_Material.diffuse[1], 0.6f);
    EXPECT_EQ(mesh.m_Material.specular[2], 0.0f);
    EXPECT_EQ(mesh.m_Material.specular[3], 1.0f);
    EXPECT_EQ(mesh.m_Material.shininess, 0.0f);
    EXPECT_EQ(mesh.m_Material.texture, 0u);
    EXPECT_TRUE(mesh.m_Material.texturePath.empty());
    EXPECT_EQ(mesh.m_PickName.index, 0);
    EXPECT_EQ(mesh.m_PickName.kind, PickObject);
    EXPECT_EQ(mesh.m_PickName.owner, nullptr);
    EXPECT_FALSE(mesh.m_PickName.selected || mesh.m_PickName.hovered);
}

TEST(MeshPickNames, AssignNumbersEveryElementByPosition)
{
    CBox box(0, 0, 0, 1, 1, 1);
    // The flags are set before the numbering, so that a pass which rewrote the whole pick record
    // would lose them and fail below.
    box.m_Quads->items[4].pick.selected = true;
    box.m_Vertices->items[6].pick.hovered = true;
    box.AssignPickNames(3, true);
    ASSERT_EQ(box.m_Vertices->count, 8);
    ASSERT_EQ(box.m_Quads->count, 6);
    for (int32_t i = 0; i < 8; ++i)
    {
        const PickName& pick = box.m_Vertices->items[i].pick;
        EXPECT_EQ(pick.index, i);
        EXPECT_EQ(pick.kind, PickVertex);
        EXPECT_EQ(pick.owner, &box);
    }
    for (int32_t k = 0; k < 6; ++k)
    {
        const PickName& pick = box.m_Quads->items[k].pick;
        EXPECT_EQ(pick.index, k);
        EXPECT_EQ(pick.kind, PickQuad);
        EXPECT_EQ(pick.owner, &box);
    }
    EXPECT_EQ(box.m_PickName.index, 3);
    EXPECT_EQ(box.m_PickName.kind, PickLight);
    EXPECT_EQ(box.m_PickName.owner, &box);
    // The flags belong to the view's selection and hover, not to the numbering.
    EXPECT_TRUE(box.m_Quads->items[4].pick.selected);
    EXPECT_TRUE(box.m_Vertices->items[6].pick.hovered);

    box.AssignPickNames(1, false);
    EXPECT_EQ(box.m_PickName.kind, PickObject);
}

TEST(MeshPickNames, AssignNamesTrianglesToo)
{
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AddTriangle(mesh, 0, 1, 2);
    AddTriangle(mesh, 2, 1, 0);
    mesh.AssignPickNames(0, false);
    for (int32_t j = 0; j < 2; ++j)
    {
        EXPECT_EQ(mesh.m_Triangles->items[j].pick.index, j);
        EXPECT_EQ(mesh.m_Triangles->items[j].pick.kind, PickTriangle);
        EXPECT_EQ(mesh.m_Triangles->items[j].pick.owner, &mesh);
    }
}

TEST(MeshChildren, AddChildNamesTheChildByItsPosition)
{
    CMesh parent;
    CMesh* first = new CBox(0, 0, 0, 1, 1, 1);
    CMesh* second = new CBox(1, 0, 0, 1, 1, 1);
    // The parent takes ownership, so both boxes are made with new and the test must not delete
    // them.
    parent.AddChild(first);
    parent.AddChild(second);
    ASSERT_EQ(parent.m_Children->count, 2);
    EXPECT_EQ(second->m_PickName.index, 1);
    EXPECT_EQ(second->m_PickName.owner, second);
    EXPECT_EQ(second->m_PickName.kind, PickObject);
    EXPECT_EQ(second->m_Quads->items[5].pick.owner, second);
    parent.AddChild(nullptr); // ignored
    EXPECT_EQ(parent.m_Children->count, 2);
    // The parent's teardown destroys both children (the leak checker watches this).
}

TEST(FaceNormal, FollowsTheWindingRuleAndSkipsOutOfRangeCorners)
{
    struct Case
    {
        const char* name;
        int32_t v[3];
        Vector3 expected; // the old normal (9, 9, 9) where the face is skipped
    };
    const Case cases[] = {
        {"counter-clockwise seen from +Z points down", {0, 1, 2}, {0, 0, -1}},
        {"clockwise seen from +Z points up", {0, 2, 1}, {0, 0, 1}},
        {"a repeated corner gives the zero vector", {0, 0, 1}, {0, 0, 0}},
        {"a corner equal to the vertex count", {0, 1, 3}, {9, 9, 9}},
        {"a negative corner", {-1, 1, 2}, {9, 9, 9}},
    };
    // Three vertices make 0 to 2 the valid corners, and 3 the first one out of range. For corners
    // 0, 1, 2 the edges from corner 0 are (1, 0, 0) and (0, 1, 0); their cross product in that
    // order is +Z, so the expected -Z means second edge cross first.
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    for (const Case& c : cases)
    {
        Triangle triangle{};
        std::copy(c.v, c.v + 3, triangle.v);
        // No unit or zero normal equals (9, 9, 9), so finding it afterwards proves the face was
        // skipped.
        triangle.normal = {9, 9, 9};
        triangle.ComputeNormal(mesh.m_Vertices->items, mesh.m_Vertices->count);
        EXPECT_EQ(triangle.normal, c.expected) << c.name;
    }
}

TEST(FaceNormal, QuadUsesOnlyItsFirstThreeCorners)
{
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
    Quad quad{};
    // Corner 99 is far beyond the four vertices, yet the normal must still be computed, because
    // the fourth corner takes no part. Corners 0, 3, 2 run counter-clockwise seen from +Z, hence
    // -Z.
    const int32_t corners[4] = {0, 3, 2, 99};
    std::copy(corners, corners + 4, quad.v);
    quad.ComputeNormal(mesh.m_Vertices->items, mesh.m_Vertices->count);
    EXPECT_EQ(quad.normal, (Vector3{0, 0, -1}));
    // Index 4 equals the vertex count and now sits among the first three corners, so the quad is
    // skipped and keeps its old normal.
    quad.v[2] = 4;
    quad.normal = {1, 2, 3};
    quad.ComputeNormal(mesh.m_Vertices->items, mesh.m_Vertices->count);
    EXPECT_EQ(quad.normal, (Vector3{1, 2, 3}));
}

TEST(FaceNormal, StaysFiniteAndUnitForHugeAndTinyFaces)
{
    // The cross product grows with the square of the scale: 1e-30 squared underflows a float to
    // zero and 1e30 squared overflows to infinity. Normalising such a product in plain float
    // arithmetic would give a zero or non-finite normal.
    for (float scale : {1e-30f, 1e-20f, 1e20f, 1e30f, 3e38f})
    {
        CMesh mesh;
        AddVertices(mesh, {{0, 0, 0}, {scale, 0, 0}, {0, scale, 0}});
        AddTriangle(mesh, 0, 2, 1);
        mesh.ComputeFaceNormals();
        const Vector3 n = mesh.m_Triangles->items[0].normal;
        EXPECT_FLOAT_EQ(n.z, 1.0f) << scale;
        EXPECT_EQ(n.x, 0.0f);
    }
}

TEST(VertexNormals, AverageTheFacesAroundEachVertex)
{
    // Triangle 1 names vertex 0 twice: it counts once for it.
    CMesh mesh;
    // Vertex 3 belongs to no face, so it must keep the normal it is given below, which is
    // deliberately not of unit length.
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
    AddTriangle(mesh, 0, 1, 2);
    AddTriangle(mesh, 0, 0, 1);
    AddTriangle(mesh, 2, 1, 7); // an out-of-range corner: only vertices 2 and 1 take part
    // Normals written by hand, one axis per triangle, show in each vertex's sum which triangles
    // contributed. Calling ComputeFaceNormals here would overwrite them.
    mesh.m_Triangles->items[0].normal = {1, 0, 0};
    mesh.m_Triangles->items[1].normal = {0, 1, 0};
    mesh.m_Triangles->items[2].normal = {0, 0, 1};
    mesh.m_Vertices->items[3].normal = {0.5f, 0.25f, 2};
    mesh.ComputeVertexNormals();

    const float r = 1 / std::sqrt(2.0f), t = 1 / std::sqrt(3.0f);
    // Vertex 0 sums triangles 0 and 1 to (1, 1, 0), hence (r, r, 0); counting the repeated corner
    // twice would give (1, 2, 0). Vertex 1 is in all three triangles, and vertex 2 in triangles 0
    // and 2.
    const Vector3 expected[4] = {{r, r, 0}, {t, t, t}, {r, 0, r}, {0.5f, 0.25f, 2}};
    for (int i = 0; i < 4; ++i)
    {
        const Vector3 n = mesh.m_Vertices->items[i].normal;
        EXPECT_NEAR(n.x, expected[i].x, 1e-6) << "vertex " << i;
        EXPECT_NEAR(n.y, expected[i].y, 1e-6) << "vertex " << i;
        EXPECT_NEAR(n.z, expected[i].z, 1e-6) << "vertex " << i;
    }
}

TEST(VertexNormals, OpposingFacesLeaveAZeroNormal)
{
    CMesh mesh;
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AddTriangle(mesh, 0, 1, 2);
    AddTriangle(mesh, 0, 2, 1);
    // The same three corners in opposite order give -Z and +Z, which cancel at every vertex.
    // Normalising that zero sum must yield zero and not NaN from a division by zero.
    mesh.ComputeFaceNormals();
    mesh.ComputeVertexNormals();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mesh.m_Vertices->items[i].normal, (Vector3{0, 0, 0}));
}

TEST(MeshExtent, IsTheLargestSignedCoordinateAndAtLeastZero)
{
    CMesh negative;
    AddVertices(negative, {{-1, -2, -3}, {-0.5f, -7, -0.1f}});
    // A stale extent larger than the result shows that the old value is replaced and does not
    // serve as the starting maximum.
    negative.m_Extent = 5;
    negative.ComputeExtent();
    EXPECT_EQ(negative.m_Extent, 0.0f);

    CMesh mixed;
    // By magnitude -50 would win; by signed value the largest coordinate over all axes is the 3 in
    // z.
    AddVertices(mixed, {{-50, 2, 1}, {0.5f, -9, 3}});
    mixed.ComputeExtent();
    EXPECT_EQ(mixed.m_Extent, 3.0f);

    CMesh empty;
    empty.ComputeExtent();
    EXPECT_EQ(empty.m_Extent, 0.0f);
}
