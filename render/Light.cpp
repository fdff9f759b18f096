#include "render/Light.h"

#include <cmath>

#include "render/Handles.h"
#include "geometry/ToolMode.h"
#include "render/PickArrays.h"
#include "render/PickNames.h"

namespace
{

constexpr float kProxyRadius = 0.25f;
constexpr float kArrowLength = 1.0f;
constexpr float kReferenceOffset = 0.1f;
constexpr float kHandleSize = 2.0f;
// (197, 216, 235) / 255.
constexpr GLfloat kLightColour[3] = {0.77254903f, 0.84705883f, 0.92156863f};
constexpr GLfloat kPickLineColour[3] = {1.0f, 0.0f, 0.0f};

// Disables lighting and puts back the state it found on exit.
class UnlitDrawing
{
public:
    UnlitDrawing()
    {
        GLboolean enabled = GL_FALSE;
        glGetBooleanv(GL_LIGHTING, &enabled);
        m_WasLit = enabled != GL_FALSE;
        glDisable(GL_LIGHTING);
    }
    ~UnlitDrawing()
    {
        if (m_WasLit)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
    }
    UnlitDrawing(const UnlitDrawing&) = delete;
    UnlitDrawing& operator=(const UnlitDrawing&) = delete;

private:
    bool m_WasLit = false;
};

} // namespace

CLight::CLight(GLenum glLight)
    : m_GLLight(glLight), m_Proxy(std::make_unique<CSphere>(0.0f, 0.0f, 0.0f, kProxyRadius))
{
}

CLight::~CLight()
{
    m_Proxy.reset();
}

bool IsGLLightNumber(GLenum number)
{
    GLint maxLights = 8; // the least any implementation offers
    glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
    return number >= GL_LIGHT0 && number < GLenum(GL_LIGHT0 + maxLights);
}

bool CLight::HasGLLight() const
{
    return IsGLLightNumber(m_GLLight);
}

void CLight::SetLightPosition(float x, float y, float z, float w)
{
    m_Position = {x, y, z, w};
    SetGLPosition(x, y, z, w);
    m_Proxy->MoveTo(x, y, z);
}

void CLight::SetGLPosition(float x, float y, float z, float w)
{
    // In double, so that a far light neither overflows nor underflows the squares.
    const double lengthSquared = double(x) * x + double(y) * y + double(z) * z + double(w) * w;
    const double r = 1.0 / std::sqrt(lengthSquared);
    if (lengthSquared == 0.0 || !std::isfinite(r))
        return;
    m_Direction = {float(x * r), float(y * r), float(z * r), float(w * r)};
    const GLfloat position[4] = {m_Direction.x, m_Direction.y, m_Direction.z, 0.0f};
    if (HasGLLight())
        glLightfv(m_GLLight, GL_POSITION, position);
}

void CLight::Move(double dx, double dy, double dz)
{
    SetLightPosition(float(m_Position.x + dx), float(m_Position.y + dy), float(m_Position.z + dz),
                     0.0f);
}

void CLight::Draw(int tool)
{
    UnlitDrawing unlit;
    glColor3f(kLightColour[0], kLightColour[1], kLightColour[2]);
    const Vector3 position = {m_Position.x, m_Position.y, m_Position.z};
    const Vector3 shining = {-m_Direction.x, -m_Direction.y, -m_Direction.z};
    const Vector3 reference = {m_Position.x - kReferenceOffset, m_Position.y, m_Position.z};
    DrawArrow(position, shining, reference, kArrowLength, true);
    if (m_PickName.selected || m_PickName.hovered)
    {
        DrawHandles(m_PickName, position, kHandleSize, tool);
        m_PickName.hovered = false;
    }
    // Still unlit: the sphere shows flat in the light's colour, whatever its material.
    m_Proxy->Draw(tool);
}

void CLight::DrawForPick(int, CPickNames& names)
{
    names.Load(&m_PickName);
    UnlitDrawing unlit;
    glColor3f(kPickLineColour[0], kPickLineColour[1], kPickLineColour[2]);
    const Vector3 line[2] = {
        {m_Position.x, m_Position.y, m_Position.z},
        {m_Position.x - m_Direction.x, m_Position.y - m_Direction.y, m_Position.z - m_Direction.z}};
    CPickArrays::DrawCorners(GL_LINES, line, 2);
    // The proxy's geometry, still under the light's name: all its faces, as its ordinary
    // drawing gives them (no element of the proxy is ever selected or hovered), from vertex
    // arrays, and whether or not the sphere reaches the cursor.
    CPickRegion* region = names.Region();
    names.SetRegion(nullptr);
    m_Proxy->DrawForPick(ToolCreateBox, names);
    names.SetRegion(region);
}

CLight* AddLight(MeshList& lights, float x, float y, float z, float w)
{
    auto* light = new CLight(GLenum(GL_LIGHT0 + lights.count));
    // A number beyond the implementation's lights would only raise GL_INVALID_ENUM: such a
    // light is drawn, picked and moved, but lights nothing.
    if (light->HasGLLight())
        glEnable(light->m_GLLight);
    light->SetLightPosition(x, y, z, w);
    const int32_t index = lights.Add(light);
    light->AssignPickNames(index, true);
    return light;
}

void DeleteAllLights(MeshList& lights)
{
    // The mesh destructor is virtual, so the list's own teardown destroys them as lights.
    lights.Clear();
}
