#include "view/tests/DialogHands.h"

#include <iterator>
#include <string>
#include <vector>

namespace
{

struct Search
{
    const wchar_t* caption;
    HWND previous; // a box already answered, which may still be closing
    HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The caption as the window keeps it: GetWindowText would send a message to the window's
    // thread, which may be the program's, waiting for these hands to finish.
    wchar_t caption[256] = L"";
    char className[64] = "";
    InternalGetWindowText(window, caption, int(std::size(caption)));
    GetClassNameA(window, className, sizeof className);
    if (process == GetCurrentProcessId() && window != search->previous && IsWindowVisible(window) &&
        lstrcmpA(className, "#32770") == 0 && lstrcmpW(caption, search->caption) == 0)
    {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

void Stroke(std::vector<INPUT>& strokes, WORD key, WORD unicode)
{
    for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)})
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = unicode;
        input.ki.dwFlags = up | (unicode != 0 ? KEYEVENTF_UNICODE : 0);
        strokes.push_back(input);
    }
}

} // namespace

CDialogHands::CDialogHands(std::vector<Answer> answers)
    : m_Answers(std::move(answers)), m_Thread([this] { Work(); })
{
}

CDialogHands::~CDialogHands()
{
    Join();
}

void CDialogHands::Join()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

void CDialogHands::Work()
{
    HWND previous = nullptr;
    for (size_t i = 0; i < m_Answers.size(); ++i)
    {
        // A box may stay open under the next one, which asks about its answer.
        const Answer& next = i + 1 < m_Answers.size() ? m_Answers[i + 1] : m_Answers[i];
        previous = AnswerBox(m_Answers[i], next.caption, previous);
        if (previous == nullptr)
            return;
        ++m_Answered;
    }
}

HWND CDialogHands::AnswerBox(const Answer& answer, const std::string& nextCaption, HWND previous)
{
    const std::wstring caption(answer.caption.begin(), answer.caption.end()); // ASCII captions
    const std::wstring following(nextCaption.begin(), nextCaption.end());
    Search search = {caption.c_str(), previous, nullptr};
    for (int wait = 0; wait < 1000 && search.found == nullptr; ++wait)
    {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr)
            Sleep(10);
    }
    if (search.found == nullptr)
        return nullptr;
    Sleep(300); // the box takes its focus once it is shown
    char text[4096] = "";
    GetDlgItemTextA(search.found, 0xFFFF, text, sizeof text); // a message box's text
    m_Texts.push_back(text);
    SetForegroundWindow(search.found);
    std::vector<INPUT> strokes;
    for (char c : answer.typed)
        Stroke(strokes, 0, WORD(static_cast<unsigned char>(c)));
    Stroke(strokes, answer.key, 0);

    SendInput(UINT(strokes.size()), strokes.data(), sizeof(INPUT));
    // Until the box closes, or the next box comes up above it (as a question of the box).
    Search next = {following.c_str(), search.found, nullptr};
    for (int wait = 0; wait < 1000 && IsWindow(search.found) && IsWindowVisible(search.found) &&
                       next.found == nullptr;
         ++wait)
    {
        Sleep(10);
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&next));
    }
    return search.found;
}
