#include "geometry/Snapping.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The whole number of steps nearest to `value`, halfway away from 0.
double StepsOf(double value, double step)
{
    return std::round(value / step);
}

} // namespace

double NearestMultiple(double value, double step)
{
    if (!std::isfinite(value))
        return value;
    return StepsOf(value, step) * step;
}

float SnapToStep(double value)
{
    // A multiple of 0.5 is exact in double, and in float up to 2^23.
    return float(NearestMultiple(value, kSnapStep));
}

float SnapLength(double value)
{
    if (!std::isfinite(value))
        return float(value);
    const double steps = std::max(1.0, StepsOf(std::abs(value), kSnapStep));
    return float(std::copysign(steps * kSnapStep, value));
}

double SnapAngle(double radians)
{
    if (!std::isfinite(radians))
        return radians;
    return StepsOf(radians, kSnapAngleDegrees * kPi / 180.0) * (kSnapAngleDegrees * kPi / 180.0);
}

double SnapFactor(double factor)
{
    if (!std::isfinite(factor))
        return factor;
    // Counted in tenths and divided back: k / 10 is the double nearest to k tenths, where
    // k * 0.1 need not be.
    const double tenthsPerUnit = 1.0 / kSnapFactorStep;
    const double tenths = std::max(1.0, std::round(factor * tenthsPerUnit));
    return tenths / tenthsPerUnit;
}
