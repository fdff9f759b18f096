#include "geometry/Sphere.h"

#include <algorithm>
#include <cmath>

#include "geometry/FiniteInput.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;

// The radius rule never asks for more than about 450 (at the largest float); the explicit
// detail is held to a size whose arrays still fit comfortably in memory and in 32-bit indices.
constexpr int kMaxDetail = 1024;

constexpr int kMinSegments = 3;
constexpr int kMinRings = 2; // fewer leaves no ring for the caps to stand on
constexpr int kMinDetailForRadius = 10;

Vertex SphereVertex(float x, float y, float z, float s, float t)
{
    Vertex vertex{};
    vertex.pos = {x, y, z};
    vertex.s = s;
    vertex.t = t;
    return vertex;
}

// A face whose corners take their texture coordinates from their vertices.
template <class Face, int Corners>
Face FaceOn(const VertexArray& vertices, const int32_t (&corners)[Corners])
{
    Face face{};
    for (int k = 0; k < Corners; ++k)
    {
        face.v[k] = corners[k];
        face.tex[k] = {vertices.items[corners[k]].s, vertices.items[corners[k]].t};
    }
    return face;
}

} // namespace

CSphere::CSphere(float x, float y, float z, float r)
{
    const int n = DetailForRadius(r);
    BuildSphere(x, y, z, r, n, n);
}

CSphere::CSphere(float x, float y, float z, float r, int segments, int rings)
{
    BuildSphere(x, y, z, r, segments, rings);
}

int CSphere::DetailForRadius(float r)
{
    if (!(r > 0.0f))
        return kMinDetailForRadius; // no logarithm for zero, negative or NaN radii
    const double detail = 5.0 * std::log(double(ClampToFinite(r))) + 4.0;
    if (detail < kMinDetailForRadius)
        return kMinDetailForRadius;
    return std::min(int(detail), kMaxDetail);
}

void CSphere::BuildSphere(float x, float y, float z, float r, int segments, int rings)
{
    x = ClampToFinite(x), y = ClampToFinite(y), z = ClampToFinite(z), r = ClampToFinite(r);
    const int n = std::clamp(segments, kMinSegments, kMaxDetail);
    const int m = std::clamp(rings, kMinRings, kMaxDetail);
    m_Transform = Matrix4::Translation(x, y, z) * m_Transform;

    VertexArray& vertices = *m_Vertices;
    vertices.Add(SphereVertex(0, 0, -r, 1, 0)); // south pole
    const float phi = float(kPi / m);
    const float step = float(2 * kPi / n);
    for (int i = 1; i < m; ++i)
    {
        // Worked in double so that no radius up to the largest float overflows.
        const float ringZ = float(r * std::sin(double(float(i) * phi) - kPi / 2));
        const float rho = float(std::sqrt(double(r) * r - double(ringZ) * ringZ));
        const float s = r == 0.0f ? 0.0f : float((double(ringZ) + r) / (2.0 * r));
        for (int j = 1; j <= n; ++j)
        {
            const float alpha = float(j) * step;
            vertices.Add(SphereVertex(float(rho * std::cos(double(alpha))),
                                      float(rho * std::sin(double(alpha))), ringZ, s,
                                      float(alpha / (2 * kPi))));
        }
    }
    vertices.Add(SphereVertex(0, 0, r, 0, 0)); // north pole

    const int32_t V = vertices.count;
    for (int32_t i = 1; i < n; ++i)
        m_Triangles->Add(FaceOn<Triangle, 3>(vertices, {0, i, i + 1}));
    m_Triangles->Add(FaceOn<Triangle, 3>(vertices, {0, n, 1}));

    const int32_t north = V - 1, first = V - n - 1, last = V - 2; // the top ring's ends
    for (int32_t j = first; j < last; ++j)
        m_Triangles->Add(FaceOn<Triangle, 3>(vertices, {north, j + 1, j}));
    m_Triangles->Add(FaceOn<Triangle, 3>(vertices, {north, first, last}));

    for (int32_t k = 1; k <= V - n - 2; ++k)
    {
        if (k % n != 0)
            m_Quads->Add(FaceOn<Quad, 4>(vertices, {k, k + n, k + n + 1, k + 1}));
        else // the ring's last vertex: the band closes back on the ring's first
            m_Quads->Add(FaceOn<Quad, 4>(vertices, {k, k + n, k + 1, k + 1 - n}));
    }

    ComputeFaceNormals();
    ComputeVertexNormals();
}
