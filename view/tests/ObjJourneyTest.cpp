// The Wavefront OBJ commands in the real program, through the real dialogs answered with real
// key strokes: a file imported with Ctrl+I is seen in the view, one of its faces is selected
// and moved, and undo takes the move and then the whole import back; the scene exported with
// Ctrl+E is written whole (an independent reader checks it after this program, see
// check-exported-obj.py); a broken file gets one error box and changes nothing.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/ObjCommands.h"
#include "app/resource.h"
#include "framework/tests/TestProgramFolder.h"
#include "geometry/Box.h"
#include "geometry/ObjImport.h"
#include "geometry/tests/SceneDump.h"
#include "render/tests/LightDump.h"
#include "view/tests/DialogHands.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

const char* const kImportTitle = "Import OBJ";
const char* const kExportTitle = "Export OBJ";

std::string JourneyFolder()
{
    return TestProgramFolder() + "obj-journey\\";
}

void WriteText(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The corners and quads of a box from (0, 0, 0) to (2, 2, 2), as another program would write
// them: the faces wound as this program winds its own boxes.
std::string CubeRecords()
{
    const CBox box(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    std::string text;
    for (int32_t i = 0; i < box.m_Vertices->count; ++i)
    {
        const Vector3& p = box.m_Vertices->items[i].pos;
        text += "v " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) +
                "\n";
    }
    for (int32_t k = 0; k < box.m_Quads->count; ++k)
    {
        text += "f";
        for (int32_t v : box.m_Quads->items[k].v)
            text += " " + std::to_string(v + 1);
        text += "\n";
    }
    return text;
}

class ObjJourney : public ::testing::Test
{
protected:
    ObjJourney()
    {
        CreateDirectoryA(JourneyFolder().c_str(), nullptr);
        SetFocus(program.ViewWindow());
        program.Idle();
    }

    std::string Scene() { return DumpMeshes(*view.m_Meshes) + DumpLights(*view.m_Lights); }

    // Runs the command through its key, with `answers` typed into the boxes it shows; returns
    // the texts of the boxes.
    std::vector<std::string> Command(WORD key, std::vector<CDialogHands::Answer> answers)
    {
        CDialogHands hands(answers);
        program.TypeKeys({VK_CONTROL, key});
        program.Idle();
        hands.Join();
        EXPECT_EQ(hands.Answered(), int(answers.size()));
        return hands.Texts();
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

TEST(ObjCommands, TheMaterialsGoBesideTheObjFile)
{
    EXPECT_EQ(MaterialPathFor("C:\\m\\scene.obj"), "C:\\m\\scene.mtl");
    EXPECT_EQ(MaterialPathFor("C:\\m\\scene.OBJ"), "C:\\m\\scene.mtl");
    EXPECT_EQ(MaterialPathFor("C:\\m.d\\scene"), "C:\\m.d\\scene.mtl");
}

TEST_F(ObjJourney, AnImportedFileIsSeenEditedAndTakenBackInOneStep)
{
    const std::string folder = JourneyFolder();
    WriteText(folder + "cube.mtl", "newmtl red\nKa 0.1 0 0\nKd 1 0 0\nKs 0 0 0\n"
                                   "newmtl pictured\nKd 1 1 1\n"
                                   "map_Kd ..\\..\\app\\textures\\2x2.bmp\n"
                                   "newmtl lost\nmap_Kd missing.bmp\n");
    WriteText(folder + "cube.obj", "mtllib cube.mtl\ng cube\nusemtl red\n" + CubeRecords() +
                                       "g roof\nusemtl pictured\nv -3 -3 0\nv -3 -5 0\n"
                                       "v -5 -4 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 9/1 10/2 11/3\n"
                                       "g sign\nusemtl lost\nf 11 10 9\n");
    const std::string before = Scene();

    const auto texts = Command('I', {{kImportTitle, folder + "cube.obj"}, {kImportTitle, ""}});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find(folder + "missing.bmp: The file cannot be opened."), std::string::npos)
        << texts[1];
    ASSERT_EQ(view.m_Meshes->count, 3);
    EXPECT_EQ(view.m_History.UndoCount(), 1);
    CMesh& cube = *(*view.m_Meshes)[0];
    EXPECT_EQ(cube.m_PickName.index, 0);
    EXPECT_EQ(cube.m_PickName.owner, &cube);
    EXPECT_NE((*view.m_Meshes)[1]->m_Material.texture, 0u) << "the picture is on the roof";
    EXPECT_EQ((*view.m_Meshes)[2]->m_Material.texture, 0u) << "the sign stays untextured";

    // Seen: the top of the red cube shows red, lit, with no green or blue in it.
    Quad* top = QuadFacing(cube, {0.0f, 0.0f, 1.0f});
    ASSERT_NE(top, nullptr);
    const Vector3 centre = Centre(cube, *top);
    program.PointAt(program.Project(centre));
    program.Idle(2);
    EXPECT_GT(view.m_CursorColor[0], 0.2f);
    EXPECT_EQ(view.m_CursorColor[1], 0.0f);
    EXPECT_EQ(view.m_CursorColor[2], 0.0f);

    // Edited: its top face selected and moved up by its blue handle.
    program.Palette(IDC_SELECTPOLYGON);
    ASSERT_TRUE(program.FindHovered(program.Project(centre), &top->pick));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &top->pick);
    program.Palette(IDC_MOVE);
    program.Idle();
    ASSERT_TRUE(
        program.FindColour(program.Project(Offset(centre, 0.0f, 0.0f, 1.1f)), 0.0f, 0.0f, 1.0f));
    program.Press();
    program.MoveBy(-10, 0); // ten pixels left is 0.2 along the handle
    program.Release();
    EXPECT_FLOAT_EQ(cube.m_Vertices->items[top->v[0]].pos.z, 2.2f);
    EXPECT_EQ(view.m_History.UndoCount(), 2);

    // Taken back: the move, then the whole import in one step.
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(cube.m_Vertices->items[top->v[0]].pos.z, 2.0f);
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(view.m_Meshes->count, 0);
    EXPECT_EQ(view.m_Selected, nullptr);
    EXPECT_EQ(Scene(), before);
    program.Idle(2);
}

TEST_F(ObjJourney, TheSceneIsExportedWholeAndABrokenFileChangesNothing)
{
    const std::string folder = JourneyFolder();
    CBox* box = AddBox(view, 0.5f, 0.5f, 0.0f, 2.0f, 2.0f, 2.0f);
    box->m_Material.diffuse[0] = 0.75f;
    auto* child = new CBox(0.0f, 0.0f, 3.0f, 1.0f, 1.0f, 1.0f);
    child->Move(1.0, 0.0, 0.0);
    box->AddChild(child);
    DeleteFileA((folder + "scene.obj").c_str());
    DeleteFileA((folder + "scene.mtl").c_str());

    // A name without extension gets ".obj"; the materials go beside it.
    Command('E', {{kExportTitle, folder + "scene"}});
    ASSERT_TRUE(Exists(folder + "scene.obj"));
    ASSERT_TRUE(Exists(folder + "scene.mtl"));
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left: " << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    // Again under the same name: the dialog asks before the file is replaced, and Enter
    // says yes.
    box->m_Material.diffuse[0] = 0.5f;
    Command('E', {{kExportTitle, folder + "scene.obj"}, {kExportTitle, ""}});
    EXPECT_EQ(ImportObjFile(folder + "scene.obj").meshes[0].mesh->m_Material.diffuse[0], 0.5f);
    box->m_Material.diffuse[0] = 0.75f;
    Command('E', {{kExportTitle, folder + "scene.obj"}, {kExportTitle, ""}});

    const ObjImport written = ImportObjFile(folder + "scene.obj");
    ASSERT_EQ(written.fault, "");
    ASSERT_EQ(written.meshes.size(), 2u);
    EXPECT_EQ(written.meshes[0].mesh->m_Quads->count, 6);
    EXPECT_EQ(written.meshes[0].mesh->m_Material.diffuse[0], 0.75f);

    // A broken file: one box naming it and the fault; the scene and the history as they were.
    WriteText(folder + "broken.obj", "v 0 0 0\nv 1 0 0\nf 1 2 3\n");
    const std::string before = Scene();
    const int32_t steps = view.m_History.UndoCount();
    const auto texts = Command('I', {{kImportTitle, folder + "broken.obj"}, {kImportTitle, ""}});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], folder + "broken.obj\n\nLine 3: a face uses vertex 3 of 2.");
    EXPECT_EQ(Scene(), before);
    EXPECT_EQ(view.m_History.UndoCount(), steps);
}

} // namespace
