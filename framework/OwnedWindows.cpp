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

// The visible windows the owner owns, the lowest in the z-order first, so that each one put
// on top goes above those handled before it.
std::vector<HWND> VisibleOwnedWindows(HWND owner)
{
    OwnedSearch search{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&search));
    return {search.found.rbegin(), search.found.rend()};
}

} // namespace

void RaiseOwnedWindows(HWND owner)
{
    if (owner == nullptr)
        return;
    for (HWND window : VisibleOwnedWindows(owner))
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void AnnounceOwnedWindows(HWND owner)
{
    if (owner == nullptr)
        return;
    for (HWND window : VisibleOwnedWindows(owner))
    {
        if (IsWindowEnabled(window))
        {
            EnableWindow(window, FALSE);
            EnableWindow(window, TRUE);
        }
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

} // namespace Windows
