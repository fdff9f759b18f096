#pragma once

#include "framework/Win.h"

namespace Windows
{

// The common-controls status bar along the bottom of a frame: one message part, then the
// Caps Lock, Num Lock and Scroll Lock indicators. Its messages go to the system class's own
// procedure, never to WndProc.
class CStatusBar : public CWin
{
public:
    CStatusBar() = default;
    ~CStatusBar() override = default;

    // Returns the control, or null when it cannot be created.
    virtual HWND Create(DWORD exStyle, DWORD style, HWND parent, HINSTANCE instance);
    // Lays the parts out for the parent's width (at least 300 pixels), shows text in the
    // message part and refreshes the three indicators from the keyboard state.
    virtual void SetText(const char* text);

private:
    // The status bar is created as a control only, never by CWin's general creation.
    using CWin::Create;
};

} // namespace Windows
