// The Wavefront OBJ commands in the real program, through the real dialogs answered with real
// key strokes: a file imported with Ctrl+I is seen in the view, one of its faces is selected
// and moved, and undo takes the move and then the whole import back; the scene exported with
// Ctrl+E is written whole (an independent reader checks it after this program, see
// check-exported-obj.py); a broken file gets one error box and changes nothing; an imported
// cube's handles stand on it and a Rotate drag turns it about its middle; an export under a
// name with blanks, or named .mtl, keeps its materials in a file of their own.

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>

#include "app/ObjCommands.h"
#include "app/resource.h"
#include "framework/tests/TestProgramFolder.h"
#include "geometry/Box.h"
#include "formats/obj/ObjImport.h"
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

// The corners and quads of a box from (x, y, z) to (x + 2, y + 2, z + 2), as other programs
// write them: each face counter-clockwise seen from outside, the other way round from this
// program's own faces.
std::string CubeRecords(float x = 0.0f, float y = 0.0f, float z = 0.0f)
{
    const CBox box(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    std::string text;
    for (int32_t i = 0; i < box.m_Vertices->count; ++i)
    {
        const Vector3& p = box.m_Vertices->items[i].pos;
        text += "v " + std::to_string(x + p.x) + " " + std::to_string(y + p.y) + " " +
                std::to_string(z + p.z) + "\n";
    }
    for (int32_t k = 0; k < box.m_Quads->count; ++k)
    {
        const int32_t* v = box.m_Quads->items[k].v;
        text += "f";
        for (int32_t corner : {v[0], v[3], v[2], v[1]})
            text += " " + std::to_string(corner + 1);
        text += "\n";
    }
    return text;
}

// The middle of the mesh's vertices in the world.
Vector3 WorldMiddle(const CMesh& mesh)
{
    double sum[3] = {0, 0, 0};
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
    {
        const Vector3& p = mesh.m_Vertices->items[i].pos;
        const double local[3] = {p.x, p.y, p.z};
        double world[3];
        mesh.m_Transform.TransformPoint(local, world);
        for (int c = 0; c < 3; ++c)
            sum[c] += world[c] / mesh.m_Vertices->count;
    }
    return {float(sum[0]), float(sum[1]), float(sum[2])};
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
    // Without blanks, which readers take for the end of the name; never the OBJ file itself.
    EXPECT_EQ(MaterialPathFor("C:\\my models\\my\tmodel 2.obj"), "C:\\my models\\my_model_2.mtl");
    EXPECT_EQ(MaterialPathFor("C:\\m\\scene.mtl"), "C:\\m\\scene_materials.mtl");
    EXPECT_EQ(MaterialPathFor("C:\\m\\scene.MTL"), "C:\\m\\scene_materials.mtl");
}

TEST_F(ObjJourney, AnExportUnderANameWithBlanksOrOfMtlKeepsItsMaterialsApart)
{
    const std::string folder = JourneyFolder();
    CBox* box = AddBox(view, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    box->m_Material.diffuse[1] = 0.25f;
    for (const char* name : {"my scene.obj", "odd.mtl"})
    {
        const std::string path = folder + name;
        const std::string materials = MaterialPathFor(path);
        DeleteFileA(materials.c_str());
        ASSERT_TRUE(ExportSceneToObj(view, program.Frame().m_hWnd, path)) << name;
        ASSERT_NE(materials, path);
        EXPECT_TRUE(Exists(materials)) << materials;
        const ObjImport again = ImportObjFile(path);
        ASSERT_EQ(again.fault, "") << name;
        EXPECT_TRUE(again.missingMaterialFiles.empty()) << name;
        ASSERT_EQ(again.meshes.size(), 1u);
        EXPECT_EQ(again.meshes[0].mesh->m_Material.diffuse[1], 0.25f) << name;
    }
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
    const Matrix4& placed = cube.m_Transform;
    program.PointAt(program.Project(centre, placed));
    program.Idle(2);
    EXPECT_GT(view.m_CursorColor[0], 0.2f);
    EXPECT_EQ(view.m_CursorColor[1], 0.0f);
    EXPECT_EQ(view.m_CursorColor[2], 0.0f);

    // Edited: its top face selected and moved up by its blue handle.
    program.Palette(IDC_SELECTPOLYGON);
    ASSERT_TRUE(program.FindHovered(program.Project(centre, placed), &top->pick));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &top->pick);
    program.Palette(IDC_MOVE);
    program.Idle();
    ASSERT_TRUE(program.FindColour(program.Project(Offset(centre, 0.0f, 0.0f, 1.1f), placed), 0.0f,
                                   0.0f, 1.0f));
    program.Press();
    program.MoveBy(-10, 0); // ten pixels left is 0.2 along the handle
    program.Release();
    // The cube's vertices are relative to its middle, (1, 1, 1).
    EXPECT_FLOAT_EQ(cube.m_Vertices->items[top->v[0]].pos.z, 1.2f);
    EXPECT_EQ(view.m_History.UndoCount(), 2);

    // Taken back: the move, then the whole import in one step.
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(cube.m_Vertices->items[top->v[0]].pos.z, 1.0f);
    program.TypeKeys({VK_CONTROL, 'Z'});
    EXPECT_EQ(view.m_Meshes->count, 0);
    EXPECT_EQ(view.m_Selected, nullptr);
    EXPECT_EQ(Scene(), before);
    program.Idle(2);
}

TEST_F(ObjJourney, AnImportedCubesHandlesStandOnItAndARotateDragKeepsItsMiddle)
{
    const std::string path = JourneyFolder() + "far.obj";
    WriteText(path, "o far\n" + CubeRecords(4.0f, 4.0f, 0.0f));
    Command('I', {{kImportTitle, path}});
    ASSERT_EQ(view.m_Meshes->count, 1);
    CMesh& cube = *(*view.m_Meshes)[0];
    const Vector3 middle = WorldMiddle(cube);
    EXPECT_EQ(middle, (Vector3{5.0f, 5.0f, 1.0f}));

    // Selected as a whole: the handles start at its middle, the Z handle (three units long,
    // two beyond the cube's extent of one) showing blue above its top.
    Quad* top = QuadFacing(cube, {0.0f, 0.0f, 1.0f});
    ASSERT_NE(top, nullptr);
    program.Palette(IDC_SELECTOBJECT);
    ASSERT_TRUE(program.FindHovered(program.Project(Centre(cube, *top), cube.m_Transform),
                                    &cube.m_PickName));
    program.Press();
    program.Release();
    ASSERT_EQ(view.m_Selected, &cube.m_PickName);
    program.Palette(IDC_ROTATE);
    program.Idle();
    for (float along : {1.5f, 2.5f})
        EXPECT_TRUE(program.FindColour(program.Project(Offset(middle, 0.0f, 0.0f, along)), 0.0f,
                                       0.0f, 1.0f, 3))
            << "the Z handle at " << along << " above the middle";

    // Turned about Z by its handle: it turns about its middle, which stays where it was.
    ASSERT_TRUE(
        program.FindColour(program.Project(Offset(middle, 0.0f, 0.0f, 2.0f)), 0.0f, 0.0f, 1.0f, 3));
    program.Press();
    program.MoveBy(-10, 0);
    program.MoveBy(-10, 0); // twenty pixels left: 0.4 radians
    program.Release();
    EXPECT_NEAR(cube.m_Transform.m[0], std::cos(0.4), 1e-6) << "turned";
    const Vector3 after = WorldMiddle(cube);
    EXPECT_NEAR(after.x, middle.x, 1e-5);
    EXPECT_NEAR(after.y, middle.y, 1e-5);
    EXPECT_NEAR(after.z, middle.z, 1e-5);
    EXPECT_EQ(view.m_History.UndoCount(), 2);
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
