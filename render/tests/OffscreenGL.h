#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include <GL/osmesa.h>

#include "geometry/Vector.h"
#include "render/GL.h"

// A real OpenGL context in memory: Mesa's offscreen driver with the 5-6-5 colour buffer and
// the depth buffer the view asks of its window (kViewPixelFormat). Made current on construction.
class OffscreenGL
{
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    explicit OffscreenGL(int width = kWidth, int height = kHeight);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    bool IsCurrent() const { return m_Current; }

private:
    OSMesaContext m_Context = nullptr;
    std::vector<uint16_t> m_Pixels;
    bool m_Current = false;
};

struct Rgb
{
    float r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb kRed = {1.0f, 0.0f, 0.0f};
inline constexpr Rgb kGreen = {0.0f, 1.0f, 0.0f};
inline constexpr Rgb kBlue = {0.0f, 0.0f, 1.0f};
inline constexpr Rgb kBlack = {0.0f, 0.0f, 0.0f};

// A pixel in OpenGL window coordinates (from the bottom-left corner).
struct WindowPixel
{
    int x, y;
};

// Window coordinates of a world point, with the matrices current now.
struct Projected
{
    double x, y, depth;
};
Projected ProjectPoint(const Vector3& world);
// The pixel containing the projection of a world point.
WindowPixel PixelOf(const Vector3& world);
bool InsideViewport(const WindowPixel& pixel, int width = OffscreenGL::kWidth,
                    int height = OffscreenGL::kHeight);

Rgb ReadPixel(const WindowPixel& pixel);
// The pixel nearest to `around`, within `radius` in each direction, that reads back exactly
// `colour` from the current read buffer.
std::optional<WindowPixel> FindColour(const Rgb& colour, const WindowPixel& around, int radius);

bool IsFinite(const GLfloat* values, int count);
bool IsFinite(const GLdouble* values, int count);
