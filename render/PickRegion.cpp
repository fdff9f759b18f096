#include "render/PickRegion.h"

#include <cmath>

#include "render/GL.h"

namespace
{

// How far beyond a plane a corner must lie, relative to the magnitudes its clip coordinates
// are computed from. Single precision rounds each step by 6e-8 of those magnitudes; a chain of
// a few hundred nested transforms stays well inside this.
constexpr double kMargin = 1e-4;

// Rows x, y and w of a 4 x 4 matrix; the z row is never needed.
constexpr int kRows[3] = {0, 1, 3};
constexpr int kX = 0, kY = 1, kW = 2;

enum PlaneBit : Outcode
{
    BeyondRight = 1,  // x > w
    BeyondLeft = 2,   // x < -w
    BeyondTop = 4,    // y > w
    BeyondBottom = 8, // y < -w
};

// OpenGL returns matrices column by column.
double At(const GLdouble* columnMajor, int row, int column)
{
    return columnMajor[4 * column + row];
}

// a . (x, y, z, 1) for one matrix row.
double Dot(const double (&row)[4], double x, double y, double z)
{
    return row[0] * x + row[1] * y + row[2] * z + row[3];
}

// How far a box's extent along each axis reaches towards a plane.
double Reach(const double (&row)[4], double hx, double hy, double hz)
{
    return std::fabs(row[0]) * hx + std::fabs(row[1]) * hy + std::fabs(row[2]) * hz;
}

// Whether a distance lies beyond its plane by more than the margin. NaN lies beyond nothing.
bool Past(double distance, double size)
{
    return distance > kMargin * size;
}

} // namespace

void CPickRegion::Begin()
{
    GLdouble projection[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    Frame frame = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
            {
                const double p = At(projection, kRows[r], k), m = At(modelView, k, c);
                frame.clip[r][c] += p * m;
                frame.size[r][c] += std::fabs(p) * std::fabs(m);
            }
    m_Frames.assign(1, frame);
}

CPickRegion::Frame CPickRegion::Compose(const Frame& outer, const Matrix4& transform)
{
    Frame frame = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
            {
                const double t = transform.m[4 * k + c];
                frame.clip[r][c] += outer.clip[r][k] * t;
                frame.size[r][c] += outer.size[r][k] * std::fabs(t);
            }
    return frame;
}

void CPickRegion::Enter(const Matrix4& transform)
{
    m_Frames.push_back(Compose(m_Frames.back(), transform));
}

void CPickRegion::Leave()
{
    m_Frames.pop_back();
}

Outcode CPickRegion::Beyond(double cx, double cy, double cz, double hx, double hy, double hz) const
{
    const Frame& f = m_Frames.back();
    const double ax = std::fabs(cx) + hx, ay = std::fabs(cy) + hy, az = std::fabs(cz) + hz;
    const double x = Dot(f.clip[kX], cx, cy, cz), y = Dot(f.clip[kY], cx, cy, cz);
    const double w = Dot(f.clip[kW], cx, cy, cz);
    // Over the box, x - w and the like vary by at most the reach of (row x - row w).
    const double rx = Reach(f.clip[kX], hx, hy, hz), ry = Reach(f.clip[kY], hx, hy, hz);
    const double rw = Reach(f.clip[kW], hx, hy, hz);
    const double sizeW = Dot(f.size[kW], ax, ay, az);
    const double sizeX = Dot(f.size[kX], ax, ay, az) + sizeW;
    const double sizeY = Dot(f.size[kY], ax, ay, az) + sizeW;
    Outcode code = 0;
    if (Past(x - w - rx - rw, sizeX))
        code |= BeyondRight;
    if (Past(-x - w - rx - rw, sizeX))
        code |= BeyondLeft;
    if (Past(y - w - ry - rw, sizeY))
        code |= BeyondTop;
    if (Past(-y - w - ry - rw, sizeY))
        code |= BeyondBottom;
    return code;
}

bool CPickRegion::Misses(const Vector3& low, const Vector3& high) const
{
    const double cx = (double(low.x) + high.x) / 2, cy = (double(low.y) + high.y) / 2;
    const double cz = (double(low.z) + high.z) / 2;
    const double hx = (double(high.x) - low.x) / 2, hy = (double(high.y) - low.y) / 2;
    const double hz = (double(high.z) - low.z) / 2;
    return Beyond(cx, cy, cz, hx, hy, hz) != 0;
}
