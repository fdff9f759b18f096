#pragma once

#include "framework/StatusBar.h"
#include "framework/Win.h"

namespace Windows
{

// The top-level window (class "FrameClass") with a menu bar, a status bar along its bottom
// edge and a client view above it. Its messages become the virtual operations below; the
// view and the View/Window commands other than the status bar are the derived class's.
class CFrame : public CWin
{
public:
    CFrame();
    ~CFrame() override;

    void OnCreated() override;
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Creates the frame with its status bar, icons and caption, then the view. Returns the
    // frame's window, the existing one when it has one already, null when creation failed.
    virtual HWND Create(DWORD exStyle, const char* windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU menu, HINSTANCE instance);
    // The client area above the status bar, in client coordinates; all zero when the status
    // bar leaves no room.
    virtual RECT GetViewRect();
    virtual void CreateView();
    virtual void OnSetFocus();
    virtual void OnMenuSelect(UINT id, HMENU menu);
    virtual void OnKeyDown();
    // Lays out the status bar and resets its message; a derived frame adds its view.
    virtual void RecalcLayout();
    virtual void OnViewStatusBar();
    virtual void OnViewWireframe();
    virtual void OnViewFlatShaded();
    virtual void OnViewSmoothShaded();
    virtual void OnWindowTools();
    virtual void OnWindowMaterials();
    virtual void OnWindowTexture();

protected:
    CStatusBar m_StatusBar;

private:
    LRESULT OnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // A frame is made by its own Create only.
    using CWin::Create;
};

} // namespace Windows
