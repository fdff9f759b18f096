#include "framework/Frame.h"

#include "app/resource.h"
#include "framework/WinClass.h"

#include <commctrl.h>

namespace Windows
{

namespace
{

const char* const FrameClassName = "FrameClass";
const char* const ReadyText = "Ready";

} // namespace

CFrame::CFrame()
{
    // Before any window exists: the status bar here and the trackbars of the tool windows
    // are common controls.
    InitCommonControls();
}

CFrame::~CFrame() = default;

HWND CFrame::Create(DWORD exStyle, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance)
{
    try
    {
        if (IsWindow(m_hWnd))
            return m_hWnd;
        m_hInstance = instance;
        CWinClass(FrameClassName, instance).Register();

        m_hWnd = CreateEx(exStyle, FrameClassName, windowName, style, x, y, width, height, parent,
                          menu, instance);
        if (!m_hWnd)
            return m_hWnd; // no frame: no icons, caption or view either
        SetIconLarge(IDI_MAINICON);
        SetIconSmall(IDI_MAINICON);
        // The window name never becomes the caption (WM_NCCREATE is answered without
        // DefWindowProcA), so the caption always comes from the string table.
        char caption[TextBufferSize];
        SetWindowTextA(m_hWnd, LoadText(caption, instance, IDS_MAINWINDOW));
        CreateView();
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

void CFrame::OnCreated()
{
    m_StatusBar.Create(0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBARS_SIZEGRIP | CCS_BOTTOM,
                       m_hWnd, m_hInstance);
}

LRESULT CFrame::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    try
    {
        switch (message)
        {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            RecalcLayout();
            return 0;
        case WM_SETFOCUS:
            OnSetFocus();
            return 0;
        case WM_ERASEBKGND:
            return 0; // the view and the status bar cover the whole client area
        case WM_KEYDOWN:
            OnKeyDown();
            return 0;
        case WM_MENUSELECT:
            OnMenuSelect(LOWORD(wParam), reinterpret_cast<HMENU>(lParam));
            return 0;
        case WM_COMMAND:
            return OnCommand(hwnd, message, wParam, lParam);
        default:
            return CWin::WndProc(hwnd, message, wParam, lParam);
        }
    }
    catch (...)
    {
        return CWin::WndProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CFrame::OnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case ID_FILE_EXIT:
        DestroyWindow(hwnd);
        return 0;
    case ID_VIEW_STATUSBAR:
        OnViewStatusBar();
        return 0;
    case ID_VIEW_WIREFRAME:
        OnViewWireframe();
        return 0;
    case ID_VIEW_FLATSHADED:
        OnViewFlatShaded();
        return 0;
    case ID_VIEW_SMOOTHSHADED:
        OnViewSmoothShaded();
        return 0;
    case ID_WINDOW_TOOLS:
        OnWindowTools();
        return 0;
    case ID_WINDOW_MATERIALS:
        OnWindowMaterials();
        return 0;
    case ID_WINDOW_TEXTURE:
        OnWindowTexture();
        return 0;
    default:
        return CWin::WndProc(hwnd, message, wParam, lParam);
    }
}

RECT CFrame::GetViewRect()
{
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    RECT bar = {};
    if (IsWindowVisible(m_StatusBar.m_hWnd))
        GetWindowRect(m_StatusBar.m_hWnd, &bar);

    LONG bottom = client.bottom - client.top - (bar.bottom - bar.top);
    if (bottom > client.top && client.right > client.left)
        return RECT{client.left, client.top, client.right, bottom};
    return RECT{0, 0, 0, 0};
}

void CFrame::CreateView() {}

void CFrame::OnSetFocus()
{
    m_StatusBar.SetText(ReadyText);
}

void CFrame::OnMenuSelect(UINT id, HMENU menu)
{
    // Items of the drop-downs show their help text; the menu bar's own items, separators and
    // the closing of the menu show "Ready".
    if (menu != GetMenu(m_hWnd) && id != 0)
    {
        char text[TextBufferSize];
        m_StatusBar.SetText(LoadText(text, m_hInstance, id));
    }
    else
    {
        m_StatusBar.SetText(ReadyText);
    }
}

void CFrame::OnKeyDown()
{
    // Also refreshes the lock-key indicators.
    m_StatusBar.SetText(ReadyText);
}

void CFrame::RecalcLayout()
{
    // The control moves itself to the bottom edge and takes the frame's width.
    SendMessageA(m_StatusBar.m_hWnd, WM_SIZE, 0, 0);
    m_StatusBar.SetText(ReadyText);
    RECT view = GetViewRect();
    InvalidateRect(m_hWnd, &view, TRUE);
}

void CFrame::OnViewStatusBar()
{
    // Decided from the bar itself, so the check mark cannot drift from what is shown.
    HMENU menu = GetMenu(m_hWnd);
    if (IsWindowVisible(m_StatusBar.m_hWnd))
    {
        CheckMenuItem(menu, ID_VIEW_STATUSBAR, MF_BYCOMMAND | MF_UNCHECKED);
        ShowWindow(m_StatusBar.m_hWnd, SW_HIDE);
    }
    else
    {
        CheckMenuItem(menu, ID_VIEW_STATUSBAR, MF_BYCOMMAND | MF_CHECKED);
        ShowWindow(m_StatusBar.m_hWnd, SW_SHOW);
    }
    RecalcLayout();
}

void CFrame::OnViewWireframe() {}

void CFrame::OnViewFlatShaded() {}

void CFrame::OnViewSmoothShaded() {}

void CFrame::OnWindowTools() {}

void CFrame::OnWindowMaterials() {}

void CFrame::OnWindowTexture() {}

} // namespace Windows
