/*
 * Drives a tools palette window with real Win32 messages and checks what it asks of the view
 * behind it. A recording view turns each call into a string such as "SetTool 3", so a test
 * compares whole call lists and catches extra or missing calls as well as wrong ones. The
 * remaining checks cover the window's lifetime: closing it, creating it again, and destroying the
 * object that owns it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/tests/MessagePump.h"
#include "view/ToolsDialog.h"

namespace
{
constexpr UINT ToolsTemplate = 104;

// Stands in for the 3D view: the palette's whole job is to call these, so the test records
// which call each button makes.
class CRecordingView : public CViewCommands
{
public:
    void SetTool(int tool) override { m_Calls.push_back("SetTool " + std::to_string(tool)); }
    void SetToolKeepingPhase(int tool) override
    {
        m_Calls.push_back("SetToolKeepingPhase " + std::to_string(tool));
    }
    void Extrude() override { m_Calls.push_back("Extrude"); }
    void CreateLight() override { m_Calls.push_back("CreateLight"); }
    void DeleteSelection() override { m_Calls.push_back("DeleteSelection"); }

    std::vector<std::string> m_Calls;
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty call list and
// its own window. A failed assertion in SetUp skips the test body.
class ToolsDialogTest : public ::testing::Test
{
protected:
    // Hidden: buttons click the same, and a shown window costs Wine a wait when it goes away.
    void SetUp() override { ASSERT_NE(m_Palette.Create(), nullptr); }

    // Must stay declared before m_Palette, which receives its address: members are destroyed in
    // reverse order, so the view outlives the palette.
    CRecordingView m_View;
    CToolsDialog m_Palette{GetModuleHandleA(nullptr), ToolsTemplate, &m_View, nullptr};
};

struct ButtonCase
{
    int id;
    const char* text;
    const char* call;
};

// Ids and captions must match the dialog template, since the test looks controls up by id and
// compares their text exactly.
const ButtonCase Buttons[] = {
    {1001, "Select Object", "SetTool 0"},     {1002, "Select Polygon", "SetTool 1"},
    {1003, "Select Vertex", "SetTool 2"},     {1004, "Create Box", "SetTool 3"},
    {1005, "Create Sphere", "SetTool 4"},     {1006, "Extrude", "Extrude"},
    {1007, "Move", "SetToolKeepingPhase 6"},  {1008, "Rotate", "SetToolKeepingPhase 7"},
    {1009, "Scale", "SetToolKeepingPhase 8"}, {1015, "Create Light", "CreateLight"},
    {1016, "Delete", "DeleteSelection"},
};
} // namespace

TEST_F(ToolsDialogTest, EachButtonMakesItsOneCallOnTheView)
{
    for (const ButtonCase& button : Buttons)
    {
        SCOPED_TRACE(button.text);
        HWND control = GetDlgItem(m_Palette.m_hWnd, button.id);
        ASSERT_NE(control, nullptr);
        char text[64] = "";
        GetWindowTextA(control, text, sizeof(text));
        EXPECT_STREQ(text, button.text);

        // Without this, calls from earlier buttons would pile up and the one-element comparison
        // below would fail from the second button on.
        m_View.m_Calls.clear();
        SendMessageA(control, BM_CLICK, 0, 0);
        PumpMessages();
        EXPECT_EQ(m_View.m_Calls, std::vector<std::string>{button.call});
    }
}

TEST_F(ToolsDialogTest, CommandsFromOtherControlsCallNothing)
{
    // The low word carries the control id and the high word the notification code.
    SendMessageA(m_Palette.m_hWnd, WM_COMMAND, MAKEWPARAM(1010, BN_CLICKED), 0);
    SendMessageA(m_Palette.m_hWnd, WM_COMMAND, MAKEWPARAM(1014, BN_CLICKED), 0);
    EXPECT_TRUE(m_View.m_Calls.empty());
    EXPECT_TRUE(m_Palette.HasWindow());
}

TEST_F(ToolsDialogTest, TheNotificationCodeIsNotLookedAt)
{
    SendMessageA(m_Palette.m_hWnd, WM_COMMAND, MAKEWPARAM(1004, BN_DOUBLECLICKED), 0);
    EXPECT_EQ(m_View.m_Calls, std::vector<std::string>{"SetTool 3"});
}

TEST_F(ToolsDialogTest, CloseBoxHidesAndDestroysTheWindowAndCreateMakesANewOne)
{
    HWND first = m_Palette.m_hWnd;
    m_Palette.Show();
    ASSERT_TRUE(IsWindowVisible(first));
    SendMessageA(first, WM_CLOSE, 0, 0);
    // Hiding is expected as soon as WM_CLOSE returns, but destruction only after the message queue
    // has been pumped.
    EXPECT_FALSE(IsWindowVisible(first));
    PumpMessages();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(m_Palette.HasWindow());
    EXPECT_TRUE(m_View.m_Calls.empty());

    HWND second = m_Palette.Create();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(IsWindowVisible(second)); // a new palette waits for Show
    SendMessageA(GetDlgItem(second, 1016), BM_CLICK, 0, 0);
    EXPECT_EQ(m_View.m_Calls, std::vector<std::string>{"DeleteSelection"});
}

TEST(ToolsDialogLifetime, DestroyingThePaletteDestroysItsWindow)
{
    // Declared outside the inner scope so its calls can still be read after the palette is gone.
    CRecordingView view;
    HWND window = nullptr;
    {
        CToolsDialog palette(GetModuleHandleA(nullptr), ToolsTemplate, &view, nullptr);
        window = palette.Create();
        ASSERT_NE(window, nullptr);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(view.m_Calls.empty());
}
