/*
 * Checks the matrix and vector arithmetic against values worked out by hand. Elements are stored
 * row by row with the translation in elements 3, 7 and 11, and points are multiplied as columns on
 * the right. Some tests compare the 16 elements directly, while others send a point through
 * MapPoint to show what a matrix does. The tests share no state beyond a constant and two
 * comparison helpers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Matrix4.h"
#include "geometry/tests/MeshFixtures.h"

namespace
{

// The nearest double to a quarter turn. Its cosine comes out near 6e-17 and not 0, so rotated
// points need a tolerance.
const double kHalfPi = std::acos(0.0);

void ExpectElements(const Matrix4& m, const double (&expected)[16])
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], expected[i], 1e-15) << "element " << i;
}

// Looser than the 1e-15 used for elements, because the points are floats, which are about 1e-7
// apart near 1.
void ExpectPoint(const Vector3& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
    EXPECT_NEAR(p.z, z, 1e-6);
}

} // namespace

TEST(Matrix4Factories, FillTheirElementsAndZeroTheRest)
{
    const double c = std::cos(0.3), s = std::sin(0.3);
    ExpectElements(Matrix4(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    ExpectElements(Matrix4::Identity(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    ExpectElements(Matrix4::Translation(2, -3, 4),
                   {1, 0, 0, 2, 0, 1, 0, -3, 0, 0, 1, 4, 0, 0, 0, 1});
    ExpectElements(Matrix4::Scaling(2, -3, 4), {2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1});
    ExpectElements(Matrix4::RotationX(0.3), {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1});
    ExpectElements(Matrix4::RotationY(0.3), {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1});
    ExpectElements(Matrix4::RotationZ(0.3), {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

// The three cases follow the cycle x to y, y to z, z to x, which is also why RotationY has its
// minus sign in the opposite corner from the other two.
TEST(Matrix4Factories, RotationsTurnCounterClockwiseAboutTheirAxis)
{
    struct Case
    {
        Matrix4 rotation;
        Vector3 from, to;
    };
    const Case cases[] = {
        {Matrix4::RotationZ(kHalfPi), {1, 0, 0}, {0, 1, 0}},
        {Matrix4::RotationX(kHalfPi), {0, 1, 0}, {0, 0, 1}},
        {Matrix4::RotationY(kHalfPi), {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectPoint(MapPoint(c.rotation, c.from.x, c.from.y, c.from.z), c.to.x, c.to.y, c.to.z);
}

TEST(Matrix4Product, TranslationTimesItsInverseIsTheIdentity)
{
    const Matrix4 product = Matrix4::Translation(1.5, -2, 7) * Matrix4::Translation(-1.5, 2, -7);
    ExpectElements(product, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(Matrix4Product, TheRightOperandActsFirst)
{
    const Matrix4 translation = Matrix4::Translation(1, 0, 0);
    const Matrix4 rotation = Matrix4::RotationZ(kHalfPi);
    // The rotation leaves the origin where it is and the translation then moves it to (1, 0, 0).
    // In the other order the point is moved first and then swung round to (0, 1, 0).
    ExpectPoint(MapPoint(translation * rotation, 0, 0, 0), 1, 0, 0);
    ExpectPoint(MapPoint(rotation * translation, 0, 0, 0), 0, 1, 0);
}

TEST(Matrix4Product, SumsRowTimesColumn)
{
    Matrix4 a, b;
    // a counts up from 1 to 16 and b down from 16 to 1, so swapped operands would show: the
    // element checked is 188, and in b * a it would be 358.
    for (int i = 0; i < 16; ++i)
        a.m[i] = i + 1, b.m[i] = 16 - i;
    const Matrix4 p = a * b;
    // Row 1 of a is (5, 6, 7, 8); column 2 of b is (14, 10, 6, 2).
    EXPECT_DOUBLE_EQ(p.m[4 * 1 + 2], 5 * 14 + 6 * 10 + 7 * 6 + 8 * 2);
    // The destination may be an operand.
    Matrix4 c = a;
    c = c * b;
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(c.m[i], p.m[i]);
}

TEST(Matrix4Transposed, PutsTheTranslationWhereGLReadsIt)
{
    const Matrix4 original = Matrix4::Translation(4, 5, 6);
    // OpenGL reads matrices column by column, so the translation has to move from elements 3, 7
    // and 11 to 12, 13 and 14.
    const Matrix4 t = original.Transposed();
    EXPECT_EQ(t.m[12], 4);
    EXPECT_EQ(t.m[13], 5);
    EXPECT_EQ(t.m[14], 6);
    EXPECT_EQ(t.m[3], 0);
    EXPECT_EQ(original.m[3], 4); // the source is not transposed in place
}

TEST(Vector3Operations, CrossDifferenceAndScale)
{
    const Vector3 x = {1, 0, 0}, y = {0, 1, 0};
    EXPECT_EQ(Cross(x, y), (Vector3{0, 0, 1}));
    EXPECT_EQ(x.Cross(y), (Vector3{0, 0, 1}));
    EXPECT_EQ(Cross(y, x), (Vector3{0, 0, -1}));
    EXPECT_EQ((Vector3{3, 5, 7} - Vector3{1, 1, 1}), (Vector3{2, 4, 6}));
    EXPECT_EQ((Vector3{1, -2, 3} * 0.5), (Vector3{0.5f, -1, 1.5f}));
}

TEST(Vector3Operations, NormalizeScalesToUnitAndLeavesZeroAlone)
{
    Vector3 v = {3, 0, 4};
    // The length is 5, which gives 0.6 and 0.8.
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    Vector3 zero = {0, 0, 0};
    zero.Normalize();
    // Dividing by a zero length would give NaN, which equals nothing, so this comparison would
    // fail.
    EXPECT_EQ(zero, (Vector3{0, 0, 0}));
}

TEST(Vector4Operations, DifferenceAndScaleCoverAllFourComponents)
{
    const Vector4 d = Vector4{4, 3, 2, 1} - Vector4{1, 1, 1, 1};
    EXPECT_EQ(d.w, 0);
    EXPECT_EQ(d.x, 3);
    const Vector4 s = Vector4{1, 2, 3, 4} * 2.0;
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.w, 8);
}
