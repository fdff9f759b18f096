/*
 * Sets up an OpenGL context that draws into ordinary memory and looks at what was drawn there. A
 * world point is turned into a window pixel with the matrices and viewport current at that moment,
 * and that pixel is then read back or its surroundings searched for a colour. The projecting and
 * reading helpers act on whichever context is current, so the camera must still be loaded when
 * they are called.
 */
#include "render/tests/OffscreenGL.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/PixelFormat.h"

OffscreenGL::OffscreenGL(int width, int height) : m_Pixels(size_t(width) * size_t(height))
{
    m_Context = OSMesaCreateContextExt(OSMESA_RGB_565, kViewPixelFormat.depthBits, 0, 0, nullptr);
    if (m_Context != nullptr)
        m_Current = OSMesaMakeCurrent(m_Context, m_Pixels.data(), GL_UNSIGNED_SHORT_5_6_5, width,
                                      height) != GL_FALSE;
}

// The body runs before m_Pixels is freed, so the context never outlives the memory it draws into.
OffscreenGL::~OffscreenGL()
{
    if (m_Context == nullptr)
        return;
    // Finish the drawing still queued and release the context before destroying it.
    if (m_Current)
    {
        glFinish();
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    }
    OSMesaDestroyContext(m_Context);
}

Projected ProjectPoint(const Vector3& world)
{
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    Projected p = {0, 0, 0};
    gluProject(world.x, world.y, world.z, modelView, projection, viewport, &p.x, &p.y, &p.depth);
    return p;
}

WindowPixel PixelOf(const Vector3& world)
{
    const Projected p = ProjectPoint(world);
    // Floor rather than a plain cast: -0.4 becomes -1, outside the window, where truncation would
    // give pixel 0.
    return {int(std::floor(p.x)), int(std::floor(p.y))};
}

bool InsideViewport(const WindowPixel& pixel, int width, int height)
{
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < width && pixel.y < height;
}

Rgb ReadPixel(const WindowPixel& pixel)
{
    // Colours read back are not negative, so a read that fails matches none of them.
    GLfloat rgb[3] = {-1, -1, -1};
    glReadPixels(pixel.x, pixel.y, 1, 1, GL_RGB, GL_FLOAT, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

std::optional<WindowPixel> FindColour(const Rgb& colour, const WindowPixel& around, int radius)
{
    // Rings of growing size, so that the nearest match comes first.
    for (int r = 0; r <= radius; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
            {
                // Skips what smaller rings covered: at r = 2 the offset (1, 1) has maximum 1 and
                // was tested at r = 1.
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue;
                const WindowPixel pixel = {around.x + dx, around.y + dy};
                if (InsideViewport(pixel) && ReadPixel(pixel) == colour)
                    return pixel;
            }
    return std::nullopt;
}

bool IsFinite(const GLfloat* values, int count)
{
    return std::all_of(values, values + count, [](GLfloat v) { return std::isfinite(v); });
}

bool IsFinite(const GLdouble* values, int count)
{
    return std::all_of(values, values + count, [](GLdouble v) { return std::isfinite(v); });
}
