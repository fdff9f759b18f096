#pragma once

#include "geometry/Vector.h"

// A 4x4 matrix of doubles stored row by row (element (r, c) is m[4r + c]), acting on column
// vectors: M x X applies X first. Translations sit in elements 3, 7 and 11.
struct Matrix4
{
    double m[16];

    Matrix4(); // identity

    static Matrix4 Identity();
    static Matrix4 Translation(double x, double y, double z);
    static Matrix4 Scaling(double sx, double sy, double sz);
    static Matrix4 RotationX(double angle);
    static Matrix4 RotationY(double angle);
    static Matrix4 RotationZ(double angle);

    // The column-major copy glMultMatrixd expects; the stored matrix is never transposed.
    Matrix4 Transposed() const;
    // The point (p, 1) mapped by this matrix, in double precision.
    void TransformPoint(const double p[3], double out[3]) const;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
