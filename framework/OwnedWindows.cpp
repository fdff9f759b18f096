#include "framework/OwnedWindows.h"

#include <vector>

namespace Windows
{
namespace
{

struct OwnedSearch
{
    HWND owner;
    std::vector<HWND> found; // from the top of the z-order down
};

BOOL CALLBACK CollectOwned(HWND window, LPARAM search)
{
    auto* owned = reinterpret_cast<OwnedSearch*>(search);
    if (GetWindow(window, GW_OWNER) == owned->owner && IsWindowVisible(window))
        owned->found.push_back(window);
    return TRUE;
}

} // namespace

void RaiseOwnedWindows(HWND owner)
{
    if (owner == nullptr)
        return;
    OwnedSearch search{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&search));
    // The lowest first: each one raised goes on top of those raised before it.
    for (auto it = search.found.rbegin(); it != search.found.rend(); ++it)
        SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ReshowOwnedWindows(HWND owner)
{
    if (owner == nullptr)
        return;
    OwnedSearch search{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&search));
    // The lowest first: each one shown goes on top of those shown before it.
    for (auto it = search.found.rbegin(); it != search.found.rend(); ++it)
    {
        ShowWindow(*it, SW_HIDE);
        ShowWindow(*it, SW_SHOWNA);
    }
}

} // namespace Windows
