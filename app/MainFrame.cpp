#include "app/MainFrame.h"

#include "app/EditMenu.h"
#include "app/MaterialsDialog.h"
#include "app/ObjCommands.h"
#include "app/SnapCommand.h"
#include "app/PropertiesDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/FrameTriggers.h"
#include "framework/KeyPress.h"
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

// The File command a key press asks for, 0 for none.
UINT FileCommandOf(const MSG& msg)
{
    const KeyPress press = KeyPressOf(msg);
    if (!press.held.ctrl || press.held.alt)
        return 0;
    if (press.key == 'S')
        return press.held.shift ? ID_FILE_SAVEAS : ID_FILE_SAVE;
    if (press.held.shift)
        return 0;
    switch (press.key)
    {
    case 'N':
        return ID_FILE_NEW;
    case 'O':
        return ID_FILE_OPEN;
    case 'I':
        return ID_FILE_IMPORTOBJ;
    case 'E':
        return ID_FILE_EXPORTOBJ;
    default:
        return 0;
    }
}

} // namespace

LRESULT CMainFrame::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Windows::AsksForFrame(message))
        RequestFrame();
    // A menu about to open shows the tool windows as they are: a close box may have hidden
    // one since the last Window command.
    if (message == WM_INITMENUPOPUP)
    {
        CheckToolWindows();
        UpdateEditMenu(GetMenu(m_hWnd), m_View);
    }
    try
    {
        if (message == WM_CLOSE)
        {
            End();
            return 0;
        }
        if (message == WM_QUERYENDSESSION)
            return MayEndSession() ? TRUE : FALSE;
        if (message == WM_COMMAND && OnFileCommand(LOWORD(wParam)))
            return 0;
        if (message == WM_COMMAND && LOWORD(wParam) == ID_VIEW_SNAP)
        {
            ToggleSnapToGrid(m_View, m_hWnd);
            return 0;
        }
        if (message == WM_COMMAND && RunEditCommand(m_View, LOWORD(wParam)))
            return 0;
        if (message == WM_COMMAND && LOWORD(wParam) == ID_WINDOW_PROPERTIES)
        {
            OnWindowProperties();
            return 0;
        }
    }
    catch (...)
    {
        return 0; // nothing was saved, opened, imported or exported; the session waits
    }
    return CFrame::WndProc(hwnd, message, wParam, lParam);
}

void CMainFrame::PreviewMessage(const MSG& msg)
{
    const UINT command = FileCommandOf(msg);
    if (command != 0 && m_View.TakesCommandKey(msg.hwnd))
        OnFileCommand(command);
    if (IsSnapKey(msg) && m_View.TakesCommandKey(msg.hwnd))
        ToggleSnapToGrid(m_View, m_hWnd);
    const UINT editCommand = EditCommandOfKey(msg);
    if (editCommand != 0 && m_View.TakesCommandKey(msg.hwnd))
        RunEditCommand(m_View, editCommand);
    m_View.PreviewMessage(msg);
}

void CMainFrame::HandleMessage(MSG& msg)
{
    CPropertiesDialog* properties = m_View.m_PropertiesDialog;
    if (properties == nullptr || !properties->TakeDialogMessage(msg))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Whatever changed the scene or the selection came as a message: a drag's move, a key,
    // a command, an undo, a slider.
    if (m_View.m_PropertiesDialog != nullptr)
        m_View.m_PropertiesDialog->Refresh();
}

bool CMainFrame::OnFileCommand(UINT command)
{
    switch (command)
    {
    case ID_FILE_EXIT:
        End();
        return true;
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVEAS:
    case ID_FILE_IMPORTOBJ:
    case ID_FILE_EXPORTOBJ:
        break;
    default:
        return false;
    }
    // Like the undo keys, the commands wait for a drag or a creation to end.
    if (m_View.GestureUnderWay())
        return true;
    if (command == ID_FILE_NEW)
        m_Document.New(m_hWnd);
    else if (command == ID_FILE_OPEN)
        m_Document.Open(m_hWnd);
    else if (command == ID_FILE_SAVE)
        m_Document.Save(m_hWnd);
    else if (command == ID_FILE_SAVEAS)
        m_Document.SaveAs(m_hWnd);
    else if (command == ID_FILE_IMPORTOBJ)
        ImportObjCommand(m_View, m_hWnd);
    else
        ExportObjCommand(m_View, m_hWnd);
    return true;
}

void CMainFrame::End()
{
    if (m_Document.MayDiscard(m_hWnd))
        DestroyWindow(m_hWnd);
}

bool CMainFrame::MayEndSession()
{
    // A box or dialog of the program's own is open over the main window: the user is in the
    // middle of something (perhaps this very question), which a second question would only
    // tangle. The session waits, and nothing is lost.
    if (!IsWindowEnabled(m_hWnd))
        return false;
    return m_Document.MayDiscard(m_hWnd);
}

void CMainFrame::OnIdle()
{
    // Also here, for a change that came with no message of the queue (a message sent
    // straight to a window).
    if (m_View.m_PropertiesDialog != nullptr)
        m_View.m_PropertiesDialog->Refresh();
    m_View.OnIdle();
}

bool CMainFrame::FrameRequested() const
{
    return m_View.FrameRequested() && m_View.HasRenderingContext();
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
                 {m_View.m_TextureDialog, ID_WINDOW_TEXTURE},
                 {m_View.m_PropertiesDialog, ID_WINDOW_PROPERTIES}};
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

void CMainFrame::OnWindowProperties()
{
    ToggleToolWindow(m_View.m_PropertiesDialog);
}
