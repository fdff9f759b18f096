/*
 * Checks what extruding a face does to a mesh. The face's corners are copied and moved 0.5 along
 * its normal, the face keeps its index but takes the copies as corners, and one new quad per edge
 * joins the old corners to the new. Tests follow this on a single triangle, a box and a sphere,
 * looking at normals, texture coordinates, pick names and the returned pointer. Refused extrusions
 * must return null and leave the mesh byte for byte as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "geometry/Sphere.h"
#include "geometry/tests/MeshFixtures.h"

namespace
{

// N is deduced from the braced list, so one helper serves a triangle's three corners and a quad's
// four.
template <int N> void ExpectCorners(const int32_t* v, const int32_t (&expected)[N])
{
    for (int c = 0; c < N; ++c)
        EXPECT_EQ(v[c], expected[c]) << "corner " << c;
}

// The rule that must hold after any extrusion: each record's pick name gives its position in its
// array, its kind and the mesh that holds it, with no gaps or repeats.
void ExpectNamedByPosition(const CMesh& mesh)
{
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
    {
        EXPECT_EQ(mesh.m_Vertices->items[i].pick.index, i);
        EXPECT_EQ(mesh.m_Vertices->items[i].pick.kind, PickVertex);
        EXPECT_EQ(mesh.m_Vertices->items[i].pick.owner, &mesh);
    }
    for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
    {
        EXPECT_EQ(mesh.m_Triangles->items[j].pick.index, j);
        EXPECT_EQ(mesh.m_Triangles->items[j].pick.kind, PickTriangle);
        EXPECT_EQ(mesh.m_Triangles->items[j].pick.owner, &mesh);
    }
    for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
    {
        EXPECT_EQ(mesh.m_Quads->items[k].pick.index, k);
        EXPECT_EQ(mesh.m_Quads->items[k].pick.kind, PickQuad);
        EXPECT_EQ(mesh.m_Quads->items[k].pick.owner, &mesh);
    }
}

// A snapshot of everything an extrusion could touch, compared byte for byte.
struct MeshBytes
{
    // The strings own copies of the raw bytes, so later edits to the mesh don't reach the
    // snapshot. Only the first count records are taken, not the spare slots. Owner pointers are
    // among the bytes, so snapshots are comparable only when taken from the same mesh.
    explicit MeshBytes(const CMesh& mesh)
        : vertices(reinterpret_cast<const char*>(mesh.m_Vertices->items),
                   mesh.m_Vertices->count * sizeof(Vertex)),
          triangles(reinterpret_cast<const char*>(mesh.m_Triangles->items),
                    mesh.m_Triangles->count * sizeof(Triangle)),
          quads(reinterpret_cast<const char*>(mesh.m_Quads->items),
                mesh.m_Quads->count * sizeof(Quad)),
          pickName(mesh.m_PickName)
    {
    }
    bool operator==(const MeshBytes& other) const
    {
        return vertices == other.vertices && triangles == other.triangles && quads == other.quads &&
               std::memcmp(&pickName, &other.pickName, sizeof(PickName)) == 0;
    }
    std::string vertices, triangles, quads;
    PickName pickName;
};

// The mesh of the worked example: one triangle in z = 0 whose normal is (0, 0, -1).
class OneTriangle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        // Gives the vertices s values of about 0.1, 0.2 and 0.3, so a copy can be matched to the
        // vertex it came from.
        for (int i = 0; i < 3; ++i)
            mesh.m_Vertices->items[i].s = 0.1f * float(i + 1);
        const int32_t j = AddTriangle(mesh, 0, 1, 2);
        Triangle& t = mesh.m_Triangles->items[j];
        t.tex[0] = {0, 0}, t.tex[1] = {1, 0}, t.tex[2] = {0, 1};
        mesh.AssignPickNames(0, false);
        // Face normals come first, because the vertex normals are built from them.
        mesh.ComputeFaceNormals();
        mesh.ComputeVertexNormals();
    }
    CMesh mesh;
};

} // namespace

TEST_F(OneTriangle, LiftsTheTriangleOnNewVerticesAndJoinsItBack)
{
    ASSERT_EQ(mesh.m_Triangles->items[0].normal, (Vector3{0, 0, -1}));
    PickName* result = mesh.ExtrudeTriangle(0);
    ASSERT_EQ(mesh.m_Vertices->count, 6);
    // Half a unit along (0, 0, -1) takes z from 0 to -0.5.
    const Vector3 lifted[3] = {{0, 0, -0.5f}, {1, 0, -0.5f}, {0, 1, -0.5f}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mesh.m_Vertices->items[3 + i].pos, lifted[i]);
        EXPECT_EQ(mesh.m_Vertices->items[3 + i].s, mesh.m_Vertices->items[i].s);
    }
    // The triangle stays in slot 0 and now uses the copies; corner c moved from vertex c to vertex
    // 3 + c.
    ExpectCorners(mesh.m_Triangles->items[0].v, {3, 4, 5});
    ASSERT_EQ(mesh.m_Quads->count, 3);
    // For an edge from a to b the side quad is a, b, copy of b, copy of a. Edge 0-1 gives 0, 1, 4,
    // 3, and this order is what makes its normal (0, -1, 0) point away from the triangle.
    ExpectCorners(mesh.m_Quads->items[0].v, {0, 1, 4, 3});
    ExpectCorners(mesh.m_Quads->items[1].v, {1, 2, 5, 4});
    ExpectCorners(mesh.m_Quads->items[2].v, {2, 0, 3, 5});
    EXPECT_EQ(mesh.m_Quads->items[0].normal, (Vector3{0, -1, 0}));
    EXPECT_EQ(mesh.m_Triangles->items[0].normal, (Vector3{0, 0, -1}));
    ASSERT_EQ(result, &mesh.m_Triangles->items[0].pick);
    EXPECT_EQ(result->index, 0);
    EXPECT_EQ(result->kind, PickTriangle);
}

TEST_F(OneTriangle, SideQuadsRepeatTheEdgeTextureCoordinates)
{
    mesh.ExtrudeTriangle(0);
    const TexCoord t0 = {0, 0}, t1 = {1, 0}, t2 = {0, 1};
    // Each side quad takes the edge's two coordinates for the old corners and repeats them, in
    // reverse, for the lifted ones.
    const TexCoord expected[3][4] = {{t0, t1, t1, t0}, {t1, t2, t2, t1}, {t2, t0, t0, t2}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(mesh.m_Quads->items[k].tex[c].s, expected[k][c].s) << k << "/" << c;
            EXPECT_EQ(mesh.m_Quads->items[k].tex[c].t, expected[k][c].t) << k << "/" << c;
        }
    EXPECT_EQ(mesh.m_Triangles->items[0].tex[1].s, 1.0f); // the lifted face keeps its own
}

TEST_F(OneTriangle, CopiesCarryTheVertexFlags)
{
    mesh.m_Vertices->items[1].pick.selected = true;
    mesh.ExtrudeTriangle(0);
    // Vertex 4 is the copy of vertex 1. It inherits the selected flag, but its index must be its
    // own.
    EXPECT_TRUE(mesh.m_Vertices->items[4].pick.selected);
    EXPECT_EQ(mesh.m_Vertices->items[4].pick.index, 4);
}

TEST(ExtrudeQuad, LiftsTheTopOfABox)
{
    CBox box(0, 0, 0, 1, 2, 3);
    box.AssignPickNames(4, false);
    PickName* result = box.ExtrudeQuad(2);
    ASSERT_EQ(box.m_Vertices->count, 12);
    ASSERT_EQ(box.m_Quads->count, 10);
    // Quad 2 had corners 4 to 7, so vertex i is the copy of i - 4, raised from z = 3 to 3.5.
    ExpectCorners(box.m_Quads->items[2].v, {8, 9, 10, 11});
    for (int i = 8; i < 12; ++i)
    {
        EXPECT_EQ(box.m_Vertices->items[i].pos.z, 3.5f);
        EXPECT_EQ(box.m_Vertices->items[i].pos.x, box.m_Vertices->items[i - 4].pos.x);
        EXPECT_EQ(box.m_Vertices->items[i].pos.y, box.m_Vertices->items[i - 4].pos.y);
    }
    const int32_t sides[4][4] = {{4, 5, 9, 8}, {5, 6, 10, 9}, {6, 7, 11, 10}, {7, 4, 8, 11}};
    const Vector3 normals[4] = {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    for (int k = 0; k < 4; ++k)
    {
        ExpectCorners(box.m_Quads->items[6 + k].v, sides[k]);
        EXPECT_EQ(box.m_Quads->items[6 + k].normal, normals[k]) << "quad " << 6 + k;
    }
    EXPECT_EQ(box.m_Quads->items[2].normal, (Vector3{0, 0, 1}));
    // A pointer taken before the new quads were added would refer to the old storage, so the
    // result has to be found after the growth.
    EXPECT_EQ(result, &box.m_Quads->items[2].pick); // the quads moved while growing
    EXPECT_EQ(result->index, 2);
    // Renaming the records must leave the object's own name, index 4 from AssignPickNames,
    // untouched.
    EXPECT_EQ(box.m_PickName.index, 4);
    EXPECT_EQ(box.m_PickName.kind, PickObject);
    ExpectNamedByPosition(box);
    EXPECT_TRUE(AllFinite(box));
}

TEST(ExtrudeQuad, TwiceInARowStacksASecondRing)
{
    CBox box(0, 0, 0, 1, 1, 1);
    box.ExtrudeQuad(2);
    PickName* result = box.ExtrudeQuad(2);
    EXPECT_EQ(box.m_Vertices->count, 16);
    EXPECT_EQ(box.m_Quads->count, 14);
    ExpectCorners(box.m_Quads->items[2].v, {12, 13, 14, 15});
    // The top goes from z = 1 to 1.5 and then to 2, on vertices 12 to 15.
    for (int i = 12; i < 16; ++i)
        EXPECT_EQ(box.m_Vertices->items[i].pos.z, 2.0f);
    // The second ring stands on the first ring's vertices 8 to 11, not on the box's original
    // corners.
    ExpectCorners(box.m_Quads->items[10].v, {8, 9, 13, 12});
    EXPECT_EQ(result, &box.m_Quads->items[2].pick);
    // AssignPickNames was not called in this test, so the names must come from the extrusions
    // themselves.
    ExpectNamedByPosition(box);
}

TEST(ExtrudeQuad, SideQuadsFaceAwayFromTheLiftedFaceOnASphere)
{
    CSphere sphere(0, 0, 0, 2);
    const int32_t quadsBefore = sphere.m_Quads->count;
    // Copied by value, since the quads may move when the extrusion adds more.
    const Vector3 faceNormal = sphere.m_Quads->items[17].normal;
    sphere.ExtrudeQuad(17);
    const Quad& face = sphere.m_Quads->items[17];
    const Vector3 faceCentre = Centroid(sphere, face.v, 4);
    EXPECT_NEAR(Dot(face.normal, faceNormal), 1, 1e-5);
    for (int32_t k = 0; k < sphere.m_Quads->count; ++k)
    {
        const Quad& q = sphere.m_Quads->items[k];
        const Vector3 centre = Centroid(sphere, q.v, 4);
        // The sphere is centred on the origin, so a quad's centroid also serves as its outward
        // direction. The lifted quad is among these.
        if (k < quadsBefore)
            EXPECT_GT(Dot(q.normal, centre), 0) << "quad " << k;
        else
        {
            // The walls run along the lift direction, so their normals are perpendicular to the
            // face's, and they point away from the face's centre.
            EXPECT_NEAR(Dot(q.normal, faceNormal), 0, 1e-5) << "side quad " << k;
            EXPECT_GT(Dot(q.normal, centre - faceCentre), 0) << "side quad " << k;
        }
    }
    EXPECT_TRUE(AllFinite(sphere));
}

TEST(ExtrudeRefusals, ReturnNullAndChangeNothing)
{
    CBox box(0, 0, 0, 1, 1, 1);
    box.AssignPickNames(0, false);
    // Taken after the naming, so any byte that differs later comes from the refused calls.
    const MeshBytes before(box);
    EXPECT_EQ(box.ExtrudeTriangle(0), nullptr); // never had a triangle
    EXPECT_EQ(box.m_Triangles->items, nullptr);
    // The box has quads 0 to 5, so 6 is the first index past the end.
    for (int32_t bad : {6, -1, INT32_MAX})
        EXPECT_EQ(box.ExtrudeQuad(bad), nullptr) << bad;
    box.m_Quads->items[1].v[3] = 8; // a corner past the vertices
    EXPECT_EQ(box.ExtrudeQuad(1), nullptr);
    // Put back before the comparison, so that the test's own change doesn't count as damage.
    box.m_Quads->items[1].v[3] = 4;
    EXPECT_TRUE(MeshBytes(box) == before);
    // The snapshot doesn't cover capacity. Eight slots still means the refusal came before any
    // storage was grown.
    EXPECT_EQ(box.m_Vertices->capacity, 8u);
}

TEST_F(OneTriangle, RefusesARemovedTriangle)
{
    mesh.RemoveTriangle(0);
    // Taken after the removal, so only the extrusion is being judged.
    const MeshBytes before(mesh);
    EXPECT_EQ(mesh.ExtrudeTriangle(0), nullptr);
    EXPECT_TRUE(MeshBytes(mesh) == before);
}
