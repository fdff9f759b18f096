/*
 * Checks the sphere mesh built from a centre, a radius and optional segment and ring counts: its
 * element totals, vertex order, face corners, texture coordinates and normals. Helpers compare a
 * whole sphere against closed formulas, while the layout tests pin individual indices at the
 * places where a ring or cap closes. Vertex positions are relative to the sphere's centre, so a
 * position also serves as the outward direction. Zero, negative, infinite and NaN radii are
 * covered because they must still give finite meshes.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "geometry/Sphere.h"
#include "geometry/tests/MeshFixtures.h"

namespace
{

// The arc cosine of 0 is a quarter turn, so four of them make the full circle.
const double kTwoPi = 4 * std::acos(0.0);

// Here n is the number of segments and m the number of rings. There are m - 1 circles of n
// vertices plus two poles, a fan of n triangles at each pole, and n quads in each of the m - 2
// bands between circles.
void ExpectTotals(const CSphere& sphere, int n, int m)
{
    EXPECT_EQ(sphere.m_Vertices->count, (m - 1) * n + 2);
    EXPECT_EQ(sphere.m_Triangles->count, 2 * n);
    EXPECT_EQ(sphere.m_Quads->count, (m - 2) * n);
}

// Every face's normal has a positive component along the direction from the centre to the
// face (the sphere's local origin).
template <class Face> void ExpectOutward(const CSphere& sphere, const RecordArray<Face>& faces)
{
    // Taken from the array type, so it is 3 for Triangle and 4 for Quad. The comparison below is
    // strict, so a zero normal fails as well as an inward one.
    const int corners = int(sizeof(Face::v) / sizeof(Face::v[0]));
    for (int32_t k = 0; k < faces.count; ++k)
        EXPECT_GT(Dot(faces.items[k].normal, Centroid(sphere, faces.items[k].v, corners)), 0)
            << "face " << k;
}

// Faces hold their own texture coordinates per corner, and these must equal the ones stored in the
// vertex that the corner names.
void ExpectCornersTakeVertexTex(const CSphere& sphere)
{
    const Vertex* vertices = sphere.m_Vertices->items;
    for (int32_t j = 0; j < sphere.m_Triangles->count; ++j)
        for (int c = 0; c < 3; ++c)
        {
            const Triangle& t = sphere.m_Triangles->items[j];
            EXPECT_EQ(t.tex[c].s, vertices[t.v[c]].s);
            EXPECT_EQ(t.tex[c].t, vertices[t.v[c]].t);
        }
    for (int32_t k = 0; k < sphere.m_Quads->count; ++k)
        for (int c = 0; c < 4; ++c)
        {
            const Quad& q = sphere.m_Quads->items[k];
            EXPECT_EQ(q.tex[c].s, vertices[q.v[c]].s);
            EXPECT_EQ(q.tex[c].t, vertices[q.v[c]].t);
        }
}

} // namespace

TEST(SphereDetail, GrowsWithTheLogarithmOfTheRadius)
{
    struct Case
    {
        float radius;
        int detail;
    };
    // The detail is 5 ln(radius) + 4, truncated and never below 10. Radius 10 gives 15.51, so 15;
    // radius 4 gives 10.93, so 10; radius 1 gives 4, raised to 10. Zero, negative and NaN radii
    // have no usable logarithm and also get 10.
    const Case cases[] = {
        {0.25f, 10},
        {1, 10},
        {4.0f, 10},
        {float(std::exp(2.0)), 14},
        {10, 15},
        {100, 27},
        {0, 10},
        {-3, 10},
        {std::numeric_limits<float>::quiet_NaN(), 10},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CSphere::DetailForRadius(c.radius), c.detail) << "radius " << c.radius;
        // Without explicit counts the constructor uses the detail for both segments and rings.
        CSphere sphere(0, 0, 0, c.radius);
        ExpectTotals(sphere, c.detail, c.detail);
        EXPECT_TRUE(AllFinite(sphere)) << "radius " << c.radius;
    }
    CSphere light(0, 0, 0, 0.25f);
    EXPECT_EQ(light.m_Vertices->count, 92);
    EXPECT_EQ(light.m_Triangles->count, 20);
    EXPECT_EQ(light.m_Quads->count, 80);
}

TEST(SphereDetail, HugeRadiiStayFiniteAndBounded)
{
    const int largest = CSphere::DetailForRadius(FLT_MAX);
    EXPECT_EQ(largest, int(5 * std::log(double(FLT_MAX)) + 4));
    // Infinity must be treated like FLT_MAX, since converting an infinite logarithm to int would
    // be undefined.
    EXPECT_EQ(CSphere::DetailForRadius(std::numeric_limits<float>::infinity()), largest);
    for (float r : {1e30f, FLT_MAX, std::numeric_limits<float>::infinity()})
    {
        // Explicit counts keep this small: the detail for FLT_MAX is 447, which would mean almost
        // 200,000 vertices per sphere.
        CSphere sphere(0, 0, 0, r, 12, 8);
        EXPECT_TRUE(AllFinite(sphere)) << r;
        ExpectOutward(sphere, *sphere.m_Quads);
    }
}

TEST(SphereLayout, PolesAndRingsInOrder)
{
    const float r = 2;
    const int n = 10, m = 10;
    CSphere sphere(1, 2, 3, r);
    const Vertex* v = sphere.m_Vertices->items;
    const int32_t V = sphere.m_Vertices->count;
    EXPECT_EQ(v[0].pos, (Vector3{0, 0, -r}));
    // The poles have fixed s values that do not follow the ring formula below, which would give 0
    // at the bottom and 1 at the top.
    EXPECT_EQ(v[0].s, 1.0f);
    EXPECT_EQ(v[0].t, 0.0f);
    EXPECT_EQ(v[V - 1].pos, (Vector3{0, 0, r}));
    EXPECT_EQ(v[V - 1].s, 0.0f);
    EXPECT_EQ(v[V - 1].t, 0.0f);
    for (int i = 1; i < m; ++i)
    {
        // Ring i lies at latitude i * 180 / m - 90 degrees. With m = 10, ring 1 is at -72 degrees,
        // z = -1.902, and ring 5 is on the equator.
        const double z = r * std::sin(i * kTwoPi / 2 / m - kTwoPi / 4);
        for (int j = 1; j <= n; ++j)
        {
            // Vertex 0 is the bottom pole and j starts at 1, so ring 1 fills indices 1 to 10, ring
            // 9 fills 81 to 90, and the top pole is 91.
            const Vertex& vertex = v[(i - 1) * n + j];
            const double alpha = j * kTwoPi / n;
            EXPECT_NEAR(vertex.pos.z, z, 1e-5);
            EXPECT_NEAR(vertex.pos.x, std::sqrt(r * r - z * z) * std::cos(alpha), 1e-5);
            EXPECT_NEAR(vertex.pos.y, std::sqrt(r * r - z * z) * std::sin(alpha), 1e-5);
            EXPECT_NEAR(vertex.s, (z + r) / (2 * r), 1e-6);
            EXPECT_NEAR(vertex.t, double(j) / n, 1e-6);
        }
    }
    // The centre goes into the transform only; the vertices checked above stay around the origin.
    const Matrix4 expected = Matrix4::Translation(1, 2, 3);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(sphere.m_Transform.m[i], expected.m[i]);
    ExpectCornersTakeVertexTex(sphere);
}

TEST(SphereLayout, CapsStartAtThePolesAndBandsCloseTheirRings)
{
    const int n = 10;
    CSphere sphere(0, 0, 0, 1);
    const int32_t V = sphere.m_Vertices->count;
    // With 10 segments and 92 vertices, N = 91 is the top pole, F = 81 the first vertex of the
    // last ring and L = 90 its last.
    const int32_t N = V - 1, F = V - n - 1, L = V - 2;
    const Triangle* t = sphere.m_Triangles->items;
    const int32_t expectedTriangles[][3] = {{0, 1, 2},     {0, n - 1, n}, {0, n, 1},
                                            {N, F + 1, F}, {N, L, L - 1}, {N, F, L}};
    // The bottom cap is triangles 0 to 9 and the top cap 10 to 19. The picks are the first, the
    // last but one and the last of each, because the last must wrap from the ring's end to its
    // start, as in {0, 10, 1}.
    const int32_t at[] = {0, n - 2, n - 1, n, 2 * n - 2, 2 * n - 1};
    for (int e = 0; e < 6; ++e)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t[at[e]].v[c], expectedTriangles[e][c]) << "triangle " << at[e];

    const Quad* q = sphere.m_Quads->items;
    const int32_t expectedQuads[][4] = {
        {1, 1 + n, 2 + n, 2}, {n, 2 * n, n + 1, 1}, {2 * n, 3 * n, 2 * n + 1, n + 1}};
    // Quad 9 closes the first band with corners {10, 20, 11, 1}, and quad 19 closes the second. A
    // missing wrap would reach into the next ring.
    const int32_t quadAt[] = {0, n - 1, 2 * n - 1};
    for (int e = 0; e < 3; ++e)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(q[quadAt[e]].v[c], expectedQuads[e][c]) << "quad " << quadAt[e];
}

TEST(SphereNormals, EveryFacePointsOutward)
{
    struct Case
    {
        float r;
        int segments, rings;
    };
    // Unequal counts such as 40 segments and 7 rings expose any swap of the two, and 3 by 2 is the
    // smallest sphere, with no quads at all.
    const Case cases[] = {{0.25f, 10, 10}, {1, 10, 10}, {7.39f, 14, 14}, {100, 27, 27},
                          {1, 3, 2},       {1, 5, 3},   {3, 40, 7}};
    for (const Case& c : cases)
    {
        CSphere sphere(0, 0, 0, c.r, c.segments, c.rings);
        ExpectTotals(sphere, c.segments, c.rings);
        ExpectOutward(sphere, *sphere.m_Triangles);
        ExpectOutward(sphere, *sphere.m_Quads);
        for (int32_t i = 0; i < sphere.m_Vertices->count; ++i)
        {
            const Vertex& v = sphere.m_Vertices->items[i];
            EXPECT_GT(Dot(v.normal, v.pos), 0) << "vertex " << i;
            EXPECT_NEAR(Dot(v.normal, v.normal), 1, 1e-5);
        }
    }
}

TEST(SphereRings, TwoRingsMakeADoubleConeAndFewerAreRaisedToTwo)
{
    const int n = 6;
    CSphere cone(0, 0, 0, 1, n, 2);
    EXPECT_EQ(cone.m_Vertices->count, n + 2);
    EXPECT_EQ(cone.m_Triangles->count, 2 * n);
    EXPECT_EQ(cone.m_Quads->count, 0);
    ExpectOutward(cone, *cone.m_Triangles);
    // The raised spheres must match the two-ring one vertex by vertex, not merely in their totals.
    for (int rings : {1, 0, -5})
    {
        CSphere raised(0, 0, 0, 1, n, rings);
        ASSERT_EQ(raised.m_Vertices->count, cone.m_Vertices->count) << rings;
        for (int32_t i = 0; i < cone.m_Vertices->count; ++i)
            EXPECT_EQ(raised.m_Vertices->items[i].pos, cone.m_Vertices->items[i].pos);
        EXPECT_EQ(raised.m_Triangles->count, 2 * n);
    }
    // A single segment is raised to 3, the fewest that enclose a volume: 11 vertices, 6 triangles
    // and 6 quads.
    CSphere fewSegments(0, 0, 0, 1, 1, 4);
    ExpectTotals(fewSegments, 3, 4);
}

TEST(SphereRings, ZeroAndNegativeRadiiStayFinite)
{
    CSphere point(0, 0, 0, 0);
    EXPECT_TRUE(AllFinite(point));
    // The poles are left out because their s is fixed. For ring vertices (z + r) / (2r) would be 0
    // / 0 at radius zero, so s must be set to 0 instead.
    for (int32_t i = 1; i < point.m_Vertices->count - 1; ++i)
    {
        EXPECT_EQ(point.m_Vertices->items[i].s, 0.0f) << "ring vertex " << i;
        EXPECT_EQ(point.m_Vertices->items[i].pos, (Vector3{0, 0, 0}));
    }
    // All corners coincide, so the edges have no length and the normals must be zero, not NaN.
    for (int32_t k = 0; k < point.m_Quads->count; ++k)
        EXPECT_EQ(point.m_Quads->items[k].normal, (Vector3{0, 0, 0}));

    CSphere negative(0, 0, 0, -2);
    EXPECT_TRUE(AllFinite(negative));
    ExpectTotals(negative, 10, 10);
}
