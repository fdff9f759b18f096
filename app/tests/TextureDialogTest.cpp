/*
 * Tests the texture dialog end to end: a path goes into its edit box, a click on the load button
 * reads the BMP file, and the result is checked in the mesh's material and in OpenGL itself.
 * Uploads need a current context, so the fixture makes one before the dialog. Modal boxes would
 * stop an unattended run, so message boxes are diverted to a recorder and the file-open box is
 * answered by a timer. The last tests call mesh loading and the size checks directly, without
 * dialog or context.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <dlgs.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/TextureDialog.h"
#include "app/TextureLoading.h"
#include "app/tests/GLTestContext.h"
#include "framework/tests/MessagePump.h"
#include "framework/tests/TestProgramFolder.h"
#include "geometry/Mesh.h"
#include "render/GL.h"

namespace
{
constexpr UINT TextureTemplate = 107;
constexpr int IdPath = 1011;
constexpr int IdBrowse = 1013;
constexpr int IdLoadTexture = 1014;

constexpr char PowerOfTwoText[] = "Texture width and height must be a power of 2.";
constexpr char PowerOfTwoCaption[] = "Texture Loading Error";

// Holds copies of the strings, since the pointers handed to a message box function need not
// outlive the call.
struct ShownBox
{
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// Collects the message boxes of the BMP reader and of texture loading, in the order shown,
// answering each with OK at once.
class CMessageBoxRecorder
{
public:
    // Installs the same function in both hooks and keeps what was there before, so recorders can
    // be nested. The list is static and shared: creating an inner recorder also empties what an
    // outer one had collected.
    CMessageBoxRecorder()
        : m_PreviousReader(SetBmpMessageBox(&Record)),
          m_PreviousTexture(SetTextureMessageBox(&Record))
    {
        s_Boxes.clear();
    }
    ~CMessageBoxRecorder()
    {
        // Puts back the functions found at construction, which for a nested recorder is the outer
        // one's Record.
        SetBmpMessageBox(m_PreviousReader);
        SetTextureMessageBox(m_PreviousTexture);
    }

    const std::vector<ShownBox>& Boxes() const { return s_Boxes; }

private:
    // Has the signature of MessageBoxA and must be static to serve as a plain function pointer,
    // which is why the list it fills is static too.
    static int WINAPI Record(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
    {
        s_Boxes.push_back({owner, text, caption, type});
        return IDOK;
    }

    static std::vector<ShownBox> s_Boxes;
    BmpMessageBoxFunction m_PreviousReader;
    BmpMessageBoxFunction m_PreviousTexture;
};
std::vector<ShownBox> CMessageBoxRecorder::s_Boxes;

// Answers the file-open box from inside its modal loop: a thread timer fires there while the
// box waits for the user. An empty choice cancels the box; otherwise the choice is typed into
// the file name field and confirmed.
class CFileBoxAnswer
{
public:
    CFileBoxAnswer(HWND owner, std::string choice)
    {
        // The timer callback gets no object pointer, so its state is static and just one answer
        // can be active at a time. It is reset before the timer starts.
        s_Owner = owner;
        s_Choice = std::move(choice);
        s_Seen = false;
        s_Ticks = 0;
        // Without a window, the timer's messages go to the thread's queue and OnTimer runs when a
        // message loop dispatches them, here the loop of the file-open box. SetTimer picks the id,
        // which KillTimer needs later.
        m_Timer = SetTimer(nullptr, 0, 100, &OnTimer);
    }
    ~CFileBoxAnswer() { KillTimer(nullptr, m_Timer); }

    // Whether a file-open box owned by the window was there to answer.
    bool Seen() const { return s_Seen; }

private:
    // "#32770" is the window class of standard dialogs. The owner is compared as well, so another
    // dialog on the thread is not taken for the file box. Returning FALSE ends the enumeration at
    // the first match.
    static BOOL CALLBACK FindBox(HWND window, LPARAM found)
    {
        char className[16] = "";
        GetClassNameA(window, className, sizeof(className));
        if (std::string(className) == "#32770" && GetWindow(window, GW_OWNER) == s_Owner)
        {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
        // The box may exist before it is shown. Such ticks are not counted, and the answer waits
        // for a later one.
        if (box == nullptr || !IsWindowVisible(box))
            return;
        ++s_Ticks;
        // A box that did not take the answer is cancelled, so that the test cannot hang.
        if (s_Seen && s_Ticks < 50)
            return;
        // The first counted tick gives the answer and ticks 2 to 49 do nothing. From tick 50,
        // about five seconds on, each tick posts a cancel until the box is gone.
        const bool first = !s_Seen;
        s_Seen = true;
        if (first && !s_Choice.empty())
        {
            // Setting the text of a control the box does not have merely fails, so both ids can be
            // tried.
            for (int field : {edt1, cmb13}) // the file name field of either template
                SetDlgItemTextA(box, field, s_Choice.c_str());
            // Posted rather than sent, so the timer callback returns before the box handles the
            // button and closes.
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        else
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

    static HWND s_Owner;
    static std::string s_Choice;
    static bool s_Seen;
    static int s_Ticks;
    UINT_PTR m_Timer;
};
HWND CFileBoxAnswer::s_Owner;
std::string CFileBoxAnswer::s_Choice;
bool CFileBoxAnswer::s_Seen;
int CFileBoxAnswer::s_Ticks;

// The folder of BMP files the build makes with ImageMagick next to the test program.
std::string ImagePath(const char* name)
{
    return TestProgramFolder() + "textures\\" + name;
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    // Lowest byte first: 70 in four bytes becomes 70, 0, 0, 0.
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 2 x 2, 24-bit file whose header gives the height as -2: rows stored top row first.
std::string WriteTopDownBmp()
{
    std::vector<uint8_t> file;
    const uint32_t rowBytes = 8; // 6 bytes of pixels, padded to 4
    file.push_back('B');
    file.push_back('M');
    // The pixels start at 54, after a 14-byte file header and a 40-byte info header, so the whole
    // file is 54 + 2 * 8 = 70 bytes.
    PutLittleEndian(file, 54 + 2 * rowBytes, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 54, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, 2, 4);
    // As an unsigned number -2 is 0xFFFFFFFE, stored as FE FF FF FF, which a reader takes as a
    // signed height again.
    PutLittleEndian(file, static_cast<uint32_t>(-2), 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 24, 2);
    for (int i = 0; i < 6; ++i) // compression, image size, resolutions, colours
        PutLittleEndian(file, 0, 4);
    // Row 0 holds the bytes 0 to 5 and row 1 holds 40 to 45, each followed by two zero bytes of
    // padding.
    for (int row = 0; row < 2; ++row)
        for (uint32_t i = 0; i < rowBytes; ++i)
            file.push_back(static_cast<uint8_t>(i < 6 ? 40 * row + i : 0));

    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "modeller-top-down.bmp";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    return path;
}

// The RGB bytes of the bound 2D texture, rows packed.
std::vector<uint8_t> TextureBytes(GLuint texture, int width, int height)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(3 * width * height));
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default alignment of 4 would pad rows: for a 2 x 2 picture the second 6-byte row would
    // start at byte 8 and run past the 12-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

// Leaves the texture bound, which the filter queries in the picture test rely on.
GLint TextureLevelSize(GLuint texture, GLenum which)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &value);
    return value;
}

class TextureDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, so no test tries to upload without a context.
        ASSERT_TRUE(m_GL.IsCurrent());
        ASSERT_NE(m_Window.Create(), nullptr);
    }

    std::string PathBox()
    {
        char text[512] = "";
        GetDlgItemTextA(m_Window.m_hWnd, IdPath, text, sizeof(text));
        return text;
    }

    // BM_CLICK makes the button notify its dialog, and SendMessage returns after that is handled.
    // The caller can therefore check mesh and message boxes at once.
    void Load(const std::string& path)
    {
        SetDlgItemTextA(m_Window.m_hWnd, IdPath, path.c_str());
        SendMessageA(GetDlgItem(m_Window.m_hWnd, IdLoadTexture), BM_CLICK, 0, 0);
    }

    // Members are built in this order and destroyed in reverse, so the context and the message box
    // hooks are in place for the dialog's whole life.
    CGLTestContext m_GL;
    CMessageBoxRecorder m_Boxes;
    CTextureDialog m_Window{GetModuleHandleA(nullptr), TextureTemplate, nullptr, nullptr};
    CMesh m_Mesh;
};
} // namespace

TEST_F(TextureDialogTest, SetTargetShowsTheMeshPathOrEmptiesTheBox)
{
    m_Mesh.m_Material.texturePath = "C:\\pictures\\bricks.bmp";
    m_Window.SetTarget(&m_Mesh);
    EXPECT_EQ(m_Window.m_TargetMesh, &m_Mesh);
    EXPECT_EQ(PathBox(), "C:\\pictures\\bricks.bmp");

    // A mesh without a path must clear the previous mesh's text, not leave it standing.
    CMesh untextured;
    m_Window.SetTarget(&untextured);
    EXPECT_EQ(PathBox(), "");
    EXPECT_EQ(m_Window.m_TargetMesh, &untextured);
}

TEST_F(TextureDialogTest, PowerOfTwoPicturesBecomeTheMeshTexture)
{
    const struct
    {
        const char* file;
        int width, height;
    } pictures[] = {{"256x128.bmp", 256, 128}, {"2x2.bmp", 2, 2}, {"1x1.bmp", 1, 1}};
    m_Window.SetTarget(&m_Mesh);
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE(picture.file);
        const std::string path = ImagePath(picture.file);
        Load(path);
        const GLuint texture = m_Mesh.m_Material.texture;
        EXPECT_TRUE(glIsTexture(texture));
        EXPECT_EQ(m_Mesh.m_Material.texturePath, path);
        EXPECT_EQ(TextureLevelSize(texture, GL_TEXTURE_WIDTH), picture.width);
        EXPECT_EQ(TextureLevelSize(texture, GL_TEXTURE_HEIGHT), picture.height);
        // The size checks above bound this texture, so these queries read its own filters.
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
    }
    EXPECT_TRUE(m_Boxes.Boxes().empty());
    // Covers the calls for all three pictures, since OpenGL keeps an error flag until it is read.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureDialogTest, TwoByTwoUploadsItsTwelvePackedBytesBottomRowFirst)
{
    m_Window.SetTarget(&m_Mesh);
    Load(ImagePath("2x2.bmp"));
    // The picture's top row is (10,20,30) (40,50,60), its bottom row (70,80,90) (100,110,120).
    const std::vector<uint8_t> expected = {70, 80, 90, 100, 110, 120, 10, 20, 30, 40, 50, 60};
    // Compared byte for byte, so swapped red and blue, flipped rows or leftover row padding would
    // each show up.
    EXPECT_EQ(TextureBytes(m_Mesh.m_Material.texture, 2, 2), expected);
}

TEST_F(TextureDialogTest, SecondLoadReplacesTheTextureName)
{
    m_Window.SetTarget(&m_Mesh);
    Load(ImagePath("2x2.bmp"));
    const GLuint first = m_Mesh.m_Material.texture;
    ASSERT_TRUE(glIsTexture(first));

    Load(ImagePath("1x1.bmp"));
    const GLuint second = m_Mesh.m_Material.texture;
    ASSERT_TRUE(glIsTexture(second));
    // A fresh name may reuse the old one only if the old one was deleted first.
    if (second != first)
    {
        EXPECT_FALSE(glIsTexture(first));
    }
    EXPECT_EQ(TextureBytes(second, 1, 1), (std::vector<uint8_t>{200, 100, 50}));
    EXPECT_EQ(m_Mesh.m_Material.texturePath, ImagePath("1x1.bmp"));
}

TEST_F(TextureDialogTest, PicturesWithOtherSizesAreRefusedAndTheMeshKeepsItsTexture)
{
    m_Window.SetTarget(&m_Mesh);
    Load(ImagePath("2x2.bmp"));
    const GLuint texture = m_Mesh.m_Material.texture;
    const std::string path = m_Mesh.m_Material.texturePath;

    // 320 is 256 + 64 and 100 is 64 + 32 + 4, so neither is a power of two. The top-down file is 2
    // by -2 and is refused for its sign.
    const std::string refused[] = {ImagePath("320x256.bmp"), ImagePath("100x100.bmp"),
                                   WriteTopDownBmp()};
    for (const std::string& file : refused)
    {
        SCOPED_TRACE(file);
        // A new recorder in each pass empties the shared list, so the count of one belongs to this
        // file alone.
        CMessageBoxRecorder boxes;
        Load(file);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_EQ(boxes.Boxes()[0].text, PowerOfTwoText);
        EXPECT_EQ(boxes.Boxes()[0].caption, PowerOfTwoCaption);
        EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_OK));
        // A refusal must come before the old texture is deleted or the path overwritten.
        EXPECT_EQ(m_Mesh.m_Material.texture, texture);
        EXPECT_EQ(m_Mesh.m_Material.texturePath, path);
        EXPECT_TRUE(glIsTexture(texture));
    }
}

TEST_F(TextureDialogTest, MissingFileShowsTheReadersMessageAndChangesNothing)
{
    m_Window.SetTarget(&m_Mesh);
    const struct
    {
        std::string typed;
        std::string read; // what the button takes from the box
    } paths[] = {
        {ImagePath("no-such-picture.bmp"), ImagePath("no-such-picture.bmp")},
        {"", ""},
        {std::string(300, 'x'), std::string(249, 'x')},
    };
    for (const auto& path : paths)
    {
        SCOPED_TRACE(path.typed);
        CMessageBoxRecorder boxes;
        Load(path.typed);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The 300 typed characters reach the message as 249, the most the button takes from the
        // box.
        EXPECT_EQ(boxes.Boxes()[0].text, "Failed to open DIB file " + path.read + ".\n");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
        EXPECT_EQ(m_Mesh.m_Material.texture, 0u);
        EXPECT_EQ(m_Mesh.m_Material.texturePath, "");
    }
}

TEST_F(TextureDialogTest, LoadTextureWithoutTargetDoesNothing)
{
    Load(ImagePath("2x2.bmp"));
    // Even a missing file gives no message here, so without a target the path is not tried at all.
    Load(ImagePath("no-such-picture.bmp"));
    EXPECT_TRUE(m_Boxes.Boxes().empty());
    EXPECT_EQ(m_Window.m_TargetMesh, nullptr);
}

TEST_F(TextureDialogTest, AClearedTargetEmptiesTheBoxAndReceivesNothing)
{
    m_Window.SetTarget(&m_Mesh);
    Load(ImagePath("1x1.bmp"));
    const GLuint texture = m_Mesh.m_Material.texture;
    ASSERT_NE(texture, 0u);
    m_Window.ClearTarget();
    EXPECT_EQ(m_Window.m_TargetMesh, nullptr);
    EXPECT_EQ(PathBox(), "");
    // The click uses a different picture from the one loaded, so a write to the former target
    // would change its path.
    Load(ImagePath("2x2.bmp"));
    EXPECT_EQ(m_Mesh.m_Material.texture, texture);
    EXPECT_EQ(m_Mesh.m_Material.texturePath, ImagePath("1x1.bmp"));
    EXPECT_TRUE(m_Boxes.Boxes().empty());
}

TEST_F(TextureDialogTest, BrowseFillsTheBoxWithTheChosenFile)
{
    const std::string chosen = ImagePath("2x2.bmp");
    // Must exist before the click: SendMessage does not return until the file box has closed, so
    // nothing after it could answer the box.
    CFileBoxAnswer answer(m_Window.m_hWnd, chosen);
    SendMessageA(GetDlgItem(m_Window.m_hWnd, IdBrowse), BM_CLICK, 0, 0);
    EXPECT_TRUE(answer.Seen());
    EXPECT_EQ(PathBox(), chosen);
}

TEST_F(TextureDialogTest, CancellingTheFileBoxEmptiesTheBox)
{
    // Text is put in first, so that an empty box afterwards shows that cancelling cleared it.
    SetDlgItemTextA(m_Window.m_hWnd, IdPath, "C:\\old.bmp");
    CFileBoxAnswer answer(m_Window.m_hWnd, "");
    SendMessageA(GetDlgItem(m_Window.m_hWnd, IdBrowse), BM_CLICK, 0, 0);
    EXPECT_TRUE(answer.Seen());
    EXPECT_EQ(PathBox(), "");
}

TEST_F(TextureDialogTest, CloseBoxDestroysTheWindowAndTheNewOneStartsEmpty)
{
    m_Window.SetTarget(&m_Mesh);
    Load(ImagePath("1x1.bmp"));
    ASSERT_EQ(PathBox(), ImagePath("1x1.bmp"));
    HWND first = m_Window.m_hWnd;
    SendMessageA(first, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(m_Window.HasWindow());

    ASSERT_NE(m_Window.Create(), nullptr);
    // The target survives the window, but its path is not shown again by creating a new one.
    EXPECT_EQ(PathBox(), "");
    EXPECT_EQ(m_Window.m_TargetMesh, &m_Mesh);
}

TEST(TextureLoading, NullPathDoesNothing)
{
    // There is no fixture here, so the test needs its own recorder to see that no box is shown.
    CMessageBoxRecorder boxes;
    CMesh mesh;
    mesh.LoadTexture(nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(mesh.m_Material.texture, 0u);
}

TEST(TextureLoading, PowerOfTwoMeansExactlyOneBit)
{
    const struct
    {
        uint32_t value;
        bool expected;
    } cases[] = {
        {0, false},   {1, true},    {2, true},           {3, false},           {256, true},
        {320, false}, {100, false}, {0x80000000u, true}, {0xFFFFFFFEu, false}, {0xFFFFFFFFu, false},
    };
    // The edges are 0, which has no bit set, 0x80000000, the highest single bit, and 0xFFFFFFFE,
    // which has every bit but the lowest.
    for (const auto& c : cases)
        EXPECT_EQ(IsPowerOfTwo(c.value), c.expected) << c.value;
}

TEST(TextureLoading, OnlyPositivePowerOfTwoSidesAreAccepted)
{
    EXPECT_TRUE(HasPowerOfTwoSides(256, 128));
    EXPECT_TRUE(HasPowerOfTwoSides(1, 1));
    EXPECT_FALSE(HasPowerOfTwoSides(320, 256));
    EXPECT_FALSE(HasPowerOfTwoSides(0, 2));
    // Top-down files: -2147483648 has a single bit set as an unsigned number.
    EXPECT_FALSE(HasPowerOfTwoSides(2, -2));
    EXPECT_FALSE(HasPowerOfTwoSides(2, INT32_MIN));
    // The sign is checked for the width as well as for the height.
    EXPECT_FALSE(HasPowerOfTwoSides(INT32_MIN, 2));
}
