#include "framework/StatusBar.h"

#include <commctrl.h>

namespace Windows
{

namespace
{

// Narrower frames still get parts laid out for this width, so the indicators keep their size.
constexpr int MinimumLayoutWidth = 300;

const char* Indicator(int key, const char* text)
{
    return (GetKeyState(key) & 1) ? text : "";
}

} // namespace

HWND CStatusBar::Create(DWORD exStyle, DWORD style, HWND parent, HINSTANCE instance)
{
    try
    {
        // Placed and sized by the control itself (CCS_BOTTOM).
        m_hWnd =
            CreateEx(exStyle, STATUSCLASSNAMEA, "", style, 0, 0, 0, 0, parent, nullptr, instance);
        if (!m_hWnd)
            throw CWinException("Failed to Create Status Bar");
        m_hInstance = instance;
        m_hWndParent = parent;
        SetText("Ready");
        return m_hWnd;
    }
    catch (const CWinException&)
    {
        return m_hWnd;
    }
    catch (...)
    {
        return m_hWnd;
    }
}

void CStatusBar::SetText(const char* text)
{
    try
    {
        RECT client = {};
        GetClientRect(m_hWndParent, &client);
        int width = client.right < MinimumLayoutWidth ? MinimumLayoutWidth : client.right;
        // The last 20 pixels are left to the size grip.
        int edges[4] = {width - 110, width - 80, width - 50, width - 20};
        if (!SendMessageA(m_hWnd, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(edges)))
            throw CWinException("CStatusBar::SetText failed");

        // The leading tab centres an indicator in its part.
        SendMessageA(m_hWnd, SB_SETTEXTA, 0 | SBT_NOBORDERS, reinterpret_cast<LPARAM>(text));
        SendMessageA(m_hWnd, SB_SETTEXTA, 1,
                     reinterpret_cast<LPARAM>(Indicator(VK_CAPITAL, "\tCAP")));
        SendMessageA(m_hWnd, SB_SETTEXTA, 2,
                     reinterpret_cast<LPARAM>(Indicator(VK_NUMLOCK, "\tNUM")));
        SendMessageA(m_hWnd, SB_SETTEXTA, 3,
                     reinterpret_cast<LPARAM>(Indicator(VK_SCROLL, "\tSCRL")));
    }
    catch (const CWinException&)
    {
    }
    catch (...)
    {
    }
}

} // namespace Windows
