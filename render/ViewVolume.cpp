#include "render/ViewVolume.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/GL.h"

namespace
{

// Of the magnitudes of the terms of a clip coordinate: single precision rounds to about 6e-8
// of them per operation, and OpenGL forms a few.
constexpr double kMargin = 1e-4;

// Bits of the planes a point lies beyond: x > w, x < -w, y > w, y < -w, z > w, z < -w.
using Planes = uint32_t;
constexpr Planes kAllPlanes = 0x3F;

// Clip coordinates from the mesh's own: m = projection x modelView, both column-major as
// OpenGL keeps them, and magnitude = |projection| x |modelView|, which bounds the magnitude of
// every product OpenGL forms on the way, whichever way it groups them.
struct ClipTransform
{
    double m[16], magnitude[16];
};

ClipTransform CurrentClipTransform()
{
    GLdouble modelView[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    ClipTransform t;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            double sum = 0, magnitude = 0;
            for (int k = 0; k < 4; ++k)
            {
                sum += projection[k * 4 + row] * modelView[column * 4 + k];
                magnitude +=
                    std::fabs(projection[k * 4 + row]) * std::fabs(modelView[column * 4 + k]);
            }
            t.m[column * 4 + row] = sum;
            t.magnitude[column * 4 + row] = magnitude;
        }
    return t;
}

// A point in clip coordinates, with a bound on the magnitudes of the terms that make up each.
struct Clip
{
    double c[4], size[4];

    // The measure of the margin: the largest magnitudes of an axis's terms and of w's.
    double LargestTerms() const { return std::max({size[0], size[1], size[2]}) + size[3]; }

    // Comparisons written so that anything not finite is neither beyond nor inside.
    Planes Beyond(double margin) const
    {
        Planes beyond = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            if (c[axis] - c[3] > margin)
                beyond |= Planes(1) << (2 * axis);
            if (-c[axis] - c[3] > margin)
                beyond |= Planes(2) << (2 * axis);
        }
        return beyond;
    }

    bool Inside(double margin) const
    {
        for (int axis = 0; axis < 3; ++axis)
            if (!(c[3] - std::fabs(c[axis]) > margin))
                return false;
        return true;
    }
};

Clip ToClip(const ClipTransform& t, const Vector3& p)
{
    Clip clip;
    const double ax = std::fabs(p.x), ay = std::fabs(p.y), az = std::fabs(p.z);
    for (int row = 0; row < 4; ++row)
    {
        const double* m = t.m;
        const double* size = t.magnitude;
        clip.c[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
        clip.size[row] = size[row] * ax + size[4 + row] * ay + size[8 + row] * az + size[12 + row];
    }
    return clip;
}

// The box around the vertices; false when one is not finite.
bool BoundingBox(const VertexArray& vertices, Vector3& low, Vector3& high)
{
    low = high = vertices.items[0].pos;
    bool finite = true;
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        const Vector3& p = vertices.items[i].pos;
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return finite;
}

} // namespace

// The view volume is convex and clip coordinates are linear in the position, so what holds
// at the eight corners of the box around the vertices holds at every vertex, with the margin
// of the corner whose terms are largest, which bounds every vertex's terms.
VolumePlace PlaceInViewVolume(const VertexArray& vertices)
{
    Vector3 low, high;
    if (vertices.count == 0 || !BoundingBox(vertices, low, high))
        return VolumePlace::Across;
    const ClipTransform t = CurrentClipTransform();
    Clip corners[8];
    double largest = 0;
    for (int c = 0; c < 8; ++c)
    {
        const Vector3 corner = {(c & 1) ? high.x : low.x, (c & 2) ? high.y : low.y,
                                (c & 4) ? high.z : low.z};
        corners[c] = ToClip(t, corner);
        largest = std::max(largest, corners[c].LargestTerms());
    }
    const double margin = kMargin * largest;
    Planes common = kAllPlanes;
    bool inside = true;
    for (const Clip& corner : corners)
    {
        common &= corner.Beyond(margin);
        inside = inside && corner.Inside(margin);
    }
    if (inside)
        return VolumePlace::Inside;
    return common != 0 ? VolumePlace::Outside : VolumePlace::Across;
}
