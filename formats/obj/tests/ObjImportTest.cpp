// OBJ files made into meshes: a table of files, each with the meshes it gives or the one
// message that refuses it.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formats/obj/ObjImport.h"
#include "formats/obj/tests/ObjFixtures.h"

namespace
{

// Corners 1 to 4 are the bottom at z 0 and 5 to 8 the top at z 1. The first two faces name texture
// pairs and the other four do not, so the one file covers both forms of a corner, "1/1" and "1".
const char* const kCube = R"(# a cube of six quads
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
v 0 0 1
v 1 0 1
v 1 1 1
v 0 1 1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
f 1/1 4/4 3/3 2/2
f 5/1 6/2 7/3 8/4
f 1 2 6 5
f 2 3 7 6
f 3 4 8 7
f 4 1 5 8
)";

// The mesh summed up: vertex, triangle and quad counts.
std::string Counts(const CMesh& mesh)
{
    // The counts come from the mesh, not the file: a square of four vertices with the one face "f
    // 1 2 3" gives "3v 1t 0q", since a mesh carries just the vertices its faces use.
    return std::to_string(mesh.m_Vertices->count) + "v " + std::to_string(mesh.m_Triangles->count) +
           "t " + std::to_string(mesh.m_Quads->count) + "q";
}

// Joins the counts in the order of import.meshes, so a case also fixes the order of the meshes:
// "3v 1t 0q, 4v 1t 1q" is group a, then group b. An import without meshes gives an empty text.
std::string AllCounts(const ObjImport& import)
{
    std::string counts;
    for (const ImportedMesh& m : import.meshes)
        counts += (counts.empty() ? "" : ", ") + Counts(*m.mesh);
    return counts;
}

// One row of the table. The field `expected` serves both outcomes, since a text of counts and a
// fault message cannot be mistaken for each other. The reader's line comes last and has a default,
// so rows may leave it out.
struct ImportCase
{
    const char* name;
    std::string obj;
    std::string mtl;      // the file "m.mtl" beside it, absent when empty
    std::string expected; // AllCounts of the meshes, or the program's own fault
    // Where the reader may refuse the file before the program's checks see it, the line its
    // refusal must name; 0 where it never does. Its words are its own and differ between its
    // releases (a later one also refuses relative indices before the first itself), so only
    // the refusal and the line are held to.
    int readerLine = 0;
};

// Whether a message names the line, as "line 5" or "Line 5", and not line 50.
bool NamesLine(const std::string& message, int line)
{
    const std::string wanted = "line " + std::to_string(line);
    // Folding the message to small letters lets one search find both spellings. The cast is needed
    // because std::tolower is undefined for negative values, which a plain char may hold.
    std::string lower = message;
    for (char& ch : lower)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    for (size_t at = lower.find(wanted); at != std::string::npos; at = lower.find(wanted, at + 1))
    {
        const size_t after = at + wanted.size();
        // A number at the very end of the message has no character after it, so the length is
        // checked first.
        if (after == lower.size() || !std::isdigit(static_cast<unsigned char>(lower[after])))
            return true;
    }
    return false;
}

std::vector<ImportCase> Cases()
{
    const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    // Faces of more than four corners come in as n - 2 triangles: 3 for the pentagon, 4 for the
    // hexagon. A vertex used by two groups counts in both, as each mesh has its own copy. The
    // binary row gives its length, 22, because the text holds zero bytes, at the first of which a
    // plain literal would end.
    return {
        {"quads stay quads", kCube, "", "8v 0t 6q"},
        {"triangles and quads", square + "v 2 0 0\nf 1 2 3\nf 1 2 3 4\nf 2 5 3\n", "", "5v 2t 1q"},
        {"convex pentagon", square + "v 0.5 1.5 0\nf 1 2 3 5 4\n", "", "5v 3t 0q"},
        {"concave hexagon",
         "v 1 1 0\nv 0 2 0\nv 0 0 0\nv 2 0 0\nv 2 0.5 0\nv 1 0.5 0\n"
         "f 1 2 3 4 5 6\n",
         "", "6v 4t 0q"},
        {"groups become meshes", square + "g a\nf 1 2 3\ng b\nf 1 3 4\nf 4 3 2 1\n", "",
         "3v 1t 0q, 4v 1t 1q"},
        {"objects become meshes", "o one\n" + square + "f 1 2 3 4\no two\nv 5 5 5\nf 1 2 5\n", "",
         "4v 0t 1q, 3v 1t 0q"},
        {"negative indices", square + "f -4 -3 -2 -1\n", "", "4v 0t 1q"},
        {"lines and points are left out", square + "l 1 2\np 3\nf 1 2 3\n", "", "3v 1t 0q"},
        {"carriage returns end lines", "v 0 0 0\rv 1 0 0\r\nv 0 1 0\rf 1 2 3\r", "", "3v 1t 0q"},
        {"missing material file", "mtllib none.mtl\n" + square + "f 1 2 3\n", "", "3v 1t 0q"},
        {"vertex beyond the last", square + "f 1 2 3\nf 1 2 9\n", "",
         "line 6: a face uses vertex 9 of 4"},
        {"vertex before the first", square + "f 1 2 3\nf -7 1 2\n", "",
         "line 6: a face names a vertex before the first", 6},
        {"texture pair beyond the last", square + "vt 0 0\nf 1/1 2/2 3/1\n", "",
         "line 6: a face uses texture coordinate 2 of 1"},
        {"vertex zero", square + "f 0 1 2\n", "", "", 5}, // always the reader's refusal
        {"not a number", "v 0 0 0\nv nan 1 0\nv 0 1 0\nf 1 2 3\n", "",
         "line 2: a number that is not finite"},
        {"infinity", "v 0 0 0\nv 1 0 0\nv 0 -Inf 0\nf 1 2 3\n", "",
         "line 3: a number that is not finite"},
        {"overflowing number", "v 0 0 0\nv 1e999 0 0\nv 0 1 0\nf 1 2 3\n", "",
         "line 2: a number that is not finite"},
        {"overflowing texture pair", square + "vt 0 1e60\nf 1/1 2/1 3/1\n", "",
         "line 5: a number that is not finite"},
        {"no faces", square + "l 1 2\n", "", "no faces"},
        {"faces of fewer than three corners", square + "f 1 2\n", "", "no faces"},
        {"not an OBJ file", "Hello, world.\nThis is a letter.\n", "",
         "not a Wavefront OBJ file (it has no vertices and no faces)"},
        {"binary data", std::string("BM\x36\0\0\0v 1 2 3\nf 1 1 1\n", 22), "",
         "not a Wavefront OBJ file (it holds binary data)"},
        {"subdivision tags", square + "t crease 2/1/0 1 2 1.0\nf 1 2 3\n", "",
         "line 5: subdivision tags are not read"},
        {"vertex weights", square + "vw 1 0 1e10\nf 1 2 3\n", "",
         "line 5: vertex weights are not read"},
        {"a face of 256 corners",
         square + "f" +
             []
             {
                 // Names vertex 1 as all 256 corners, one more than a face may have, so the
                 // refusal rests on the number of corners and needs no further vertices.
                 std::string corners;
                 for (int i = 0; i < 256; ++i)
                     corners += " 1";
                 return corners;
             }() +
             "\n",
         "", "line 5: a face of more than 255 corners"},
        {"material number not finite", "mtllib m.mtl\nusemtl red\n" + square + "f 1 2 3\n",
         "newmtl red\nKd 1 0 1e999\n", "material \"red\": a number that is not finite"},
    };
}

// Holds no state of its own; gtest hands each run its row through GetParam.
class ObjImportCase : public testing::TestWithParam<ImportCase>
{
};

TEST_P(ObjImportCase, GivesItsMeshesOrItsMessage)
{
    const ImportCase& c = GetParam();
    // A new folder for each run keeps the files of one case away from the next, so "m.mtl" is
    // there only when this case wrote it.
    CTempFolder folder;
    const std::string path = folder.Write("model.obj", c.obj);
    if (!c.mtl.empty())
        folder.Write("m.mtl", c.mtl);
    const ObjImport import = ImportObjFile(path);
    // There are three ways to pass. With a reader line, the file must be refused, whoever refuses
    // it. Otherwise an import without a fault is held to its counts, and one with a fault to the
    // exact message. A file accepted or refused against expectation fails as well, because counts
    // do not equal a message.
    if (c.readerLine != 0)
    {
        EXPECT_FALSE(import.fault.empty()) << c.name << ": the file is refused";
        EXPECT_TRUE(import.meshes.empty()) << c.name;
        // The program's own message passes as it is; any other text is taken for the reader's and
        // has to name the line. The "vertex zero" row expects an empty text, which no refusal
        // equals, so there the line decides.
        if (import.fault != c.expected)
        {
            EXPECT_TRUE(NamesLine(import.fault, c.readerLine)) << c.name << ": " << import.fault;
        }
    }
    else if (import.fault.empty())
        EXPECT_EQ(AllCounts(import), c.expected) << c.name;
    else
    {
        EXPECT_EQ(import.fault, c.expected) << c.name;
        EXPECT_TRUE(import.meshes.empty()) << c.name;
    }
}

// gtest takes only letters, digits and underscores in these names, so "quads stay quads" becomes
// "quads_stay_quads". The results must be distinct: two names differing only in blanks or signs
// would clash.
INSTANTIATE_TEST_SUITE_P(Files, ObjImportCase, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ImportCase>& info)
                         {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ObjImport, KeepsPositionsPairsAndOrderAndComputesNormalsByTheProgramsRules)
{
    CTempFolder folder;
    const ObjImport import = ImportObjFile(folder.Write("cube.obj", kCube));
    ASSERT_EQ(import.meshes.size(), 1u);
    const CMesh& mesh = *import.meshes[0].mesh;
    // Relative to the middle of the cube, which the transform puts back at (0.5, 0.5, 0.5).
    EXPECT_EQ(mesh.m_Vertices->items[6].pos, (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(mesh.m_Vertices->items[0].pos, (Vector3{-0.5f, -0.5f, -0.5f}));
    const Quad& bottom = mesh.m_Quads->items[0];
    // "f 1/1 4/4 3/3 2/2" turned to the program's winding: 1 2 3 4, each corner its pair.
    EXPECT_EQ(bottom.v[0], 0);
    EXPECT_EQ(bottom.v[1], 1);
    EXPECT_EQ(bottom.v[2], 2);
    EXPECT_EQ(bottom.v[3], 3);
    // Corner 1 is the file's vertex 2 with pair 2, (1, 0), and corner 3 its vertex 4 with pair 4,
    // (0, 1). Pairs left in the file's order while the vertices were turned would swap these two.
    EXPECT_EQ(bottom.tex[1].s, 1.0f);
    EXPECT_EQ(bottom.tex[1].t, 0.0f);
    EXPECT_EQ(bottom.tex[3].s, 0.0f);
    EXPECT_EQ(bottom.tex[3].t, 1.0f);
    // normalize((P2 - P0) x (P1 - P0)) with P0 = (0,0,0), P1 = (1,0,0), P2 = (1,1,0): out of
    // the cube's bottom.
    EXPECT_EQ(bottom.normal, (Vector3{0, 0, -1}));
    // The vertex normals are the program's average of its faces' normals.
    CMesh copy;
    // A second mesh gets the same vertices and quads and works out its normals afresh. The face
    // normals come first, as the vertex normals are averaged from them. Equal input has to give
    // exactly equal results.
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        copy.m_Vertices->Add(mesh.m_Vertices->items[i]);
    for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
        copy.m_Quads->Add(mesh.m_Quads->items[k]);
    copy.ComputeFaceNormals();
    copy.ComputeVertexNormals();
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        EXPECT_EQ(mesh.m_Vertices->items[i].normal, copy.m_Vertices->items[i].normal);
    // Entry 0 stays 1, so x is not scaled, and entries 3, 7 and 11 hold the move: the cube runs
    // from 0 to 1 on each axis, which puts its middle at 0.5.
    EXPECT_TRUE(mesh.m_Transform.m[0] == 1 && mesh.m_Transform.m[3] == 0.5 &&
                mesh.m_Transform.m[7] == 0.5 && mesh.m_Transform.m[11] == 0.5);
    // The last of the six quads carries its own index, 5, and the address of the mesh that was
    // handed out, so the owner may not be some earlier, temporary mesh.
    EXPECT_EQ(mesh.m_Quads->items[5].pick.kind, PickQuad);
    EXPECT_EQ(mesh.m_Quads->items[5].pick.index, 5);
    EXPECT_EQ(mesh.m_Quads->items[5].pick.owner, &mesh);
}

TEST(ObjImport, MaterialsGiveColoursShininessAndPictures)
{
    CTempFolder folder;
    folder.Write("m.mtl", "newmtl red\nKa 0.1 0.2 0.3\nKd 0.9 0.1 0.1\nKs 0.5 0.5 0.5\n"
                          "Ns 250\nmap_Kd maps/wood.bmp\n"
                          "newmtl shiny\nNs 5000\nmap_Kd /abs/stone.bmp\n");
    const std::string path = folder.Write(
        "model.obj",
        "mtllib m.mtl\nmtllib missing.mtl\nmtllib missing.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
        "g a\nusemtl red\nf 1 2 3\ng b\nusemtl shiny\nf 1 2 3\ng c\nusemtl none\n"
        "f 1 2 3\n");
    const ObjImport import = ImportObjFile(path);
    ASSERT_EQ(import.fault, "");
    ASSERT_EQ(import.meshes.size(), 3u);
    const Material& red = import.meshes[0].mesh->m_Material;
    EXPECT_EQ(red.ambient[2], 0.3f);
    EXPECT_EQ(red.diffuse[0], 0.9f);
    EXPECT_EQ(red.specular[1], 0.5f);
    EXPECT_EQ(red.shininess, 32.0f); // 250 of 1000 is 32 of 128
    // The texture stays 0 and the picture's name is handed out beside the mesh, although no such
    // picture was written to the folder.
    EXPECT_EQ(red.texture, 0u);
    EXPECT_EQ(import.meshes[0].picture, "maps/wood.bmp") << "as the file names it";
    EXPECT_EQ(import.meshes[1].mesh->m_Material.shininess, 128.0f); // beyond 1000: the largest
    EXPECT_EQ(import.meshes[1].picture, "/abs/stone.bmp");
    // Neither library that the file names defines "none", so the third mesh keeps the values of a
    // default Material and has no picture; the import does not fail over it.
    const Material plain;
    EXPECT_EQ(import.meshes[2].mesh->m_Material.diffuse[0], plain.diffuse[0]);
    EXPECT_EQ(import.meshes[2].picture, "");
    // Two mtllib lines name this file, but it is reported once.
    EXPECT_EQ(import.missingMaterialFiles, std::vector<std::string>{"missing.mtl"});
}

struct LibraryCase
{
    const char* line;     // the mtllib line
    const char* material; // the one the triangle uses
    float diffuse[3];     // what it gets
    std::vector<std::string> missing;
};

TEST(ObjImport, MaterialLibraryNamesMayHoldSpaces)
{
    CTempFolder folder;
    folder.Write("my model.mtl", "newmtl red\nKd 1 0 0\n");
    folder.Write("a.mtl", "newmtl green\nKd 0 1 0\n");
    folder.Write("b.mtl", "newmtl blue\nKd 0 0 1\n");
    // The default colour, expected where the library is missing and "red" therefore unknown.
    const float plain = Material().diffuse[0];
    // A line counts as one name with spaces when that file exists, and as separate words when some
    // of those are files. When neither holds, the whole rest of the line is reported as a single
    // missing name, as with "lost file.mtl". Blanks and a carriage return at the end do not belong
    // to the name.
    const LibraryCase cases[] = {
        {"mtllib my model.mtl", "red", {1, 0, 0}, {}},
        {"mtllib   my model.mtl \t\r", "red", {1, 0, 0}, {}},
        {"mtllib my\\ model.mtl", "red", {1, 0, 0}, {}},
        {"mtllib a.mtl b.mtl", "blue", {0, 0, 1}, {}},
        // Some words are files: those are read, the others missing.
        {"mtllib b.mtl my model.mtl", "blue", {0, 0, 1}, {"my", "model.mtl"}},
        {"mtllib lost file.mtl", "red", {plain, plain, plain}, {"lost file.mtl"}},
        {"mtllib a.mtl lost.mtl", "green", {0, 1, 0}, {"lost.mtl"}},
    };
    for (const LibraryCase& c : cases)
    {
        // The three libraries stay in the folder for the whole loop and only model.obj is written
        // again. The colour of its one triangle shows whether the right library was read.
        const std::string obj = std::string(c.line) + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl " +
                                c.material + "\nf 1 2 3\n";
        const ObjImport import = ImportObjFile(folder.Write("model.obj", obj));
        ASSERT_EQ(import.fault, "") << c.line;
        ASSERT_EQ(import.meshes.size(), 1u) << c.line;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(import.meshes[0].mesh->m_Material.diffuse[k], c.diffuse[k]) << c.line;
        EXPECT_EQ(import.missingMaterialFiles, c.missing) << c.line;
    }
}

// `objects` triangles, each its own group with its own material; the materials name
// `pictures` different files between them.
void WritePictured(const CTempFolder& folder, int objects, int pictures)
{
    std::string mtl, obj = "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < objects; ++i)
    {
        const std::string name = "m" + std::to_string(i);
        // The remainder deals the pictures out in turn: 300 objects with 1 picture all name
        // p0.bmp, while 257 with 257 name p0.bmp to p256.bmp. `pictures` must not be 0. The
        // pictures themselves are not written, so the tests rest on their names alone.
        mtl += "newmtl " + name + "\nmap_Kd p" + std::to_string(i % pictures) + ".bmp\n";
        obj += "g g" + std::to_string(i) + "\nusemtl " + name + "\nf 1 2 3\n";
    }
    folder.Write("m.mtl", mtl);
    folder.Write("model.obj", obj);
}

// The limit counts different pictures, not objects: 300 objects sharing one are accepted, 256
// different pictures are the most allowed, and with 257 the whole file is refused. Each call of
// WritePictured replaces the files of the one before.
TEST(ObjImport, AtMost256DistinctPicturesHoweverManyObjectsShareThem)
{
    CTempFolder folder;
    WritePictured(folder, 300, 1);
    EXPECT_EQ(ImportObjFile(folder.Path() + "/model.obj").meshes.size(), 300u);
    WritePictured(folder, 256, 256);
    EXPECT_EQ(ImportObjFile(folder.Path() + "/model.obj").meshes.size(), 256u);
    WritePictured(folder, 257, 257);
    const ObjImport refused = ImportObjFile(folder.Path() + "/model.obj");
    EXPECT_EQ(refused.fault, "the objects' materials name more than 256 pictures");
    EXPECT_TRUE(refused.meshes.empty());
}

TEST(ObjImport, FilesThatCannotBeReadWholeAreRefused)
{
    // The words after the colon are the system's own for a file that does not exist.
    EXPECT_EQ(ImportObjFile("/nonexistent/model.obj").fault,
              "cannot be read: No such file or directory");
    std::string text, reason;
    // A device with no end: read no further than the bound.
    EXPECT_FALSE(StandardObjFiles().read("/dev/zero", 3u << 20, text, reason));
    // The bound 3u << 20 is 3 * 1048576 = 3145728 bytes, which the message gives as 3 MB.
    EXPECT_EQ(reason, "larger than 3 MB");
    // A refused read leaves none of the bytes it took in `text`.
    EXPECT_TRUE(text.empty());
}

} // namespace
