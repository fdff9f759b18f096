#pragma once

#include "geometry/Matrix4.h"

// A transform taken apart into a translation, a turn and a scale along the turned axes:
// M = Translation(t) x R x Scaling(s), with R = RotationZ(angles[2]) x RotationY(angles[1]) x
// RotationX(angles[0]) (turns about the fixed world axes, X first, then Y, then Z).
struct TransformParts
{
    double translation[3] = {0.0, 0.0, 0.0};
    double scale[3] = {1.0, 1.0, 1.0};  // the lengths of the linear part's columns
    double angles[3] = {0.0, 0.0, 0.0}; // radians, each within -pi to pi
    // False when the linear part is no turn times a positive scale: a shear (a turned child of
    // a scaled parent), a mirror image or a flattened axis. Only the translation and the
    // scale are then filled in.
    bool separable = false;
};

TransformParts DecomposeTransform(const Matrix4& transform);

// RotationZ(angles[2]) x RotationY(angles[1]) x RotationX(angles[0]).
Matrix4 RotationFromAngles(const double angles[3]);

// The inverse of a transform whose bottom row is (0, 0, 0, 1); false when it has none (a
// flattened axis), `inverse` then unchanged.
bool InvertAffine(const Matrix4& transform, Matrix4& inverse);
