/*
 * Draws axis handles and single arrows in immediate mode, in whatever model-view space is current.
 * Both public functions open with a FilledDrawing, whose lifetime brackets the rest, so heads come
 * out solid even while the caller is outlining. Shafts go out as lines first, then each head as
 * two flat triangles crossing at right angles, which keeps it visible when one of them is seen
 * edge-on.
 */
#include "render/Handles.h"

#include "geometry/ToolMode.h"
#include "render/GL.h"

namespace
{

constexpr double kHeadHalfWidth = 0.2;
constexpr double kHeadLength = 0.4;
constexpr double kArrowHeadLength = 0.3;
constexpr double kArrowHeadHalfWidth = 0.2;

// Saves the polygon mode and the current colour, draws filled, and puts both back on exit.
class FilledDrawing
{
public:
    FilledDrawing()
    {
        // Stays at 1 afterwards: the destructor puts back only polygon mode and colour.
        glLineWidth(1.0f);
        GLint modes[2] = {GL_FILL, GL_FILL};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        // The query fills two values, front and back; the front one is put back for both faces.
        m_PolygonMode = modes[0];
        glGetFloatv(GL_CURRENT_COLOR, m_Colour);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    ~FilledDrawing()
    {
        glPolygonMode(GL_FRONT_AND_BACK, GLenum(m_PolygonMode));
        glColor3f(m_Colour[0], m_Colour[1], m_Colour[2]);
    }
    FilledDrawing(const FilledDrawing&) = delete;
    FilledDrawing& operator=(const FilledDrawing&) = delete;

private:
    GLint m_PolygonMode = GL_FILL;
    GLfloat m_Colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

bool ShowsHandles(const PickName& name, int tool)
{
    // Relies on the tool numbers from ToolMove to ToolScale being contiguous.
    return name.selected && tool >= ToolMove && tool <= ToolScale;
}

void Colour(const HandleColour& colour)
{
    glColor3d(colour.r, colour.g, colour.b);
}

void HandleLines(double x, double y, double z, double s)
{
    glBegin(GL_LINES);
    Colour(kHandleColourX);
    glVertex3d(x, y, z);
    glVertex3d(x + s, y, z);
    Colour(kHandleColourY);
    glVertex3d(x, y, z);
    glVertex3d(x, y + s, z);
    Colour(kHandleColourZ);
    glVertex3d(x, y, z);
    glVertex3d(x, y, z + s);
    glEnd();
}

void HandleHeads(double x, double y, double z, double s)
{
    // Heads do not scale with s: from x = 0 with s = 2, the X head runs from 2 to 2.4.
    const double h = kHeadHalfWidth, L = kHeadLength;
    glBegin(GL_TRIANGLES);
    Colour(kHandleColourX);
    glVertex3d(x + s, y - h, z);
    glVertex3d(x + s, y + h, z);
    glVertex3d(x + s + L, y, z);
    glVertex3d(x + s, y, z - h);
    glVertex3d(x + s, y, z + h);
    glVertex3d(x + s + L, y, z);
    Colour(kHandleColourY);
    glVertex3d(x - h, y + s, z);
    glVertex3d(x + h, y + s, z);
    glVertex3d(x, y + s + L, z);
    glVertex3d(x, y + s, z - h);
    glVertex3d(x, y + s, z + h);
    glVertex3d(x, y + s + L, z);
    Colour(kHandleColourZ);
    glVertex3d(x, y - h, z + s);
    glVertex3d(x, y + h, z + s);
    glVertex3d(x, y, z + s + L);
    glVertex3d(x - h, y, z + s);
    glVertex3d(x + h, y, z + s);
    glVertex3d(x, y, z + s + L);
    glEnd();
}

void Vertex(const Vector3& p)
{
    glVertex3f(p.x, p.y, p.z);
}

bool IsZero(const Vector3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

void DrawHandles(PickName name, Vector3 centre, float size, int tool)
{
    FilledDrawing filled;
    if (!ShowsHandles(name, tool))
        return;
    HandleLines(centre.x, centre.y, centre.z, size);
    HandleHeads(centre.x, centre.y, centre.z, size);
}

void DrawArrow(Vector3 base, Vector3 direction, Vector3 reference, float length, bool keepColour)
{
    FilledDrawing filled;
    Vector3 towardsReference = reference - base;
    towardsReference.Normalize();
    // With direction (0, 0, 1) and the reference towards (1, 0, 0), across lies along Y and
    // acrossToo along X, so the second triangle is the one in the reference's plane.
    Vector3 across = Cross(direction, towardsReference);
    across.Normalize();
    Vector3 acrossToo = Cross(across, direction);
    acrossToo.Normalize();

    const Vector3 end = base + direction * length;
    // The head stretches with direction too: for a direction of length 2 and length 1, end is 2
    // from base and tip 2.6.
    const Vector3 tip = base + direction * (double(length) + kArrowHeadLength);
    if (!keepColour)
        Colour(kArrowColour);
    glBegin(GL_LINES);
    Vertex(base);
    Vertex(end);
    glEnd();

    // Normalising leaves a zero vector as it is: then the head has no plane to lie in.
    if (IsZero(across) || IsZero(acrossToo))
        return;
    glBegin(GL_TRIANGLES);
    Vertex(end + across * kArrowHeadHalfWidth);
    Vertex(end + across * -kArrowHeadHalfWidth);
    Vertex(tip);
    Vertex(end + acrossToo * kArrowHeadHalfWidth);
    Vertex(end + acrossToo * -kArrowHeadHalfWidth);
    Vertex(tip);
    glEnd();
}
