/*
 * Fills a view with the benchmark spheres, pulls the camera back along its present direction from
 * the origin to fit them, and counts the faces drawn.
 */
#include "render/bench/SphereLattice.h"

#include <cmath>

#include "geometry/Sphere.h"

namespace
{

constexpr float kSpacing = 2.5f;

} // namespace

void BuildSphereLattice(CSceneView& view, int count)
{
    // Taking off 1e-9 keeps a cube root that rounds just above a whole number from adding a layer:
    // 1000 gives 10, while 10 gives 3.
    const int side = int(std::ceil(std::cbrt(double(count)) - 1e-9));
    const float offset = (side - 1) * kSpacing / 2;
    for (int i = 0; i < count; ++i)
    {
        const int x = i % side, y = (i / side) % side, z = i / (side * side);
        CMesh* sphere =
            new CSphere(x * kSpacing - offset, y * kSpacing - offset, z * kSpacing - offset, 1.0f);
        sphere->AssignPickNames(view.m_Meshes->Add(sphere), false);
    }
    const float distance = 15.8f + 2.5f * side * kSpacing;
    Vector3 direction = view.m_Camera.m_Eye;
    direction.Normalize();
    view.m_Camera.m_Eye = direction * distance;
}

int FaceCount(const CSceneView& view)
{
    int faces = 0;
    for (int i = 0; i < view.m_Meshes->count; ++i)
        faces += (*view.m_Meshes)[i]->m_Triangles->count + (*view.m_Meshes)[i]->m_Quads->count;
    return faces;
}
