#pragma once

#include <windows.h>

#include "framework/ToolWindow.h"
#include "view/ViewCommands.h"

// The modeless "Tools" palette: one button per tool or command, each forwarded to the view.
// The palette remembers nothing but the view it serves.
class CToolsDialog : public Windows::CToolWindow
{
public:
    CToolsDialog(HINSTANCE instance, UINT resourceId, CViewCommands* view, HWND parent);
    ~CToolsDialog() override;

    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    CViewCommands* const m_View; // not owned

private:
    void RunCommand(int controlId);
};
