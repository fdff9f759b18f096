#include "geometry/GroupTransform.h"

#include <cmath>
#include <utility>

#include "geometry/Mesh.h"

Matrix4 Inverse(const Matrix4& matrix)
{
    // Gauss-Jordan elimination with the largest pivot of each column.
    double a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            a[r][c] = matrix.m[4 * r + c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c)
    {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (a[pivot][c] == 0.0)
            return Matrix4::Identity();
        for (int k = 0; k < 8; ++k)
            std::swap(a[c][k], a[pivot][k]);
        const double scale = 1.0 / a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] *= scale;
        for (int r = 0; r < 4; ++r)
        {
            if (r == c || a[r][c] == 0.0)
                continue;
            const double factor = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= factor * a[c][k];
        }
    }
    Matrix4 inverse;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inverse.m[4 * r + c] = a[r][c + 4];
    return inverse;
}

Matrix4 AboutPoint(const Matrix4& change, const Vector3& centre)
{
    return Matrix4::Translation(centre.x, centre.y, centre.z) * change *
           Matrix4::Translation(-double(centre.x), -double(centre.y), -double(centre.z));
}

bool ParentFrame(const MeshList& meshes, const CMesh* mesh, Matrix4& frame)
{
    for (int32_t i = 0; i < meshes.count; ++i)
    {
        const CMesh* candidate = meshes[i];
        if (candidate == mesh)
            return true;
        Matrix4 below = frame * candidate->m_Transform;
        if (ParentFrame(*candidate->m_Children, mesh, below))
        {
            frame = below;
            return true;
        }
    }
    return false;
}

void ApplyWorldChange(CMesh& mesh, const Matrix4& parents, const Matrix4& change)
{
    // Without parents P is the identity, and the product is G M exactly.
    bool topLevel = true;
    for (int i = 0; i < 16; ++i)
        topLevel = topLevel && parents.m[i] == Matrix4::Identity().m[i];
    if (topLevel)
        mesh.m_Transform = change * mesh.m_Transform;
    else
        mesh.m_Transform = Inverse(parents) * change * parents * mesh.m_Transform;
}

Vector3 ChangedPoint(const Matrix4& change, const Vector3& point)
{
    const double in[3] = {point.x, point.y, point.z};
    double out[3] = {0.0, 0.0, 0.0};
    change.TransformPoint(in, out);
    return {float(out[0]), float(out[1]), float(out[2])};
}
