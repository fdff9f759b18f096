/*
 * Builds and combines 4x4 matrices stored row by row, with element (r, c) at m[4 * r + c] and the
 * translation in the last column. The factories start from the identity and overwrite only the
 * entries they need. Points are column vectors, so in a * b the right factor acts first.
 */
#include "geometry/Matrix4.h"

#include <cmath>

Matrix4::Matrix4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Matrix4 Matrix4::Identity()
{
    return Matrix4();
}

Matrix4 Matrix4::Translation(double x, double y, double z)
{
    Matrix4 t;
    t.m[3] = x;
    t.m[7] = y;
    t.m[11] = z;
    return t;
}

Matrix4 Matrix4::Scaling(double sx, double sy, double sz)
{
    Matrix4 s;
    s.m[0] = sx;
    s.m[5] = sy;
    s.m[10] = sz;
    return s;
}

Matrix4 Matrix4::RotationX(double angle)
{
    Matrix4 r;
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[5] = c;
    r.m[6] = -s;
    r.m[9] = s;
    r.m[10] = c;
    return r;
}

// The sine signs sit opposite to those of the other two axes: a quarter turn takes +Z to +X.
Matrix4 Matrix4::RotationY(double angle)
{
    Matrix4 r;
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[0] = c;
    r.m[2] = s;
    r.m[8] = -s;
    r.m[10] = c;
    return r;
}

Matrix4 Matrix4::RotationZ(double angle)
{
    Matrix4 r;
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[0] = c;
    r.m[1] = -s;
    r.m[4] = s;
    r.m[5] = c;
    return r;
}

Matrix4 Matrix4::Transposed() const
{
    Matrix4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[4 * c + r] = m[4 * r + c];
    return t;
}

// Takes w as 1 and ignores the bottom row. The out array must not overlap p, since out[0] is
// written before p[0] is read again.
void Matrix4::TransformPoint(const double p[3], double out[3]) const
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[4 * r] * p[0] + m[4 * r + 1] * p[1] + m[4 * r + 2] * p[2] + m[4 * r + 3];
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[4 * r + k] * b.m[4 * k + c];
            product.m[4 * r + c] = sum;
        }
    return product;
}
