/*
 * Builds an OpenGL context for tests by creating a 64 by 64 window that is never shown, giving its
 * device context the pixel format of the program's view, and making a WGL context current on it.
 * Each step needs the one before, so the constructor returns at the first failure and leaves the
 * later handles null. IsCurrent tells a test whether the whole chain worked.
 */
#include "app/tests/GLTestContext.h"

#include "render/PixelFormat.h"

namespace
{
constexpr char ClassName[] = "GLTestContextWindow";

void RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    // CS_OWNDC gives the window one private device context, so the pixel format and the GL context
    // stay tied to it.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    RegisterClassA(&windowClass); // fails harmlessly when already registered
}

// The pixel format the program's view asks for.
bool SetViewPixelFormat(HDC dc)
{
    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof(format);
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = kViewPixelFormat.colourBits;
    format.cDepthBits = kViewPixelFormat.depthBits;
    format.iLayerType = PFD_MAIN_PLANE;
    const int index = ChoosePixelFormat(dc, &format);
    return index != 0 && SetPixelFormat(dc, index, &format);
}
} // namespace

CGLTestContext::CGLTestContext()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    RegisterWindowClass(instance);
    m_Window = CreateWindowExA(0, ClassName, "GL test", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr,
                               nullptr, instance, nullptr);
    if (m_Window == nullptr)
        return;
    m_DC = GetDC(m_Window);
    if (m_DC == nullptr || !SetViewPixelFormat(m_DC))
        return;
    m_Context = wglCreateContext(m_DC);
    if (m_Context != nullptr)
        wglMakeCurrent(m_DC, m_Context);
}

CGLTestContext::~CGLTestContext()
{
    // Order matters: a context is released before deletion, and the window outlives its device
    // context.
    wglMakeCurrent(nullptr, nullptr);
    if (m_Context != nullptr)
        wglDeleteContext(m_Context);
    if (m_DC != nullptr)
        ReleaseDC(m_Window, m_DC);
    if (m_Window != nullptr)
        DestroyWindow(m_Window);
}

bool CGLTestContext::IsCurrent() const
{
    return m_Context != nullptr && wglGetCurrentContext() == m_Context;
}
