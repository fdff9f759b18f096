#pragma once

#include <windows.h>

#include <string>

#include "framework/ToolWindow.h"

class CPropertyEdits;

// The modeless "Properties" window: the Position, Size and Rotation of the selection in nine
// boxes, X, Y and Z in each row. A value typed into a box is applied when the user presses
// Enter or Tab or leaves the box; a refused one beeps and puts the shown value back, and so
// does Escape. Boxes with nothing to show are empty and read-only.
class CPropertiesDialog : public Windows::CToolWindow
{
public:
    static constexpr int kBoxCount = 9;

    CPropertiesDialog(HINSTANCE instance, UINT resourceId, CPropertyEdits* edits, HWND parent);
    ~CPropertiesDialog() override;

    // Shows the selection's numbers as they are now, in every box but one the user is typing
    // into. Does nothing while the window is hidden.
    void Refresh();
    // Gives a message for the window or one of its boxes to the dialog manager's keyboard
    // handling (Tab, Shift+Tab, Enter, Escape); true when it took the message.
    bool TakeDialogMessage(MSG& msg);

    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The box's typed text, if the user changed it, applied or refused.
    void Apply(int boxId);
    // The shown value back in the box, the typing forgotten.
    void Revert(int boxId);
    void ShowInBox(int box, const std::string& text, bool editable);
    // The box that has the keyboard focus, or 0.
    int FocusedBox() const;

    CPropertyEdits* const m_Edits; // not owned
    std::string m_Shown[kBoxCount];
    bool m_Editable[kBoxCount] = {};
};
