#include "geometry/TransformParts.h"

#include <cmath>

namespace
{

// Columns at right angles to within this part of their lengths' product count as square: the
// rounding of thousands of drag steps stays far below it, and no shear this small shows.
constexpr double kSquareTolerance = 1e-6;
// Below this, cos(Y) is taken as 0: the X and Z turns then act about one axis, and all of
// it is given to Z.
constexpr double kGimbalTolerance = 1e-9;

double Element(const Matrix4& m, int row, int column)
{
    return m.m[4 * row + column];
}

double ColumnDot(const Matrix4& m, int a, int b)
{
    double sum = 0.0;
    for (int row = 0; row < 3; ++row)
        sum += Element(m, row, a) * Element(m, row, b);
    return sum;
}

double Determinant3(const Matrix4& m)
{
    const double* e = m.m;
    return e[0] * (e[5] * e[10] - e[6] * e[9]) - e[1] * (e[4] * e[10] - e[6] * e[8]) +
           e[2] * (e[4] * e[9] - e[5] * e[8]);
}

// The angles of R = Rz(c) Ry(b) Rx(a): R[2][0] = -sin b, R[2][1] = cos b sin a,
// R[2][2] = cos b cos a, R[1][0] = cos b sin c, R[0][0] = cos b cos c.
void AnglesOf(const double r[3][3], double angles[3])
{
    const double sinY = std::fmax(-1.0, std::fmin(1.0, -r[2][0]));
    const double cosY = std::hypot(r[0][0], r[1][0]);
    angles[1] = std::atan2(sinY, cosY);
    if (cosY > kGimbalTolerance)
    {
        angles[0] = std::atan2(r[2][1], r[2][2]);
        angles[2] = std::atan2(r[1][0], r[0][0]);
        return;
    }
    // Straight up or down: with a = 0, R[0][1] = -sin c and R[1][1] = cos c.
    angles[0] = 0.0;
    angles[2] = std::atan2(-r[0][1], r[1][1]);
}

} // namespace

TransformParts DecomposeTransform(const Matrix4& transform)
{
    TransformParts parts;
    for (int axis = 0; axis < 3; ++axis)
    {
        parts.translation[axis] = Element(transform, axis, 3);
        parts.scale[axis] = std::sqrt(ColumnDot(transform, axis, axis));
    }
    for (int axis = 0; axis < 3; ++axis)
        if (!(parts.scale[axis] > 0.0) || !std::isfinite(parts.scale[axis]))
            return parts;
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            if (std::fabs(ColumnDot(transform, a, b)) >
                kSquareTolerance * parts.scale[a] * parts.scale[b])
                return parts;
    if (!(Determinant3(transform) > 0.0))
        return parts; // a mirror image is no turn
    double r[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            r[row][column] = Element(transform, row, column) / parts.scale[column];
    AnglesOf(r, parts.angles);
    parts.separable = true;
    return parts;
}

Matrix4 RotationFromAngles(const double angles[3])
{
    return Matrix4::RotationZ(angles[2]) * Matrix4::RotationY(angles[1]) *
           Matrix4::RotationX(angles[0]);
}

bool InvertAffine(const Matrix4& transform, Matrix4& inverse)
{
    const double* e = transform.m;
    const double determinant = Determinant3(transform);
    if (determinant == 0.0 || !std::isfinite(determinant))
        return false;
    const double k = 1.0 / determinant;
    Matrix4 result;
    double* r = result.m;
    // The inverse of the linear part: its adjugate over the determinant.
    r[0] = (e[5] * e[10] - e[6] * e[9]) * k;
    r[1] = (e[2] * e[9] - e[1] * e[10]) * k;
    r[2] = (e[1] * e[6] - e[2] * e[5]) * k;
    r[4] = (e[6] * e[8] - e[4] * e[10]) * k;
    r[5] = (e[0] * e[10] - e[2] * e[8]) * k;
    r[6] = (e[2] * e[4] - e[0] * e[6]) * k;
    r[8] = (e[4] * e[9] - e[5] * e[8]) * k;
    r[9] = (e[1] * e[8] - e[0] * e[9]) * k;
    r[10] = (e[0] * e[5] - e[1] * e[4]) * k;
    // Then the translation taken back through it.
    for (int row = 0; row < 3; ++row)
        r[4 * row + 3] = -(r[4 * row] * e[3] + r[4 * row + 1] * e[7] + r[4 * row + 2] * e[11]);
    inverse = result;
    return true;
}
