#include "render/Camera.h"

#include <cmath>

#include "render/GL.h"

namespace
{

// The projection constants. The near plane is the single-precision 0.1 widened to double.
constexpr double kNearPlane = double(0.1f);
constexpr double kFarPlane = 1000.0;

constexpr double kWheelDegreesPerUnit = 0.01;
constexpr double kTrackPerPixel = double(0.03f);
constexpr float kLookPerPixel = 0.011111111f;
constexpr float kZoomDegreesPerPixel = -0.08f;

constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 120.0f;

float LengthOf(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Single-precision division by the length. A zero vector comes back as it is.
Vector3 Normalized(const Vector3& v)
{
    const float length = LengthOf(v);
    if (length == 0.0f || !std::isfinite(length))
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

void CCamera::SetViewport(int width, int height)
{
    m_Width = width;
    m_Height = height;
    // The view never passes a zero height; a zero here would make the aspect infinite.
    const double aspect = double(width) / double(height != 0 ? height : 1);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(m_Fov, aspect, kNearPlane, kFarPlane);
}

Vector3 CCamera::RightOf(const Vector3& forward)
{
    const Vector3 right = Normalized(Cross(forward, m_Up));
    if (LengthOf(right) == 0.0f)
        return m_LastRight;
    m_LastRight = right;
    return right;
}

Vector3 CCamera::RightDirection()
{
    return RightOf(Normalized(m_Target - m_Eye));
}

void CCamera::ApplyView()
{
    const Vector3 f = Normalized(m_Target - m_Eye);
    const Vector3 s = RightOf(f);
    const Vector3 v = Normalized(Cross(s, f));
    // Rows s, v and -f, laid out column by column as OpenGL reads them.
    const GLfloat view[16] = {s.x, v.x, -f.x, 0.0f, s.y,  v.y,  -f.y, 0.0f,
                              s.z, v.z, -f.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    glMultMatrixf(view);
    glTranslated(-m_Eye.x, -m_Eye.y, -m_Eye.z);
}

void CCamera::SetFov(float fov)
{
    if (fov > kMaxFov)
        fov = kMaxFov;
    else if (fov < kMinFov)
        fov = kMinFov;
    m_Fov = fov;
    SetViewport(m_Width, m_Height);
}

void CCamera::ZoomWheel(int delta)
{
    SetFov(float(m_Fov + delta * kWheelDegreesPerUnit));
}

void CCamera::BeginDrag(int mode, int x, int y)
{
    m_DragMode = mode;
    m_LastX = float(x);
    m_LastY = float(y);
}

void CCamera::Drag(int x, int y)
{
    const float dx = float(x) - m_LastX;
    const float dy = float(y) - m_LastY;
    m_LastX = float(x);
    m_LastY = float(y);
    switch (m_DragMode)
    {
    case CameraDragTrack:
        Track(dx, dy);
        break;
    case CameraDragLook:
        Look(dx, dy);
        break;
    case CameraDragZoom:
        Zoom(dy);
        break;
    default:
        break;
    }
}

void CCamera::EndDrag()
{
    m_DragMode = CameraDragNone;
}

// Eye and target move together, so the view direction and the distance stay as they are.
void CCamera::Track(float dx, float dy)
{
    const Vector3 d = m_Target - m_Eye;
    const Vector3 forward = Normalized(d);
    // Up x d points to the camera's left: the opposite of the right-hand direction.
    const Vector3 left = RightOf(d) * -1.0;
    const Vector3 delta = forward * (kTrackPerPixel * dy) + left * (kTrackPerPixel * dx);
    m_Target += delta;
    m_Eye += delta;
}

// The target is pushed across the image plane by a fixed distance per pixel; the eye stays.
void CCamera::Look(float dx, float dy)
{
    m_Up = {0.0f, 0.0f, 1.0f};
    const Vector3 back = m_Eye - m_Target;
    // Up x back is the right-hand direction of the view looking along -back.
    const Vector3 right = RightOf(back * -1.0);
    const Vector3 imageUp = Normalized(Cross(back, right));
    m_Target += right * (-kLookPerPixel * dx) + imageUp * (kLookPerPixel * dy);
}

void CCamera::Zoom(float dy)
{
    SetFov(m_Fov + dy * kZoomDegreesPerPixel);
}
