#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Matrix4.h"
#include "geometry/Vector.h"

// One bit per side plane of the pick region (right, left, top, bottom) that a point or a box
// lies wholly beyond.
using Outcode = uint8_t;

// Where the pick pass's one-pixel region lies, seen from the mesh being drawn: the transform
// from the mesh's own coordinates to clip coordinates, mirrored in double precision from the
// one OpenGL builds in single precision, with a frame per mesh as glPushMatrix and
// glMultMatrixd nest them.
//
// Selection mode records a hit only for what is left of a primitive after clipping, so a
// primitive whose every corner lies beyond one side plane of the region can never be hit.
// That is the only thing the tests here conclude, and only with a margin wider than any
// rounding OpenGL's single-precision arithmetic can make: what they cannot rule out is drawn.
// The near and far planes are never used; whatever lies behind the eye is beyond the side
// planes anyway.
class CPickRegion
{
public:
    // Starts at the transforms current now: the pick projection times the model-view matrix.
    // Needs a current OpenGL context.
    void Begin();
    // A mesh's frame: the transform of its parent's frame times its own, as the pass's
    // glMultMatrixd has it. Frames nest; each Enter is closed by one Leave.
    void Enter(const Matrix4& transform);
    void Leave();

    // The planes that the axis-aligned box around centre c with half extents h lies wholly
    // beyond, in the current frame's coordinates. Anything not finite lies beyond nothing.
    Outcode Beyond(double cx, double cy, double cz, double hx, double hy, double hz) const;
    Outcode Beyond(const Vector3& point) const
    {
        return Beyond(point.x, point.y, point.z, 0, 0, 0);
    }
    // Whether nothing inside the box from `low` to `high` can be hit.
    bool Misses(const Vector3& low, const Vector3& high) const;

    // Scratch space for the outcodes of one mesh's vertices.
    std::vector<Outcode> m_Outcodes;

private:
    // Rows x, y and w of clip-from-local (the z row plays no part), and the same rows of the
    // product of the absolute values of every matrix on the way, which bounds the magnitude of
    // each single-precision intermediate OpenGL forms and so its rounding.
    struct Frame
    {
        double clip[3][4];
        double size[3][4];
    };

    static Frame Compose(const Frame& outer, const Matrix4& transform);

    std::vector<Frame> m_Frames;
};
