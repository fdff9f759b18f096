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
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateView() override;
    void RecalcLayout() override;
    void OnViewWireframe() override;
    void OnViewFlatShaded() override;
    void OnViewSmoothShaded() override;
    void OnWindowTools() override;
    void OnWindowMaterials() override;
    void OnWindowTexture() override;

    CGLView m_View;

private:
    // The three shading marks, with exactly `checked` on.
    void CheckShading(UINT checked);
    void ToggleToolWindow(Windows::CDialog* window);
    // The Window menu's marks, from the tool windows themselves: a close box may have hidden
    // one since the last Window command.
    void CheckToolWindows();
};
