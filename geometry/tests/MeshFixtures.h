/*
 * Helpers for the geometry tests: some append hand-written vertices and faces to a mesh, the
 * others measure or check a finished one. Vertices and faces can be added in either order, because
 * the indices are stored without a range check, which also lets tests build broken faces on
 * purpose. Normals stay zero until the mesh computes them.
 */
#pragma once

#include <cmath>
#include <initializer_list>

#include "geometry/Mesh.h"

// Small helpers for building meshes by hand and inspecting what the builders made.

inline void AddVertices(CMesh& mesh, std::initializer_list<Vector3> positions)
{
    for (const Vector3& p : positions)
    {
        // The braces zero the normal and the texture coordinates, so nothing uninitialized reaches
        // the mesh.
        Vertex vertex{};
        vertex.pos = p;
        mesh.m_Vertices->Add(vertex);
    }
}

inline int32_t AddTriangle(CMesh& mesh, int32_t a, int32_t b, int32_t c)
{
    Triangle triangle{};
    triangle.v[0] = a, triangle.v[1] = b, triangle.v[2] = c;
    return mesh.m_Triangles->Add(triangle);
}

inline int32_t AddQuad(CMesh& mesh, int32_t a, int32_t b, int32_t c, int32_t d)
{
    Quad quad{};
    quad.v[0] = a, quad.v[1] = b, quad.v[2] = c, quad.v[3] = d;
    return mesh.m_Quads->Add(quad);
}

// Worked in double, so that meshes near the largest float can be checked too.
inline double Dot(const Vector3& a, const Vector3& b)
{
    // Widening the first factor makes each product a double. Near the largest float, about 3.4e38,
    // a product reaches about 1e77, which overflows a float but not a double.
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

// v must hold at least as many valid vertex indices as corners says, which may not be 0. A
// repeated index counts each time: 0, 0, 1 leans two thirds towards vertex 0.
inline Vector3 Centroid(const CMesh& mesh, const int32_t* v, int corners)
{
    double sum[3] = {0, 0, 0};
    for (int k = 0; k < corners; ++k)
    {
        const Vector3& p = mesh.m_Vertices->items[v[k]].pos;
        sum[0] += p.x, sum[1] += p.y, sum[2] += p.z;
    }
    return {float(sum[0] / corners), float(sum[1] / corners), float(sum[2] / corners)};
}

inline bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// No NaN or infinity anywhere in the mesh: positions, texture coordinates, normals, transform.
inline bool AllFinite(const CMesh& mesh)
{
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
    {
        const Vertex& v = mesh.m_Vertices->items[i];
        if (!IsFinite(v.pos) || !IsFinite(v.normal) || !std::isfinite(v.s) || !std::isfinite(v.t))
            return false;
    }
    for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
    {
        const Triangle& t = mesh.m_Triangles->items[j];
        if (!IsFinite(t.normal))
            return false;
        for (const TexCoord& tex : t.tex)
            if (!std::isfinite(tex.s) || !std::isfinite(tex.t))
                return false;
    }
    for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
    {
        const Quad& q = mesh.m_Quads->items[k];
        if (!IsFinite(q.normal))
            return false;
        for (const TexCoord& tex : q.tex)
            if (!std::isfinite(tex.s) || !std::isfinite(tex.t))
                return false;
    }
    for (double e : mesh.m_Transform.m)
        if (!std::isfinite(e))
            return false;
    return std::isfinite(mesh.m_Extent);
}

// The point (x, y, z) mapped by m.
inline Vector3 MapPoint(const Matrix4& m, double x, double y, double z)
{
    const double p[3] = {x, y, z};
    double out[3];
    m.TransformPoint(p, out);
    // The mapping runs in double and is rounded to float only here, so results carry float
    // precision.
    return {float(out[0]), float(out[1]), float(out[2])};
}
