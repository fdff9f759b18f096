/*
 * Keeps the Edit menu in step with the view and routes its commands there. The view holds all the
 * state: the menu's texts and graying are read from it afresh, and a command, whether from the
 * menu or from a key translated to the same identifier, ends in a call on it.
 */
#include "app/EditMenu.h"

#include <string>

#include "app/resource.h"
#include "framework/KeyPress.h"
#include "view/GLView.h"

namespace
{

// ModifyMenuA replaces text and state together, so both are given each time; passing the command
// again as the new identifier keeps the item findable.
void SetItem(HMENU menu, UINT command, bool enabled, const std::string& text)
{
    ModifyMenuA(menu, command, MF_BYCOMMAND | MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED),
                command, text.c_str());
}

// "Undo Move" while there is a step to take back, "Undo" alone otherwise.
std::string Named(const char* verb, const std::string& step)
{
    return step.empty() ? std::string(verb) : std::string(verb) + " " + step;
}

} // namespace

void UpdateEditMenu(HMENU menu, const CGLView& view)
{
    const bool undo = view.CanUndo(), redo = view.CanRedo();
    // With a step named "Move" the item reads "Undo Move", with the shortcut in its own column
    // after the tab.
    SetItem(menu, ID_EDIT_UNDO, undo, Named("Undo", undo ? view.UndoName() : "") + "\tCtrl+Z");
    SetItem(menu, ID_EDIT_REDO, redo, Named("Redo", redo ? view.RedoName() : "") + "\tCtrl+Y");
    SetItem(menu, ID_EDIT_DUPLICATE, view.CanDuplicate(), "Duplicate\tCtrl+D");
    SetItem(menu, ID_EDIT_DELETE, view.CanDelete(), "Delete\tDel");
    SetItem(menu, ID_EDIT_SELECTALL, view.CanSelectAll(), "Select All\tCtrl+A");
}

bool RunEditCommand(CGLView& view, UINT command)
{
    switch (command)
    {
    case ID_EDIT_UNDO:
        view.Undo(); // waits for a gesture itself
        return true;
    case ID_EDIT_REDO:
        view.Redo();
        return true;
    case ID_EDIT_DUPLICATE:
        view.Duplicate();
        return true;
    case ID_EDIT_DELETE:
        // During a gesture the command is dropped but still reported as handled, so the caller
        // looks no further.
        if (!view.GestureUnderWay())
            view.DeleteSelection();
        return true;
    case ID_EDIT_SELECTALL:
        view.SelectAll();
        return true;
    default:
        return false;
    }
}

UINT EditCommandOfKey(const MSG& msg)
{
    const KeyPress press = KeyPressOf(msg);
    if (!press.held.CtrlAlone())
        return 0;
    if (press.key == 'D')
        return ID_EDIT_DUPLICATE;
    if (press.key == 'A')
        return ID_EDIT_SELECTALL;
    return 0;
}
