#pragma once

#include <windows.h>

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

    void OnIdle() override;
    void CreateView() override;
    void RecalcLayout() override;
    void OnViewWireframe() override;
    void OnViewFlatShaded() override;
    void OnViewSmoothShaded() override;
    void OnWindowTools() override;
    void OnWindowMaterials() override;
    void OnWindowTexture() override;
    // The Wavefront OBJ commands of the File menu (app/ObjCommands.*), beside the frame's own.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Called by the message loop with every message before it is dispatched: the view's keys,
    // then Ctrl+I and Ctrl+E wherever the undo keys work.
    void PreviewMessage(const MSG& msg);

    CGLView m_View;

private:
    // The three shading marks, with exactly `checked` on.
    void CheckShading(UINT checked);
    void ToggleToolWindow(Windows::CDialog* window, UINT command);
};
