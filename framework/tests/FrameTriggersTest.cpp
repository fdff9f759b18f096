// Which messages ask the view for a frame: input and what changes the windows, not timers;
// a pointer passing over a tool window only while a button is held.

#include <gtest/gtest.h>

#include <windows.h>

#include "framework/FrameTriggers.h"

namespace
{

using Windows::AsksForFrame;
using Windows::LoopMessageAsksForFrame;

// Only the message number is passed here, so no window or mouse button can sway the answer.
TEST(FrameTriggersTest, InputAndWindowChangesAskTimersAndQueriesDoNot)
{
    for (UINT message :
         {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL, WM_KEYDOWN, WM_SYSKEYDOWN,
          WM_CHAR, WM_MOUSELEAVE, WM_NCLBUTTONDOWN, WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_SIZE,
          WM_SHOWWINDOW, WM_PAINT, WM_EXITMENULOOP, WM_DISPLAYCHANGE})
        EXPECT_TRUE(AsksForFrame(message)) << std::hex << message;
    for (UINT message : {WM_TIMER, WM_NULL, WM_GETTEXT, WM_SETCURSOR, WM_NCHITTEST, WM_ERASEBKGND,
                         WM_GETMINMAXINFO, WM_APP})
        EXPECT_FALSE(AsksForFrame(message)) << std::hex << message;
}

TEST(FrameTriggersTest, APointerOverAnotherWindowAsksOnlyWithAButtonHeld)
{
    HWND main = CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, main, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    // WS_OVERLAPPED with a parent argument makes `main` the owner of this window, not its parent.
    // `child`, with WS_CHILD, lies inside `main`, and that difference is what the pointer cases
    // below rest on.
    HWND tool = CreateWindowExA(0, "STATIC", "tool", WS_OVERLAPPED, 0, 0, 100, 100, main, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_NE(tool, nullptr);
    const auto asks = [main](HWND window, UINT message)
    {
        MSG msg = {};
        msg.hwnd = window;
        msg.message = message;
        return LoopMessageAsksForFrame(msg, main);
    };
    // GetKeyState is negative while a key is down. A held button would make the bare moves over
    // `tool` ask for a frame, so the test stops here instead of failing further down.
    ASSERT_GE(GetKeyState(VK_LBUTTON), 0) << "no button held during the test";
    EXPECT_TRUE(asks(main, WM_MOUSEMOVE));
    EXPECT_TRUE(asks(child, WM_MOUSEMOVE));
    EXPECT_FALSE(asks(tool, WM_MOUSEMOVE)) << "a bare pointer over a tool window";
    EXPECT_FALSE(asks(tool, WM_NCMOUSEMOVE));
    EXPECT_TRUE(asks(tool, WM_LBUTTONDOWN));
    EXPECT_TRUE(asks(tool, WM_KEYDOWN));
    EXPECT_TRUE(asks(tool, WM_COMMAND));
    EXPECT_FALSE(asks(tool, WM_TIMER));
    // AsksForFrame accepts WM_PAINT in the test above; the loop's check turns it down even for the
    // main window.
    EXPECT_FALSE(asks(main, WM_PAINT)) << "the window itself hears of its paints";
    // The owned window goes first, as destroying `main` takes its owned and child windows with it;
    // `child` needs no call of its own.
    DestroyWindow(tool);
    DestroyWindow(main);
}

} // namespace
