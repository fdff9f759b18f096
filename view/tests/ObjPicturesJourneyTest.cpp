// Pictures named by files, in the real program: an OBJ import loads each distinct picture once
// and shares it, also with a picture the scene shows already, and taking the import back frees
// only what nothing else uses; an opened scene loads each of its pictures once; paths read from
// OBJ, MTL and scene files that name a network share or a device are not opened and are listed with
// the pictures that were not loaded.

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/ObjCommands.h"
#include "app/ScenePaths.h"
#include "framework/tests/TestFolder.h"
#include "framework/tests/TestProgramFolder.h"
#include "render/GL.h"
#include "view/tests/DialogHands.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

std::string PicturePath(const char* name)
{
    return TestProgramFolder() + "..\\app\\textures\\" + name;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(PathsFromFiles, SharesAndDevicesAreRecognisedAndOrdinaryPathsAreNot)
{
    const char* const refused[] = {
        "\\\\host\\share\\wood.bmp",
        "//host/share/wood.bmp",
        "\\/host/share/wood.bmp",
        "/\\host\\wood.bmp",
        "\\\\?\\C:\\maps\\wood.bmp",
        "\\\\.\\PhysicalDrive0",
        "\\\\.\\COM1",
        "\\??\\C:\\maps\\wood.bmp",
        "\\??\\UNC\\host\\share\\a.bmp",
        "nul",
        "NUL.bmp",
        "maps\\com1.bmp",
        "C:\\maps\\LPT9",
        "CON",
        "conout$",
        "C:aux.bmp",
        "maps/prn .bmp",
    };
    for (const char* path : refused)
        EXPECT_TRUE(NamesShareOrDevice(path)) << path;
    const char* const opened[] = {
        "C:\\maps\\wood.bmp", "maps/wood.bmp", "wood.bmp",     "\\maps\\wood.bmp", "/maps/wood.bmp",
        "..\\wood.bmp",       "console.bmp",   "com0.bmp",     "com10.bmp",        "null.bmp",
        "maps\\nul\\a.bmp",   "C:\\a?b.bmp",   "my model.mtl",
    };
    for (const char* path : opened)
        EXPECT_FALSE(NamesShareOrDevice(path)) << path;
}

class PicturesJourney : public ::testing::Test
{
protected:
    PicturesJourney() : folder("modeller-pictures-")
    {
        SetFocus(program.ViewWindow());
        program.Idle();
    }

    HWND Owner() { return program.Frame().m_hWnd; }

    // Imports the file; the texts of the boxes that `answers` answered.
    std::vector<std::string> Import(const std::string& path,
                                    std::vector<CDialogHands::Answer> answers = {})
    {
        CDialogHands hands(answers);
        EXPECT_TRUE(ImportObjIntoScene(view, Owner(), path));
        hands.Join();
        EXPECT_EQ(hands.Answered(), int(answers.size()));
        program.Idle();
        return hands.Texts();
    }

    std::set<uint32_t> SceneTextures()
    {
        std::set<uint32_t> names;
        for (int32_t i = 0; i < view.m_Meshes->count; ++i)
            names.insert((*view.m_Meshes)[i]->m_Material.texture);
        return names;
    }

    CTestFolder folder;
    CProgramDriver program;
    CGLView& view = program.View();
};

TEST_F(PicturesJourney, EachPictureIsLoadedOnceAndSharedAndTakenBackWithItsLastUser)
{
    // The scene shows the 2 x 2 picture already, loaded through the Texture window.
    CBox* box = AddBox(view, -4.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    view.m_History.RecordInserted(*view.m_Meshes, *box);
    view.LoadTextureAsStep(*box, PicturePath("2x2.bmp").c_str());
    const uint32_t shown = box->m_Material.texture;
    ASSERT_NE(shown, 0u);

    // 300 objects share the 512 x 512 picture (a megabyte each if loaded apiece); two more
    // name the 2 x 2 one, spelt otherwise.
    std::string mtl = "newmtl big\nmap_Kd " + PicturePath("512x512.bmp") + "\n" +
                      "newmtl small\nmap_Kd " + TestProgramFolder() +
                      "..\\app\\TEXTURES\\.\\2X2.BMP\n";
    std::string obj = "mtllib shared.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < 302; ++i)
        obj += "g part" + std::to_string(i) + "\nusemtl " + (i < 300 ? "big" : "small") +
               "\nf 1 2 3\n";
    WriteText(folder.File("shared.mtl"), mtl);
    WriteText(folder.File("shared.obj"), obj);
    Import(folder.File("shared.obj"));

    ASSERT_EQ(view.m_Meshes->count, 303);
    const uint32_t big = (*view.m_Meshes)[1]->m_Material.texture;
    EXPECT_NE(big, 0u);
    EXPECT_NE(big, shown);
    EXPECT_EQ(SceneTextures(), (std::set<uint32_t>{shown, big}));
    EXPECT_EQ((*view.m_Meshes)[302]->m_Material.texture, shown);
    EXPECT_EQ((*view.m_Meshes)[1]->m_Material.texturePath,
              ResolvedTexturePath(folder.File("shared.obj"), PicturePath("512x512.bmp")));

    // Taken back, then dropped by a new step: the import's own picture goes, the box's stays.
    program.TypeKeys({VK_CONTROL, 'Z'});
    ASSERT_EQ(view.m_Meshes->count, 1);
    // The step keeps the shared picture once in the undo budget (a megabyte, not 300).
    EXPECT_LT(view.m_History.Bytes(), size_t(16) << 20);
    EXPECT_TRUE(glIsTexture(big)) << "kept for a redo";
    program.TypeKeys({VK_CONTROL, 'Y'});
    ASSERT_EQ(view.m_Meshes->count, 303);
    program.TypeKeys({VK_CONTROL, 'Z'});
    CBox* next = AddBox(view, 4.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    view.m_History.RecordInserted(*view.m_Meshes, *next);
    EXPECT_FALSE(glIsTexture(big));
    EXPECT_TRUE(glIsTexture(shown));
    EXPECT_EQ(box->m_Material.texture, shown);
    program.Idle(2);
}

TEST_F(PicturesJourney, AnImportOpensNoShareOrDeviceItsFilesName)
{
    WriteText(folder.File("local.mtl"), "newmtl shared\nmap_Kd \\\\host\\share\\wood.bmp\n"
                                        "newmtl device\nmap_Kd \\\\.\\PhysicalDrive0\n");
    WriteText(folder.File("remote.obj"), "mtllib //host/share/remote.mtl\nmtllib local.mtl\n"
                                         "v 0 0 0\nv 1 0 0\nv 0 1 0\ng a\nusemtl shared\n"
                                         "f 1 2 3\ng b\nusemtl device\nf 1 2 3\n");
    const auto texts = Import(folder.File("remote.obj"), {{"Import OBJ", "", VK_RETURN}});
    ASSERT_EQ(texts.size(), 1u);
    const std::string reason = std::string(": ") + kShareOrDeviceReason;
    for (const char* path :
         {"\\\\host\\share\\wood.bmp", "\\\\.\\PhysicalDrive0", "//host/share/remote.mtl"})
        EXPECT_NE(texts[0].find(path + reason), std::string::npos) << texts[0];
    ASSERT_EQ(view.m_Meshes->count, 2);
    EXPECT_EQ(SceneTextures(), (std::set<uint32_t>{0u}));
}

TEST_F(PicturesJourney, AnOpenedSceneLoadsEachOfItsPicturesOnce)
{
    for (int i = 0; i < 3; ++i)
    {
        CBox* box = AddBox(view, 2.0f * float(i), 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        view.LoadTextureAsStep(*box, PicturePath(i < 2 ? "2x2.bmp" : "1x1.bmp").c_str());
    }
    EXPECT_EQ(SceneTextures().size(), 3u) << "each load of the Texture window its own";
    const std::string path = folder.File("shared.modeller");
    ASSERT_TRUE(program.Frame().m_Document.SaveFile(Owner(), path));
    ASSERT_TRUE(program.Frame().m_Document.OpenFile(Owner(), path));
    ASSERT_EQ(view.m_Meshes->count, 3);
    EXPECT_EQ(SceneTextures().size(), 2u);
    EXPECT_EQ((*view.m_Meshes)[0]->m_Material.texture, (*view.m_Meshes)[1]->m_Material.texture);
    EXPECT_NE((*view.m_Meshes)[2]->m_Material.texture, 0u);
    program.Idle(2);
}

TEST_F(PicturesJourney, ASceneFileOpensNoShareItsTexturesName)
{
    CBox* box = AddBox(view, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    view.LoadTextureAsStep(*box, PicturePath("2x2.bmp").c_str());
    const std::string path = folder.File("remote.modeller");
    ASSERT_TRUE(program.Frame().m_Document.SaveFile(Owner(), path));
    std::string text = Contents(path);
    // The box's texture path (the lights' are empty) names a share instead.
    const size_t picture = text.find("2x2.bmp\"");
    ASSERT_NE(picture, std::string::npos) << text;
    const size_t start = text.rfind('"', picture) + 1;
    text.replace(start, picture + 7 - start, "//host/share/wood.bmp");
    WriteText(path, text);

    CDialogHands missing({{"Texture Loading Error", "", VK_RETURN}});
    ASSERT_TRUE(program.Frame().m_Document.OpenFile(Owner(), path));
    missing.Join();
    ASSERT_EQ(missing.Texts().size(), 1u);
    EXPECT_NE(
        missing.Texts()[0].find(std::string("//host/share/wood.bmp: ") + kShareOrDeviceReason),
        std::string::npos)
        << missing.Texts()[0];
    ASSERT_EQ(view.m_Meshes->count, 1);
    EXPECT_EQ((*view.m_Meshes)[0]->m_Material.texture, 0u);
}

} // namespace
