/*
 * Answers questions about another program's windows using only calls that work across processes.
 * Enumeration first gathers handles into a vector, and the printing and searching then query each
 * handle in turn. A window may vanish between the two steps, so results are snapshots. Output is
 * one tab-separated record per line, with class and text passed through OneField to keep the
 * columns intact.
 */
#include "tests/e2e/WindowQuery.h"

#include <string>
#include <vector>

namespace WindowQuery
{
namespace
{

// The lambda captures nothing, so that it can serve as a plain callback; the vector reaches it
// through the LPARAM. Returning TRUE keeps the enumeration going.
std::vector<HWND> TopLevelWindows(HDESK desktop)
{
    std::vector<HWND> windows;
    EnumDesktopWindows(
        desktop,
        [](HWND window, LPARAM list) -> BOOL
        {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// EnumChildWindows also descends into children of children, so nested controls are included.
std::vector<HWND> ChildWindows(HWND parent)
{
    std::vector<HWND> windows;
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM list) -> BOOL
        {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Text beyond 255 characters is cut, and a failed call leaves the zeroed buffer, which gives an
// empty string.
std::string TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT ClientRectOnScreen(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // The RECT is mapped as two points, its corners: an 800 x 600 client area with its origin at
    // (4, 23) becomes 4, 23, 804, 623.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// Tabs and line breaks in a caption would break the driver's one-record-per-line parsing.
// IsWindowVisible looks at the whole parent chain, which for a window of another desktop ends
// in a desktop window this process cannot judge; the window's own style says what the
// program did with it.
bool HasVisibleStyle(HWND window)
{
    return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string OneField(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

HDESK OpenNamedDesktop(const char* name)
{
    return OpenDesktopA(name, 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE);
}

void PrintWindows(FILE* out, HDESK desktop)
{
    for (HWND window : TopLevelWindows(desktop))
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        RECT outer = {};
        GetWindowRect(window, &outer);
        RECT client = ClientRectOnScreen(window);
        // The column order is what a parser relies on: handle, process, visible, outer rectangle,
        // client rectangle, has menu, owner, class, caption.
        fprintf(out,
                "window\t%p\t%lu\t%d\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%d\t%p\t%s\t%s\n",
                static_cast<void*>(window), static_cast<unsigned long>(pid),
                HasVisibleStyle(window) ? 1 : 0, outer.left, outer.top, outer.right, outer.bottom,
                client.left, client.top, client.right, client.bottom, GetMenu(window) ? 1 : 0,
                static_cast<void*>(GetWindow(window, GW_OWNER)), OneField(ClassOf(window)).c_str(),
                OneField(TextOf(window)).c_str());
    }
}

// Compares the raw caption, so one holding a tab matches with the tab, not with the space that
// PrintWindows shows.
HWND FindWindowByCaption(HDESK desktop, const char* caption)
{
    for (HWND window : TopLevelWindows(desktop))
        if (HasVisibleStyle(window) && TextOf(window) == caption)
            return window;
    return nullptr;
}

void PrintControls(FILE* out, HWND window)
{
    for (HWND control : ChildWindows(window))
    {
        RECT outer = {};
        GetWindowRect(control, &outer);
        RECT client = ClientRectOnScreen(control);
        fprintf(out, "control\t%p\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%s\t%s\n",
                static_cast<void*>(control), GetDlgCtrlID(control),
                HasVisibleStyle(control) ? 1 : 0, outer.left, outer.top, outer.right, outer.bottom,
                client.left, client.top, client.right, client.bottom,
                OneField(ClassOf(control)).c_str(), OneField(TextOf(control)).c_str());
    }
}

// WM_NULL asks nothing of the window, so a reply shows only that its thread is handling messages.
// A thread already deemed hung gives false before the time is up.
bool Answers(HWND window, UINT timeoutMs)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

} // namespace WindowQuery
