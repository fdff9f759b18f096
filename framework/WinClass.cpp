/*
 * Fills in a window class description on construction and hands it to Windows in Register, so a
 * derived class can adjust m_WndClass between the two steps.
 */
#include "framework/WinClass.h"

#include "framework/Win.h"

namespace Windows
{

CWinClass::CWinClass(const char* className, HINSTANCE instance)
{
    m_WndClass.cbSize = sizeof(WNDCLASSEXA);
    m_WndClass.style = 0;
    m_WndClass.lpfnWndProc = CWin::StaticWindowProc;
    m_WndClass.cbClsExtra = 0;
    m_WndClass.cbWndExtra = 0;
    m_WndClass.hInstance = instance;
    m_WndClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    m_WndClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    m_WndClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    m_WndClass.lpszMenuName = nullptr;
    // Only the pointer is kept, so the name must stay valid until Register has run.
    m_WndClass.lpszClassName = className;
    m_WndClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
}

void CWinClass::Register()
{
    try
    {
        WNDCLASSEXA existing = {};
        existing.cbSize = sizeof(existing);
        // Registering a name twice for one instance fails, so later objects with the same class
        // name stop here.
        if (GetClassInfoExA(m_WndClass.hInstance, m_WndClass.lpszClassName, &existing))
            return;
        if (!RegisterClassExA(&m_WndClass))
            throw CWinException("Failed to register Window Class");
    }
    catch (const CWinException&)
    {
    }
    catch (...)
    {
    }
}

} // namespace Windows
