// What an independent reader makes of the program's OBJ files: assimp (run as a program) reads
// the exported scene with its objects, counts, world box and materials, and a file assimp
// wrote from that export comes back in with the same faces and positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/MeshList.h"
#include "formats/obj/ObjExport.h"
#include "formats/obj/ObjImport.h"
#include "formats/obj/tests/ObjFixtures.h"

namespace
{

// The meshes in the order the file lists them: each, then its children.
void InOrder(const MeshList& list, std::vector<const CMesh*>& meshes)
{
    for (int32_t i = 0; i < list.count; ++i)
    {
        meshes.push_back(list[i]);
        InOrder(*list[i]->m_Children, meshes);
    }
}

// The world position of every corner of every face of the exported file, triangles first, as
// the program's own import reads it back.
std::vector<std::vector<Vector3>> FaceCorners(const CMesh& mesh)
{
    std::vector<std::vector<Vector3>> faces;
    for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
    {
        faces.emplace_back();
        for (int32_t v : mesh.m_Triangles->items[j].v)
            faces.back().push_back(mesh.m_Vertices->items[v].pos);
    }
    for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
    {
        faces.emplace_back();
        for (int32_t v : mesh.m_Quads->items[k].v)
            faces.back().push_back(mesh.m_Vertices->items[v].pos);
    }
    return faces;
}

struct Exported
{
    CTempFolder folder;
    MeshList meshes{true};
    std::vector<const CMesh*> inOrder;
    std::string path;

    explicit Exported(bool smooth)
    {
        BuildExportScene(meshes, folder.Path());
        InOrder(meshes, inOrder);
        const ObjTexts texts = ExportObj(meshes, {smooth, "scene.mtl", StoredBelow(folder.Path())});
        path = folder.Write("scene.obj", texts.obj);
        folder.Write("scene.mtl", texts.mtl);
    }
};

class ObjAssimp : public testing::TestWithParam<bool>
{
};

TEST_P(ObjAssimp, ReadsTheObjectsCountsWorldBoxAndPictures)
{
    Exported exported(GetParam());
    AssimpInfo info = ReadAssimpInfo(exported.path);
    ASSERT_EQ(info.meshes.size(), 4u);
    const char* names[] = {"box1", "box1/box2", "sphere1", "box3"};
    double low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (size_t i = 0; i < 4; ++i)
    {
        const CMesh& mesh = *exported.inOrder[i];
        EXPECT_EQ(info.meshes[i].name, names[i]);
        EXPECT_EQ(info.meshes[i].faces, mesh.m_Triangles->count + mesh.m_Quads->count);
        // assimp gives every corner a vertex of its own.
        EXPECT_EQ(info.meshes[i].vertices, 3 * mesh.m_Triangles->count + 4 * mesh.m_Quads->count);
        if (i < 2)
            continue; // the turned ones: their box is known by hand (BuildExportScene)
        for (int32_t v = 0; v < mesh.m_Vertices->count; ++v)
        {
            const Vector3& p = mesh.m_Vertices->items[v].pos;
            const double local[3] = {p.x, p.y, p.z};
            double values[3];
            mesh.m_Transform.TransformPoint(local, values);
            for (int a = 0; a < 3; ++a)
                low[a] = std::min(low[a], values[a]), high[a] = std::max(high[a], values[a]);
        }
    }
    const double handLow[3] = {8, 0, 0}, handHigh[3] = {10, 2, 7};
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_NEAR(info.minimum[a], std::min(low[a], handLow[a]), 1e-5) << "axis " << a;
        EXPECT_NEAR(info.maximum[a], std::max(high[a], handHigh[a]), 1e-5) << "axis " << a;
    }
    std::sort(info.textures.begin(), info.textures.end());
    const std::vector<std::string> textures = {"/elsewhere/stone.bmp", "maps/wood.bmp"};
    EXPECT_EQ(info.textures, textures);
}

TEST_P(ObjAssimp, WritesTheSameColoursAndAFileThatComesBackWithTheSameFaces)
{
    Exported exported(GetParam());
    RunProgram(std::string(ASSIMP_PROGRAM) + " export '" + exported.path + "' '" +
               exported.folder.Path() + "/again.obj'");
    const auto materials = ParseMtlForTest(exported.folder.Read("again.mtl"));
    const char* names[] = {"box1", "box1/box2", "sphere1", "box3"};
    for (size_t i = 0; i < 4; ++i)
    {
        const Material& ours = exported.inOrder[i]->m_Material;
        ASSERT_EQ(materials.count(names[i]), 1u) << names[i];
        const MtlMaterial& theirs = materials.at(names[i]);
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_FLOAT_EQ(float(theirs.numbers.at("Ka")[size_t(c)]), ours.ambient[c]);
            EXPECT_FLOAT_EQ(float(theirs.numbers.at("Kd")[size_t(c)]), ours.diffuse[c]);
            EXPECT_FLOAT_EQ(float(theirs.numbers.at("Ks")[size_t(c)]), ours.specular[c]);
        }
        if (ours.shininess != 0.0f)
        {
            EXPECT_FLOAT_EQ(float(theirs.numbers.at("Ns")[0]), ours.shininess * 7.8125f);
        }
    }

    // assimp's file, read by the program: one mesh per object, the same faces in the same
    // order, at the world positions of the program's own export.
    const ObjImport again = ImportObjFile(exported.folder.Path() + "/again.obj");
    ASSERT_EQ(again.fault, "");
    const ObjImport ours = ImportObjFile(exported.path);
    ASSERT_EQ(ours.fault, "");
    ASSERT_EQ(again.meshes.size(), 4u);
    ASSERT_EQ(ours.meshes.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const auto theirFaces = FaceCorners(*again.meshes[i].mesh);
        const auto ourFaces = FaceCorners(*ours.meshes[i].mesh);
        ASSERT_EQ(theirFaces.size(), ourFaces.size()) << names[i];
        EXPECT_EQ(again.meshes[i].mesh->m_Quads->count, exported.inOrder[i]->m_Quads->count);
        for (size_t f = 0; f < ourFaces.size(); ++f)
            for (size_t c = 0; c < ourFaces[f].size(); ++c)
            {
                EXPECT_NEAR(theirFaces[f][c].x, ourFaces[f][c].x, 1e-5) << names[i] << f;
                EXPECT_NEAR(theirFaces[f][c].y, ourFaces[f][c].y, 1e-5) << names[i] << f;
                EXPECT_NEAR(theirFaces[f][c].z, ourFaces[f][c].z, 1e-5) << names[i] << f;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(FlatAndSmooth, ObjAssimp, testing::Values(false, true));

} // namespace
