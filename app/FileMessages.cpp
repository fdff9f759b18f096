/*
 * Builds and shows the message boxes about files, and turns system error codes into their text.
 * Both boxes go through one replaceable function pointer shared by the whole program, so a
 * replacement can answer in the user's place.
 */
#include "app/FileMessages.h"

namespace
{

constexpr char kQuestionCaption[] = "Main Window";

// Null for MessageBoxA, as for the texture boxes.
FileMessageBoxFunction s_MessageBox = nullptr;

int Show(HWND owner, const std::string& text, const char* caption, UINT type)
{
    const FileMessageBoxFunction show = s_MessageBox != nullptr ? s_MessageBox : MessageBoxA;
    return show(owner, text.c_str(), caption, type);
}

} // namespace

std::string SystemErrorText(DWORD code)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // A code the system has no text for still gives a message, such as "Error 12345."; the period
    // matches the system's sentences, whose own is kept below.
    std::string message = length != 0 && text != nullptr ? std::string(text, length)
                                                         : "Error " + std::to_string(code) + ".";
    if (text != nullptr)
        LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

void ShowFileError(HWND owner, const char* caption, const std::string& path,
                   const std::string& reason)
{
    Show(owner, path + "\n\n" + reason, caption, MB_OK | MB_ICONERROR);
}

int AskSaveChanges(HWND owner, const std::string& name)
{
    return Show(owner, "Save changes to " + name + "?", kQuestionCaption,
                MB_YESNOCANCEL | MB_ICONWARNING);
}

// Handing the returned value back later restores the earlier state, null included, since null
// selects MessageBoxA at the time of showing.
FileMessageBoxFunction SetFileMessageBox(FileMessageBoxFunction function)
{
    const FileMessageBoxFunction previous = s_MessageBox;
    s_MessageBox = function;
    return previous;
}
