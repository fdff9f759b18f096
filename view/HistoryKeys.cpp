/*
 * Reads modifiers from the keyboard state and the letter from the message.
 */
#include "view/HistoryKeys.h"

namespace
{

bool Held(int key)
{
    // The high bit, hence the sign, means down.
    return GetKeyState(key) < 0;
}

} // namespace

HistoryKey HistoryKeyOf(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !Held(VK_CONTROL) || Held(VK_MENU))
        return HistoryKeyNone;
    if (msg.wParam == 'Z')
        return Held(VK_SHIFT) ? HistoryKeyRedo : HistoryKeyUndo;
    if (msg.wParam == 'Y')
        return HistoryKeyRedo;
    return HistoryKeyNone;
}
