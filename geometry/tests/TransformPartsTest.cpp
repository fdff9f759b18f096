// Transforms taken apart into translation, turn (X, then Y, then Z about the world axes) and
// scale, and shears told from them.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/TransformParts.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Angles in degrees, handed on to RotationFromAngles. The single-axis rows below use
// Matrix4::RotationX, Y and Z instead, so axis and sign are also checked against matrices not
// built by RotationFromAngles.
Matrix4 Turned(double x, double y, double z)
{
    const double angles[3] = {Radians(x), Radians(y), Radians(z)};
    return RotationFromAngles(angles);
}

struct PartsCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and free of
    // spaces.
    const char* name;
    Matrix4 transform;
    double translation[3];
    double scale[3];
    // One turn has several triples, and the table must hold the one with the middle angle within
    // [-90, 90]. For example (10, 100, 80) is the same turn as (-170, 80, -100), but only the
    // latter matches. Likewise the half turn is listed as 180, and an answer of -180 would fail.
    double degrees[3];
};

class TransformPartsTable : public ::testing::TestWithParam<PartsCase>
{
};

TEST_P(TransformPartsTable, GivesTheTranslationTurnAndScaleItWasMadeOf)
{
    const PartsCase& c = GetParam();
    const TransformParts parts = DecomposeTransform(c.transform);
    // Stops the case here, since angles and scale mean nothing for a transform that does not part.
    ASSERT_TRUE(parts.separable);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(parts.translation[axis], c.translation[axis], 1e-12) << "axis " << axis;
        EXPECT_NEAR(parts.scale[axis], c.scale[axis], 1e-12) << "axis " << axis;
        EXPECT_NEAR(parts.angles[axis] * 180.0 / kPi, c.degrees[axis], 1e-9) << "axis " << axis;
    }
    // Put together again, the parts give the transform back.
    const Matrix4 again =
        Matrix4::Translation(parts.translation[0], parts.translation[1], parts.translation[2]) *
        RotationFromAngles(parts.angles) *
        Matrix4::Scaling(parts.scale[0], parts.scale[1], parts.scale[2]);
    // The product scales first, turns next and moves last, so the translation comes through
    // unscaled and unturned.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(again.m[i], c.transform.m[i], 1e-12) << "element " << i;
}

// In the last row the uniform 2 commutes with the turn, so the scales simply multiply: 2 * 3 = 6
// along the child's X and 2 * 1 = 2 along the others.
INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformPartsTable,
    ::testing::Values(
        PartsCase{"Identity", Matrix4::Identity(), {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        PartsCase{
            "Translation", Matrix4::Translation(1.5, -2, 3), {1.5, -2, 3}, {1, 1, 1}, {0, 0, 0}},
        PartsCase{"TurnAboutX", Matrix4::RotationX(Radians(30)), {0, 0, 0}, {1, 1, 1}, {30, 0, 0}},
        PartsCase{
            "TurnAboutY", Matrix4::RotationY(Radians(-45)), {0, 0, 0}, {1, 1, 1}, {0, -45, 0}},
        PartsCase{
            "TurnAboutZ", Matrix4::RotationZ(Radians(120)), {0, 0, 0}, {1, 1, 1}, {0, 0, 120}},
        PartsCase{
            "HalfTurnAboutZ", Matrix4::RotationZ(Radians(180)), {0, 0, 0}, {1, 1, 1}, {0, 0, 180}},
        PartsCase{"AllThreeTurns",
                  Matrix4::Translation(4, 5, 6) * Turned(10, 20, 30),
                  {4, 5, 6},
                  {1, 1, 1},
                  {10, 20, 30}},
        PartsCase{"AllThreeTurnsNegative",
                  Turned(-170, 80, -100),
                  {0, 0, 0},
                  {1, 1, 1},
                  {-170, 80, -100}},
        PartsCase{
            "NonUniformScale", Matrix4::Scaling(2, 0.5, 3), {0, 0, 0}, {2, 0.5, 3}, {0, 0, 0}},
        PartsCase{"TurnedAndScaled",
                  Matrix4::Translation(-1, 0, 2) * Turned(15, -25, 35) * Matrix4::Scaling(2, 3, 4),
                  {-1, 0, 2},
                  {2, 3, 4},
                  {15, -25, 35}},
        // A child scaled along an axis its uniformly scaled, turned parent turned: no shear.
        PartsCase{"ScaledChildOfUniformlyScaledParent",
                  Matrix4::Scaling(2, 2, 2) * Matrix4::RotationZ(Radians(90)) *
                      Matrix4::Scaling(3, 1, 1),
                  {0, 0, 0},
                  {6, 2, 2},
                  {0, 0, 90}}),
    [](const ::testing::TestParamInfo<PartsCase>& info) { return info.param.name; });

// With Y at 90 degrees, X and Z turn about the same line and just Z - X matters: (10, 90, 50)
// equals (0, 90, 40). At -90 it is Z + X. The expected answer puts X at zero.
TEST(TransformParts, StraightUpOrDownGivesTheWholeTurnToZ)
{
    for (double y : {90.0, -90.0})
    {
        const TransformParts parts = DecomposeTransform(Turned(0, y, 40));
        ASSERT_TRUE(parts.separable);
        EXPECT_NEAR(parts.angles[0], 0.0, 1e-12);
        // Looser than elsewhere because the sine is flat near 90 degrees: an error of 1e-16 in it
        // already stands for about 8e-7 degree.
        EXPECT_NEAR(parts.angles[1] * 180.0 / kPi, y, 1e-6);
        // The angles found make the same turn.
        const Matrix4 again = RotationFromAngles(parts.angles);
        const Matrix4 original = Turned(0, y, 40);
        // The Z angle is checked through the matrices: with X at zero, it has to be 40 for them to
        // agree.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(again.m[i], original.m[i], 1e-9) << "y " << y << " element " << i;
    }
}

TEST(TransformParts, ATurnedChildOfANonUniformlyScaledParentIsASheared)
{
    // The scale acts across the child's turned axes: its columns no longer meet at right
    // angles.
    const Matrix4 parent = Matrix4::Scaling(1, 3, 1);
    const Matrix4 child = Matrix4::RotationZ(Radians(30));
    const TransformParts parts = DecomposeTransform(parent * child);
    // The first two columns become (0.866, 1.5) and (-0.5, 2.598). Their dot product is about
    // 3.46, where a turn with a scale would give 0.
    EXPECT_FALSE(parts.separable);
    EXPECT_DOUBLE_EQ(parts.translation[0], 0.0);
}

TEST(TransformParts, MirrorsAndFlattenedAxesDoNotPartIntoATurnAndAScale)
{
    // A mirror has a negative determinant, which no turn with positive scales can produce.
    EXPECT_FALSE(DecomposeTransform(Matrix4::Scaling(-1, 1, 1)).separable);
    // The flattened Y axis has zero length, so it leaves no direction to read a turn from.
    EXPECT_FALSE(DecomposeTransform(Matrix4::Scaling(1, 0, 1)).separable);
    Matrix4 notFinite;
    // NaN compares false with everything, so a test of the form "error above tolerance" would not
    // catch it.
    notFinite.m[0] = NAN;
    EXPECT_FALSE(DecomposeTransform(notFinite).separable);
}

TEST(TransformParts, ThousandsOfDragStepsStillPartCleanly)
{
    // The rounding of many small turns multiplied on the right stays far below a shear.
    Matrix4 m = Matrix4::Translation(1, 2, 3);
    // Angles are in radians. That makes 10,000 products, with rounding carried from each to the
    // next.
    for (int step = 0; step < 5000; ++step)
        m = m * Matrix4::RotationX(0.02) * Matrix4::RotationZ(-0.03);
    // The uneven scale stands rightmost, so it acts before the turns and causes no shear.
    EXPECT_TRUE(DecomposeTransform(m * Matrix4::Scaling(2, 1, 0.5)).separable);
    // Scaled first and turned after, in its own frame, an object is sheared.
    EXPECT_FALSE(
        DecomposeTransform(Matrix4::Scaling(2, 1, 0.5) * Matrix4::RotationZ(0.3)).separable);
}

TEST(TransformParts, AnAffineTransformTimesItsInverseIsTheIdentity)
{
    const Matrix4 m =
        Matrix4::Translation(3, -4, 5) * Turned(20, 30, 40) * Matrix4::Scaling(2, 0.25, 7);
    Matrix4 inverse;
    ASSERT_TRUE(InvertAffine(m, inverse));
    const Matrix4 product = m * inverse;
    // Relies on a default-constructed Matrix4 being the identity.
    const Matrix4 identity;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], identity.m[i], 1e-12) << "element " << i;
    Matrix4 untouched;
    EXPECT_FALSE(InvertAffine(Matrix4::Scaling(1, 0, 1), untouched));
    // Element 5 is the Y diagonal: still 1 from the identity, so the failed call left its output
    // alone.
    EXPECT_DOUBLE_EQ(untouched.m[5], 1.0);
}

} // namespace
