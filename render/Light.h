#pragma once

#include <memory>

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "geometry/Sphere.h"
#include "geometry/Vector.h"
#include "render/GL.h"

// One directional OpenGL light with what shows it in the scene: a small sphere at its position
// and an arrow the way it shines (from its position towards the origin). Of its mesh part only
// the pick name is used (kind PickLight); its own arrays stay empty.
class CLight : public CMesh
{
public:
    explicit CLight(GLenum glLight);
    ~CLight() override;

    // Stores the position, sends the direction to OpenGL and moves the proxy sphere there.
    void SetLightPosition(float x, float y, float z, float w);
    // Sends the unit direction of (x, y, z, w) as a directional GL_POSITION (its w is 0),
    // through the model-view matrix current now. A light at the origin has no direction: it
    // keeps the direction it had and nothing is sent.
    void SetGLPosition(float x, float y, float z, float w);

    void Move(double dx, double dy, double dz) override;
    void Draw(int tool) override;
    void DrawForPick(int tool, CPickNames& names) override;

    // Whether m_GLLight is a light this OpenGL implementation has.
    bool HasGLLight() const;

    Vector4 m_Direction = {0.0f, 0.0f, 0.0f, 0.0f}; // unit position; zero until first placed
    Vector4 m_Position = {0.0f, 0.0f, 0.0f, 0.0f};
    GLenum m_GLLight;
    std::unique_ptr<CSphere> m_Proxy;
};

// Whether OpenGL light `number` (GL_LIGHT0 + i) is one this implementation has.
bool IsGLLightNumber(GLenum number);

// Appends a new light numbered GL_LIGHT0 + the lights already in the list, enabled, placed at
// (x, y, z, w) and named as a light by its place in the list. Returns it.
CLight* AddLight(MeshList& lights, float x, float y, float z, float w);

// Destroys the lights a list owns and empties it.
void DeleteAllLights(MeshList& lights);
