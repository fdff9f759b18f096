#pragma once

#include <windows.h>

// A real OpenGL context on a hidden window, current on the calling thread for the object's
// life: texture loading needs one, as it has the 3D view's in the program.
class CGLTestContext
{
public:
    CGLTestContext();
    ~CGLTestContext();
    CGLTestContext(const CGLTestContext&) = delete;
    CGLTestContext& operator=(const CGLTestContext&) = delete;

    bool IsCurrent() const;

private:
    HWND m_Window = nullptr;
    HDC m_DC = nullptr;
    HGLRC m_Context = nullptr;
};
