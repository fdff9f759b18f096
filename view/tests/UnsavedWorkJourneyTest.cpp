// The question about unsaved work in the real program under Wine, answered through the real
// message boxes and common dialogs from the keyboard (SendInput) by a second thread, as a user
// would: File, Exit, the close box and the end of the session (WM_QUERYENDSESSION) ask about
// a scene that differs from the start, the last Open or the last Save, with a file or without,
// and the program ends only when the answer lets it; edits undone back to such a point are no
// change. File, New asks the same and gives the scene the program starts with.

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/FileMessages.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/tests/TestFolder.h"
#include "framework/tests/TestProgramFolder.h"
#include "formats/scene/SceneFile.h"
#include "render/SceneFileView.h"
#include "view/tests/DialogHands.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

constexpr char kQuestion[] = "Main Window"; // the question's caption, the program's name

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Counts the boxes of the File commands shown while it lives, answering each with Cancel: a
// journey that expects no question must not wait for a user if one comes.
class QuestionCounter
{
public:
    QuestionCounter() : m_Previous(SetFileMessageBox(Count)) { s_Count = 0; }
    ~QuestionCounter() { SetFileMessageBox(m_Previous); }
    int Count() const { return s_Count; }

private:
    static int WINAPI Count(HWND, LPCSTR, LPCSTR, UINT)
    {
        ++s_Count;
        return IDCANCEL;
    }
    static inline int s_Count = 0;
    FileMessageBoxFunction m_Previous;
};

class UnsavedWork : public ::testing::Test
{
protected:
    UnsavedWork() : folder("modeller-unsaved-")
    {
        program = std::make_unique<CProgramDriver>();
        SetFocus(program->ViewWindow());
    }

    CGLView& View() { return program->View(); }
    CSceneDocument& Document() { return program->Frame().m_Document; }
    bool Running() { return IsWindow(program->Frame().m_hWnd) != FALSE; }

    // An edit, as the user makes it: a light from the palette (one step of the history).
    void Edit()
    {
        program->Palette(IDC_CREATELIGHT);
        program->Idle();
        SetFocus(program->ViewWindow());
    }

    // The scene as its file keeps it: meshes, lights, OpenGL's lights and the camera.
    std::string SceneText()
    {
        std::string text;
        SceneFileError error;
        EXPECT_TRUE(WriteSceneText(SceneSourceOf(View()), text, error)) << error.Text();
        return text;
    }

    std::vector<uint8_t> Picture()
    {
        program->Idle(2);
        CGLView& view = View();
        std::vector<uint8_t> pixels(size_t(view.m_ClientWidth) * size_t(view.m_ClientHeight) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, view.m_ClientWidth, view.m_ClientHeight, GL_RGB, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    }

    // Ctrl+S on a scene without a file: the Save As dialog, the name typed without extension.
    void SaveAs(const char* name)
    {
        CDialogHands answer({{"Save As", folder.File(name), VK_RETURN}});
        program->TypeKeys({VK_CONTROL, 'S'});
        answer.Join();
        EXPECT_EQ(answer.Answered(), 1);
        program->Idle();
    }

    // What the first box a pair of hands answered said.
    static std::string Shown(CDialogHands& hands)
    {
        hands.Join();
        return hands.Texts().empty() ? std::string() : hands.Texts()[0];
    }

    CTestFolder folder;
    std::unique_ptr<CProgramDriver> program;
};

// How the user ends the program.
enum Ending
{
    EndingFileExit,
    EndingCloseBox,
    EndingSession, // the system logs off or shuts down
};

struct AnswerCase
{
    const char* name;
    // After the question: the Save As dialog's answer ("" for none), and whether the name
    // typed there is a file another program holds open, so that the save fails.
    const char* dialogKey;
    WORD questionKey;
    bool locked;
    bool ends; // the program may end
};

const AnswerCase kAnswers[] = {
    {"No", "", 'N', false, true},
    {"Cancel", "", VK_ESCAPE, false, false},
    {"YesSaved", "save", 'Y', false, true},
    {"YesDialogCancelled", "cancel", 'Y', false, false},
    {"YesSaveFailed", "save", 'Y', true, false},
};

class EndingJourney : public UnsavedWork,
                      public ::testing::WithParamInterface<std::tuple<AnswerCase, Ending>>
{
protected:
    // Ends the program as the case says; for the session, whether the program let it end.
    bool End(Ending ending)
    {
        switch (ending)
        {
        case EndingFileExit:
            program->Menu(ID_FILE_EXIT);
            return !Running();
        case EndingCloseBox:
            SendMessageA(program->Frame().m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            return !Running();
        default:
            return SendMessageA(program->Frame().m_hWnd, WM_QUERYENDSESSION, 0, 0) != FALSE;
        }
    }
};

// An untitled scene with an edit: the question names it "Untitled"; Yes goes through Save As,
// and only a save that worked lets the program end.
TEST_P(EndingJourney, AnEditedUntitledSceneIsAskedAboutAndEndsOnlyWhenTheAnswerKeepsIt)
{
    const AnswerCase& answer = std::get<0>(GetParam());
    const Ending ending = std::get<1>(GetParam());
    Edit();
    const std::string edited = SceneText();
    const std::string path = folder.File(answer.locked ? "locked.modeller" : "kept.modeller");
    HANDLE held = INVALID_HANDLE_VALUE;
    if (answer.locked)
    {
        std::ofstream(path, std::ios::binary) << "another program's file";
        held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }

    std::vector<CDialogHands::Answer> answers = {{kQuestion, "", answer.questionKey}};
    if (std::string(answer.dialogKey) == "save")
        answers.push_back({"Save As", path, VK_RETURN});
    if (std::string(answer.dialogKey) == "cancel")
        answers.push_back({"Save As", "", VK_ESCAPE});
    if (answer.locked)
    {
        // Replace the file that is there? Wine's dialog asks in a box of the default caption
        // (the scene's dialog has no title of its own).
        answers.push_back({"Error", "", 'Y'});
        answers.push_back({"Save Error", "", VK_RETURN});
    }
    const size_t boxes = answers.size();
    CDialogHands hands(answers);
    const bool ended = End(ending);
    EXPECT_EQ(Shown(hands), "Save changes to Untitled?");
    EXPECT_EQ(size_t(hands.Answered()), boxes);
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);

    EXPECT_EQ(ended, answer.ends);
    // The end of the session asks; the system ends the process afterwards, not the program.
    EXPECT_EQ(Running(), ending == EndingSession || !answer.ends);
    if (Running())
    {
        EXPECT_EQ(SceneText(), edited) << "the scene stays as it was";
        EXPECT_NE(Document().Changed(), std::string(answer.name) == "YesSaved");
    }
    if (answer.locked)
        EXPECT_EQ(Contents(path), "another program's file");
    else
        EXPECT_EQ(Exists(path), std::string(answer.dialogKey) == "save");
}

std::string EndingCaseName(const ::testing::TestParamInfo<std::tuple<AnswerCase, Ending>>& info)
{
    const char* const endings[] = {"FileExit", "CloseBox", "Session"};
    return std::string(std::get<0>(info.param).name) + endings[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Answers, EndingJourney,
                         ::testing::Combine(::testing::ValuesIn(kAnswers),
                                            ::testing::Values(EndingFileExit, EndingCloseBox,
                                                              EndingSession)),
                         EndingCaseName);

// Where the scene stood when it was last kept or started, and the edits back to it.
struct UndoneCase
{
    const char* name;
    bool save;   // saved after the first edit, so the saved point is that edit
    bool reopen; // the saved file opened again
    int undos;   // Ctrl+Z presses after a second edit
    bool asks;
};

class UndoneJourney : public UnsavedWork, public ::testing::WithParamInterface<UndoneCase>
{
};

TEST_P(UndoneJourney, EditsUndoneBackToTheKeptSceneAreNoChange)
{
    const UndoneCase& c = GetParam();
    Edit();
    if (c.save)
        SaveAs("scene");
    if (c.reopen)
    {
        CDialogHands open({{"Open", folder.File("scene.modeller"), VK_RETURN}});
        program->TypeKeys({VK_CONTROL, 'O'});
        open.Join();
        ASSERT_EQ(open.Answered(), 1);
        program->Idle();
    }
    Edit();
    for (int i = 0; i < c.undos; ++i)
        program->TypeKeys({VK_CONTROL, 'Z'});
    QuestionCounter questions; // each question answered Cancel
    program->Menu(ID_FILE_EXIT);
    EXPECT_EQ(questions.Count(), c.asks ? 1 : 0);
    EXPECT_EQ(Running(), c.asks);
}

INSTANTIATE_TEST_SUITE_P(Points, UndoneJourney,
                         ::testing::Values(UndoneCase{"BackToTheStart", false, false, 2, false},
                                           UndoneCase{"BackToTheSave", true, false, 1, false},
                                           UndoneCase{"BackToTheOpen", true, true, 1, false},
                                           UndoneCase{"BeyondTheSave", true, false, 2, true},
                                           UndoneCase{"BeyondTheOpen", true, true, 2,
                                                      false}, // nothing to undo there
                                           UndoneCase{"NotUndone", false, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnsavedWork, AnUntouchedSceneEndsAtOnce)
{
    program->Wheel(-240); // the camera is no edit
    QuestionCounter questions;
    EXPECT_NE(SendMessageA(program->Frame().m_hWnd, WM_QUERYENDSESSION, 0, 0), FALSE);
    program->Menu(ID_FILE_EXIT);
    EXPECT_EQ(questions.Count(), 0);
    EXPECT_FALSE(Running());
}

// The session ending while the question (or any box of the program's) is open is refused: the
// user is answering already, and a second question would tangle the two.
LRESULT s_SessionAnswer = -1;

VOID CALLBACK QueryEndSession(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    s_SessionAnswer = SendMessageA(FindWindowA("FrameClass", nullptr), WM_QUERYENDSESSION, 0, 0);
}

TEST_F(UnsavedWork, TheSessionWaitsWhileAQuestionIsOpen)
{
    Edit();
    s_SessionAnswer = -1;
    SetTimer(nullptr, 0, 10, QueryEndSession); // fires in the question's own loop
    CDialogHands hands({{kQuestion, "", VK_ESCAPE}});
    program->Menu(ID_FILE_EXIT);
    hands.Join();
    EXPECT_EQ(hands.Answered(), 1) << "one question only";
    EXPECT_EQ(s_SessionAnswer, FALSE) << "the session end is refused";
    EXPECT_TRUE(Running());
}

// File, New: the question as for Open, then the scene the program starts with.
TEST_F(UnsavedWork, NewAsksFirstAndGivesTheStartScene)
{
    const std::string start = SceneText();
    const std::vector<uint8_t> startPicture = Picture();

    // A textured box (its texture loaded from the Texture window), a light, a zoomed camera,
    // the box selected and shown in the tool windows, the Create Box tool.
    CBox* box = AddBox(View(), -1.0f, -1.0f, 0.0f, 1.5f, 1.0f, 1.2f);
    View().SetSelection(&box->m_PickName);
    program->Menu(ID_WINDOW_TEXTURE);
    HWND texture = View().m_TextureDialog->m_hWnd;
    SetDlgItemTextA(texture, IDC_TEXTUREPATH,
                    (TestProgramFolder() + "..\\app\\textures\\2x2.bmp").c_str());
    SendMessageA(GetDlgItem(texture, IDC_LOADTEXTURE), BM_CLICK, 0, 0);
    const GLuint name = box->m_Material.texture;
    ASSERT_NE(name, 0u);
    program->Menu(ID_WINDOW_TEXTURE); // hidden again, so that it covers none of the picture
    Edit();
    program->Wheel(-240);
    const std::string edited = SceneText();

    {
        CDialogHands cancel({{kQuestion, "", VK_ESCAPE}});
        program->TypeKeys({VK_CONTROL, 'N'});
        EXPECT_EQ(Shown(cancel), "Save changes to Untitled?");
    }
    program->Idle();
    EXPECT_EQ(SceneText(), edited) << "Cancel keeps the scene";

    // From the menu with the keys: Alt, Down opens File on its first item, New; Enter.
    CDialogHands discard({{kQuestion, "", 'N'}});
    std::vector<INPUT> strokes;
    for (WORD key : {VK_MENU, VK_DOWN, VK_RETURN})
        for (DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)})
        {
            INPUT stroke = {};
            stroke.type = INPUT_KEYBOARD;
            stroke.ki.wVk = key;
            stroke.ki.dwFlags = flags;
            strokes.push_back(stroke);
        }
    ASSERT_EQ(SendInput(UINT(strokes.size()), strokes.data(), sizeof(INPUT)), strokes.size());
    program->TypeKeys({VK_SHIFT}); // returns once the menu and the question have taken theirs
    EXPECT_EQ(Shown(discard), "Save changes to Untitled?");
    program->Idle(2); // the first frame of the new scene places the default light

    EXPECT_EQ(SceneText(), start) << "the start scene, camera and lights";
    EXPECT_TRUE(Picture() == startPicture) << "the start picture";
    EXPECT_FALSE(glIsTexture(name)) << "the old scene is freed with its textures";
    EXPECT_EQ(View().m_History.UndoCount(), 0);
    EXPECT_EQ(View().m_History.RedoCount(), 0);
    EXPECT_EQ(View().m_Selected, nullptr);
    EXPECT_EQ(View().m_TextureDialog->m_TargetMesh, nullptr);
    EXPECT_FALSE(Document().HasFile());
    EXPECT_FALSE(Document().Changed());

    QuestionCounter questions;
    program->Menu(ID_FILE_EXIT);
    EXPECT_EQ(questions.Count(), 0) << "a new scene is untouched";
    EXPECT_FALSE(Running());
}

TEST_F(UnsavedWork, NewAsksAboutTheScenesFileAndLeavesNoFile)
{
    SaveAs("scene");
    const std::string path = folder.File("scene.modeller");
    const std::string saved = Contents(path);
    Edit();
    {
        CDialogHands yes({{kQuestion, "", 'Y'}});
        program->TypeKeys({VK_CONTROL, 'N'});
        EXPECT_EQ(Shown(yes), "Save changes to scene.modeller?");
    }
    program->Idle();
    EXPECT_NE(Contents(path), saved) << "Yes saved the edit to the scene's file";
    EXPECT_EQ(View().m_Lights->count, 1) << "the default light, from the first frame";
    EXPECT_FALSE(Document().HasFile());

    // Save now asks for a name: the new scene has no file.
    CDialogHands saveAs({{"Save As", "", VK_ESCAPE}});
    program->TypeKeys({VK_CONTROL, 'S'});
    saveAs.Join();
    EXPECT_EQ(saveAs.Answered(), 1);
}

TEST_F(UnsavedWork, NewOnAnUntouchedSceneAsksNothingAndBringsBackTheStartCamera)
{
    const std::string start = SceneText();
    program->Wheel(-240);
    ASSERT_NE(SceneText(), start);
    QuestionCounter questions;
    program->TypeKeys({VK_CONTROL, 'N'});
    program->Idle(2);
    EXPECT_EQ(questions.Count(), 0);
    EXPECT_EQ(SceneText(), start);
}

} // namespace
