/*
 * Tests the window base class with real windows, using a subclass that records each message
 * reaching its procedure and what the object knew at that moment. Creation is the main subject: a
 * window must be tied to its object, through its user data, before the first message arrives, and
 * a creation slot kept in thread-local storage makes that possible. Other tests cover destruction,
 * exceptions, keys, painting, class registration, icons and the string table. The slot is shared
 * by all window objects and lives as long as one of them does, so a test must not leave an object
 * behind.
 */
#include "framework/Win.h"
#include "framework/WinClass.h"

#include "app/resource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Windows;

namespace
{

const char* const TestClass = "FrameworkTestWindow";
constexpr UINT AnswerMessage = WM_APP;       // answered with 42 by the test window
constexpr UINT ThrowingMessage = WM_APP + 1; // makes the test window's procedure throw

HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

void RegisterTestClass()
{
    // Runs before each test of the fixture; registering a name again leaves the first registration
    // in place.
    CWinClass(TestClass, Instance()).Register();
}

// Records what reaches it and what it could see of itself when it got there.
class RecordingWin : public CWin
{
public:
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Looked at only while the list is empty, so the flag tells whether the window was tied to
        // the object when its very first message came.
        if (messages.empty())
            taggedAtFirstMessage =
                GetWindowLongPtrA(hwnd, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this);
        messages.push_back(message);
        if (message == WM_KEYDOWN)
            keys.push_back({wParam, lParam});
        // 42 cannot be mistaken for the 0 that stands for a missing object or a caught exception.
        if (message == AnswerMessage)
            return 42;
        if (message == ThrowingMessage)
            throw std::runtime_error("handler failure");
        return CWin::WndProc(hwnd, message, wParam, lParam);
    }

    void OnCreated() override
    {
        // Counted and checked before the throw, so the call is on record even when it fails.
        ++createdCalls;
        createdSawWindow = IsWindow(m_hWnd) && m_hInstance == Instance();
        if (throwFromOnCreated)
            throw std::runtime_error("OnCreated failure");
    }

    void OnPaint(HDC dc) override { paintedWith = dc; }

    int Count(UINT message) const
    {
        int count = 0;
        // The comparison yields 0 or 1, which is added up.
        for (UINT m : messages)
            count += m == message;
        return count;
    }

    HWND CreatePopup(const char* name = "", DWORD style = WS_POPUP, HWND parent = nullptr)
    {
        return CreateEx(0, TestClass, name, style, 10, 20, 200, 100, parent, nullptr, Instance());
    }

    std::vector<UINT> messages;
    std::vector<std::pair<WPARAM, LPARAM>> keys;
    bool taggedAtFirstMessage = false;
    int createdCalls = 0;
    bool createdSawWindow = false;
    bool throwFromOnCreated = false;
    HDC paintedWith = nullptr;
};

// Gives the tests a view of the creation slot's class-wide data.
class SlotProbe : public CWin
{
public:
    // The slot's data can be reached from a derived class; no object of this class is made, as
    // that would change the count it reports.
    static DWORD TlsIndex() { return s_TlsIndex; }
    static int InstanceCount() { return s_InstanceCount; }
};

class WinTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestClass(); }
};

// Counts the top-level windows of this thread; child windows are not part of the enumeration. The
// counter travels through the callback's LPARAM, since a lambda used as a callback cannot capture
// it.
int CountThreadWindows()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM counter) -> BOOL
        {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace

TEST_F(WinTest, HookAttachesTheObjectBeforeTheFirstMessage)
{
    RecordingWin win;
    HWND hwnd = win.CreatePopup();

    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(win.m_hWnd, hwnd);
    EXPECT_TRUE(win.taggedAtFirstMessage);
    EXPECT_EQ(win.Count(WM_NCCREATE), 1);
    EXPECT_EQ(win.Count(WM_CREATE), 1);
    EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&win));
}

TEST_F(WinTest, CreateExRecordsParentAndInstanceAndCallsOnCreatedOnce)
{
    RecordingWin parent;
    RecordingWin child;
    parent.CreatePopup();
    // The style argument replaces the default WS_POPUP, which makes this a true child of the
    // parent window.
    HWND hwnd = child.CreatePopup("", WS_CHILD, parent.m_hWnd);

    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(child.m_hWndParent, parent.m_hWnd);
    EXPECT_EQ(child.m_hInstance, Instance());
    EXPECT_EQ(child.createdCalls, 1);
    EXPECT_TRUE(child.createdSawWindow);
}

TEST_F(WinTest, CreateExOnALiveWindowReturnsItAndCreatesNothing)
{
    RecordingWin win;
    HWND first = win.CreatePopup();
    int windowsBefore = CountThreadWindows();

    EXPECT_EQ(win.CreatePopup(), first);
    // An unchanged count shows that no second window was made and then dropped.
    EXPECT_EQ(CountThreadWindows(), windowsBefore);
    EXPECT_EQ(win.Count(WM_NCCREATE), 1);
    EXPECT_EQ(win.createdCalls, 1);
}

TEST_F(WinTest, DestroyedWindowLeavesAStaleHandleAndCanBeCreatedAgain)
{
    RecordingWin win;
    HWND first = win.CreatePopup();
    DestroyWindow(first);

    // The member keeps the old number after the window is gone, so a non-null handle does not mean
    // that there is a window. HasWindow has to be asked.
    EXPECT_EQ(win.m_hWnd, first);
    EXPECT_FALSE(win.HasWindow());
    HWND second = win.CreatePopup();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(win.HasWindow());
    EXPECT_EQ(win.Count(WM_NCCREATE), 2);
}

TEST_F(WinTest, FailedCreationReturnsNullWithoutOnCreated)
{
    RecordingWin win;
    HWND hwnd = win.CreateEx(0, "NoSuchFrameworkClass", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                             nullptr, Instance());

    EXPECT_EQ(hwnd, nullptr);
    EXPECT_FALSE(win.HasWindow());
    EXPECT_EQ(win.createdCalls, 0);
    // The instance is recorded only when creation succeeds.
    EXPECT_EQ(win.m_hInstance, nullptr);
}

TEST_F(WinTest, ExceptionFromOnCreatedIsCaughtAndTheWindowReturned)
{
    RecordingWin win;
    win.throwFromOnCreated = true;
    HWND hwnd = win.CreatePopup();

    EXPECT_NE(hwnd, nullptr);
    EXPECT_EQ(hwnd, win.m_hWnd);
}

TEST_F(WinTest, RectangleFormPlacesTheWindowOnTheRectangle)
{
    RecordingWin win;
    // Edges, not sizes: the window is 200 wide and 150 high. Passing 230 and 190 on as width and
    // height would put its edges at 260 and 230.
    RECT wanted = {30, 40, 230, 190};
    HWND hwnd = win.Create(0, TestClass, "", WS_POPUP, wanted, nullptr, nullptr, Instance());

    RECT actual = {};
    GetWindowRect(hwnd, &actual);
    EXPECT_EQ(actual.left, 30);
    EXPECT_EQ(actual.top, 40);
    EXPECT_EQ(actual.right, 230);
    EXPECT_EQ(actual.bottom, 190);
}

TEST_F(WinTest, CaptionStaysEmptyWhateverNameIsPassed)
{
    RecordingWin win;
    HWND hwnd = win.CreatePopup("A Name", WS_OVERLAPPEDWINDOW);

    // The buffer starts with other text so that an empty result must come from the call.
    char caption[64] = "unchanged";
    EXPECT_EQ(GetWindowTextA(hwnd, caption, sizeof caption), 0);
    EXPECT_STREQ(caption, "");
}

TEST_F(WinTest, ShowHideAndVisibility)
{
    RecordingWin win;
    win.CreatePopup();
    EXPECT_FALSE(win.IsVisible());
    win.Show();
    EXPECT_TRUE(win.IsVisible());
    win.Hide();
    EXPECT_FALSE(win.IsVisible());
}

TEST_F(WinTest, PaintCallsOnPaintAndValidatesTheWindow)
{
    RecordingWin win;
    HWND hwnd = win.CreatePopup("", WS_POPUP | WS_VISIBLE);
    // Gets the first paint out of the way. The record is then cleared, so what is checked below
    // comes from the second paint alone.
    UpdateWindow(hwnd);
    win.paintedWith = nullptr;

    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);

    EXPECT_NE(win.paintedWith, nullptr);
    // A window that is not validated would be sent paint messages without end.
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
}

TEST_F(WinTest, KeyDownIsSentToTheParentAndYieldsZero)
{
    RecordingWin parent;
    RecordingWin child;
    parent.CreatePopup();
    HWND hwnd = child.CreatePopup("", WS_CHILD | WS_VISIBLE, parent.m_hWnd);

    EXPECT_EQ(SendMessageA(hwnd, WM_KEYDOWN, VK_F5, 0x003f0001), 0);
    ASSERT_EQ(parent.keys.size(), 1u);
    // Both parameters must arrive unchanged, because the parent handles the key as if it had been
    // pressed there.
    EXPECT_EQ(parent.keys[0].first, WPARAM{VK_F5});
    EXPECT_EQ(parent.keys[0].second, LPARAM{0x003f0001});
}

TEST_F(WinTest, WindowOfAFrameworkClassWithoutObjectIsRefused)
{
    // Created without the hook: nothing tags it, so WM_NCCREATE yields 0 and creation fails.
    HWND untagged = CreateWindowExA(0, TestClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    Instance(), nullptr);
    EXPECT_EQ(untagged, nullptr);
}

TEST_F(WinTest, MessageForAWindowThatLostItsObjectYieldsZero)
{
    RecordingWin win;
    HWND hwnd = win.CreatePopup();
    ASSERT_EQ(SendMessageA(hwnd, AnswerMessage, 0, 0), 42);

    // Cuts the tie between window and object while both still exist.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    size_t seen = win.messages.size();
    EXPECT_EQ(SendMessageA(hwnd, AnswerMessage, 0, 0), 0);
    // The point lies inside the window, which starts at 10, 20, so the default procedure would
    // answer HTCLIENT, which is 1. The 0 shows that the message does not go there either.
    EXPECT_EQ(SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(15, 25)), 0);
    EXPECT_EQ(win.messages.size(), seen);
    // Ties them together again, so that the messages sent when the window is destroyed find their
    // object.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&win));
}

TEST_F(WinTest, ExceptionEscapingTheWindowProcedureYieldsZero)
{
    RecordingWin win;
    HWND hwnd = win.CreatePopup();
    EXPECT_EQ(SendMessageA(hwnd, ThrowingMessage, 0, 0), 0);
    // The window must go on working after the exception, with its object still attached.
    EXPECT_EQ(SendMessageA(hwnd, AnswerMessage, 0, 0), 42);
}

TEST_F(WinTest, DestructorDestroysTheWindow)
{
    // Declared outside the block so that the handle can still be checked once the object is gone.
    HWND hwnd;
    {
        RecordingWin win;
        hwnd = win.CreatePopup();
        ASSERT_TRUE(IsWindow(hwnd));
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WinTest, CreationSlotIsFreedWithTheLastObjectAndSetUpByTheNext)
{
    // Holds only if no window object is alive anywhere in the test program, global ones included.
    ASSERT_EQ(SlotProbe::InstanceCount(), 0);
    DWORD firstIndex;
    {
        RecordingWin win;
        firstIndex = SlotProbe::TlsIndex();
        EXPECT_EQ(SlotProbe::InstanceCount(), 1);
        EXPECT_NE(TlsGetValue(firstIndex), nullptr);
    }
    EXPECT_EQ(SlotProbe::InstanceCount(), 0);
    EXPECT_EQ(TlsGetValue(firstIndex), nullptr);

    RecordingWin again;
    EXPECT_EQ(SlotProbe::InstanceCount(), 1);
    // The index is read anew, since the next object sets up the slot again and may get a different
    // one.
    EXPECT_NE(TlsGetValue(SlotProbe::TlsIndex()), nullptr);
    EXPECT_NE(again.CreatePopup(), nullptr);
    EXPECT_TRUE(again.taggedAtFirstMessage);
}

namespace
{

// Creates a window of its own while its own window is being created, then one more plain
// window, the way the 3D view creates its tool windows from WM_CREATE.
class NestingWin : public RecordingWin
{
public:
    // Runs while the outer creation is still under way, so the inner creation has to borrow the
    // slot and give it back.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE)
        {
            inner.CreatePopup("", WS_CHILD, hwnd);
            // Made by a direct system call, without an object of its own. Whatever object the slot
            // names at this moment gets tied to it, which lets the test read the slot after the
            // inner creation.
            later = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, hwnd, nullptr,
                                    Instance(), nullptr);
        }
        return RecordingWin::WndProc(hwnd, message, wParam, lParam);
    }

    RecordingWin inner;
    HWND later = nullptr;
};

} // namespace

TEST_F(WinTest, NestedCreationHandsTheSlotBackToTheOuterOne)
{
    NestingWin outer;
    HWND hwnd = outer.CreatePopup();

    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(outer.m_hWnd, hwnd);
    EXPECT_TRUE(outer.inner.HasWindow());
    EXPECT_TRUE(outer.inner.taggedAtFirstMessage);
    EXPECT_EQ(GetParent(outer.inner.m_hWnd), hwnd);
    ASSERT_NE(outer.later, nullptr);
    // A null here would mean that the inner creation emptied the slot, and the address of inner
    // that it left itself there.
    EXPECT_EQ(GetWindowLongPtrA(outer.later, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&outer));
}

TEST_F(WinTest, RegisteringAgainKeepsTheFirstRegistration)
{
    // A record differing from the framework defaults only in its background.
    class OtherBackground : public CWinClass
    {
    public:
        OtherBackground() : CWinClass("FrameworkTwiceRegistered", Instance())
        {
            m_WndClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        }
    };
    // The order matters: the default record goes first, and the black background of the second one
    // must not take its place.
    CWinClass("FrameworkTwiceRegistered", Instance()).Register();
    OtherBackground().Register();

    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExA(Instance(), "FrameworkTwiceRegistered", &info));
    EXPECT_EQ(info.hbrBackground, GetStockObject(WHITE_BRUSH));
    // Each window of the class starts in this one static procedure, which has to find the object
    // for the message.
    EXPECT_EQ(info.lpfnWndProc, &CWin::StaticWindowProc);
    EXPECT_EQ(info.style, 0u);
    EXPECT_EQ(info.hCursor, LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(WinTest, IconsComeFromTheResourcesAtTheSystemSizes)
{
    struct Case
    {
        // A pointer to the member function, so that one loop body serves both icon sizes.
        HICON (CWin::*set)(int);
        WPARAM which;
        int widthMetric;
    };
    for (Case c : {Case{&CWin::SetIconLarge, ICON_BIG, SM_CXICON},
                   Case{&CWin::SetIconSmall, ICON_SMALL, SM_CXSMICON}})
    {
        RecordingWin win;
        HWND hwnd = win.CreatePopup("", WS_OVERLAPPEDWINDOW);
        HICON icon = (win.*c.set)(IDI_MAINICON);
        ASSERT_NE(icon, nullptr);
        // Asks the window itself, which shows that the icon was set there and not just loaded.
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, c.which, 0)), icon);

        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap = {};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(c.widthMetric));
        // GetIconInfo makes new bitmaps that belong to the caller, so both are deleted here; the
        // icon itself is left alone.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

TEST(LoadTextTest, ReadsTheStringTableAndGivesEmptyTextForMissingEntries)
{
    struct Case
    {
        UINT id;
        const char* text;
    };
    for (Case c : {Case{IDS_MAINWINDOW, "Main Window"}, Case{ID_FILE_EXIT, "Exit"},
                   Case{ID_VIEW_STATUSBAR, "Show/Hide Status Bar"}, Case{ID_VIEW_WIREFRAME, ""},
                   Case{SC_CLOSE, ""}})
    {
        // Leftover text must be replaced even when the entry is missing: the last two cases have
        // none and must give an empty string.
        char buffer[TextBufferSize] = "stale text";
        EXPECT_STREQ(LoadText(buffer, Instance(), c.id), c.text) << c.id;
        // The result is the buffer passed in, so a call can be used directly as an argument.
        EXPECT_EQ(LoadText(buffer, Instance(), c.id), buffer);
    }
}
