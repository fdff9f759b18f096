// Snapping to the grid's steps: positions, lengths, angles and scale factors.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/Snapping.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

TEST(Snapping, CoordinatesGoToTheNearestHalfUnit)
{
    const struct
    {
        double value;
        float snapped;
    } cases[] = {
        {0.0, 0.0f},          {0.24, 0.0f},
        {-0.24, 0.0f},        {0.25, 0.5f}, // halfway: away
        {-0.25, -0.5f},       {0.26, 0.5f},
        {0.74, 0.5f},         {0.75, 1.0f},
        {1.8731, 2.0f},       {-1.8731, -2.0f},
        {-0.76, -1.0f},       {2.0, 2.0f},
        {-3.5, -3.5f},        {1e-30, 0.0f},
        {-1e-30, 0.0f},       {1000.26, 1000.5f},
        {-1000.74, -1000.5f}, {4194303.9, 4194304.0f}, // up to 2^22, still exact in float
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SnapToStep(c.value), c.snapped);
    }
    // The origin keeps no sign of its own: -0.24 and 0.24 land on the same point.
    EXPECT_EQ(SnapToStep(-0.24), SnapToStep(0.24));
    EXPECT_TRUE(std::isnan(SnapToStep(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(SnapToStep(std::numeric_limits<double>::infinity()),
              std::numeric_limits<float>::infinity());
}

TEST(Snapping, LengthsAreWholeStepsAtLeastOne)
{
    const struct
    {
        double value;
        float snapped;
    } cases[] = {
        {0.0, 0.5f},  {0.01, 0.5f},   {-0.01, -0.5f}, {0.5, 0.5f},   {0.74, 0.5f},
        {0.75, 1.0f}, {-0.75, -1.0f}, {1.24, 1.0f},   {-2.3, -2.5f}, {7.0, 7.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SnapLength(c.value), c.snapped);
    }
}

TEST(Snapping, AnglesAreWholeMultiplesOfFifteenDegrees)
{
    const struct
    {
        double degrees;
        int multiple;
    } cases[] = {
        {0.0, 0},  {7.4, 0},  {-7.4, 0},   {7.5, 1},    {-7.5, -1},  {14.0, 1},
        {22.6, 2}, {89.0, 6}, {-95.0, -6}, {180.0, 12}, {359.0, 24}, {400.0, 27},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        EXPECT_DOUBLE_EQ(SnapAngle(c.degrees * kDegree), c.multiple * 15.0 * kDegree);
    }
    // A snapped angle snaps to itself.
    for (int k = -48; k <= 48; ++k)
    {
        const double angle = SnapAngle(k * 15.0 * kDegree);
        EXPECT_EQ(SnapAngle(angle), angle) << k;
    }
}

TEST(Snapping, FactorsAreTenthsAndNeverZero)
{
    const struct
    {
        double factor;
        double snapped;
    } cases[] = {
        {1.0, 1.0},  {1.04, 1.0}, {1.05, 1.1}, {1.4, 1.4}, {2.0, 2.0},   {0.5, 0.5},
        {0.26, 0.3}, {0.14, 0.1}, {0.05, 0.1}, {0.0, 0.1}, {0.001, 0.1}, {3.96, 4.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(SnapFactor(c.factor), c.snapped);
    }
}

// A position moved by snapped distances, one move after another, stays on the float nearest
// to its exact multiple of 0.5: 1,000 moves of random lengths, each a whole number of steps.
TEST(Snapping, ThousandSnappedMovesDoNotDrift)
{
    std::mt19937 random(28);
    std::uniform_real_distribution<double> motion(-3.0, 3.0);
    float position = SnapToStep(0.37); // 0.5
    double exact = 0.5;
    float fromStart = position;
    double total = 0.0;
    for (int i = 0; i < 1000; ++i)
    {
        const float step = SnapToStep(motion(random));
        position += step;
        exact += step;
        total += motion(random);
        // A drag from one start: the start plus the snapped whole motion, each time afresh.
        const float dragged = fromStart + SnapToStep(total);
        ASSERT_EQ(std::fmod(double(dragged), kSnapStep), 0.0) << i;
        ASSERT_EQ(double(position), exact) << i;
        ASSERT_EQ(SnapToStep(position), position) << i;
    }
}

} // namespace
