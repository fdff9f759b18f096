/*
 * Tests the held modifiers before the letter, so plain letters and Ctrl+Alt combinations never
 * reach the key comparisons.
 */
#include "view/HistoryKeys.h"

#include "framework/KeyPress.h"

HistoryKey HistoryKeyOf(const MSG& msg)
{
    const KeyPress press = KeyPressOf(msg);
    if (!press.held.ctrl || press.held.alt)
        return HistoryKeyNone;
    if (press.key == 'Z')
        return press.held.shift ? HistoryKeyRedo : HistoryKeyUndo;
    if (press.key == 'Y')
        return HistoryKeyRedo;
    return HistoryKeyNone;
}
