#pragma once

#include "framework/Dialog.h"

namespace Windows
{

// A modeless tool window beside the main window. Its close box hides it, and so does its
// destruction: the dialog manager turns the unanswered WM_CLOSE into IDCANCEL, which destroys
// the window, and the owner makes a new one when it is next asked for.
class CToolWindow : public CDialog
{
public:
    // Derived procedures pass every message they do not handle completely to this one.
    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    using CDialog::CDialog;
    ~CToolWindow() override = default;
};

} // namespace Windows
