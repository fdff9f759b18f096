#pragma once

// Float vectors for positions, normals, directions and light positions. Plain values: a
// zero-filled record reads as (0, 0, 0).

struct Vector3
{
    float x, y, z;

    // Scales to unit length in place. A zero vector is left as it is, so that a degenerate
    // face (collinear corners) never brings NaN into the scene.
    void Normalize();
    Vector3 Cross(const Vector3& b) const;
    float Length() const;
};

Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3& operator+=(Vector3& a, const Vector3& b);
Vector3 operator*(const Vector3& v, double s); // each component stored as float
Vector3 Cross(const Vector3& a, const Vector3& b);
bool operator==(const Vector3& a, const Vector3& b);

struct Vector4
{
    float x, y, z, w;
};

Vector4 operator-(const Vector4& a, const Vector4& b);
Vector4 operator*(const Vector4& v, double s);
