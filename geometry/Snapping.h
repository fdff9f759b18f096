#pragma once

// Snapping to the grid. Positions, distances and lengths go to whole steps of half a world
// unit (a quarter of the ground grid's 2-unit squares), angles to whole multiples of 15
// degrees, scale factors to tenths. Each result is the value nearest to the exact multiple
// (for a multiple of 0.5, the multiple itself), so values snapped again and again never drift.

constexpr double kSnapStep = 0.5;          // world units
constexpr double kSnapAngleDegrees = 15.0; // degrees
constexpr double kSnapFactorStep = 0.1;

// The multiple of `step` nearest to `value`; halfway between two, the one farther from 0, so
// that snapping is the same on both sides of the origin. A value that is not finite is
// returned as it is.
double NearestMultiple(double value, double step);

// A coordinate, or a distance moved, on the step.
float SnapToStep(double value);
// A length (a box's height, a sphere's radius) of a whole number of steps, at least one,
// keeping its sign; 0 counts as positive.
float SnapLength(double value);
// An angle in radians, a whole multiple of 15 degrees.
double SnapAngle(double radians);
// A scale factor, a multiple of 0.1 and at least 0.1: a snapped scaling never flattens.
double SnapFactor(double factor);
