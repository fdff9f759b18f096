// The Windows loader under Wine: the message box it shows for each reason, through the seam
// that keeps the box from waiting for a click.
#include "app/BmpReader.h"
#include "formats/bmp/BmpFailure.h"
#include "formats/bmp/tests/BmpFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Holds copies of the texts, since the pointers passed to a box function need not stay valid after
// the call.
struct ShownBox
{
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Global because a plain callback has no fixture object to record into; SetUp empties it so that
// boxes do not carry over between tests.
std::vector<ShownBox> s_Shown;

// Stands in for MessageBoxA and answers at once as if OK had been clicked, so the loader never
// waits.
int WINAPI RecordBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    s_Shown.push_back({owner, text, caption, type});
    return IDOK;
}

// SetUp installs RecordBox and remembers the function it replaced; TearDown puts that one back, so
// the process-wide setting does not leak into other tests, and deletes the files made by FileWith.
class BmpReaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Shown.clear();
        m_Previous = SetBmpMessageBox(RecordBox);
        char directory[MAX_PATH];
        ASSERT_NE(0u, GetTempPathA(MAX_PATH, directory));
        m_Directory = directory;
    }
    void TearDown() override
    {
        SetBmpMessageBox(m_Previous);
        for (const std::string& file : m_Files)
            DeleteFileA(file.c_str());
    }

    std::string FileWith(const char* name, const std::vector<unsigned char>& bytes)
    {
        std::string path = m_Directory + name;
        // Registered before the write, so that TearDown also removes a file that was only partly
        // written.
        m_Files.push_back(path);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    BmpMessageBoxFunction m_Previous = nullptr;
    std::string m_Directory;
    std::vector<std::string> m_Files;
};

// The thread's exit code carries the result: 0 when LoadBmp gave no image, 1 when it gave one.
DWORD WINAPI LoadOnOtherThread(LPVOID path)
{
    return LoadBmp(static_cast<const char*>(path)) == nullptr ? 0 : 1;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM children)
{
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// For a window of another thread in this process, GetWindowTextA sends a message and waits for the
// answer, so the box's thread must still be running its message loop.
std::string WindowText(HWND window)
{
    char text[256];
    GetWindowTextA(window, text, sizeof text);
    return text;
}

TEST_F(BmpReaderTest, ShowsTheSystemMessageBoxUnlessReplaced)
{
    // Null here means that no replacement was set before SetUp ran. The next call hands back
    // RecordBox and makes the real box active for this test.
    EXPECT_EQ(nullptr, m_Previous);
    EXPECT_EQ(&RecordBox, SetBmpMessageBox(nullptr));

    // The real box, on a thread of its own, found, read and closed from here.
    std::string path = FileWith("bmp-reader-box.bmp", {'t', 'e', 'x', 't'});
    // MessageBoxA blocks its thread until the box is closed, so the load cannot run on the thread
    // that has to close it. The thread reads `path` through a raw pointer, so the string must
    // outlive it.
    HANDLE thread = CreateThread(nullptr, 0, LoadOnOtherThread, &path[0], 0, nullptr);
    ASSERT_NE(nullptr, thread);
    HWND box = nullptr;
    // Polls for up to 10 seconds, 400 tries of 25 ms; "#32770" is the window class of system
    // dialogs, message boxes included.
    for (int tries = 0; tries < 400 && box == nullptr; ++tries)
    {
        Sleep(25);
        box = FindWindowA("#32770", "Error");
    }
    ASSERT_NE(nullptr, box);
    // The box exists before its controls are filled in; it is complete once it is shown.
    for (int tries = 0; tries < 400 && !IsWindowVisible(box); ++tries)
        Sleep(25);
    std::vector<HWND> children;
    EnumChildWindows(box, CollectChild, reinterpret_cast<LPARAM>(&children));
    std::vector<std::string> texts;
    bool errorIcon = false;
    // The system's icons are shared handles, so comparing handles is enough to recognise the error
    // icon among the children.
    HICON error = LoadIconA(nullptr, IDI_ERROR);
    for (HWND child : children)
    {
        texts.push_back(WindowText(child));
        errorIcon =
            errorIcon || reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == error;
    }
    EXPECT_THAT(texts, testing::Contains("Unknown DIB file format."));
    EXPECT_THAT(texts, testing::Contains("OK"));
    EXPECT_TRUE(errorIcon);

    // Posting the command has the effect of a click on OK without making this thread wait for the
    // box to handle it.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    // Starts as 1, so a failed GetExitCodeThread cannot pass for the expected 0.
    DWORD loaded = 1;
    GetExitCodeThread(thread, &loaded);
    EXPECT_EQ(0u, loaded);
    CloseHandle(thread);
}

TEST_F(BmpReaderTest, ShowsOneErrorBoxPerFailureAndYieldsNothing)
{
    BmpRecipe tooLarge;
    tooLarge.width = 65537;
    BmpRecipe truncated;
    truncated.width = 4;
    // Three bytes cannot fill a row of four pixels, so the header is acceptable but the pixel data
    // ends too early.
    truncated.pixels = {1, 2, 3};
    struct
    {
        std::string path;
        BmpFailure failure;
    } cases[] = {
        {m_Directory + "no such folder\\picture.bmp", BmpFailureOpen},
        {FileWith("bmp-reader-text.bmp", {'t', 'e', 'x', 't'}), BmpFailureFormat},
        {FileWith("bmp-reader-large.bmp", MakeBmp(tooLarge)), BmpFailureMemory},
        {FileWith("bmp-reader-short.bmp", MakeBmp(truncated)), BmpFailureConversion},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Without this the boxes of earlier cases would add up and the count of 1 would fail from
        // the second case on.
        s_Shown.clear();
        EXPECT_EQ(nullptr, LoadBmp(c.path.c_str()));
        ASSERT_EQ(1u, s_Shown.size());
        EXPECT_EQ(BmpFailureMessage(c.failure, c.path.c_str()), s_Shown[0].text);
        EXPECT_EQ("Error", s_Shown[0].caption);
        EXPECT_EQ(UINT(MB_OK | MB_ICONERROR), s_Shown[0].type);
    }
}

TEST_F(BmpReaderTest, OpenFailureShowsThePathLiterally)
{
    // The name is full of printf directives. They must come out unchanged in the text, which they
    // would not if the path were used as a format string.
    std::string path = m_Directory + "missing %s%n%x%%.bmp";
    EXPECT_EQ(nullptr, LoadBmp(path.c_str()));
    ASSERT_EQ(1u, s_Shown.size());
    EXPECT_EQ("Failed to open DIB file " + path + ".\n", s_Shown[0].text);

    // The Texture window's empty path box: nothing in place of %s.
    s_Shown.clear();
    EXPECT_EQ(nullptr, LoadBmp(""));
    ASSERT_EQ(1u, s_Shown.size());
    EXPECT_EQ("Failed to open DIB file .\n", s_Shown[0].text);
}

TEST_F(BmpReaderTest, BoxIsOwnedByTheWindowWithTheFocus)
{
    // An EDIT window will do, as its class is predefined and needs no registration. Focus belongs
    // to a thread, so LoadBmp has to run on this one to find it.
    HWND window = CreateWindowExA(0, "EDIT", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    SetFocus(window);
    ASSERT_EQ(window, GetFocus());
    EXPECT_EQ(nullptr, LoadBmp("missing.bmp"));
    ASSERT_EQ(1u, s_Shown.size());
    EXPECT_EQ(window, s_Shown[0].owner);
    DestroyWindow(window);
}

TEST_F(BmpReaderTest, ReadsAGoodFileWithoutABox)
{
    BmpRecipe recipe;
    recipe.width = 2;
    recipe.height = 2;
    // Two rows of 8 bytes: two pixels in blue, green, red order, then two bytes of padding. 33 22
    // 11 becomes 0x112233, and in the second row 00 00 FF becomes 0xFF0000.
    recipe.pixels = {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    BmpImage* image = LoadBmp(FileWith("bmp-reader-good.bmp", MakeBmp(recipe)).c_str());
    ASSERT_NE(nullptr, image);
    EXPECT_TRUE(s_Shown.empty());
    EXPECT_EQ(2, image->width);
    EXPECT_EQ(2, image->height);
    EXPECT_EQ((std::vector<uint32_t>{0x112233, 0x445566, 0xFF0000, 0xFFFFFF}),
              ImageColours(*image));
    FreeBmpImage(image);
}

} // namespace
