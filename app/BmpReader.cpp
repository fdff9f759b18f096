#include "app/BmpReader.h"

#include "formats/bmp/BmpFailure.h"
#include "formats/bmp/BmpFile.h"

#include <string>

namespace
{

// Null for MessageBoxA. Not initialised with MessageBoxA itself: a static initialiser would
// take the address of the import stub, not of the function.
BmpMessageBoxFunction s_MessageBox = nullptr;

void ShowBox(const char* text)
{
    BmpMessageBoxFunction show = s_MessageBox != nullptr ? s_MessageBox : MessageBoxA;
    show(GetFocus(), text, "Error", MB_OK | MB_ICONERROR);
}

void ShowFailure(BmpFailure failure, const char* path)
{
    try
    {
        ShowBox(BmpFailureMessage(failure, path).c_str());
    }
    catch (...)
    {
        // No room even for the text: say so with the constant one.
        ShowBox(BmpFailureText(BmpFailureMemory));
    }
}

} // namespace

BmpImage* LoadBmp(const char* path)
{
    BmpImage* image = nullptr;
    BmpFailure failure = ReadBmpFile(path, &image);
    if (failure == BmpFailureNone)
        return image;
    ShowFailure(failure, path);
    return nullptr;
}

BmpMessageBoxFunction SetBmpMessageBox(BmpMessageBoxFunction function)
{
    BmpMessageBoxFunction previous = s_MessageBox;
    s_MessageBox = function;
    return previous;
}
