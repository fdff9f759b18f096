#pragma once

#include <windows.h>

#include "app/SceneDocument.h"
#include "framework/Frame.h"
#include "view/GLView.h"

// The program's main window: the frame with its menu and status bar, and the 3D view filling
// the client area above the status bar. The View and Window commands call the view and then set
// their check marks; the loop's idle calls become the view's frames.
class CMainFrame : public Windows::CFrame
{
public:
    CMainFrame() = default;
    ~CMainFrame() override = default;

    // The File menu's commands, Exit's question and the close box's, and the same question
    // when the session ends (WM_QUERYENDSESSION); the Window menu's marks as a menu opens.
    // Whatever the main window hears that may change the picture (a command, a notification,
    // its size, a paint, input) asks the view for a frame.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Called by the message loop with every message before it is dispatched (where keys work:
    // framework/KeyPress.h): the File menu's keys (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S,
    // Ctrl+I, Ctrl+E), Snap to Grid's (Ctrl+G) and the Edit menu's (Ctrl+D, Ctrl+A), and then
    // the view's keys.
    void PreviewMessage(const MSG& msg);
    // Dispatches a message as the message loop does, the Properties window's through the
    // dialog manager's keyboard handling (Tab, Enter, Escape), and then shows the selection's
    // numbers there as the message left them.
    void HandleMessage(MSG& msg);

    // Draws the view's frame. The message loop calls it only when a frame was asked for.
    void OnIdle() override;
    // Whether something asked for a frame since the last one, and the view can draw it.
    bool FrameRequested() const;
    void RequestFrame() { m_View.RequestFrame(); }
    void CreateView() override;
    void RecalcLayout() override;
    void OnViewWireframe() override;
    void OnViewFlatShaded() override;
    void OnViewSmoothShaded() override;
    void OnWindowTools() override;
    void OnWindowMaterials() override;
    void OnWindowTexture() override;
    void OnWindowProperties();

    CGLView m_View;
    CSceneDocument m_Document{m_View};

private:
    // True when `command` was one of the File menu's.
    bool OnFileCommand(UINT command);
    // Ends the program unless the user keeps it to save the scene first.
    void End();
    // Whether the session may end now: false when the user keeps the program to save first.
    bool MayEndSession();
    // The three shading marks, with exactly `checked` on.
    void CheckShading(UINT checked);
    void ToggleToolWindow(Windows::CDialog* window);
    // The Window menu's marks, from the tool windows themselves: a close box may have hidden
    // one since the last Window command.
    void CheckToolWindows();
};
