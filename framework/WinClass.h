#pragma once

#include <windows.h>

namespace Windows
{

// A window class with the framework's defaults: StaticWindowProc as class procedure, the
// system application icon, the arrow cursor, a white background and class style 0.
class CWinClass
{
public:
    CWinClass(const char* className, HINSTANCE instance);
    virtual ~CWinClass() = default;

    // Registers the class unless the instance already has it; an existing registration is
    // kept as it is. A refused registration shows later as a failed window creation.
    virtual void Register();

protected:
    WNDCLASSEXA m_WndClass;
};

} // namespace Windows
