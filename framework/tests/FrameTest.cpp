/*
 * Drives a real CFrame with window messages and checks what its window, menu and status bar then
 * show. TestFrame replaces the view and the command operations with recorders, so a test sees
 * which operation a message reached without any view being made. The FrameTest fixture gives each
 * test a frame of its own, reads the status bar back through the control's messages and destroys a
 * window that is left over. A test has to create the window first, since the helpers query live
 * handles. Messages are sent rather than posted, so their effects can be checked as soon as the
 * call returns.
 */
#include "framework/Frame.h"
#include "framework/WinClass.h"
#include "framework/tests/MessagePump.h"

#include "app/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Windows;

namespace
{

HINSTANCE Instance()
{
    // The running test program's module, so the menu resource loaded through it must be linked
    // into that program.
    return GetModuleHandleA(nullptr);
}

// A frame that records which of its command operations ran and how often its view was made.
class TestFrame : public CFrame
{
public:
    // Counts and makes nothing, so a second, unwanted view creation shows as a count of 2.
    void CreateView() override { ++viewsCreated; }
    void OnViewWireframe() override { commands.push_back("Wireframe"); }
    void OnViewFlatShaded() override { commands.push_back("FlatShaded"); }
    void OnViewSmoothShaded() override { commands.push_back("SmoothShaded"); }
    void OnWindowTools() override { commands.push_back("Tools"); }
    void OnWindowMaterials() override { commands.push_back("Materials"); }
    void OnWindowTexture() override
    {
        // Recorded before the throw, so the call is noted even when the command fails.
        commands.push_back("Texture");
        if (throwFromTexture)
            throw std::runtime_error("command failure");
    }

    HWND CreateWithMenu(int width = 640, int height = 480, const char* name = "Main Window")
    {
        return Create(0, name, WS_OVERLAPPEDWINDOW, 50, 50, width, height, nullptr,
                      LoadMenuA(Instance(), MAKEINTRESOURCEA(IDR_MAINMENU)), Instance());
    }

    HWND Bar() const { return m_StatusBar.m_hWnd; }
    CStatusBar& StatusBar() { return m_StatusBar; }

    int viewsCreated = 0;
    std::vector<std::string> commands;
    bool throwFromTexture = false;
};

class FrameTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Drops the quit message a destroyed frame posts, so no later modal run sees it.
        if (frame.HasWindow())
            DestroyWindow(frame.m_hWnd);
        PumpMessages();
    }

    // SB_GETTEXTA is given no buffer length, so a part's text must fit in TextBufferSize
    // characters with its terminator.
    std::string PartText(int part)
    {
        char text[TextBufferSize] = "";
        SendMessageA(frame.Bar(), SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
        return text;
    }

    std::vector<int> PartEdges()
    {
        int edges[8] = {};
        // The reply is the bar's number of parts and bounds the copy below. Room for eight lets a
        // bar with more than the expected four parts show up as a longer vector.
        int count = static_cast<int>(
            SendMessageA(frame.Bar(), SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)));
        return std::vector<int>(edges, edges + count);
    }

    int ClientWidth()
    {
        RECT client = {};
        GetClientRect(frame.m_hWnd, &client);
        return client.right;
    }

    // Needs a frame with a menu that holds the item: for a missing one GetMenuState returns -1,
    // whose bits would read as checked.
    bool StatusBarChecked()
    {
        return GetMenuState(GetMenu(frame.m_hWnd), ID_VIEW_STATUSBAR, MF_BYCOMMAND) & MF_CHECKED;
    }

    TestFrame frame;
};

// Sets the toggle state of the three lock keys for this thread, as GetKeyState reports it.
void SetLockKeys(bool caps, bool num, bool scroll)
{
    BYTE keys[256] = {};
    // Starts from the current table, so keys other than the three locks keep their state. The low
    // bit of an entry is the toggle that GetKeyState reports.
    GetKeyboardState(keys);
    keys[VK_CAPITAL] = caps ? 1 : 0;
    keys[VK_NUMLOCK] = num ? 1 : 0;
    keys[VK_SCROLL] = scroll ? 1 : 0;
    SetKeyboardState(keys);
}

} // namespace

TEST_F(FrameTest, CreateBuildsFrameStatusBarIconsCaptionAndView)
{
    // The name passed here differs from the caption expected below: the frame shows its own
    // caption whatever name it is given.
    HWND hwnd = frame.CreateWithMenu(640, 480, "Another Name");

    ASSERT_NE(hwnd, nullptr);
    char text[64] = "";
    GetClassNameA(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "FrameClass");
    GetWindowTextA(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "Main Window");
    EXPECT_EQ(frame.m_hInstance, Instance());
    EXPECT_NE(SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(frame.viewsCreated, 1);

    ASSERT_NE(frame.Bar(), nullptr);
    GetClassNameA(frame.Bar(), text, sizeof text);
    EXPECT_STREQ(text, STATUSCLASSNAMEA);
    EXPECT_EQ(GetParent(frame.Bar()), hwnd);
    EXPECT_TRUE(GetWindowLongPtrA(frame.Bar(), GWL_STYLE) & WS_VISIBLE);
    // CStatusBar::Create sets this text as its last step, so it also shows that the creation ran
    // to its end.
    EXPECT_EQ(PartText(0), "Ready");
    EXPECT_TRUE(StatusBarChecked());
}

TEST_F(FrameTest, CreateOnAFrameWithAWindowReturnsItAndDoesNothingElse)
{
    HWND first = frame.CreateWithMenu();
    HWND bar = frame.Bar();

    // A different size and name make it plain that the second call neither replaces nor rebuilds
    // anything: same handle, same bar, still one view.
    EXPECT_EQ(frame.CreateWithMenu(300, 200, "Second"), first);
    EXPECT_EQ(frame.viewsCreated, 1);
    EXPECT_EQ(frame.Bar(), bar);
}

TEST_F(FrameTest, StatusBarPartsFollowTheWidthWithA300PixelMinimum)
{
    for (int frameWidth : {160, 250, 640, 900})
    {
        SCOPED_TRACE(frameWidth);
        // The first width is laid out by the creation and the later ones by a resize, so both ways
        // must give the same edges.
        if (!frame.HasWindow())
            frame.CreateWithMenu(frameWidth, 300);
        else
            MoveWindow(frame.m_hWnd, 50, 50, frameWidth, 300, TRUE);

        // The frame widths 160 and 250 give client areas below 300, so their edges are 190, 220,
        // 250 and 280, the last ones lying outside the visible bar.
        int width = ClientWidth() < 300 ? 300 : ClientWidth();
        std::vector<int> expected = {width - 110, width - 80, width - 50, width - 20};
        EXPECT_EQ(PartEdges(), expected);
        // The bar itself spans the frame's bottom edge.
        RECT bar = {};
        GetWindowRect(frame.Bar(), &bar);
        // GetWindowRect answers in screen coordinates. Mapping both corners into the frame's
        // client area makes them comparable with its client rectangle.
        MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
        RECT client = {};
        GetClientRect(frame.m_hWnd, &client);
        EXPECT_EQ(bar.bottom, client.bottom);
        EXPECT_EQ(bar.right - bar.left, client.right);
    }
}

TEST_F(FrameTest, MessagePartHasNoBorders)
{
    frame.CreateWithMenu();
    LRESULT lengthAndType = SendMessageA(frame.Bar(), SB_GETTEXTLENGTHA, 0, 0);
    // The low word is the text's length, 5 for "Ready", and the high word is the drawing type
    // given with SB_SETTEXTA.
    EXPECT_EQ(LOWORD(lengthAndType), 5);
    EXPECT_EQ(HIWORD(lengthAndType), SBT_NOBORDERS);
}

TEST_F(FrameTest, LockKeyIndicatorsFollowTheKeyboardOnAKeyPressFromAChild)
{
    frame.CreateWithMenu();
    // A child window passes its key presses up to the frame, as the 3D view does.
    CWinClass("FrameTestChild", Instance()).Register();
    CWin child;
    child.CreateEx(0, "FrameTestChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame.m_hWnd,
                   nullptr, Instance());
    BYTE saved[256] = {};
    // The lock states set below belong to the whole thread, so they are saved here and put back at
    // the end; otherwise later tests would inherit them.
    GetKeyboardState(saved);

    struct Case
    {
        bool caps, num, scroll;
    };
    // One lock at a time shows that no indicator answers to another's key. All on and then all off
    // shows that lit indicators go out again.
    for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true},
                   Case{true, true, true}, Case{false, false, false}})
    {
        SCOPED_TRACE(testing::Message() << c.caps << c.num << c.scroll);
        SetLockKeys(c.caps, c.num, c.scroll);
        frame.StatusBar().SetText("busy");
        // The key goes to the child, whose CWin::WndProc sends it on to the parent; only the
        // frame's handling of it can turn "busy" into "Ready".
        SendMessageA(child.m_hWnd, WM_KEYDOWN, 'A', 0);

        EXPECT_EQ(PartText(0), "Ready");
        // The tab that centres the text in its part is stored with it, so it comes back here.
        EXPECT_EQ(PartText(1), c.caps ? "\tCAP" : "");
        EXPECT_EQ(PartText(2), c.num ? "\tNUM" : "");
        EXPECT_EQ(PartText(3), c.scroll ? "\tSCRL" : "");
    }
    SetKeyboardState(saved);
}

TEST_F(FrameTest, FocusSizeAndKeysResetTheMessageToReady)
{
    frame.CreateWithMenu();
    struct Case
    {
        const char* name;
        UINT message;
    };
    for (Case c : {Case{"focus", WM_SETFOCUS}, Case{"size", WM_SIZE}, Case{"key", WM_KEYDOWN}})
    {
        // Another text goes in first, because the bar already says "Ready" after creation and the
        // check would pass without the message doing anything.
        frame.StatusBar().SetText("busy");
        EXPECT_EQ(SendMessageA(frame.m_hWnd, c.message, 0, 0), 0) << c.name;
        EXPECT_EQ(PartText(0), "Ready") << c.name;
    }
}

TEST_F(FrameTest, MenuBrowsingShowsTheHelpTextsAndReadyWhenItEnds)
{
    frame.CreateWithMenu();
    HMENU bar = GetMenu(frame.m_hWnd);
    // Submenus are fetched by position, so File, View and Window must stay the first three entries
    // of the menu bar.
    HMENU file = GetSubMenu(bar, 0);
    HMENU view = GetSubMenu(bar, 1);
    HMENU window = GetSubMenu(bar, 2);
    struct Case
    {
        const char* name;
        WPARAM wParam;
        HMENU menu;
        const char* text;
    };
    // WM_MENUSELECT carries the item in the low word and its flags in the high word. A command
    // without a help text blanks the part, while separators, popups and the closing of the menu
    // bring back "Ready". For a popup the low word is a position, here 1, and not a command id.
    // Flags of 0xFFFF with a null menu mean that the menu has closed.
    for (Case c : {
             Case{"File, Exit", MAKEWPARAM(ID_FILE_EXIT, MF_HILITE), file, "Exit"},
             Case{"File, New", MAKEWPARAM(ID_FILE_NEW, MF_HILITE), file,
                  "Start a new, empty scene"},
             Case{"File, Open", MAKEWPARAM(ID_FILE_OPEN, MF_HILITE), file, "Open a saved scene"},
             Case{"File, Save", MAKEWPARAM(ID_FILE_SAVE, MF_HILITE), file, "Save the scene"},
             Case{"File, Save As", MAKEWPARAM(ID_FILE_SAVEAS, MF_HILITE), file,
                  "Save the scene under a new name"},
             Case{"File, Import OBJ", MAKEWPARAM(ID_FILE_IMPORTOBJ, MF_HILITE), file,
                  "Bring in the objects of a Wavefront OBJ file"},
             Case{"File, Export OBJ", MAKEWPARAM(ID_FILE_EXPORTOBJ, MF_HILITE), file,
                  "Write the scene to a Wavefront OBJ file for other programs"},
             Case{"View, Status Bar", MAKEWPARAM(ID_VIEW_STATUSBAR, MF_HILITE | MF_CHECKED), view,
                  "Show/Hide Status Bar"},
             Case{"View, Wireframe", MAKEWPARAM(ID_VIEW_WIREFRAME, MF_HILITE), view, ""},
             Case{"Window, Tools", MAKEWPARAM(ID_WINDOW_TOOLS, MF_HILITE), window, ""},
             Case{"separator", MAKEWPARAM(0, MF_HILITE | MF_SEPARATOR), view, "Ready"},
             Case{"menu bar item", MAKEWPARAM(1, MF_HILITE | MF_POPUP), bar, "Ready"},
             Case{"system menu, Close", MAKEWPARAM(SC_CLOSE, MF_HILITE | MF_SYSMENU),
                  GetSystemMenu(frame.m_hWnd, FALSE), ""},
             Case{"menu closed", MAKEWPARAM(0, 0xFFFF), nullptr, "Ready"},
         })
    {
        frame.StatusBar().SetText("busy");
        SendMessageA(frame.m_hWnd, WM_MENUSELECT, c.wParam, reinterpret_cast<LPARAM>(c.menu));
        EXPECT_EQ(PartText(0), c.text) << c.name;
    }
}

TEST_F(FrameTest, StatusBarToggleKeepsCheckMarkVisibilityAndViewRectInStep)
{
    frame.CreateWithMenu();
    // IsWindowVisible also asks whether the parents are visible, so the bar would count as hidden
    // in a frame that is not shown.
    frame.Show();
    RECT client = {};
    GetClientRect(frame.m_hWnd, &client);
    RECT barRect = {};
    GetWindowRect(frame.Bar(), &barRect);
    LONG barHeight = barRect.bottom - barRect.top;
    ASSERT_GT(barHeight, 0);

    struct Step
    {
        bool shown;
        LONG viewBottom;
    };
    // Each pass checks the state and then toggles it for the next one. With a client height of 400
    // and a bar of 20 the view's bottom would go 380, 400, 380.
    for (Step step : {Step{true, client.bottom - barHeight}, Step{false, client.bottom},
                      Step{true, client.bottom - barHeight}})
    {
        SCOPED_TRACE(step.shown);
        EXPECT_EQ(StatusBarChecked(), step.shown);
        EXPECT_EQ(IsWindowVisible(frame.Bar()) != FALSE, step.shown);
        RECT view = frame.GetViewRect();
        EXPECT_EQ(view.left, 0);
        EXPECT_EQ(view.top, 0);
        EXPECT_EQ(view.right, client.right);
        EXPECT_EQ(view.bottom, step.viewBottom);
        SendMessageA(frame.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUSBAR, 0), 0);
    }
}

TEST_F(FrameTest, ViewRectIsEmptyWhenTheStatusBarTakesTheWholeHeight)
{
    // A frame without caption or menu, so its client area can be lower than the status bar.
    frame.Create(0, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 10, nullptr, nullptr, Instance());
    // The case depends on a visible bar: a hidden one takes no height, and the view would get the
    // whole client area.
    ASSERT_TRUE(IsWindowVisible(frame.Bar()));

    RECT view = frame.GetViewRect();
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    // The width is 0 too, although the client area is 200 wide: with no height left the whole
    // rectangle is empty.
    EXPECT_EQ(view.right, 0);
    EXPECT_EQ(view.bottom, 0);
}

TEST_F(FrameTest, CommandsReachTheirOperations)
{
    frame.CreateWithMenu();
    struct Case
    {
        WORD id;
        const char* operation;
    };
    for (Case c : {Case{ID_VIEW_WIREFRAME, "Wireframe"}, Case{ID_VIEW_FLATSHADED, "FlatShaded"},
                   Case{ID_VIEW_SMOOTHSHADED, "SmoothShaded"}, Case{ID_WINDOW_TOOLS, "Tools"},
                   Case{ID_WINDOW_MATERIALS, "Materials"}, Case{ID_WINDOW_TEXTURE, "Texture"}})
    {
        // Cleared for every case, so the comparison below also fails if a command runs a second
        // operation or the same one twice.
        frame.commands.clear();
        EXPECT_EQ(SendMessageA(frame.m_hWnd, WM_COMMAND, MAKEWPARAM(c.id, 0), 0), 0);
        EXPECT_EQ(frame.commands, std::vector<std::string>{c.operation});
    }
    frame.commands.clear();
    // An id that belongs to none of the operations must run none of them.
    SendMessageA(frame.m_hWnd, WM_COMMAND, MAKEWPARAM(40100, 0), 0);
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(FrameTest, ExceptionFromACommandIsCaughtInTheFrame)
{
    frame.CreateWithMenu();
    frame.throwFromTexture = true;
    // The answer is 0 as for a command that succeeds, and the exception does not travel out
    // through SendMessage into the test.
    EXPECT_EQ(SendMessageA(frame.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_WINDOW_TEXTURE, 0), 0), 0);
    EXPECT_TRUE(frame.HasWindow());
}

TEST_F(FrameTest, FileExitDestroysTheFrameAndPostsQuitZero)
{
    // The handle is kept apart from the frame so that IsWindow can be asked about it after the
    // destruction.
    HWND hwnd = frame.CreateWithMenu();
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);

    EXPECT_FALSE(IsWindow(hwnd));
    MSG msg = {};
    // Taking WM_QUIT off the queue proves that it was posted; its wParam is the exit code.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

TEST(StatusBarTest, SetTextBeforeCreationChangesNothing)
{
    CStatusBar bar;
    // The CWinException is thrown and caught inside SetText, so the caller gets no sign of the
    // failure.
    bar.SetText("Ready"); // no control yet: setting the parts fails and nothing else happens
    EXPECT_FALSE(bar.HasWindow());
}

TEST(StatusBarTest, CreateWithoutAParentWindowFails)
{
    CStatusBar bar;
    // Windows refuses a WS_CHILD window without a parent. Create then throws before it sets any
    // text, catches that itself and returns the handle, which is still null.
    EXPECT_EQ(bar.Create(0, WS_CHILD | WS_VISIBLE, nullptr, Instance()), nullptr);
    EXPECT_FALSE(bar.HasWindow());
}
