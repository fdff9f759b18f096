// The scene written as OBJ text: names, running indices, world positions, normals as the
// shading lights them, materials.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "formats/obj/ObjExport.h"
#include "formats/obj/tests/ObjFixtures.h"

namespace
{

// The records of an exported text in file order, with the indices as written, counted from 1. A
// face corner holds position, texture pair and normal.
struct ObjRecords
{
    std::vector<std::string> objects, materials;
    std::vector<std::array<double, 3>> positions, normals;
    std::vector<std::array<double, 2>> pairs;
    std::vector<std::vector<std::array<long, 3>>> faces;
    std::vector<size_t> firstFace; // of each object
};

// Sorts each line by its first word and skips keywords not listed here, mtllib among them. Names
// are read up to the first blank.
ObjRecords ReadRecords(const std::string& text)
{
    ObjRecords records;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "o")
        {
            records.objects.emplace_back();
            words >> records.objects.back();
            // The index the object's first face will get, since its f lines follow the o line.
            records.firstFace.push_back(records.faces.size());
        }
        else if (keyword == "usemtl")
        {
            records.materials.emplace_back();
            words >> records.materials.back();
        }
        else if (keyword == "v" || keyword == "vn")
        {
            std::array<double, 3> value;
            words >> value[0] >> value[1] >> value[2];
            (keyword == "v" ? records.positions : records.normals).push_back(value);
        }
        else if (keyword == "vt")
        {
            std::array<double, 2> value;
            words >> value[0] >> value[1];
            records.pairs.push_back(value);
        }
        else if (keyword == "f")
        {
            records.faces.emplace_back();
            std::string corner;
            // Takes as many corners as the line has: three for a triangle, four for a quad.
            while (words >> corner)
            {
                std::array<long, 3> c;
                char slash;
                // "5/2/7" gives {5, 2, 7}. All three numbers must be present; with "5//7" the
                // reading would stop after the second slash.
                std::istringstream(corner) >> c[0] >> slash >> c[1] >> slash >> c[2];
                records.faces.back().push_back(c);
            }
        }
    }
    return records;
}

// The turn BuildExportScene gives the first box: (1, 0, 0) becomes (0, 1, 0). The box's move does
// not enter, as normals are directions.
Vector3 TurnedZ(const Vector3& n)
{
    return {-n.y, n.x, n.z}; // a quarter turn about Z
}

class ObjExportShading : public testing::TestWithParam<bool>
{
};

// Runs once flat and once smooth. Positions, faces and texture pairs must be the same either way;
// only the number and choice of normals depend on the parameter.
TEST_P(ObjExportShading, WritesEveryMeshInWorldCoordinatesWithTheShadingsNormals)
{
    const bool smooth = GetParam();
    MeshList meshes(true);
    BuildExportScene(meshes, "/models");
    const ObjTexts texts = ExportObj(meshes, {smooth, "scene.mtl", StoredBelow("/models")});
    const ObjRecords records = ReadRecords(texts.obj);

    // The mtllib line must be the second of the text, starting right after the first line break.
    EXPECT_EQ(texts.obj.find("mtllib scene.mtl\n"), texts.obj.find('\n') + 1);
    EXPECT_EQ(records.objects, (std::vector<std::string>{"box1", "box1/box2", "sphere1", "box3"}));
    // Each object has one usemtl line, with a material of the object's own name.
    EXPECT_EQ(records.materials, records.objects);

    // The order of the file: a mesh, then its children, then the next mesh of the list.
    const CMesh* inOrder[] = {meshes[0], (*meshes[0]->m_Children)[0], meshes[1], meshes[2]};
    size_t vertices = 0, faces = 0;
    for (const CMesh* mesh : inOrder)
    {
        vertices += size_t(mesh->m_Vertices->count);
        faces += size_t(mesh->m_Triangles->count + mesh->m_Quads->count);
    }
    ASSERT_EQ(records.positions.size(), vertices);
    ASSERT_EQ(records.faces.size(), faces);
    // Smooth shading writes a normal per vertex, flat shading one per face.
    EXPECT_EQ(records.normals.size(), smooth ? vertices : faces);

    // Every corner points into the running lists, at the position of its vertex.
    const CMesh& box = *meshes[0];
    // The box comes first, so its vertex i is position i of the running list. Local (1, 2, 3) must
    // be written as (8, 1, 3).
    for (int32_t i = 0; i < box.m_Vertices->count; ++i)
    {
        const Vector3& p = box.m_Vertices->items[i].pos;
        EXPECT_NEAR(records.positions[size_t(i)][0], 10.0 - p.y, 1e-6);
        EXPECT_NEAR(records.positions[size_t(i)][1], p.x, 1e-6);
        EXPECT_EQ(records.positions[size_t(i)][2], p.z);
    }
    const CMesh& child = *(*box.m_Children)[0];
    const size_t childBase = size_t(box.m_Vertices->count);
    // The child's positions follow the box's and go through both transforms: local (1, 1, 1) is
    // (2, 2, 7) in the box, so x is 8 and z is 7 in the world.
    for (int32_t i = 0; i < child.m_Vertices->count; ++i)
    {
        const Vector3& p = child.m_Vertices->items[i].pos;
        EXPECT_NEAR(records.positions[childBase + size_t(i)][0], 10.0 - 2 * p.y, 1e-6);
        EXPECT_NEAR(records.positions[childBase + size_t(i)][2], 2 * p.z + 5, 1e-6);
    }
    size_t base = 0; // the object's first vertex in the running list
    for (size_t object = 0; object < 4; ++object)
    {
        const CMesh& mesh = *inOrder[object];
        // An object's triangles are written before its quads, so its first quad comes after them.
        const size_t first = records.firstFace[object] + size_t(mesh.m_Triangles->count);
        for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
        {
            const Quad& quad = mesh.m_Quads->items[k];
            const auto& face = records.faces[first + size_t(k)];
            ASSERT_EQ(face.size(), 4u);
            // Written the other way round, from the same first corner.
            const size_t corner[4] = {0, 3, 2, 1};
            for (size_t c = 0; c < 4; ++c)
            {
                // Indices run through the whole file and start at 1: vertex 3 of an object whose
                // base is 8 is written as 12.
                EXPECT_EQ(size_t(face[c][0]), base + size_t(quad.v[corner[c]]) + 1);
                const auto& pair = records.pairs[size_t(face[c][1]) - 1];
                // The number is read as a double and must round to the very float the mesh holds,
                // so the text has to carry enough digits.
                EXPECT_EQ(float(pair[0]), quad.tex[corner[c]].s);
                EXPECT_EQ(float(pair[1]), quad.tex[corner[c]].t);
            }
        }
        base += size_t(mesh.m_Vertices->count);
    }

    // The box's normals turned a quarter about Z, per face when flat, per vertex when smooth.
    for (int32_t k = 0; k < box.m_Quads->count; ++k)
    {
        // Quad k is face k only because the box is first in the file and is taken to have no
        // triangles. Corner 0 keeps its place when the order is reversed, so its normal belongs to
        // v[0].
        const auto& corner = records.faces[size_t(k)][0];
        const auto& written = records.normals[size_t(corner[2]) - 1];
        const Vector3 expected =
            TurnedZ(smooth ? box.m_Vertices->items[box.m_Quads->items[k].v[0]].normal
                           : box.m_Quads->items[k].normal);
        EXPECT_NEAR(written[0], expected.x, 1e-6);
        EXPECT_NEAR(written[1], expected.y, 1e-6);
        EXPECT_NEAR(written[2], expected.z, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(FlatAndSmooth, ObjExportShading, testing::Values(false, true));

TEST(ObjExport, OneMaterialPerMeshWithShininessOnTheScaleOfOneThousand)
{
    MeshList meshes(true);
    BuildExportScene(meshes, "/models");
    const auto materials =
        ParseMtlForTest(ExportObj(meshes, {true, "scene.mtl", StoredBelow("/models")}).mtl);
    // The materials are keyed by name, so four entries mean four different names.
    ASSERT_EQ(materials.size(), 4u);
    const MtlMaterial& box = materials.at("box1");
    // Compared as exact doubles: the text must say 0.05, as the float 0.05f widened to double
    // would differ. The 0.25, 0.75 and 0.5 are set by BuildExportScene.
    EXPECT_EQ(box.numbers.at("Ka"), (std::vector<double>{0.05, 0.25, 0.05}));
    EXPECT_EQ(box.numbers.at("Kd"), (std::vector<double>{0.75, 0.6, 0.6}));
    EXPECT_EQ(box.numbers.at("Ks"), (std::vector<double>{0, 0, 0.5}));
    EXPECT_EQ(box.numbers.at("Ns"), std::vector<double>{3.90625}); // 0.5 x 1000 / 128
    // A picture below the folder is written relative to it, one elsewhere keeps its full path, and
    // a mesh without a picture gets no map_Kd.
    EXPECT_EQ(box.picture, "maps/wood.bmp");
    EXPECT_EQ(materials.at("box3").picture, "/elsewhere/stone.bmp");
    EXPECT_EQ(materials.at("sphere1").picture, "");
}

} // namespace
