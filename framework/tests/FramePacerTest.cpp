// The pacing of the idle loop's frames: what is due when, and a wait that a message ends.

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "framework/FramePacer.h"
#include "framework/tests/MessagePump.h"

namespace
{

using Windows::CFramePacer;

// A message for this thread that nothing else sends.
constexpr UINT kWakeMessage = WM_APP + 17;

TEST(FramePacerTest, TheFirstFrameIsDueAtOnceAndTheNextAPeriodLater)
{
    CFramePacer pacer(1); // a period of a second: nothing here takes that long
    EXPECT_EQ(pacer.FramesPerSecond(), 1);
    EXPECT_TRUE(pacer.FrameDue());
    pacer.FrameBegun();
    EXPECT_FALSE(pacer.FrameDue());
    EXPECT_EQ(pacer.FramesBegun(), 1);
}

TEST(FramePacerTest, AWaitingMessageEndsTheWaitBeforeTheFrameIsDue)
{
    PumpMessages();
    CFramePacer pacer(1);
    pacer.FrameBegun();
    // A message already waiting ends the wait at once.
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), kWakeMessage, 0, 0));
    pacer.WaitForMessageOrFrame();
    EXPECT_FALSE(pacer.FrameDue());
    MSG msg = {};
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, kWakeMessage, kWakeMessage, PM_REMOVE));

    // And one posted from another thread while it waits.
    const DWORD self = GetCurrentThreadId();
    std::thread poster(
        [self]
        {
            Sleep(50);
            PostThreadMessageA(self, kWakeMessage, 0, 0);
        });
    pacer.WaitForMessageOrFrame();
    poster.join();
    EXPECT_FALSE(pacer.FrameDue());
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, kWakeMessage, kWakeMessage, PM_REMOVE));
}

// With nothing to draw the loop sleeps until a message comes, however long that takes.
TEST(FramePacerTest, WaitingForAMessageEndsWithTheMessage)
{
    PumpMessages();
    const DWORD self = GetCurrentThreadId();
    std::thread poster(
        [self]
        {
            Sleep(50);
            PostThreadMessageA(self, kWakeMessage, 0, 0);
        });
    CFramePacer::WaitForMessage();
    poster.join();
    MSG msg = {};
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, kWakeMessage, kWakeMessage, PM_REMOVE));
}

TEST(FramePacerTest, TheRateIsTheDisplaysOrSixty)
{
    EXPECT_GT(CFramePacer::DisplayRate(), 1);
    EXPECT_EQ(CFramePacer(0).FramesPerSecond(), CFramePacer::kDefaultRate);
    EXPECT_EQ(CFramePacer().FramesPerSecond(), CFramePacer::DisplayRate());
}

} // namespace
