/*
 * Pins down the mesh a box constructor builds: corner order, quad winding, texture cross, normals,
 * and the placement held in the transform. The unit-cube tests fix these against literal tables.
 * The signed-extent test then reuses the quad table and a formula for the texture pairs to cover
 * the mirrored boxes a drag can make. The last tests feed flat, cancelling, huge and non-finite
 * sizes, where the results must stay finite. Each test builds its own boxes, so they share only
 * constant tables and helpers and can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "geometry/Box.h"
#include "geometry/tests/MeshFixtures.h"

namespace
{

// Corner indices per quad; corner i + 4 lies above corner i. The corners run clockwise seen from
// outside: quad 0 goes (0,0,0), (1,0,0), (1,1,0), whose right-handed cross product points to +z,
// while its expected normal is -z.
const int32_t kBoxQuads[6][4] = {{0, 3, 2, 1}, {0, 1, 5, 4}, {4, 5, 6, 7},
                                 {3, 7, 6, 2}, {1, 2, 6, 5}, {0, 4, 7, 3}};

float Sign(float v)
{
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

} // namespace

TEST(Box, UnitCubeHasItsCornersInOrder)
{
    CBox box(0, 0, 0, 1, 1, 1);
    const Vector3 expected[8] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0},
                                 {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}};
    // Fatal on a mismatch, because the loop below indexes eight items.
    ASSERT_EQ(box.m_Vertices->count, 8);
    EXPECT_EQ(box.m_Vertices->capacity, 8u);
    for (int i = 0; i < 8; ++i)
    {
        const Vertex& v = box.m_Vertices->items[i];
        EXPECT_EQ(v.pos, expected[i]) << "vertex " << i;
        EXPECT_EQ(v.s, 0.0f);
        EXPECT_EQ(v.t, 0.0f);
        EXPECT_EQ(v.pick.index, 0); // named only when the view lists the box
    }
    EXPECT_EQ(box.m_Triangles->count, 0);
    EXPECT_EQ(box.m_Triangles->items, nullptr);
    ASSERT_EQ(box.m_Quads->count, 6);
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(box.m_Quads->items[k].v[c], kBoxQuads[k][c]) << "quad " << k;
}

TEST(Box, UnitCubeTextureCross)
{
    CBox box(0, 0, 0, 1, 1, 1);
    // With w = h = d = 1 the cross is 4 units across s and 3 up t, hence quarters and thirds.
    const float a0 = 0.25f, a1 = 0.5f, a2 = 0.75f, a3 = 1, b0 = 1 / 3.0f, b1 = 2 / 3.0f, b2 = 1;
    const TexCoord expected[6][4] = {
        {{a0, b1}, {a1, b1}, {a1, b0}, {a0, b0}}, {{a0, b1}, {a0, b2}, {a1, b2}, {a1, b1}},
        {{a3, b1}, {a3, b0}, {a2, b0}, {a2, b1}}, {{a0, b0}, {a1, b0}, {a1, 0}, {a0, 0}},
        {{a1, b1}, {a2, b1}, {a2, b0}, {a1, b0}}, {{a0, b1}, {a0, b0}, {0, b0}, {0, b1}},
    };
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_FLOAT_EQ(box.m_Quads->items[k].tex[c].s, expected[k][c].s) << k << "/" << c;
            EXPECT_FLOAT_EQ(box.m_Quads->items[k].tex[c].t, expected[k][c].t) << k << "/" << c;
        }
}

TEST(Box, UnitCubeCornerNormalsPointAwayFromTheCentre)
{
    CBox box(0, 0, 0, 1, 1, 1);
    // Three perpendicular faces of equal size meet at each corner, so their normals add up to (±1,
    // ±1, ±1), of length √3. Corner 0 gets -1/√3 on each axis.
    const float third = 1 / std::sqrt(3.0f);
    for (int i = 0; i < 8; ++i)
    {
        const Vertex& v = box.m_Vertices->items[i];
        EXPECT_FLOAT_EQ(v.normal.x, third * Sign(v.pos.x - 0.5f)) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.normal.y, third * Sign(v.pos.y - 0.5f)) << "vertex " << i;
        EXPECT_FLOAT_EQ(v.normal.z, third * Sign(v.pos.z - 0.5f)) << "vertex " << i;
    }
    const Vector3 faceNormals[6] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1},
                                    {1, 0, 0},  {0, 1, 0},  {0, -1, 0}};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(box.m_Quads->items[k].normal, faceNormals[k]) << "quad " << k;
}

TEST(Box, CornerGoesIntoTheTransform)
{
    // The vertices stay local with corner 0 at the origin; only the transform differs between the
    // two boxes.
    CBox box(2, 3, 0, 1, 1, 1);
    CBox origin(0, 0, 0, 1, 1, 1);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(box.m_Vertices->items[i].pos, origin.m_Vertices->items[i].pos);
    const Matrix4 expected = Matrix4::Translation(2, 3, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(box.m_Transform.m[i], expected.m[i]);
}

namespace
{

// The texture pairs of the corners of each quad, in the table's corner order, for extents
// w, h, d: columns d, h, d, h wide across s, rows d, w, d high across t.
void TableTexture(float w, float h, float d, TexCoord tex[6][4])
{
    // Extents keep their signs. For 1 x 2 x 3, A = 1/10 gives a0..a3 = 0.3, 0.5, 0.8, 1, and B =
    // 1/7 gives b0..b2 = 3/7, 4/7, 1. Neither denominator may be 0 here; none of the eight sizes
    // in the test below makes one so.
    const float A = 1 / (2 * h + 2 * d), B = 1 / (w + 2 * d);
    const float a0 = d * A, a1 = (h + d) * A, a2 = (2 * d + h) * A, a3 = (2 * h + 2 * d) * A;
    const float b0 = d * B, b1 = (w + d) * B, b2 = (w + 2 * d) * B;
    const TexCoord table[6][4] = {
        {{a0, b1}, {a1, b1}, {a1, b0}, {a0, b0}}, {{a0, b1}, {a0, b2}, {a1, b2}, {a1, b1}},
        {{a3, b1}, {a3, b0}, {a2, b0}, {a2, b1}}, {{a0, b0}, {a1, b0}, {a1, 0}, {a0, 0}},
        {{a1, b1}, {a2, b1}, {a2, b0}, {a1, b0}}, {{a0, b1}, {a0, b0}, {0, b0}, {0, b1}},
    };
    for (int k = 0; k < 6; ++k)
        for (int c = 0; c < 4; ++c)
            tex[k][c] = table[k][c];
}

} // namespace

// Dragged in any direction, a box is the same eight corners with its faces turned outward:
// each quad keeps its corners, each with its texture pair, and with an odd number of negative
// extents their order around the face runs the other way from corner 0.
TEST(Box, FacesPointOutWhateverTheSignsOfTheExtents)
{
    // All eight sign combinations, with three different magnitudes so that swapped axes would
    // show.
    const Vector3 sizes[] = {{1, 2, 3},   {-1, 2, 3},  {1, -2, 3},  {1, 2, -3},
                             {-1, -2, 3}, {-1, 2, -3}, {1, -2, -3}, {-1, -2, -3}};
    const CBox unit(0, 0, 0, 1, 1, 1);
    for (const Vector3& size : sizes)
    {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y << " x " << size.z);
        const CBox box(0, 0, 0, size.x, size.y, size.z);
        const Vector3 centre = size * 0.5;
        ASSERT_EQ(box.m_Vertices->count, 8);
        for (int i = 0; i < 8; ++i)
        {
            const Vertex& v = box.m_Vertices->items[i];
            const Vector3& u = unit.m_Vertices->items[i].pos;
            EXPECT_EQ(v.pos, (Vector3{u.x * size.x, u.y * size.y, u.z * size.z})) << "vertex " << i;
            EXPECT_GT(Dot(v.normal, v.pos - centre), 0.0) << "vertex " << i;
        }

        const int negative = (size.x < 0) + (size.y < 0) + (size.z < 0);
        TexCoord tex[6][4];
        TableTexture(size.x, size.y, size.z, tex);
        ASSERT_EQ(box.m_Quads->count, 6);
        for (int k = 0; k < 6; ++k)
        {
            const Quad& q = box.m_Quads->items[k];
            EXPECT_GT(Dot(q.normal, Centroid(box, q.v, 4) - centre), 0.0) << "quad " << k;
            for (int c = 0; c < 4; ++c)
            {
                // Mirroring one axis reverses the winding and a second mirroring restores it. For
                // an odd count c = 0, 1, 2, 3 reads table corners 0, 3, 2, 1, so corner 0 stays
                // first.
                const int table = negative % 2 == 1 ? (4 - c) % 4 : c;
                EXPECT_EQ(q.v[c], kBoxQuads[k][table]) << k << "/" << c;
                // Compared exactly, so the formula in TableTexture has to round just as the box's
                // own does.
                EXPECT_EQ(q.tex[c].s, tex[k][table].s) << k << "/" << c;
                EXPECT_EQ(q.tex[c].t, tex[k][table].t) << k << "/" << c;
            }
        }
    }
}

TEST(Box, FlatBoxHasCoincidentCapsAndZeroSideNormals)
{
    CBox box(0, 0, 0, 2, 3, 0);
    EXPECT_TRUE(AllFinite(box));
    for (int i = 0; i < 4; ++i) // quads 0 and 2 span the same rectangle
        EXPECT_EQ(box.m_Vertices->items[i].pos, box.m_Vertices->items[i + 4].pos);
    EXPECT_EQ(box.m_Quads->items[0].normal, (Vector3{0, 0, -1}));
    EXPECT_EQ(box.m_Quads->items[2].normal, (Vector3{0, 0, 1}));
    // The side quads have no area, so their cross product is zero and normalizing leaves it zero.
    for (int k : {1, 3, 4, 5})
        EXPECT_EQ(box.m_Quads->items[k].normal, (Vector3{0, 0, 0})) << "quad " << k;
}

TEST(Box, ZeroTextureDenominatorsGiveZeroCoordinates)
{
    struct Case
    {
        float w, h, d;
        bool sZero, tZero; // 2h + 2d = 0 zeroes the a's, w + 2d = 0 the b's
    };
    // The last three cases reach 0 by cancellation, not by flatness: 1, 1, -1 gives 2h + 2d = 2 -
    // 2, and -2, 1, 1 gives w + 2d = -2 + 2.
    const Case cases[] = {
        {0, 0, 0, true, true},   {3, 0, 0, true, false},  {0, 2, 0, false, true},
        {1, 1, -1, true, false}, {-2, 1, 1, false, true}, {2, 1, -1, true, true},
    };
    for (const Case& c : cases)
    {
        CBox box(0, 0, 0, c.w, c.h, c.d);
        EXPECT_TRUE(AllFinite(box)) << c.w << " " << c.h << " " << c.d;
        for (int k = 0; k < 6; ++k)
            for (const TexCoord& tex : box.m_Quads->items[k].tex)
            {
                // Reads as "if sZero, then s is 0"; where the flag is false, only finiteness is
                // checked.
                EXPECT_TRUE(!c.sZero || tex.s == 0.0f) << c.w << " " << c.h << " " << c.d;
                EXPECT_TRUE(!c.tZero || tex.t == 0.0f) << c.w << " " << c.h << " " << c.d;
            }
    }
}

TEST(Box, HugeOrNonFiniteSizesStayFinite)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row is x, y, z, then the three extents. They cover sums that overflow float, extents
    // below its normal range, and infinities and NaN in both the position and the size.
    const float sizes[][6] = {
        {0, 0, 0, 1e30f, 1e30f, 1e30f},    {0, 0, 0, FLT_MAX, FLT_MAX, -FLT_MAX},
        {0, 0, 0, 1e-38f, 1e-39f, 1e-45f}, {0, 0, 0, 1e30f, -1e30f, 1e-30f},
        {inf, -inf, nan, inf, nan, -inf},
    };
    for (const auto& s : sizes)
    {
        CBox box(s[0], s[1], s[2], s[3], s[4], s[5]);
        EXPECT_TRUE(AllFinite(box)) << s[3] << " " << s[4] << " " << s[5];
    }
    CBox huge(0, 0, 0, 1e30f, 1e30f, 1e30f);
    // Finite alone would also accept a zero normal. Edges of 1e30 have a cross product near 1e60,
    // beyond float's range, yet the top must still get its unit normal.
    EXPECT_EQ(huge.m_Quads->items[2].normal, (Vector3{0, 0, 1}));
}
