#include "render/ViewVolume.h"

#include <cmath>
#include <cstdint>

#include "render/GL.h"

namespace
{

// Of the magnitudes of the terms of a clip coordinate: single precision rounds to about 6e-8
// of them per operation.
constexpr double kMargin = 1e-4;

// Bits of the planes a point lies beyond: x > w, x < -w, y > w, y < -w, z > w, z < -w.
using Planes = uint32_t;
constexpr Planes kAllPlanes = 0x3F;

// m = projection x modelView, both column-major.
void ClipFromLocal(double m[16])
{
    GLdouble modelView[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelView[column * 4 + k];
            m[column * 4 + row] = sum;
        }
}

struct Placed
{
    Planes beyond; // planes the point lies beyond by the margin
    bool inside;   // inside every plane by the margin
};

Placed Place(const double m[16], const Vector3& p)
{
    double clip[4], size[4];
    for (int row = 0; row < 4; ++row)
    {
        const double terms[4] = {m[row] * p.x, m[4 + row] * p.y, m[8 + row] * p.z, m[12 + row]};
        clip[row] = terms[0] + terms[1] + terms[2] + terms[3];
        size[row] =
            std::fabs(terms[0]) + std::fabs(terms[1]) + std::fabs(terms[2]) + std::fabs(terms[3]);
    }
    const double w = clip[3];
    Placed placed = {0, true};
    for (int axis = 0; axis < 3; ++axis)
    {
        const double c = clip[axis];
        const double margin = kMargin * (size[axis] + size[3]);
        // Comparisons written so that anything not finite is neither beyond nor inside.
        if (c - w > margin)
            placed.beyond |= Planes(1) << (2 * axis);
        if (-c - w > margin)
            placed.beyond |= Planes(2) << (2 * axis);
        if (!(w - std::fabs(c) > margin))
            placed.inside = false;
    }
    return placed;
}

} // namespace

VolumePlace PlaceInViewVolume(const VertexArray& vertices)
{
    if (vertices.count == 0)
        return VolumePlace::Across;
    double m[16];
    ClipFromLocal(m);
    Planes common = kAllPlanes;
    bool inside = true;
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        const Placed placed = Place(m, vertices.items[i].pos);
        common &= placed.beyond;
        inside = inside && placed.inside;
        if (common == 0 && !inside)
            return VolumePlace::Across;
    }
    if (inside)
        return VolumePlace::Inside;
    return common != 0 ? VolumePlace::Outside : VolumePlace::Across;
}
