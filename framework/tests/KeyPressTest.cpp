// The modifiers every key decoder reads: the keyboard state as the thread sees it while the
// message is handled, and a key only for a key press.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "framework/KeyPress.h"

namespace
{

// Sets the thread's keyboard state to these keys down and puts the old state back at the end.
class HeldKeys
{
public:
    explicit HeldKeys(const std::vector<int>& keys)
    {
        GetKeyboardState(m_Saved);
        BYTE state[256] = {};
        for (int key : keys)
            state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(m_Saved); }

private:
    BYTE m_Saved[256] = {};
};

MSG Message(UINT message, WPARAM key)
{
    MSG msg = {};
    msg.message = message;
    msg.wParam = key;
    return msg;
}

TEST(KeyPressTest, AKeyPressCarriesTheModifiersHeld)
{
    struct Case
    {
        std::vector<int> held;
        bool ctrl, shift, alt, ctrlAlone;
    };
    const Case cases[] = {
        {{}, false, false, false, false},
        {{VK_CONTROL}, true, false, false, true},
        {{VK_CONTROL, VK_SHIFT}, true, true, false, false},
        {{VK_CONTROL, VK_MENU}, true, false, true, false}, // AltGr
        {{VK_SHIFT}, false, true, false, false},
        {{VK_MENU}, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        const HeldKeys keys(c.held);
        const KeyPress press = KeyPressOf(Message(WM_KEYDOWN, 'Z'));
        EXPECT_EQ(press.key, static_cast<WPARAM>('Z'));
        EXPECT_EQ(press.held.ctrl, c.ctrl);
        EXPECT_EQ(press.held.shift, c.shift);
        EXPECT_EQ(press.held.alt, c.alt);
        EXPECT_EQ(press.held.CtrlAlone(), c.ctrlAlone);
        EXPECT_EQ(HeldModifiers().ctrl, c.ctrl);
        EXPECT_EQ(HeldModifiers().alt, c.alt);
    }
}

TEST(KeyPressTest, OnlyAKeyDownIsAPress)
{
    const HeldKeys keys({VK_CONTROL});
    for (UINT message : {WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_LBUTTONDOWN})
    {
        const KeyPress press = KeyPressOf(Message(message, 'Z'));
        EXPECT_EQ(press.key, 0u) << std::hex << message;
        EXPECT_FALSE(press.held.ctrl) << std::hex << message;
    }
}

} // namespace
