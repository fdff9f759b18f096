// The scene file: what is written reads back as the same scene, bit for bit (compared by the
// scene dump, with identities numbered by appearance), and a broken file is refused with its
// fault and its line, leaving nothing behind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "geometry/Box.h"
#include "formats/scene/SceneFile.h"
#include "geometry/Sphere.h"
#include "geometry/tests/SceneDump.h"

namespace
{

// A scene as the program holds one: meshes, lights' mesh parts, their records, OpenGL's
// lights and the camera.
struct Scene
{
    Scene()
    {
        // The broken cases search for this eye in the written text, as "eye": [-10.0, 10.0, 7.0],
        // so changing it here means changing them.
        camera.eye = {-10.0f, 10.0f, 7.0f};
        glLights.assign(8, LightGLState());
    }

    // Puts the mesh into the list and names it by the place Add returns. The reader refuses a mesh
    // whose pick name is not its place, so a mesh put into the list without this might not read
    // back.
    CMesh& Add(CMesh* mesh)
    {
        mesh->AssignPickNames(meshes.Add(mesh), false);
        return *mesh;
    }
    // Adds the mesh and its record together, since the writer takes lights[i] and lightRecords[i]
    // as one light. The mesh returned is a plain CMesh with no shape built into it.
    CMesh& AddLight(const LightRecord& record)
    {
        auto* light = new CMesh();
        light->AssignPickNames(lights.Add(light), true);
        records.push_back(record);
        return *light;
    }
    // The source points at this scene's lists, so the scene must outlive it. storedTexturePath is
    // not set, so texture paths go into the file unchanged.
    SceneSource Source() const
    {
        SceneSource source;
        source.meshes = &meshes;
        source.lights = &lights;
        source.lightRecords = records;
        source.glLights = glLights;
        source.camera = camera;
        return source;
    }

    MeshList meshes{true};
    MeshList lights{true};
    std::vector<LightRecord> records;
    std::vector<LightGLState> glLights;
    CameraRecord camera;
};

std::string Dump(const MeshList& meshes, const MeshList& lights)
{
    SceneDumpNames names(true);
    return DumpMeshes(meshes, &names) + DumpMeshes(lights, &names);
}

// Uses EXPECT_TRUE because an ASSERT cannot stand in a function that returns a value: after a
// failed write the test goes on with the text as it is.
std::string Written(const SceneSource& source)
{
    std::string text;
    SceneFileError error;
    EXPECT_TRUE(WriteSceneText(source, text, error)) << error.Text();
    return text;
}

// Writes the scene, reads it back and checks that every part came back as it was.
void ExpectRoundTrip(const Scene& scene)
{
    const std::string text = Written(scene.Source());
    SceneContent read;
    SceneFileError error;
    ASSERT_TRUE(ReadSceneText(text, read, error)) << error.Text() << "\n" << text.substr(0, 2000);
    // The dumps compare the scenes themselves, which the comparison of texts below cannot replace:
    // a field missing from both writer and reader would leave the texts equal.
    EXPECT_EQ(Dump(*read.meshes, *read.lights), Dump(scene.meshes, scene.lights));
    EXPECT_EQ(DumpLights(read.lightRecords), DumpLights(scene.records));
    EXPECT_EQ(DumpGLLights(read.glLights), DumpGLLights(scene.glLights));
    EXPECT_EQ(DumpCamera(read.camera), DumpCamera(scene.camera));
    // What was read writes the same text again.
    EXPECT_EQ(Written(SourceOf(read)), text);
}

struct RoundTripCase
{
    // Becomes part of the test's name, so it must consist of letters, digits or underscores and
    // differ from the others.
    const char* name;
    std::function<void(Scene&)> build;
};

// Floats that a careless writer loses: the sign of zero, the smallest and largest, subnormals,
// decimals that have no short binary form.
const float kAwkwardFloats[] = {-0.0f,
                                0.1f,
                                1.0f / 3.0f,
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::max(),
                                -std::numeric_limits<float>::max(),
                                16777217.0f,
                                123456792.0f,
                                1e-7f,
                                6.0221409e23f};

const RoundTripCase kRoundTripCases[] = {
    {"EmptyScene", [](Scene&) {}},
    {"BoxAndSphere",
     [](Scene& s)
     {
         s.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f));
         s.Add(new CSphere(-3.0f, 0.5f, 1.0f, 1.3f));
     }},
    {"ChildrenAndGrandchildrenInOrder",
     [](Scene& s)
     {
         // A sphere and then a box as children, and a grandchild under the sphere, so that a
         // change of order or of parent shows in the dump.
         CMesh& parent = s.Add(new CBox(3.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
         parent.AddChild(new CSphere(0.5f, 0.5f, 1.5f, 0.5f));
         parent.AddChild(new CBox(0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f));
         (*parent.m_Children)[0]->AddChild(new CBox(1.0f, 1.0f, 1.0f, 0.2f, 0.2f, 0.2f));
         s.Add(new CBox(-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f));
     }},
    {"TransformsOfEveryKind",
     [](Scene& s)
     {
         CMesh& box = s.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
         box.MoveTo(1.25, -3.0, 0.1);
         box.RotateObject(AxisZ, 0.7);
         box.RotateObject(AxisX, -2.1);
         box.ScaleObject(1.5, 0.3, 2.0);
     }},
    {"ExtrudedFacesAndMovedVertices",
     [](Scene& s)
     {
         // After these edits the vertices and faces are no longer those of a fresh box or sphere,
         // so a reader that rebuilt the shape instead of taking the arrays from the file would
         // fail.
         CMesh& box = s.Add(new CBox(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f));
         box.ExtrudeQuad(2);
         box.PushQuad(2, 0.37f);
         CMesh& sphere = s.Add(new CSphere(0.0f, 4.0f, 1.0f, 1.0f));
         sphere.ExtrudeTriangle(0);
         sphere.MoveVertex(5, 0.1f, -0.2f, 0.3f);
         sphere.MoveTriangle(3, 0.01f, 0.0f, 0.0f);
     }},
    {"DeletedPolygons",
     [](Scene& s)
     {
         CMesh& box = s.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
         box.RemoveQuad(1);
         CMesh& sphere = s.Add(new CSphere(0.0f, 4.0f, 1.0f, 1.0f));
         sphere.RemoveTriangle(2);
     }},
    {"EditedMaterialsAndTexturePaths",
     [](Scene& s)
     {
         CMesh& box = s.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
         box.m_Material.ambient[0] = 0.5f;
         box.m_Material.diffuse[2] = 0.12345679f;
         box.m_Material.specular[1] = 1.0f;
         box.m_Material.shininess = 77.0f;
         box.m_Material.texturePath = "C:\\scenes\\wood \"oak\"\\grain.bmp";
         CMesh& sphere = s.Add(new CSphere(0.0f, 4.0f, 1.0f, 1.0f));
         sphere.m_Material.texturePath = "textures/caf\xc3\xa9.bmp"; // UTF-8
     }},
    {"SmoothAndFlatNormals",
     [](Scene& s)
     {
         CMesh& sphere = s.Add(new CSphere(0.0f, 0.0f, 0.0f, 2.0f));
         // Moving a vertex and then computing face normals alone leaves two sets that disagree, so
         // a reader that computed normals instead of reading them would be caught.
         sphere.MoveVertex(7, 0.3f, 0.3f, 0.3f);
         sphere.ComputeFaceNormals(); // the vertex normals stay the old ones
         CMesh& box = s.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
         box.ComputeVertexNormals();
     }},
    {"AwkwardNumbers",
     [](Scene& s)
     {
         CMesh& box = s.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
         int i = 0;
         for (float value : kAwkwardFloats)
         {
             Vertex& v = box.m_Vertices->items[i++ % box.m_Vertices->count];
             v.pos.x = value;
             v.s = -value;
             v.normal.z = value;
         }
         box.m_Transform.m[3] = 5e-324; // the smallest double
         box.m_Transform.m[7] = -0.0;
         // Far beyond the range of a float, as 5e-324 is below it: the transform has to stay
         // double on the way out and back.
         box.m_Transform.m[11] = std::numeric_limits<double>::max();
         // 0.1 as a double has other bits than 0.1f widened, so passing through float would show.
         box.m_Transform.m[0] = 0.1;
         box.m_Extent = std::numeric_limits<float>::denorm_min();
     }},
    {"LightsOpenGLLightsAndCamera",
     [](Scene& s)
     {
         LightRecord first;
         first.number = 0;
         first.position = {5.0f, 5.0f, 5.0f, 0.0f};
         first.direction = {0.57735026f, 0.57735026f, 0.57735026f, 0.0f};
         first.proxyTransform = Matrix4::Translation(5.0, 5.0, 5.0);
         s.AddLight(first);
         // Shares the direction and the transform of the first. It is light 1 in the list but has
         // number 9, so the number must come from the file and not from the place.
         LightRecord far = first;
         far.number = 9; // beyond what OpenGL has: drawn, lighting nothing
         far.position = {-1e30f, 0.1f, -0.0f, 0.0f};
         s.AddLight(far);
         s.glLights[0] = {true, {0.1f, -0.2f, 0.97467943f, 0.0f}};
         s.glLights[3] = {false, {0.0f, 0.0f, 1.0f, 0.0f}}; // a deleted light's leftovers
         s.camera = {{-10.5f, 10.0f, 7.25f}, {0.1f, -0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 31.7f};
     }},
    // The camera's own limits read back: Open refuses only what lies beyond them.
    {"NarrowestFieldOfView", [](Scene& s) { s.camera.fov = 1.0f; }},
    {"WidestFieldOfView", [](Scene& s) { s.camera.fov = 120.0f; }},
};

class SceneFileRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(SceneFileRoundTrip, ReadsBackTheSameSceneBitForBit)
{
    Scene scene;
    GetParam().build(scene);
    ExpectRoundTrip(scene);
}

INSTANTIATE_TEST_SUITE_P(Content, SceneFileRoundTrip, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneFile, RandomFloatsAndDoublesReadBackToTheSameBits)
{
    // A fixed seed, so each run tries the same values and a failure can be repeated.
    std::mt19937 random(19);
    Scene scene;
    CMesh& sphere = scene.Add(new CSphere(0.0f, 0.0f, 0.0f, 3.0f));
    // Draws bit patterns, not values from a range, so both signs, subnormals and the whole span of
    // exponents can come up. Infinities and NaNs, whose eight exponent bits are ones, come up
    // about once in 256 draws and are drawn again.
    auto randomFloat = [&random]()
    {
        float value;
        do
        {
            const uint32_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
    };
    for (int32_t i = 0; i < sphere.m_Vertices->count; ++i)
    {
        Vertex& v = sphere.m_Vertices->items[i];
        v.pos = {randomFloat(), randomFloat(), randomFloat()};
        v.normal = {randomFloat(), randomFloat(), randomFloat()};
        v.s = randomFloat();
        v.t = randomFloat();
    }
    for (double& element : sphere.m_Transform.m)
    {
        do
        {
            // The generator gives 32 bits a call, so a double takes two. About one pattern in 2048
            // has its eleven exponent bits set, is not finite and is drawn again.
            const uint64_t bits = (uint64_t(random()) << 32) | random();
            std::memcpy(&element, &bits, sizeof element);
        } while (!std::isfinite(element));
    }
    ExpectRoundTrip(scene);
}

TEST(SceneFile, ANumberThatIsNotFiniteIsNotWritten)
{
    Scene scene;
    CMesh& box = scene.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    // One vertex in the middle, so the message has to name the record and not just the mesh. With
    // the error's line at 0 the text begins without "line".
    box.m_Vertices->items[3].pos.y = std::numeric_limits<float>::infinity();
    std::string text;
    SceneFileError error;
    EXPECT_FALSE(WriteSceneText(scene.Source(), text, error));
    EXPECT_EQ(error.Text(),
              "vertex 3 of mesh 0 holds a number that is not finite, which the file cannot keep");
}

TEST(SceneFile, TexturePathsAreStoredAsTheProgramSays)
{
    Scene scene;
    scene.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f)).m_Material.texturePath = "C:\\a\\b.bmp";
    scene.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f)); // untextured: stays empty
    SceneSource source = scene.Source();
    source.storedTexturePath = [](const std::string& path) { return "stored:" + path; };
    SceneContent read;
    SceneFileError error;
    ASSERT_TRUE(ReadSceneText(Written(source), read, error)) << error.Text();
    EXPECT_EQ((*read.meshes)[0]->m_Material.texturePath, "stored:C:\\a\\b.bmp");
    // The writer does not call the function for an empty path; if it did, this would read
    // "stored:".
    EXPECT_EQ((*read.meshes)[1]->m_Material.texturePath, "");
}

// --- Broken files ----------------------------------------------------------------------------

// A small scene's text with one thing changed: `find` (which must occur in it) replaced.
struct BrokenCase
{
    const char* name;
    // The first occurrence is replaced, so it must be text that first appears where the case wants
    // its fault.
    const char* find;
    const char* replace;
    const char* message;
};

std::string SmallSceneText()
{
    Scene scene;
    CMesh& box = scene.Add(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    // A box has quads and no triangles of its own, so this is triangle 0; its row, which begins
    // [0, 1, 2, 0.0, 0.0, 1.0, is what several cases look for.
    box.m_Triangles->Add(
        Triangle{{0, 1, 2}, {0.0f, 0.0f, 1.0f}, {0, PickTriangle, &box, false, false}, {}});
    box.AddChild(new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    // The light's object comes earlier in the text and has the same members, so mesh 0 needs
    // values of its own for a search to find it: "extent": 2.5 and "shininess": 12.5.
    box.m_Extent = 2.5f;
    box.m_Material.shininess = 12.5f;
    LightRecord light;
    light.position = {5.0f, 5.0f, 5.0f, 0.0f};
    scene.AddLight(light);
    return Written(scene.Source());
}

// The expected texts after "the text is not JSON" include the JSON library's wording, so they
// depend on it. Two field-of-view cases stand right beside the limits: 0.99999994 is the float
// just below 1, and 120.00001 reads as the one just above 120.
const BrokenCase kBrokenCases[] = {
    {"NotJson", "{\n  \"format\"", "{\n  ]",
     "line 2: the text is not JSON: syntax error while parsing object key - unexpected ']'; "
     "expected string literal"},
    {"Truncated", "]\n}\n", "]",
     "line 60: the text is not JSON: syntax error while parsing object - unexpected end of input; "
     "expected '}'"},
    {"NumberJsonDoesNotAllow", "\"fov\": 45.0", "\"fov\": 045.0",
     "line 4: the text is not JSON: syntax error while parsing object - unexpected number "
     "literal; expected '}'"},
    {"NumberWithoutDigitsAfterItsPoint", "\"fov\": 45.0", "\"fov\": 45.",
     "line 4: the text is not JSON: syntax error while parsing value - invalid number; "
     "expected digit after '.'; last read: '45.}'"},
    {"NotAScene", "\"format\": \"Modeller scene\"", "\"format\": \"Something else\"",
     "line 2: not a Modeller scene: its format is \"Something else\""},
    {"NotBeginningWithFormat", "\"format\": \"Modeller scene\"", "\"name\": \"Modeller scene\"",
     "line 2: not a Modeller scene: it does not begin with \"format\""},
    {"NewerVersion", "\"version\": 1", "\"version\": 2",
     "line 3: the scene is of version 2, newer than this program reads (1)"},
    {"VertexThatDoesNotExist", "[0, 1, 2, 0.0, 0.0, 1.0,", "[0, 1, 9, 0.0, 0.0, 1.0,",
     "line 33: triangle 0 of mesh 0 uses vertex 9 of 8"},
    {"NegativeVertex", "[0, 1, 2, 0.0, 0.0, 1.0,", "[0, -1, 2, 0.0, 0.0, 1.0,",
     "line 33: triangle 0 of mesh 0 uses vertex -1 of 8"},
    {"FaceOfFiveCorners", "[0, 1, 2, 0.0, 0.0, 1.0,",
     "[0, 1, 2, 3, 4, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0,",
     "line 33: triangle 0 of mesh 0 has 5 corners: a triangle has 3"},
    {"NumberTooLargeForAFloat", "\"extent\": 2.5", "\"extent\": 1e39",
     "line 22: \"extent\" of mesh 0 holds 1e39, which is not a finite float"},
    {"FractionWhereAnIndexBelongs", "[0, 1, 2, 0.0, 0.0, 1.0,", "[0, 1.5, 2, 0.0, 0.0, 1.0,",
     "line 33: triangle 0 of mesh 0 holds 1.5 where a whole number belongs"},
    {"WrongCountOfNumbers", "\"eye\": [-10.0, 10.0, 7.0]", "\"eye\": [-10.0, 10.0]",
     "line 4: \"eye\" of the camera has 2 numbers, not 3"},
    {"MissingMember", "\"shininess\": 12.5, ", "",
     "line 22: mesh 0, which begins here, has no \"shininess\""},
    {"UnknownMember", "\"shininess\": 12.5, ", "\"shine\": 0.0, ",
     "line 22: mesh 0 has a member \"shine\" that this program does not know"},
    {"MemberTwice", "\"shininess\": 12.5, ", "\"shininess\": 12.5, \"shininess\": 0.0, ",
     "line 22: mesh 0 has \"shininess\" twice"},
    {"WrongKindOfValue", "\"fov\": 45.0", "\"fov\": \"wide\"",
     "line 4: unexpected string in \"fov\" of the camera"},
    {"PickNameNotItsPlace", "\"pick\": [0, 0], \"transform\": [1.0",
     "\"pick\": [3, 0], \"transform\": [1.0",
     "line 22: mesh 0 is picked as 3 of kind 0, not as 0 of kind 0"},
    {"LightNumberOutOfRange", "\"number\": 0", "\"number\": -1",
     "line 15: \"number\" of light 0 is -1: an OpenGL light number runs from 0 to 65535"},
    {"LightObjectBeforeItsNumber", "{\"number\": 0, ", "{",
     "line 16: light 0 has its \"object\" before its \"number\""},
    {"LightNumberNotWhole", "{\"number\": 0, ", "{\"number\": 0.5, ",
     "line 15: \"number\" of light 0 holds 0.5 where a whole number belongs"},
    {"ProxyTransformShort", "\"proxyTransform\": [1.0, 0.0,", "\"proxyTransform\": [0.0,",
     "line 15: \"proxyTransform\" of light 0 has 15 numbers, not 16"},
    {"OpenGLLightEnabledNotABoolean", "{\"enabled\": false, ", "{\"enabled\": 0, ",
     "line 6: unexpected number in \"enabled\" of OpenGL light 0"},
    {"OpenGLLightWithoutEnabled", "{\"enabled\": false, ", "{",
     "line 6: OpenGL light 0, which begins here, has no \"enabled\""},
    {"NoFieldOfView", "\"fov\": 45.0", "\"fov\": 0",
     "line 4: \"fov\" of the camera is 0: a field of view runs from 1 to 120 degrees"},
    {"NegativeFieldOfView", "\"fov\": 45.0", "\"fov\": -45.0",
     "line 4: \"fov\" of the camera is -45: a field of view runs from 1 to 120 degrees"},
    {"FieldOfViewJustBelowOne", "\"fov\": 45.0", "\"fov\": 0.99999994",
     "line 4: \"fov\" of the camera is 0.99999994: a field of view runs from 1 to 120 degrees"},
    {"FieldOfViewJustAbove120", "\"fov\": 45.0", "\"fov\": 120.00001",
     "line 4: \"fov\" of the camera is 120.00001: a field of view runs from 1 to 120 degrees"},
    {"FieldOfViewOfAHalfTurn", "\"fov\": 45.0", "\"fov\": 180.0",
     "line 4: \"fov\" of the camera is 180: a field of view runs from 1 to 120 degrees"},
    {"WideFieldOfView", "\"fov\": 45.0", "\"fov\": 500",
     "line 4: \"fov\" of the camera is 500: a field of view runs from 1 to 120 degrees"},
};

class SceneFileBroken : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(SceneFileBroken, IsRefusedWithItsFaultAndItsLineAndLeavesNothing)
{
    const BrokenCase& broken = GetParam();
    std::string text = SmallSceneText();
    const size_t at = text.find(broken.find);
    // If the writer's text no longer holds what the case looks for, the test stops here rather
    // than go on with no place to replace.
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::strlen(broken.find), broken.replace);
    SceneContent read;
    SceneFileError error;
    EXPECT_FALSE(ReadSceneText(text, read, error));
    EXPECT_EQ(error.Text(), broken.message) << text;
    // The camera, the lights and part of the meshes may have been read before the fault, yet none
    // of the four lists keeps anything. The mesh lists are still there, only empty.
    EXPECT_EQ(read.meshes->count, 0);
    EXPECT_EQ(read.lights->count, 0);
    EXPECT_TRUE(read.lightRecords.empty());
    EXPECT_TRUE(read.glLights.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, SceneFileBroken, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files made to exhaust a careless reader: each limit is met before memory goes to it.
TEST(SceneFile, LimitsAreCheckedBeforeMemoryIsReserved)
{
    SceneContent read;
    SceneFileError error;
    const std::string head = "{\"format\": \"Modeller scene\", \"version\": 1, \"meshes\": ";
    const std::string mesh = "{\"children\": ";
    std::string deep = head;
    // Opens 66 meshes inside one another, with mesh 0 at depth 0 and the last at depth 65, one
    // beyond the limit of 64. Nothing is closed, so a reader that did not stop there would
    // complain of the end of the text instead.
    for (int i = 0; i <= kMaxSceneNesting + 1; ++i)
        deep += "[" + mesh;
    EXPECT_FALSE(ReadSceneText(deep, read, error));
    std::string deepest = "mesh 0";
    // Adds ".0" 65 times: the name of the mesh at depth 65.
    for (int i = 0; i <= kMaxSceneNesting; ++i)
        deepest += ".0";
    EXPECT_EQ(error.Text(), "line 1: " + deepest + " lies deeper among children than 64");

    Scene manyLights;
    for (int i = 0; i <= kMaxSceneLights; ++i)
        manyLights.AddLight(LightRecord());
    EXPECT_FALSE(ReadSceneText(Written(manyLights.Source()), read, error));
    EXPECT_EQ(error.Text(), "line 24591: more than 4096 lights");

    // Nothing but white space, which is not JSON either: the message about the size, without a
    // line, shows that the length is checked before parsing.
    const std::string huge(kMaxSceneFileBytes + 1, ' ');
    EXPECT_FALSE(ReadSceneText(huge, read, error));
    EXPECT_EQ(error.Text(), "the file is larger than 512 MB");
}

} // namespace
