/*
 * Exercises CDialog on real windows built from the program's dialog templates, both modeless and
 * modal. TestDialog overrides the dialog procedure and OnInitDialog to record the first message,
 * post itself a command, throw on request or skip the base handling. The tests then compare the
 * object's stored handle with the state of the actual window. Sent messages take effect at once,
 * while posted ones need PumpMessages or the modal loop.
 */
#include "framework/Dialog.h"
#include "framework/tests/MessagePump.h"

#include "app/resource.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Windows;

namespace
{

constexpr UINT_PTR WatchdogTimer = 77;
// Differs from IDOK (1) and IDCANCEL (2), so a modal run ended by the timer fails the comparison
// instead of passing for a button.
constexpr INT_PTR EndedByWatchdog = 99;
constexpr UINT ThrowingMessage = WM_APP + 1;

HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

// A dialog that behaves like the program's tool windows at the close box (hides and leaves
// the rest to the dialog manager) and can post itself a command once it is up.
class TestDialog : public CDialog
{
public:
    explicit TestDialog(UINT resourceId = IDD_TOOLS, HWND parent = nullptr)
        : CDialog(Instance(), resourceId, parent)
    {
    }

    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Checked on the first message only, because the point is that the object is attached
        // before any message arrives.
        if (!seenMessage)
            taggedAtFirstMessage =
                GetWindowLongPtrA(hwnd, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this);
        seenMessage = true;
        switch (message)
        {
        case WM_INITDIALOG:
            // Returning here keeps WM_INITDIALOG from the base class, and OnInitDialog with it.
            if (answerInitDialogItself)
                return TRUE;
            break;
        case WM_CLOSE:
            Hide();
            // FALSE leaves WM_CLOSE to the dialog manager, whose default handling posts an
            // IDCANCEL command. The window is therefore only hidden until that command is
            // dispatched.
            return FALSE;
        case WM_TIMER:
            if (wParam == WatchdogTimer)
                EndDialog(hwnd, EndedByWatchdog);
            break;
        case ThrowingMessage:
            throw std::runtime_error("handler failure");
        }
        return CDialog::DialogProc(hwnd, message, wParam, lParam);
    }

    BOOL OnInitDialog() override
    {
        // Posted rather than sent, so the command is handled after WM_INITDIALOG has returned and,
        // in a modal run, by the modal loop.
        if (commandToPost)
            PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(commandToPost, BN_CLICKED), 0);
        if (m_IsModal)
            SetTimer(m_hWnd, WatchdogTimer, 10000, nullptr); // a lost command must not hang
        return CDialog::OnInitDialog();
    }

    using CDialog::m_IsModal;
    using CDialog::m_nResID;

    // Zero posts nothing; set it before Create or DoModal, since it is read during initialisation.
    WORD commandToPost = 0;
    bool answerInitDialogItself = false;
    bool seenMessage = false;
    bool taggedAtFirstMessage = false;
};

SIZE WindowSize(HWND hwnd)
{
    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace

TEST(DialogTest, ConstructorKeepsTheLowSixteenBitsOfTheResourceNumber)
{
    // Not a real window: the constructor only stores it, and this test creates nothing with it.
    HWND parent = reinterpret_cast<HWND>(0x1234);
    // 0x50000 lies wholly above the low sixteen bits, so cutting the sum to a WORD leaves
    // IDD_TOOLS.
    TestDialog dialog(0x50000 + IDD_TOOLS, parent);
    EXPECT_EQ(dialog.m_nResID, IDD_TOOLS);
    EXPECT_TRUE(dialog.m_IsModal);
    EXPECT_EQ(dialog.m_hWndParent, parent);
    EXPECT_EQ(dialog.m_hInstance, Instance());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DialogTest, ModelessCreateAttachesTheObjectAndStaysHidden)
{
    TestDialog dialog;
    HWND hwnd = dialog.Create();

    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog.m_hWnd, hwnd);
    // The flag starts out true, as the constructor test shows, and Create turns it off.
    EXPECT_FALSE(dialog.m_IsModal);
    EXPECT_TRUE(dialog.taggedAtFirstMessage);
    EXPECT_FALSE(dialog.IsVisible());
    char caption[32] = "";
    GetWindowTextA(hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Tools");
    // The hook tags the controls made during the creation with the dialog as well.
    HWND button = GetDlgItem(hwnd, IDC_SELECTOBJECT);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(button, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&dialog));
}

TEST(DialogTest, CreateOnAnOpenDialogReturnsNullAndLeavesItAlone)
{
    TestDialog dialog;
    HWND hwnd = dialog.Create();
    dialog.Show();

    // Unlike CWin::CreateEx, which returns the existing window, a second Create here yields null;
    // the open window must be read from m_hWnd.
    EXPECT_EQ(dialog.Create(), nullptr);
    EXPECT_EQ(dialog.m_hWnd, hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));
}

TEST(DialogTest, CloseBoxDestroysTheModelessWindowAndItCanBeCreatedAgain)
{
    struct Case
    {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    // Both routes end in WM_CLOSE: the default handling of SC_CLOSE sends it to the window.
    for (Case c : {Case{"WM_CLOSE", WM_CLOSE, 0}, Case{"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE}})
    {
        SCOPED_TRACE(c.name);
        TestDialog dialog;
        HWND first = dialog.Create();
        dialog.Show();

        SendMessageA(first, c.message, c.wParam, 0);
        // Dispatches the posted IDCANCEL; without it the window would be hidden but still exist.
        PumpMessages();

        EXPECT_FALSE(IsWindow(first));
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        EXPECT_FALSE(dialog.HasWindow());
        // The cleared handle lets the same object make a fresh window.
        HWND second = dialog.Create();
        EXPECT_NE(second, nullptr);
        EXPECT_TRUE(dialog.HasWindow());
    }
}

TEST(DialogTest, ModelessOkAndCancelDestroyTheWindow)
{
    for (WORD command : {IDOK, IDCANCEL})
    {
        TestDialog dialog;
        HWND hwnd = dialog.Create();
        // Sent directly, so the window is gone on return and no pumping is needed.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        EXPECT_FALSE(IsWindow(hwnd)) << command;
        EXPECT_EQ(dialog.m_hWnd, nullptr) << command;
    }
}

TEST(DialogTest, OkWithoutAWindowOnlyClearsTheHandle)
{
    TestDialog dialog;
    HWND hwnd = dialog.Create();
    // Destroying the window without going through the dialog's own handlers leaves the old handle
    // in the object, which the next line confirms before OnOK has to cope with it.
    DestroyWindow(hwnd);
    ASSERT_EQ(dialog.m_hWnd, hwnd);

    dialog.OnOK();
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DialogTest, DoModalReturnsWhatEndedIt)
{
    for (WORD command : {IDOK, IDCANCEL})
    {
        TestDialog dialog(IDD_TEXTURE);
        dialog.commandToPost = command;

        // The result is the id of the command that ended the run: 1 for IDOK, 2 for IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), INT_PTR{command});
        EXPECT_TRUE(dialog.taggedAtFirstMessage);
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        EXPECT_TRUE(dialog.m_IsModal);
    }
}

TEST(DialogTest, DoModalOnAnOpenDialogReturnsZero)
{
    TestDialog dialog;
    HWND hwnd = dialog.Create();
    dialog.commandToPost = IDOK; // would end a modal run at once, were one started

    // Zero means no modal run was started, distinct from the -1 for a missing template and from
    // the button ids.
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(dialog.m_hWnd, hwnd);
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST(DialogTest, MissingTemplateIsPassedOnWithoutAWindow)
{
    TestDialog dialog(999);
    EXPECT_EQ(dialog.Create(), nullptr);
    // -1 is the dialog manager's own failure result, handed through unchanged.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.HasWindow());
}

TEST(DialogTest, SetPositionMovesWithoutResizing)
{
    TestDialog dialog(IDD_TEXTURE);
    HWND hwnd = dialog.Create();
    // Measured rather than hard-coded, because dialog units scale with the font.
    SIZE before = WindowSize(hwnd);

    dialog.SetPosition(123, 145);

    RECT rect = {};
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 123);
    EXPECT_EQ(rect.top, 145);
    SIZE after = WindowSize(hwnd);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
}

TEST(DialogTest, InitDialogAnsweredWithoutTheBaseLeavesNoHandle)
{
    TestDialog dialog;
    dialog.answerInitDialogItself = true;
    HWND hwnd = dialog.Create();

    ASSERT_NE(hwnd, nullptr);
    // The window exists, but the object learns its handle only through the base class's
    // WM_INITDIALOG handling.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    // With a null m_hWnd the object's destructor has nothing to destroy, so the test does it.
    DestroyWindow(hwnd);
}

TEST(DialogTest, ExceptionEscapingTheDialogProcedureYieldsFalse)
{
    TestDialog dialog;
    HWND hwnd = dialog.Create();
    SetLastError(0);
    EXPECT_EQ(SendMessageA(hwnd, ThrowingMessage, 0, 0), 0);
    // The failing handler costs only that one message; the dialog stays open and attached.
    EXPECT_TRUE(dialog.HasWindow());
}

TEST(DialogTest, DestructorDestroysAnOpenDialog)
{
    // Declared outside the block so that the handle can still be queried after the dialog object
    // is gone.
    HWND hwnd;
    {
        TestDialog dialog;
        hwnd = dialog.Create();
        ASSERT_TRUE(IsWindow(hwnd));
    }
    EXPECT_FALSE(IsWindow(hwnd));
}
