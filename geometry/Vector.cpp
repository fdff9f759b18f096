/*
 * Component-wise arithmetic for the float vectors, where lengths and scaling pass through double
 * and are rounded to float at the end, while sums, differences and cross products stay in float.
 */
#include "geometry/Vector.h"

#include <cmath>

void Vector3::Normalize()
{
    // Float squares would overflow from components of about 1.8e19 and vanish for tiny ones. In
    // double both survive, so the test below matches a true zero vector only.
    const double lengthSquared = double(x) * x + double(y) * y + double(z) * z;
    if (lengthSquared == 0.0)
        return;
    const double k = 1.0 / std::sqrt(lengthSquared);
    x = float(x * k);
    y = float(y * k);
    z = float(z * k);
}

Vector3 Vector3::Cross(const Vector3& b) const
{
    // Without the :: the name would find this one-argument member instead of the free function.
    return ::Cross(*this, b);
}

float Vector3::Length() const
{
    return float(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
}

Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3& operator+=(Vector3& a, const Vector3& b)
{
    a = a + b;
    return a;
}

Vector3 operator*(const Vector3& v, double s)
{
    return {float(v.x * s), float(v.y * s), float(v.z * s)};
}

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool operator==(const Vector3& a, const Vector3& b)
{
    // Exact comparison: -0 equals 0, and a vector holding NaN is not equal even to itself.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

Vector4 operator*(const Vector4& v, double s)
{
    return {float(v.x * s), float(v.y * s), float(v.z * s), float(v.w * s)};
}
