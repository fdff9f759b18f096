#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "geometry/Mesh.h"

// The plain per-vertex scan over all faces, kept as the yardstick for CMesh's linear
// ComputeVertexNormals: for each vertex, every triangle containing it in array order, then
// every quad, each face counted once; the sum scaled by 1/n and normalised; a vertex used by
// no face keeps its normal. Cost: vertices x faces.
inline void ReferenceVertexNormals(CMesh& mesh)
{
    const VertexArray& vertices = *mesh.m_Vertices;
    const TriangleArray& triangles = *mesh.m_Triangles;
    const QuadArray& quads = *mesh.m_Quads;
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        int n = 0;
        Vector3 sum = {0.0f, 0.0f, 0.0f};
        for (int32_t j = 0; j < triangles.count; ++j)
        {
            const int32_t* v = triangles.items[j].v;
            if (std::find(v, v + 3, i) != v + 3)
            {
                ++n;
                sum += triangles.items[j].normal;
            }
        }
        for (int32_t k = 0; k < quads.count; ++k)
        {
            const int32_t* v = quads.items[k].v;
            if (std::find(v, v + 4, i) != v + 4)
            {
                ++n;
                sum += quads.items[k].normal;
            }
        }
        if (n > 0)
        {
            Vector3 normal = sum * (1.0 / n);
            normal.Normalize();
            vertices.items[i].normal = normal;
        }
    }
}

// Every vertex normal set to the same marker, so that vertices no face touches are compared too.
inline void MarkVertexNormals(CMesh& mesh, Vector3 marker)
{
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        mesh.m_Vertices->items[i].normal = marker;
}

inline std::vector<Vector3> VertexNormalsOf(const CMesh& mesh)
{
    std::vector<Vector3> normals;
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        normals.push_back(mesh.m_Vertices->items[i].normal);
    return normals;
}

// True when the linear computation and the reference scan give the same bits for every
// vertex normal of the mesh as it stands (face normals are not recomputed).
inline bool LinearNormalsMatchReference(CMesh& mesh)
{
    const Vector3 marker = {0.25f, -0.5f, 0.75f};
    MarkVertexNormals(mesh, marker);
    mesh.ComputeVertexNormals();
    const std::vector<Vector3> linear = VertexNormalsOf(mesh);
    MarkVertexNormals(mesh, marker);
    ReferenceVertexNormals(mesh);
    const std::vector<Vector3> reference = VertexNormalsOf(mesh);
    return linear.size() == reference.size() &&
           std::memcmp(linear.data(), reference.data(), linear.size() * sizeof(Vector3)) == 0;
}
