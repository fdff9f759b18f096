// Faces through OBJ files the right way out: files written by hand as other programs write
// them (counter-clockwise seen from outside) come in with every normal pointing out of the
// solid, exported faces wind so that readers see their fronts, and a round trip gives the same
// faces. Imported objects stand at the middle of their boxes.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "geometry/Box.h"
#include "geometry/MeshList.h"
#include "formats/obj/ObjExport.h"
#include "formats/obj/ObjImport.h"
#include "formats/obj/tests/ObjFixtures.h"

namespace
{

// A unit cube of six quads, each counter-clockwise seen from outside.
const char* const kQuadCube = R"(v 0 0 0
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
f 1/1 2/2 6/3 5/4
f 2/1 3/2 7/3 6/4
f 3/1 4/2 8/3 7/4
f 4/1 1/2 5/3 8/4
)";

// The same cube as twelve triangles.
const char* const kTriangleCube = R"(v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
v 0 0 1
v 1 0 1
v 1 1 1
v 0 1 1
f 1 4 3
f 1 3 2
f 5 6 7
f 5 7 8
f 1 2 6
f 1 6 5
f 2 3 7
f 2 7 6
f 3 4 8
f 3 8 7
f 4 1 5
f 4 5 8
)";

// A hexagonal prism of height 1 round the Z axis: hexagon caps (split into triangles on the
// way in) and quad sides, counter-clockwise seen from outside.
std::string HexagonalPrism()
{
    // Vertices 1 to 6 are the lower ring at z 0 and 7 to 12 the upper one at z 1, so the corner
    // above vertex n is n + 6. Within a ring they stand 60 degrees apart, counter-clockwise seen
    // from above.
    std::ostringstream obj;
    for (int z = 0; z < 2; ++z)
        for (int i = 0; i < 6; ++i)
            obj << "v " << std::cos(i * M_PI / 3) << ' ' << std::sin(i * M_PI / 3) << ' ' << z
                << '\n';
    // The lower cap is listed backwards because its outside is below, from where the ring's own
    // order looks clockwise. The upper cap keeps that order.
    obj << "f 6 5 4 3 2 1\nf 7 8 9 10 11 12\n";
    for (int i = 0; i < 6; ++i)
    {
        // The remainder closes the ring: i = 0 gives the side "f 1 2 8 7", and for i = 5 `next` is
        // 0, which gives "f 6 1 7 12".
        const int next = (i + 1) % 6;
        obj << "f " << i + 1 << ' ' << next + 1 << ' ' << next + 7 << ' ' << i + 7 << '\n';
    }
    return obj.str();
}

Vector3 Minus(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(const Vector3& a, const Vector3& b)
{
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

// The order of the arguments decides the side: for two edges that turn counter-clockwise the
// result points at the viewer, and swapping them turns it round.
Vector3 CrossOf(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Vertices are stored relative to the middle of the mesh's box, so they must go through the
// transform before they can be compared with places in a file. That is done in double and rounded
// to float at the end.
Vector3 WorldPosition(const CMesh& mesh, int32_t vertex)
{
    const Vector3& p = mesh.m_Vertices->items[vertex].pos;
    const double local[3] = {p.x, p.y, p.z};
    double world[3];
    mesh.m_Transform.TransformPoint(local, world);
    return {float(world[0]), float(world[1]), float(world[2])};
}

// Every face of the mesh as its corners' world positions, triangles first.
std::vector<std::vector<Vector3>> WorldFaces(const CMesh& mesh)
{
    std::vector<std::vector<Vector3>> faces;
    for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
    {
        const Triangle& t = mesh.m_Triangles->items[j];
        faces.push_back({WorldPosition(mesh, t.v[0]), WorldPosition(mesh, t.v[1]),
                         WorldPosition(mesh, t.v[2])});
    }
    // Quads follow the triangles, so face f is quad f - m_Triangles->count; the test of the
    // normals looks them up that way.
    for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
    {
        const Quad& q = mesh.m_Quads->items[k];
        faces.push_back({WorldPosition(mesh, q.v[0]), WorldPosition(mesh, q.v[1]),
                         WorldPosition(mesh, q.v[2]), WorldPosition(mesh, q.v[3])});
    }
    return faces;
}

// The mean of the corners, which lies inside the face for the convex faces used here. `corners`
// must not be empty, since its size is the divisor.
Vector3 Middle(const std::vector<Vector3>& corners)
{
    Vector3 sum = {0, 0, 0};
    for (const Vector3& c : corners)
        sum = {sum.x + c.x, sum.y + c.y, sum.z + c.z};
    const float n = float(corners.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

// The faces of an OBJ text as the positions of their corners, in the file's order.
std::vector<std::vector<Vector3>> FileFaces(const std::string& text)
{
    // Positions are gathered over the whole text and not started again for each object, because
    // OBJ indices count through the file. Lines with keywords other than "v" and "f" are passed
    // over.
    std::vector<Vector3> positions;
    std::vector<std::vector<Vector3>> faces;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "v")
        {
            Vector3 p;
            words >> p.x >> p.y >> p.z;
            positions.push_back(p);
        }
        else if (keyword == "f")
        {
            faces.emplace_back();
            std::string corner;
            // std::stol stops at the slash, so "4/3" gives 4, and taking 1 off makes it an index
            // from 0. at() throws for a vertex not read yet, so vertices have to stand before the
            // faces that use them; negative indices throw too.
            while (words >> corner)
                faces.back().push_back(positions.at(size_t(std::stol(corner)) - 1));
        }
    }
    return faces;
}

struct Solid
{
    const char* name;
    std::string obj;
    // A point inside the solid, from which the outward direction of its faces and vertices is
    // measured.
    Vector3 centre;
    size_t faces; // after the import
};

// gtest finds this function by its name and argument type and prints parameters with it; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Solid& solid, std::ostream* out)
{
    *out << solid.name;
}

std::vector<Solid> Solids()
{
    // The prism has 2 * 4 + 6 = 14 faces: each six-cornered cap comes in as four triangles, and
    // the six sides stay quads.
    return {
        {"quad cube", kQuadCube, {0.5f, 0.5f, 0.5f}, 6},
        {"triangle cube", kTriangleCube, {0.5f, 0.5f, 0.5f}, 12},
        {"hexagonal prism", HexagonalPrism(), {0.0f, 0.0f, 0.5f}, 2 * 4 + 6},
    };
}

class ObjWinding : public testing::TestWithParam<Solid>
{
};

TEST_P(ObjWinding, ImportedNormalsPointOutOfTheSolid)
{
    const Solid& solid = GetParam();
    CTempFolder folder;
    const ObjImport import = ImportObjFile(folder.Write("solid.obj", solid.obj));
    ASSERT_EQ(import.fault, "");
    ASSERT_EQ(import.meshes.size(), 1u);
    const CMesh& mesh = *import.meshes[0].mesh;
    const auto faces = WorldFaces(mesh);
    ASSERT_EQ(faces.size(), solid.faces);
    for (int32_t f = 0; f < int32_t(faces.size()); ++f)
    {
        // The transform only moves the mesh: the normals are the world's.
        const Vector3 normal = f < mesh.m_Triangles->count
                                   ? mesh.m_Triangles->items[f].normal
                                   : mesh.m_Quads->items[f - mesh.m_Triangles->count].normal;
        // For the quad cube's bottom this is (0.5, 0.5, 0) less the centre, (0, 0, -0.5). With the
        // normal (0, 0, -1) the product is 0.5, while a normal turned inwards would give -0.5. The
        // bound of 0.1 leaves room for rounding and also fails a normal of zero length.
        const Vector3 outward = Minus(Middle(faces[size_t(f)]), solid.centre);
        EXPECT_GT(Dot(normal, outward), 0.1) << solid.name << ", face " << f;
    }
    // For a vertex, the line from the centre serves as the way out, which works because the solids
    // in the table are convex.
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        EXPECT_GT(
            Dot(mesh.m_Vertices->items[i].normal, Minus(WorldPosition(mesh, i), solid.centre)), 0.1)
            << solid.name << ", vertex " << i;
}

// Import turns the winding and export turns it back, so this test alone would still pass if both
// left the turn out. The tests of the imported normals and of the exported faces hold each
// direction by itself.
TEST_P(ObjWinding, ARoundTripGivesTheSameFaces)
{
    const Solid& solid = GetParam();
    CTempFolder folder;
    ObjImport first = ImportObjFile(folder.Write("solid.obj", solid.obj));
    ASSERT_EQ(first.fault, "");
    MeshList scene(true);
    // release() takes the mesh out of the import, so from here on it is reached as scene[0].
    scene.Add(first.meshes[0].mesh.release());
    const ObjTexts texts = ExportObj(scene, {true, "", nullptr});
    const ObjImport second = ImportObjFile(folder.Write("again.obj", texts.obj));
    ASSERT_EQ(second.fault, "");
    ASSERT_EQ(second.meshes.size(), 1u);
    const CMesh& before = *scene[0];
    const CMesh& after = *second.meshes[0].mesh;
    // The loops below index `after` by the counts of `before`, so a difference has to end the test
    // here.
    ASSERT_EQ(after.m_Triangles->count, before.m_Triangles->count);
    ASSERT_EQ(after.m_Quads->count, before.m_Quads->count);
    // Comparing vertex numbers asks for more than equal shapes: the order of the vertices and the
    // corner at which a face starts must survive as well.
    for (int32_t j = 0; j < before.m_Triangles->count; ++j)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(after.m_Triangles->items[j].v[c], before.m_Triangles->items[j].v[c]);
    for (int32_t k = 0; k < before.m_Quads->count; ++k)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(after.m_Quads->items[k].v[c], before.m_Quads->items[k].v[c]);
            EXPECT_EQ(after.m_Quads->items[k].tex[c].s, before.m_Quads->items[k].tex[c].s);
            EXPECT_EQ(after.m_Quads->items[k].tex[c].t, before.m_Quads->items[k].tex[c].t);
        }
    // World positions are compared exactly, so an export that changed a coordinate by rounding
    // would fail, as would a lost or doubled move to the middle of the box.
    const auto beforeFaces = WorldFaces(before), afterFaces = WorldFaces(after);
    for (size_t f = 0; f < beforeFaces.size(); ++f)
        for (size_t c = 0; c < beforeFaces[f].size(); ++c)
            EXPECT_EQ(afterFaces[f][c], beforeFaces[f][c]) << solid.name << ", face " << f;
}

// Both TEST_P bodies above run once for each solid, under names such as "quad_cube".
INSTANTIATE_TEST_SUITE_P(HandWritten, ObjWinding, testing::ValuesIn(Solids()),
                         [](const testing::TestParamInfo<Solid>& info)
                         {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Readers take a face's front as the side its corners run counter-clockwise round.
void ExpectFilesFacesOutward(const std::string& obj, const Vector3& centre, const char* what)
{
    const auto faces = FileFaces(obj);
    // Without faces the loop would check nothing and pass. The assertion leaves only this helper;
    // the calling test goes on.
    ASSERT_FALSE(faces.empty()) << what;
    for (size_t f = 0; f < faces.size(); ++f)
    {
        const std::vector<Vector3>& c = faces[f];
        // The corners (0, 0, 0), (0, 1, 0) and (1, 1, 0) of a cube's bottom give (0, 0, -1), which
        // points down and out. The length is not brought to 1, so just the sign of the product is
        // tested.
        const Vector3 front = CrossOf(Minus(c[1], c[0]), Minus(c[2], c[0]));
        EXPECT_GT(Dot(front, Minus(Middle(c), centre)), 0.0) << what << ", face " << f;
    }
}

TEST(ObjWinding, ExportedFacesRunCounterClockwiseSeenFromOutside)
{
    MeshList boxes(true);
    // The box starts at (2, 3, 0) and measures 1 along each axis, which puts its centre at (2.5,
    // 3.5, 0.5).
    boxes.Add(new CBox(2.0f, 3.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    ExpectFilesFacesOutward(ExportObj(boxes, {false, "", nullptr}).obj, {2.5f, 3.5f, 0.5f},
                            "a box of the program's");

    CTempFolder folder;
    for (const Solid& solid : Solids())
    {
        ObjImport import = ImportObjFile(folder.Write("solid.obj", solid.obj));
        ASSERT_EQ(import.fault, "");
        MeshList scene(true);
        scene.Add(import.meshes[0].mesh.release());
        // The centre from the table still holds after import and export, because the exported
        // positions are the world's and not those relative to the middle of the mesh.
        ExpectFilesFacesOutward(ExportObj(scene, {true, "", nullptr}).obj, solid.centre,
                                solid.name);
    }
}

TEST(ObjImport, EachObjectStandsAtTheMiddleOfItsBoxAndExportsWhereItWas)
{
    CTempFolder folder;
    const std::string obj = "o near\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n"
                            "o far\nv 10 20 -3\nv 14 20 -3\nv 14 22 -3\nv 10 22 5\nf 5 6 7 8\n";
    ObjImport import = ImportObjFile(folder.Write("two.obj", obj));
    ASSERT_EQ(import.fault, "");
    ASSERT_EQ(import.meshes.size(), 2u);
    const CMesh& far = *import.meshes[1].mesh;
    // This is the middle of the box and not the mean of the corners: z runs from -3 to 5, which
    // gives 1, while the four z values have a mean of -1. Likewise x from 10 to 14 gives 12 and y
    // from 20 to 22 gives 21.
    EXPECT_EQ(far.m_Transform.m[3], 12.0);
    EXPECT_EQ(far.m_Transform.m[7], 21.0);
    EXPECT_EQ(far.m_Transform.m[11], 1.0);
    EXPECT_EQ(far.m_Transform.m[0], 1.0);
    // The file's vertex 5 is vertex 0 of this mesh, and (10, 20, -3) less (12, 21, 1) is (-2, -1,
    // -4).
    EXPECT_EQ(far.m_Vertices->items[0].pos, (Vector3{-2.0f, -1.0f, -4.0f}));
    EXPECT_EQ(far.m_Vertices->items[3].pos, (Vector3{-2.0f, 1.0f, 4.0f}));

    MeshList scene(true);
    for (ImportedMesh& entry : import.meshes)
        scene.Add(entry.mesh.release());
    const auto exported = FileFaces(ExportObj(scene, {true, "", nullptr}).obj);
    const auto original = FileFaces(obj);
    // Corners are compared place by place, so the export must also keep the order of the faces and
    // the corner at which each one starts.
    ASSERT_EQ(exported.size(), original.size());
    for (size_t f = 0; f < original.size(); ++f)
        for (size_t c = 0; c < original[f].size(); ++c)
            EXPECT_EQ(exported[f][c], original[f][c]) << "face " << f << ", corner " << c;
}

} // namespace
