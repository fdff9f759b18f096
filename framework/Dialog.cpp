#include "framework/Dialog.h"

namespace Windows
{

CDialog::CDialog(HINSTANCE instance, UINT resourceId, HWND parent)
    : m_nResID(LOWORD(resourceId)), m_IsModal(TRUE)
{
    m_hWndParent = parent;
    m_hInstance = instance;
}

// After DestroyOwnWindow the handle is null and nothing is left to do. Otherwise the window's last
// messages reach only this class's DialogProc, as the derived part is already gone.
CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

void CDialog::DestroyOwnWindow()
{
    if (HasWindow())
        DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

HWND CDialog::Create()
{
    try
    {
        if (IsWindow(m_hWnd))
            throw CWinException("CDialog::Create ... Window already exists");
        // Set before the window exists, because OnInitDialog runs inside the creation call and may
        // already close the dialog.
        m_IsModal = FALSE;

        HHOOK hook = SetWindowsHookExA(WH_CBT, StaticCBTProc, nullptr, GetCurrentThreadId());
        if (!hook)
            throw CWinException("CDialog::Create ...   SetWindowsHookEx Failed");

        TLSData previous = BeginCreation(hook);
        HWND hwnd = CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_nResID), m_hWndParent,
                                       StaticDialogProc, 0);
        EndCreation(hook, previous);
        return hwnd;
    }
    catch (const CWinException&)
    {
        return nullptr;
    }
    catch (...)
    {
        return nullptr;
    }
}

INT_PTR CDialog::DoModal()
{
    try
    {
        if (IsWindow(m_hWnd))
            throw CWinException("CDialog::Create ... Window already exists");
        m_IsModal = TRUE;

        HHOOK hook = SetWindowsHookExA(WH_CBT, StaticCBTProc, nullptr, GetCurrentThreadId());
        if (!hook)
            throw CWinException("CDialog::DoModal ... SetWindowsHookEx Failed");

        // The hook stays for the whole modal run, so every window opened from the dialog is
        // tagged with this object too.
        TLSData previous = BeginCreation(hook);
        INT_PTR result = DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_nResID), m_hWndParent,
                                         StaticDialogProc, 0);
        EndCreation(hook, previous);
        // DialogBoxParamA returns only once the dialog is gone, or was never made, so no handle
        // may remain.
        m_hWnd = nullptr;
        return result;
    }
    catch (const CWinException&)
    {
        return 0;
    }
    catch (...)
    {
        return 0;
    }
}

INT_PTR CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
    {
        // Stored before OnInitDialog runs, so that overrides can reach the controls through
        // m_hWnd.
        m_hWnd = hwnd;
        return OnInitDialog();
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
    {
        OnOK();
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
    {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::SetPosition(int x, int y)
{
    SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

bool CDialog::LastPosition(POINT& topLeft) const
{
    if (m_HasLastPosition)
        topLeft = m_LastPosition;
    return m_HasLastPosition;
}

void CDialog::KeepPosition(HWND hwnd)
{
    RECT rect = {};
    if (!GetWindowRect(hwnd, &rect))
        return;
    m_LastPosition = {rect.left, rect.top};
    m_HasLastPosition = true;
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndWith(IDOK);
}

void CDialog::OnCancel()
{
    EndWith(IDCANCEL);
}

// EndDialog only marks a modal dialog to close, and the window goes after the dialog procedure
// returns. The handle is forgotten at once in both modes, so a second call does nothing.
void CDialog::EndWith(INT_PTR result)
{
    if (IsWindow(m_hWnd))
    {
        if (m_IsModal)
            EndDialog(m_hWnd, result);
        else
            DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

INT_PTR CALLBACK CDialog::StaticDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    try
    {
        auto* object =
            static_cast<CDialog*>(reinterpret_cast<CWin*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
        if (!object)
            throw CWinException("CDialog::StaticCBTProc ... Invalid Pointer");
        // Before the dialog's own handling, which may hide the window first.
        if (message == WM_DESTROY)
            object->KeepPosition(hwnd);
        return object->DialogProc(hwnd, message, wParam, lParam);
    }
    catch (const CWinException&)
    {
        DropCreationHook();
        return FALSE;
    }
    catch (...)
    {
        DropCreationHook();
        return FALSE;
    }
}

} // namespace Windows
