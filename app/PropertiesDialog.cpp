#include "app/PropertiesDialog.h"

#include "app/PropertyEdits.h"
#include "app/resource.h"
#include "geometry/PropertyText.h"

namespace
{

constexpr int kFirstBox = IDC_POSITION_X;
constexpr int kTypedTextSize = 256;

bool IsBox(int id)
{
    return id >= kFirstBox && id < kFirstBox + CPropertiesDialog::kBoxCount;
}

PropertyRow RowOf(int box)
{
    return PropertyRow(box / 3);
}

int AxisOf(int box)
{
    return box % 3;
}

bool Modified(HWND edit)
{
    return SendMessageA(edit, EM_GETMODIFY, 0, 0) != 0;
}

std::string TextOf(HWND edit)
{
    char text[kTypedTextSize] = "";
    GetWindowTextA(edit, text, kTypedTextSize);
    return text;
}

} // namespace

CPropertiesDialog::CPropertiesDialog(HINSTANCE instance, UINT resourceId, CPropertyEdits* edits,
                                     HWND parent)
    : CToolWindow(instance, resourceId, parent), m_Edits(edits)
{
}

CPropertiesDialog::~CPropertiesDialog()
{
    DestroyOwnWindow();
}

void CPropertiesDialog::Refresh()
{
    if (!IsVisible() || m_Edits == nullptr)
        return;
    const PropertyValues values = m_Edits->SelectionProperties();
    const int typing = FocusedBox();
    for (int box = 0; box < kBoxCount; ++box)
    {
        const PropertyRow row = RowOf(box);
        const bool editable = values.shown[row];
        // A box being typed into keeps what the user typed until it is applied.
        if (box + kFirstBox == typing && Modified(GetDlgItem(m_hWnd, typing)))
            continue;
        ShowInBox(box, editable ? ShownNumber(values.values[row][AxisOf(box)]) : "", editable);
    }
}

bool CPropertiesDialog::TakeDialogMessage(MSG& msg)
{
    if (!HasWindow() || msg.hwnd == nullptr)
        return false;
    if (msg.hwnd != m_hWnd && !IsChild(m_hWnd, msg.hwnd))
        return false;
    return IsDialogMessageA(m_hWnd, &msg) != FALSE;
}

INT_PTR CPropertiesDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        // A new window starts as its template: every box empty and read-only.
        for (int box = 0; box < kBoxCount; ++box)
        {
            m_Shown[box].clear();
            m_Editable[box] = false;
        }
        break;
    case WM_CLOSE:
        // The close box destroys the window, as the other tool windows' do; Escape, which also
        // comes as IDCANCEL, only takes back the typing.
        Hide();
        OnCancel();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
        {
            Apply(FocusedBox());
            SendDlgItemMessageA(hwnd, FocusedBox(), EM_SETSEL, 0, -1);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
        {
            Revert(FocusedBox());
            return TRUE;
        }
        if (HIWORD(wParam) == EN_KILLFOCUS)
            Apply(LOWORD(wParam));
        break;
    default:
        break;
    }
    return CToolWindow::DialogProc(hwnd, message, wParam, lParam);
}

void CPropertiesDialog::Apply(int boxId)
{
    if (!IsBox(boxId) || m_Edits == nullptr)
        return;
    HWND edit = GetDlgItem(m_hWnd, boxId);
    if (!Modified(edit))
        return; // left as shown: nothing to apply
    const int box = boxId - kFirstBox;
    double value = 0.0;
    const bool applied = m_Editable[box] && EvaluateTypedNumber(TextOf(edit), value) &&
                         m_Edits->ApplyProperty(RowOf(box), AxisOf(box), value);
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    if (!applied)
    {
        // Not for a box left as its window is closed: no one sees which value was refused.
        if (IsVisible())
            MessageBeep(MB_OK);
        Revert(boxId);
        return;
    }
    Refresh();
}

void CPropertiesDialog::Revert(int boxId)
{
    if (!IsBox(boxId))
        return;
    HWND edit = GetDlgItem(m_hWnd, boxId);
    SetWindowTextA(edit, m_Shown[boxId - kFirstBox].c_str());
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    SendMessageA(edit, EM_SETSEL, 0, -1);
}

void CPropertiesDialog::ShowInBox(int box, const std::string& text, bool editable)
{
    HWND edit = GetDlgItem(m_hWnd, kFirstBox + box);
    if (editable != m_Editable[box])
    {
        SendMessageA(edit, EM_SETREADONLY, editable ? FALSE : TRUE, 0);
        m_Editable[box] = editable;
    }
    // Only a change is written: setting the text moves the caret and clears the box's undo.
    if (text != m_Shown[box] || TextOf(edit) != text)
    {
        SetWindowTextA(edit, text.c_str());
        m_Shown[box] = text;
    }
}

int CPropertiesDialog::FocusedBox() const
{
    HWND focus = GetFocus();
    if (focus == nullptr || GetParent(focus) != m_hWnd)
        return 0;
    const int id = GetDlgCtrlID(focus);
    return IsBox(id) ? id : 0;
}
