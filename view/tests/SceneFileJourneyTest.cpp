// Saving and opening in the real program under Wine, through the real common dialogs and
// message boxes, answered from the keyboard (SendInput) by a second thread as a user would:
// a scene saved, the program ended and started again, the file opened gives the same scene
// bit for bit and the same picture; the question about unsaved changes with each answer; a
// broken file refused with its fault, the scene and the history untouched.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/tests/TestFolder.h"
#include "framework/tests/TestProgramFolder.h"
#include "geometry/tests/SceneDump.h"
#include "render/tests/LightDump.h"
#include "view/tests/DialogHands.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

// What the one box a pair of hands answered said ("" for a dialog or when none came).
std::string Shown(CDialogHands& hands)
{
    hands.Join();
    return hands.Texts().empty() ? std::string() : hands.Texts()[0];
}

std::string PicturePath(const char* name)
{
    return TestProgramFolder() + "..\\app\\textures\\" + name;
}

// A folder of the test's own for its scenes, emptied and removed at the end.
class SceneFolder : public CTestFolder
{
public:
    SceneFolder() : CTestFolder("modeller-scenes-") {}
};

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

class SceneFileJourney : public ::testing::Test
{
protected:
    SceneFileJourney() { Start(); }

    void Start()
    {
        program = std::make_unique<CProgramDriver>();
        SetFocus(program->ViewWindow());
    }
    CGLView& View() { return program->View(); }

    // A scene of a user's making: a textured box with a child, a sphere, a light created from
    // the palette, the camera zoomed. Each is a step of the history, as the user made it.
    void BuildScene()
    {
        CBox* box = AddBox(View(), -1.0f, -1.0f, 0.0f, 1.5f, 1.0f, 1.2f);
        box->AddChild(new CBox(0.0f, 0.0f, 1.2f, 0.5f, 0.5f, 0.5f));
        View().SetSelection(&box->m_PickName);
        program->Menu(ID_WINDOW_TEXTURE);
        HWND texture = View().m_TextureDialog->m_hWnd;
        SetDlgItemTextA(texture, IDC_TEXTUREPATH, PicturePath("2x2.bmp").c_str());
        SendMessageA(GetDlgItem(texture, IDC_LOADTEXTURE), BM_CLICK, 0, 0);
        program->Palette(IDC_CREATELIGHT);
        program->Wheel(-240);
        program->Idle(2);
        SetFocus(program->ViewWindow());
    }

    std::string Dump()
    {
        SceneDumpNames names(true);
        return DumpMeshes(*View().m_Meshes, &names) + DumpLights(*View().m_Lights, &names);
    }

    std::vector<uint8_t> Picture()
    {
        View().SetSelection(nullptr);
        program->Idle(2);
        CGLView& view = View();
        std::vector<uint8_t> pixels(size_t(view.m_ClientWidth) * size_t(view.m_ClientHeight) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, view.m_ClientWidth, view.m_ClientHeight, GL_RGB, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    }

    // Ctrl+S on a scene without a file: the Save As dialog, the name typed without extension.
    void SaveAs(const std::string& pathWithoutExtension)
    {
        CDialogHands answer({{"Save As", pathWithoutExtension, VK_RETURN}});
        program->TypeKeys({VK_CONTROL, 'S'});
        Shown(answer);
        EXPECT_EQ(answer.Answered(), 1);
        program->Idle();
    }

    void OpenWithKeys(const std::string& path)
    {
        CDialogHands answer({{"Open", path, VK_RETURN}});
        program->TypeKeys({VK_CONTROL, 'O'});
        Shown(answer);
        EXPECT_EQ(answer.Answered(), 1);
        program->Idle();
    }

    // Whether the main window is still there.
    bool Running() { return IsWindow(program->Frame().m_hWnd) != FALSE; }

    SceneFolder folder;
    std::unique_ptr<CProgramDriver> program;
};

TEST_F(SceneFileJourney, ASavedSceneOpensInTheNextRunAsItWasLeft)
{
    BuildScene();
    SaveAs(folder.File("table"));
    const std::string path = folder.File("table.modeller");
    ASSERT_TRUE(Exists(path)) << "the dialog's name gets .modeller";
    const std::string dump = Dump();
    const std::vector<uint8_t> picture = Picture();

    // File, Exit: the scene is saved, so nobody is asked; then the program starts again.
    program->Menu(ID_FILE_EXIT);
    EXPECT_FALSE(Running());
    program.reset();
    Start();
    EXPECT_NE(Dump(), dump);
    OpenWithKeys(path);
    EXPECT_TRUE(Dump() == dump) << "the opened scene's dump differs";
    EXPECT_TRUE(Picture() == picture) << "the opened scene draws another picture";
    EXPECT_EQ(View().m_History.UndoCount(), 0);
    EXPECT_NE(View().m_Meshes->items[0]->m_Material.texture, 0u);

    // And it is the user's scene to edit: a new step, undone, is back where the file is.
    program->Palette(IDC_CREATELIGHT);
    EXPECT_TRUE(program->Frame().m_Document.Changed());
    program->TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_FALSE(program->Frame().m_Document.Changed());
    EXPECT_TRUE(Dump() == dump);
}

// An import is an undo step like the others: opening a scene empties the history with it and
// frees the imported mesh and its texture, whether the import was taken back (the history
// held the mesh) or not (the scene did).
TEST_F(SceneFileJourney, OpeningASceneFreesAnImportAsAnyOtherStep)
{
    SaveAs(folder.File("empty"));
    const std::string scene = folder.File("empty.modeller");
    const std::string model = folder.File("pictured.obj");
    std::ofstream(folder.File("pictured.mtl"), std::ios::binary)
        << "newmtl pictured\nKd 1 1 1\nmap_Kd " << PicturePath("2x2.bmp") << "\n";
    std::ofstream(model, std::ios::binary)
        << "mtllib pictured.mtl\nusemtl pictured\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
           "vt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n";
    for (bool takenBack : {false, true})
    {
        SCOPED_TRACE(takenBack ? "import taken back" : "import in the scene");
        {
            CDialogHands import({{"Import OBJ", model, VK_RETURN}});
            program->TypeKeys({VK_CONTROL, 'I'});
            Shown(import);
            EXPECT_EQ(import.Answered(), 1);
        }
        program->Idle();
        ASSERT_EQ(View().m_Meshes->count, 1);
        const GLuint texture = View().m_Meshes->items[0]->m_Material.texture;
        ASSERT_NE(texture, 0u);
        if (takenBack)
        {
            program->TypeKeys({VK_CONTROL, 'Z'});
            EXPECT_EQ(View().m_Meshes->count, 0);
            EXPECT_TRUE(glIsTexture(texture)) << "kept for a redo";
            OpenWithKeys(scene); // back at the saved state: nobody is asked
        }
        else
        {
            CDialogHands question({{"Main Window", "", 'N'}});
            OpenWithKeys(scene);
            EXPECT_EQ(Shown(question), "Save changes to empty.modeller?");
        }
        EXPECT_EQ(View().m_Meshes->count, 0);
        EXPECT_EQ(View().m_History.UndoCount(), 0);
        EXPECT_EQ(View().m_History.RedoCount(), 0);
        EXPECT_FALSE(glIsTexture(texture)) << "the imported mesh is freed with its texture";
    }
}

struct AnswerCase
{
    const char* name;
    WORD key;
    bool ends;     // the program ends
    bool saves;    // the file holds the edit afterwards
    bool closeBox; // asked by the main window's close box rather than File, Exit
};

class UnsavedChangesJourney : public SceneFileJourney,
                              public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(UnsavedChangesJourney, ExitAndTheCloseBoxAskAndDoWhatTheAnswerSays)
{
    const AnswerCase& answer = GetParam();
    BuildScene();
    SaveAs(folder.File("scene"));
    const std::string path = folder.File("scene.modeller");
    const std::string saved = Contents(path);
    program->Palette(IDC_CREATELIGHT); // an edit that is not in the file
    const std::string edited = Dump();

    CDialogHands question({{"Main Window", "", answer.key}});
    if (answer.closeBox)
        SendMessageA(program->Frame().m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    else
        program->Menu(ID_FILE_EXIT);
    EXPECT_EQ(Shown(question), "Save changes to scene.modeller?");
    EXPECT_EQ(Running(), !answer.ends);
    if (!answer.ends)
    {
        EXPECT_TRUE(Dump() == edited) << "Cancel keeps the scene as it was";
        EXPECT_TRUE(program->Frame().m_Document.Changed());
    }
    EXPECT_EQ(Contents(path) != saved, answer.saves);
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChangesJourney,
                         ::testing::Values(AnswerCase{"Yes", 'Y', true, true, false},
                                           AnswerCase{"No", 'N', true, false, false},
                                           AnswerCase{"Cancel", VK_ESCAPE, false, false, false},
                                           AnswerCase{"CloseBoxYes", 'Y', true, true, true},
                                           AnswerCase{"CloseBoxCancel", VK_ESCAPE, false, false,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileJourney, OpenAsksFirstAboutEditsThatAreInNoFile)
{
    SaveAs(folder.File("empty"));
    BuildScene();
    const std::string edited = Dump();
    CDialogHands question({{"Main Window", "", VK_ESCAPE}});
    program->TypeKeys({VK_CONTROL, 'O'});
    EXPECT_EQ(Shown(question), "Save changes to empty.modeller?");
    program->Idle();
    EXPECT_TRUE(Dump() == edited);
}

TEST_F(SceneFileJourney, ABrokenFileIsRefusedAndTheSceneStaysAsItWas)
{
    BuildScene();
    SaveAs(folder.File("good"));
    std::string text = Contents(folder.File("good.modeller"));
    const size_t extent = text.find("\"extent\": ", text.find("\"meshes\""));
    ASSERT_NE(extent, std::string::npos);
    text.replace(extent, 10, "\"extent\": 1e39, \"x\": ");
    const std::string broken = folder.File("broken.modeller");
    std::ofstream(broken, std::ios::binary) << text;
    const std::string before = Dump();
    const int32_t steps = View().m_History.UndoCount();

    CDialogHands error({{"Open Error", "", VK_RETURN}});
    OpenWithKeys(broken);
    const std::string shown = Shown(error);
    EXPECT_EQ(shown.find(broken), 0u) << shown;
    EXPECT_NE(shown.find("\"extent\" of mesh 0 holds 1e39, which is not a finite float"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("line "), broken.size() + 2) << shown;
    EXPECT_TRUE(Dump() == before);
    EXPECT_EQ(View().m_History.UndoCount(), steps);
    EXPECT_EQ(program->Frame().m_Document.Path(), folder.File("good.modeller"));
}

TEST_F(SceneFileJourney, TexturesBesideTheSceneAreKeptRelativeAndMissingOnesAreListedOnce)
{
    // Two pictures in the scene's folder, one on each of two boxes.
    const std::string first = folder.File("first.bmp"), second = folder.File("second.bmp");
    ASSERT_TRUE(CopyFileA(PicturePath("2x2.bmp").c_str(), first.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(PicturePath("1x1.bmp").c_str(), second.c_str(), FALSE));
    HWND texture = nullptr;
    for (const std::string& picture : {first, second})
    {
        CBox* box =
            AddBox(View(), float(View().m_Meshes->count) * 2.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        View().SetSelection(&box->m_PickName);
        if (texture == nullptr)
            program->Menu(ID_WINDOW_TEXTURE);
        texture = View().m_TextureDialog->m_hWnd;
        SetDlgItemTextA(texture, IDC_TEXTUREPATH, picture.c_str());
        SendMessageA(GetDlgItem(texture, IDC_LOADTEXTURE), BM_CLICK, 0, 0);
    }
    SetFocus(program->ViewWindow());
    SaveAs(folder.File("textured"));
    const std::string path = folder.File("textured.modeller");
    const std::string text = Contents(path);
    EXPECT_NE(text.find("\"texture\": \"first.bmp\""), std::string::npos) << "relative";
    const std::string dump = Dump();

    program->Menu(ID_FILE_EXIT);
    program.reset();
    Start();
    OpenWithKeys(path);
    EXPECT_TRUE(Dump() == dump) << "both pictures found again";

    // Without the pictures: one box names both, the scene opens untextured, and each object
    // keeps its picture's path, so that saving the scene loses neither.
    program->Menu(ID_FILE_EXIT);
    program.reset();
    DeleteFileA(first.c_str());
    std::ofstream(second, std::ios::binary) << "not a picture";
    Start();
    CDialogHands missing({{"Texture Loading Error", "", VK_RETURN}});
    OpenWithKeys(path);
    const std::string shown = Shown(missing);
    EXPECT_NE(shown.find(first + ": "), std::string::npos) << shown;
    EXPECT_NE(shown.find(second + ": "), std::string::npos) << shown;
    ASSERT_EQ(View().m_Meshes->count, 2);
    const std::string pictures[] = {first, second};
    for (int32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(View().m_Meshes->items[i]->m_Material.texture, 0u);
        EXPECT_EQ(View().m_Meshes->items[i]->m_Material.texturePath, pictures[i]);
    }
    std::ofstream(path, std::ios::binary) << "overwritten";
    program->TypeKeys({VK_CONTROL, 'S'});
    EXPECT_TRUE(Contents(path) == text) << "saved again as it was";
}

} // namespace
