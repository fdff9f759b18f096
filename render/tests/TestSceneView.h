#pragma once

#include <gtest/gtest.h>

#include "render/SceneView.h"
#include "render/tests/OffscreenGL.h"

// The scene view with its window-system seam filled in: a cursor the test places and a count
// of presented frames.
class TestSceneView : public CSceneView
{
public:
    CursorPosition m_Cursor = {0, 0};
    int m_Swaps = 0;

    // Puts the cursor on a window pixel (OpenGL rows run bottom-up, client rows top-down).
    void PointAt(const WindowPixel& pixel) { m_Cursor = {pixel.x, m_ClientHeight - 1 - pixel.y}; }

protected:
    CursorPosition CursorClientPosition() override { return m_Cursor; }
    void SwapFrameBuffers() override { ++m_Swaps; }
};

// A context of the test size and a view that has had its first WM_SIZE.
class SceneTest : public ::testing::Test
{
protected:
    SceneTest() { view.Resize(OffscreenGL::kWidth, OffscreenGL::kHeight); }
    void SetUp() override { ASSERT_TRUE(gl.IsCurrent()); }

    // Renders a frame with the cursor on the given pixel.
    void FrameAt(const WindowPixel& pixel)
    {
        view.PointAt(pixel);
        view.RenderFrame();
    }

    OffscreenGL gl;
    TestSceneView view;
};
