#pragma once

#include <gtest/gtest.h>

#include <array>

#include "render/Camera.h"
#include "render/GL.h"
#include "render/tests/OffscreenGL.h"

// What the camera tests share: OpenGL's matrices read back, and a camera with a 640 x 480
// viewport in a current offscreen context.

using Matrix = std::array<GLdouble, 16>;

inline Matrix Current(GLenum which)
{
    Matrix m{};
    glGetDoublev(which, m.data());
    return m;
}

// The model-view matrix the camera's view transform gives on its own.
inline Matrix ViewOf(CCamera& camera)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.ApplyView();
    return Current(GL_MODELVIEW_MATRIX);
}

class CameraFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsCurrent());
        camera.SetViewport(640, 480);
    }

    OffscreenGL gl;
    CCamera camera;
};
