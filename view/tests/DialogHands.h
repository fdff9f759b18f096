#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// A second pair of hands for the journeys: while the program's thread sits in modal boxes
// (a common file dialog, a message box), this thread answers them one after the other: it
// waits for a box of this process with the answer's caption, brings it to the front and types
// into it with real key strokes (SendInput): the answer's text, if any, then its key (Enter
// unless another is given: Y, N or Escape for a question). It keeps what each box said (a
// message box's text).
class CDialogHands
{
public:
    struct Answer
    {
        std::string caption, typed;
        WORD key = VK_RETURN;
    };

    explicit CDialogHands(std::vector<Answer> answers);
    ~CDialogHands(); // Join
    CDialogHands(const CDialogHands&) = delete;
    CDialogHands& operator=(const CDialogHands&) = delete;

    // Waits until every box was answered, or one did not come within ten seconds.
    void Join();
    // After Join: how many boxes were answered, and their message texts (empty for others).
    int Answered() const { return m_Answered; }
    const std::vector<std::string>& Texts() const { return m_Texts; }

private:
    void Work();
    // Answers the box and waits until it closes or the box of `nextCaption` comes up.
    HWND AnswerBox(const Answer& answer, const std::string& nextCaption, HWND previous);

    std::vector<Answer> m_Answers;
    std::vector<std::string> m_Texts;
    std::atomic<int> m_Answered{0};
    std::thread m_Thread;
};
