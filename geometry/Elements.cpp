#include "geometry/Elements.h"

#include <cmath>

namespace
{

// The face normal normalize((P2 - P0) x (P1 - P0)), worked out in double precision: any finite
// corner positions, however large or close together, give a finite result, and a degenerate
// face gives the zero vector.
Vector3 FaceNormal(const Vertex* vertices, const int32_t* v)
{
    const Vector3& p0 = vertices[v[0]].pos;
    const Vector3& p1 = vertices[v[1]].pos;
    const Vector3& p2 = vertices[v[2]].pos;
    const double a[3] = {double(p2.x) - p0.x, double(p2.y) - p0.y, double(p2.z) - p0.z};
    const double b[3] = {double(p1.x) - p0.x, double(p1.y) - p0.y, double(p1.z) - p0.z};
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
    const double lengthSquared = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    if (lengthSquared == 0.0)
        return {0.0f, 0.0f, 0.0f};
    const double k = 1.0 / std::sqrt(lengthSquared);
    return {float(c[0] * k), float(c[1] * k), float(c[2] * k)};
}

} // namespace

bool CornersInRange(const int32_t* v, int corners, int32_t vertexCount)
{
    const uint32_t limit = vertexCount > 0 ? uint32_t(vertexCount) : 0u;
    for (int k = 0; k < corners; ++k)
        if (uint32_t(v[k]) >= limit)
            return false;
    return true;
}

void Triangle::ComputeNormal(const Vertex* vertices, int32_t vertexCount)
{
    if (CornersInRange(v, 3, vertexCount))
        normal = FaceNormal(vertices, v);
}

void Quad::ComputeNormal(const Vertex* vertices, int32_t vertexCount)
{
    // The fourth corner takes no part: quads are taken as planar.
    if (CornersInRange(v, 3, vertexCount))
        normal = FaceNormal(vertices, v);
}
