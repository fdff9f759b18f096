#include "app/MainFrame.h"

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/OwnedWindows.h"
#include "framework/WinClass.h"
#include "view/ToolsDialog.h"

namespace
{

const char* const ViewClassName = "RightView";

UINT CheckFlag(bool checked)
{
    return MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED);
}

} // namespace

void CMainFrame::OnIdle()
{
    m_View.OnIdle();
}

LRESULT CMainFrame::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A menu about to open shows the tool windows as they are: a close box may have hidden
    // one since the last Window command.
    if (message == WM_INITMENUPOPUP)
        CheckToolWindows();
    return CFrame::WndProc(hwnd, message, wParam, lParam);
}

void CMainFrame::CreateView()
{
    Windows::CWinClass(ViewClassName, m_hInstance).Register();
    const RECT rect = GetViewRect();
    m_View.Create(WS_EX_CLIENTEDGE, ViewClassName, "", WS_CHILD | WS_VISIBLE, rect, m_hWnd, nullptr,
                  m_hInstance);
    // Key presses, the Delete key among them, go to the view from the start.
    SetFocus(m_View.m_hWnd);
}

void CMainFrame::RecalcLayout()
{
    CFrame::RecalcLayout();
    const RECT rect = GetViewRect();
    // The view answers with its own WM_SIZE: viewport and projection follow.
    MoveWindow(m_View.m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               TRUE);
}

void CMainFrame::CheckShading(UINT checked)
{
    HMENU menu = GetMenu(m_hWnd);
    for (UINT command : {ID_VIEW_WIREFRAME, ID_VIEW_FLATSHADED, ID_VIEW_SMOOTHSHADED})
        CheckMenuItem(menu, command, CheckFlag(command == checked));
}

void CMainFrame::OnViewWireframe()
{
    m_View.SetWireframe();
    CheckShading(ID_VIEW_WIREFRAME);
}

void CMainFrame::OnViewFlatShaded()
{
    m_View.SetShadeModel(GL_FLAT);
    CheckShading(ID_VIEW_FLATSHADED);
}

void CMainFrame::OnViewSmoothShaded()
{
    m_View.SetShadeModel(GL_SMOOTH);
    CheckShading(ID_VIEW_SMOOTHSHADED);
}

void CMainFrame::ToggleToolWindow(Windows::CDialog* window)
{
    if (window == nullptr)
        return;
    m_View.ToggleToolWindow(window);
    // A tool window shown again belongs above the main window, as at start-up.
    if (window->IsVisible())
        Windows::RaiseOwnedWindows(m_hWnd);
    CheckToolWindows();
}

void CMainFrame::CheckToolWindows()
{
    const struct
    {
        Windows::CDialog* window;
        UINT command;
    } items[] = {{m_View.m_ToolsDialog, ID_WINDOW_TOOLS},
                 {m_View.m_MaterialsDialog, ID_WINDOW_MATERIALS},
                 {m_View.m_TextureDialog, ID_WINDOW_TEXTURE}};
    HMENU menu = GetMenu(m_hWnd);
    for (const auto& item : items)
        CheckMenuItem(menu, item.command,
                      CheckFlag(item.window != nullptr && item.window->IsVisible()));
}

void CMainFrame::OnWindowTools()
{
    ToggleToolWindow(m_View.m_ToolsDialog);
}

void CMainFrame::OnWindowMaterials()
{
    ToggleToolWindow(m_View.m_MaterialsDialog);
}

void CMainFrame::OnWindowTexture()
{
    ToggleToolWindow(m_View.m_TextureDialog);
}
