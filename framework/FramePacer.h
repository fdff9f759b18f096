#pragma once

#include <windows.h>

#include <cstdint>

namespace Windows
{

// Paces the frames the message loop draws when it is idle and something asked for one: no
// more of them than the display shows, one every refresh period, and between them a wait that
// ends as soon as a message arrives, so that input is handled at once. A frame that takes longer
// than the period is followed by the next one straight away, as if there were no pacing.
class CFramePacer
{
public:
    // Frames per second when the display does not say its refresh rate.
    static constexpr int kDefaultRate = 60;

    // At the display's refresh rate.
    CFramePacer();
    explicit CFramePacer(int framesPerSecond);
    ~CFramePacer();
    CFramePacer(const CFramePacer&) = delete;
    CFramePacer& operator=(const CFramePacer&) = delete;

    // Whether the next frame may be drawn now.
    bool FrameDue() const;
    // Called as a frame is begun; the next one is due one period after this one was.
    void FrameBegun();
    // Returns when a message is waiting or the next frame is due, whichever comes first.
    void WaitForMessageOrFrame() const;
    // Returns when a message is waiting: nothing asks for a frame, and the loop sleeps.
    static void WaitForMessage();

    int FramesPerSecond() const { return m_Rate; }
    // The frames begun so far, and the performance counter's value when the last one was.
    int64_t FramesBegun() const { return m_Frames; }
    LONGLONG LastFrameBegun() const { return m_LastBegun; }

    // The display's refresh rate, or kDefaultRate when it cannot be read.
    static int DisplayRate();

private:
    static LONGLONG Now();

    int m_Rate;
    LONGLONG m_Period;        // in counter ticks
    LONGLONG m_NextFrame = 0; // counter value from which the next frame is due
    int64_t m_Frames = 0;
    LONGLONG m_LastBegun = 0;
};

} // namespace Windows
