#include <gtest/gtest.h>
#include <windows.h>
TEST(Placeholder, CreatesAWindow)
{
    HWND hwnd = CreateWindowExA(0, "STATIC", "x", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(hwnd, nullptr);
    DestroyWindow(hwnd);
}
