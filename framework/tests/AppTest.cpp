// The application object and its message loop, with the whole program behind them.

#include <gtest/gtest.h>

#include <windows.h>

#include "app/resource.h"
#include "framework/App.h"
#include "framework/tests/MessagePump.h"
#include "view/ToolsDialog.h"

namespace
{

HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

// Ends the loop from inside it once it has been idle for a while.
VOID CALLBACK ChooseFileExit(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostMessageA(FindWindowA("FrameClass", nullptr), WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
}

class AppTest : public ::testing::Test
{
protected:
    void TearDown() override { PumpMessages(); }
};

TEST_F(AppTest, StartsWithItsWindowsAndEndsWithFileExitAndCodeZero)
{
    CApp app(Instance());
    CMainFrame& frame = app.m_MainFrame;
    ASSERT_TRUE(frame.HasWindow());
    EXPECT_TRUE(frame.IsVisible());
    char caption[64] = "";
    GetWindowTextA(frame.m_hWnd, caption, sizeof(caption));
    EXPECT_STREQ(caption, "Main Window");
    ASSERT_TRUE(frame.m_View.HasWindow());
    char className[64] = "";
    GetClassNameA(frame.m_View.m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, "RightView");
    EXPECT_TRUE(frame.m_View.HasRenderingContext());
    EXPECT_FALSE(frame.m_View.m_DefaultLightAdded) << "no frame before the loop";
    EXPECT_EQ(GetFocus(), frame.m_View.m_hWnd) << "key presses go to the view at start";
    // The palette's top-left corner on the view's, below the menu bar.
    ASSERT_NE(frame.m_View.m_ToolsDialog, nullptr);
    RECT palette = {};
    GetWindowRect(frame.m_View.m_ToolsDialog->m_hWnd, &palette);
    POINT viewOrigin = {0, 0};
    ClientToScreen(frame.m_View.m_hWnd, &viewOrigin);
    EXPECT_EQ(palette.left, viewOrigin.x);
    EXPECT_EQ(palette.top, viewOrigin.y);

    SetTimer(nullptr, 0, 200, ChooseFileExit);
    EXPECT_EQ(app.MessageLoop(), 0);
    // The loop drew frames while it was idle: the first one adds the default light.
    EXPECT_TRUE(frame.m_View.m_DefaultLightAdded);
    EXPECT_EQ(frame.m_View.m_Lights->count, 1);
    EXPECT_FALSE(frame.HasWindow());
    EXPECT_FALSE(frame.m_View.HasRenderingContext());
}

TEST_F(AppTest, TheExitCodeIsTheQuitCodesLowSixteenBits)
{
    CApp app(Instance());
    PostQuitMessage(0x12345);
    EXPECT_EQ(app.MessageLoop(), 0x2345);
}

TEST_F(AppTest, ClosingTheMainWindowEndsTheLoop)
{
    CApp app(Instance());
    PostMessageA(app.m_MainFrame.m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.MessageLoop(), 0);
    EXPECT_FALSE(app.m_MainFrame.HasWindow());
}

// A program whose main window cannot be made.
class CAppWithoutWindow : public CApp
{
public:
    using CApp::CApp;
    int m_Reports = 0;

protected:
    void ReportNoMainWindow() override { ++m_Reports; }
};

LRESULT CALLBACK RefuseCreation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        return FALSE;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(AppTest, WithoutAMainWindowItReportsAndEndsInsteadOfSpinning)
{
    // The frame keeps a class registered before it: this one refuses every window. An earlier
    // frame's registration goes first; the next frame registers its own class again.
    UnregisterClassA("FrameClass", Instance());
    WNDCLASSEXA refusing = {};
    refusing.cbSize = sizeof(refusing);
    refusing.lpfnWndProc = RefuseCreation;
    refusing.hInstance = Instance();
    refusing.lpszClassName = "FrameClass";
    ASSERT_NE(RegisterClassExA(&refusing), 0);
    {
        CAppWithoutWindow app(Instance());
        EXPECT_FALSE(app.m_MainFrame.HasWindow());
        EXPECT_EQ(app.MessageLoop(), CApp::kNoMainWindowExitCode);
        EXPECT_EQ(app.m_Reports, 1);
    }
    EXPECT_TRUE(UnregisterClassA("FrameClass", Instance()));
}

} // namespace
