/*
 * Carries a change given in world coordinates into the local frame of a mesh anywhere in the tree.
 * ParentFrame gathers the transforms above the mesh, and ApplyWorldChange uses that product to
 * rewrite the mesh's own transform.
 */
#include "geometry/GroupTransform.h"

#include <cmath>
#include <utility>

#include "geometry/Mesh.h"
#include "geometry/TransformParts.h"

Matrix4 Inverse(const Matrix4& matrix)
{
    Matrix4 inverse;
    return InvertAffine(matrix, inverse) ? inverse : Matrix4::Identity();
}

Matrix4 AboutPoint(const Matrix4& change, const Vector3& centre)
{
    return Matrix4::Translation(centre.x, centre.y, centre.z) * change *
           Matrix4::Translation(-double(centre.x), -double(centre.y), -double(centre.z));
}

// Searches depth first. `frame` comes in as the product down to this list and is written only once
// the mesh is found, so a failed branch leaves no trace in it; the outermost caller starts with
// the identity.
bool ParentFrame(const MeshList& meshes, const CMesh* mesh, Matrix4& frame)
{
    for (int32_t i = 0; i < meshes.count; ++i)
    {
        const CMesh* candidate = meshes[i];
        if (candidate == mesh)
            return true;
        Matrix4 below = frame * candidate->m_Transform;
        if (candidate->m_Children != nullptr && ParentFrame(*candidate->m_Children, mesh, below))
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
    // The comparison is exact on purpose: one differing element takes the general product.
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
