#pragma once

#include "framework/Win.h"

namespace Windows
{

// A window built from a dialog template, modeless (Create) or modal (DoModal). The object is
// attached to the dialog with the same creation hook as CWin, and every message of the dialog
// reaches DialogProc.
class CDialog : public CWin
{
public:
    CDialog(HINSTANCE instance, UINT resourceId, HWND parent);
    ~CDialog() override;

    // Modeless: returns the dialog window, or null when it exists already or cannot be made.
    virtual HWND Create();
    // Modal: returns what EndDialog was given (IDOK from OnOK, IDCANCEL from OnCancel), 0 when
    // the dialog exists already or the hook is refused, -1 for a missing template.
    virtual INT_PTR DoModal();
    // Derived procedures pass every message they do not handle completely to this one;
    // WM_INITDIALOG must reach it, as that is where m_hWnd is set.
    virtual INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Moves the dialog to screen position (x, y), keeping its size and z-order place.
    virtual void SetPosition(int x, int y);
    // Where the dialog's last window stood on the screen when it was destroyed (its top-left
    // corner); false while no window of it has been destroyed.
    bool LastPosition(POINT& topLeft) const;
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Destroys the window now and forgets its handle. A derived window's destructor calls it, so
    // that the window's last messages still reach that class's DialogProc.
    void DestroyOwnWindow();

    int m_nResID;   // the template's resource number
    BOOL m_IsModal; // TRUE: OnOK/OnCancel end the dialog; FALSE: they destroy the window

private:
    void EndWith(INT_PTR result);
    void KeepPosition(HWND hwnd);

    POINT m_LastPosition = {0, 0};
    bool m_HasLastPosition = false;

    // Dialogs are made from their template only, never by CWin's window creation.
    using CWin::Create;
};

} // namespace Windows
