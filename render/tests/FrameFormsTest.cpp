#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/LitCorners.h"
#include "render/MeshDrawing.h"
#include "render/tests/RandomScene.h"
#include "render/tests/TestSceneView.h"
#include "render/tests/TestTexture.h"

// The frame as the program draws it (the culled selection pass, the lit faces as vertex
// arrays) against the frame drawn plainly (the whole scene into the selection pass, every
// corner an immediate-mode call): the same pixels, probes, hovered record and hover flags.

namespace
{

constexpr int kWidth = OffscreenGL::kWidth;
constexpr int kHeight = OffscreenGL::kHeight;

std::vector<uint16_t> ReadFrame()
{
    std::vector<uint16_t> pixels(size_t(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels.data());
    return pixels;
}

size_t DifferentPixels(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b)
{
    size_t different = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        different += a[i] != b[i];
    return different + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

void CollectHovered(CMesh& mesh, std::vector<const PickName*>& hovered)
{
    if (mesh.m_PickName.hovered)
        hovered.push_back(&mesh.m_PickName);
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        if (mesh.m_Vertices->items[i].pick.hovered)
            hovered.push_back(&mesh.m_Vertices->items[i].pick);
    for (int32_t i = 0; i < mesh.m_Triangles->count; ++i)
        if (mesh.m_Triangles->items[i].pick.hovered)
            hovered.push_back(&mesh.m_Triangles->items[i].pick);
    for (int32_t i = 0; i < mesh.m_Quads->count; ++i)
        if (mesh.m_Quads->items[i].pick.hovered)
            hovered.push_back(&mesh.m_Quads->items[i].pick);
    for (int32_t i = 0; i < mesh.m_Children->count; ++i)
        CollectHovered(*(*mesh.m_Children)[i], hovered);
}

// Everything a frame leaves for the user and the tools.
struct FrameOutcome
{
    std::vector<uint16_t> pixels;
    PickName* hovered;
    Vector3 groundPoint;
    float cursorColour[3];
    std::vector<const PickName*> hoverFlags; // records still flagged after the frame
};

FrameOutcome FrameWith(TestSceneView& view, bool plainly)
{
    view.m_PickCulling = !plainly;
    view.m_FaceArrays = !plainly;
    view.RenderFrame();
    FrameOutcome outcome;
    outcome.pixels = ReadFrame();
    outcome.hovered = view.m_Hovered;
    outcome.groundPoint = view.m_GroundPoint;
    for (int c = 0; c < 3; ++c)
        outcome.cursorColour[c] = view.m_CursorColor[c];
    for (int32_t i = 0; i < view.m_Meshes->count; ++i)
        CollectHovered(*(*view.m_Meshes)[i], outcome.hoverFlags);
    for (int32_t i = 0; i < view.m_Lights->count; ++i)
        CollectHovered(*(*view.m_Lights)[i], outcome.hoverFlags);
    return outcome;
}

std::string Describe(uint32_t seed, int tool, const TestSceneView& view,
                     const CursorPosition& cursor)
{
    std::ostringstream text;
    text << "seed " << seed << ", tool " << tool << (view.m_Wireframe ? ", wireframe" : "")
         << (view.m_ShadeModel == GL_FLAT ? ", flat" : "") << ", cursor (" << cursor.x << ", "
         << cursor.y << ")";
    return text.str();
}

class FrameFormsTest : public SceneTest
{
protected:
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    CTestTexture texture;
};

} // namespace

TEST_F(FrameFormsTest, FramesAreTheSameToThePixel)
{
    constexpr int kScenes = 16;
    for (int s = 0; s < kScenes; ++s)
    {
        const uint32_t seed = uint32_t(5000 + s);
        // A texture of each scene's own: a scene view releases the textures of its meshes.
        const CTestTexture sceneTexture;
        TestSceneView scene;
        scene.Resize(kWidth, kHeight);
        CRandomScene random(seed, sceneTexture.m_Name);
        random.Build(scene);
        scene.RenderFrame(); // the default light, and the camera for the cursors
        PickName* selected = nullptr;
        for (int tool = ToolSelectObject; tool <= ToolScale; ++tool)
        {
            // Something selected, as a click would leave it: outlines, handles, arrows.
            scene.m_Tool = random.Below(ToolSelectVertex + 1);
            scene.m_Cursor = random.Cursors(kWidth, kHeight, 1)[0];
            scene.PickUnderCursor();
            if (PickName* hit = scene.m_Hovered)
            {
                hit->hovered = false;
                if (selected != nullptr)
                    selected->selected = false;
                selected = hit;
                selected->selected = true;
            }
            scene.m_Tool = tool;
            scene.m_Wireframe = random.Below(3) == 0;
            scene.m_ShadeModel = random.Below(2) == 0 ? GL_FLAT : GL_SMOOTH;
            scene.RenderFrame();
            for (const CursorPosition& cursor : random.Cursors(kWidth, kHeight, 2))
            {
                scene.m_Cursor = cursor;
                const FrameOutcome plain = FrameWith(scene, true);
                const FrameOutcome drawn = FrameWith(scene, false);
                const std::string where = Describe(seed, tool, scene, cursor);
                EXPECT_EQ(drawn.hovered, plain.hovered) << where;
                EXPECT_EQ(DifferentPixels(drawn.pixels, plain.pixels), 0u) << where;
                EXPECT_TRUE(drawn.groundPoint == plain.groundPoint) << where;
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(drawn.cursorColour[c], plain.cursorColour[c]) << where;
                EXPECT_EQ(drawn.hoverFlags, plain.hoverFlags) << where;
            }
        }
    }
}

TEST_F(FrameFormsTest, VertexArraysDrawWhatTheImmediateCallsDraw)
{
    // Highlighted faces split the runs of lit faces: at the start, inside and at the end of
    // each array, selected and hovered, on a textured and an untextured mesh, with a child.
    auto* sphere = new CSphere(1, 0, 1, 2.5f, 9, 7);
    sphere->m_Material.texture = texture.m_Name;
    auto* box = new CBox(-4, -3, 0, 2, 3, 1.5f);
    box->RotateObject(AxisZ, 0.4);
    sphere->AddChild(new CBox(0, 0, 2, 1, 1, 1));
    for (CMesh* mesh : {static_cast<CMesh*>(sphere), static_cast<CMesh*>(box)})
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
    const int32_t lastTriangle = sphere->m_Triangles->count - 1;
    const int32_t lastQuad = sphere->m_Quads->count - 1;
    struct Highlight
    {
        PickName* pick;
        bool selected;
    };
    const Highlight highlights[] = {
        {&sphere->m_Triangles->items[0].pick, true},
        {&sphere->m_Triangles->items[3].pick, false},
        {&sphere->m_Triangles->items[lastTriangle].pick, true},
        {&sphere->m_Quads->items[0].pick, false},
        {&sphere->m_Quads->items[5].pick, true},
        {&sphere->m_Quads->items[6].pick, true},
        {&sphere->m_Quads->items[lastQuad].pick, false},
        {&sphere->m_Vertices->items[4].pick, true},
        {&box->m_Quads->items[2].pick, true},
        {&box->m_PickName, false},
    };
    for (bool wireframe : {false, true})
        for (GLenum shading : {GLenum(GL_SMOOTH), GLenum(GL_FLAT)})
            for (int tool = ToolSelectObject; tool <= ToolScale; ++tool)
            {
                std::vector<uint16_t> frames[2];
                for (bool arrays : {false, true})
                {
                    // Hover flags are cleared as they are drawn: set them again each time.
                    for (const Highlight& h : highlights)
                    {
                        h.pick->selected = h.selected;
                        h.pick->hovered = !h.selected;
                    }
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    glShadeModel(shading);
                    glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
                    glEnable(GL_DEPTH_TEST);
                    glEnable(GL_NORMALIZE);
                    glEnable(GL_LIGHTING);
                    glEnable(GL_LIGHT0);
                    glMatrixMode(GL_MODELVIEW);
                    glLoadIdentity();
                    view.m_Camera.ApplyView();
                    for (int32_t i = 0; i < view.m_Meshes->count; ++i)
                    {
                        CMesh& mesh = *(*view.m_Meshes)[i];
                        if (arrays)
                            mesh.Draw(tool);
                        else
                            DrawMeshImmediately(mesh, tool);
                    }
                    frames[arrays] = ReadFrame();
                }
                EXPECT_EQ(DifferentPixels(frames[true], frames[false]), 0u)
                    << "tool " << tool << (wireframe ? ", wireframe" : "")
                    << (shading == GL_FLAT ? ", flat" : "");
                // The picture is not empty, outlined or filled: the comparison is about meshes.
                EXPECT_GT(DifferentPixels(frames[true], std::vector<uint16_t>(frames[true].size())),
                          size_t(kWidth * kHeight / 200));
            }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

namespace
{

// The raw selection records of one mesh drawn at a pick region around a window pixel.
std::vector<GLuint> SelectionRecords(CMesh& mesh, int tool, bool arrays, const WindowPixel& at,
                                     const CCamera& camera)
{
    std::vector<GLuint> buffer(64, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(7);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(at.x + 0.5, at.y + 0.5, 3.0, 3.0, viewport);
    gluPerspective(camera.m_Fov, double(kWidth) / kHeight, double(0.1f), 1000.0);
    glMatrixMode(GL_MODELVIEW);
    if (arrays)
        mesh.Draw(tool);
    else
        DrawMeshImmediately(mesh, tool);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    buffer.resize(hits > 0 ? size_t(hits) * 4 : 0);
    buffer.push_back(GLuint(hits));
    return buffer;
}

} // namespace

TEST_F(FrameFormsTest, InTheSelectionPassVertexArraysHitAsTheImmediateCallsDo)
{
    // A light's proxy sphere is drawn into the selection pass by its ordinary drawing: the hits
    // and their depths must not depend on how the corners reach OpenGL.
    CSphere sphere(0, 0, 1, 2.0f, 12, 9);
    sphere.AssignPickNames(0, false);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    view.m_Camera.ApplyView();
    const WindowPixel centre = PixelOf({0.0f, 0.0f, 1.0f});
    int hit = 0;
    for (bool wireframe : {false, true})
    {
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
        for (int dy = -60; dy <= 60; dy += 6)
            for (int dx = -60; dx <= 60; dx += 6)
            {
                const WindowPixel at = {centre.x + dx, centre.y + dy};
                const std::vector<GLuint> immediate =
                    SelectionRecords(sphere, ToolSelectObject, false, at, view.m_Camera);
                const std::vector<GLuint> arrays =
                    SelectionRecords(sphere, ToolSelectObject, true, at, view.m_Camera);
                EXPECT_EQ(arrays, immediate)
                    << at.x << ", " << at.y << (wireframe ? ", lines" : "");
                hit += immediate.back() > 0;
            }
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    EXPECT_GT(hit, 200); // most of the grid lies on the sphere
}

namespace
{

// The paths as the mesh's drawing finds them, inside its transform.
std::string Paths(const CMesh& mesh)
{
    glPushMatrix();
    glMultMatrixd(mesh.m_Transform.Transposed().m);
    const LitFacePaths paths = PictureCornerPaths(mesh);
    glPopMatrix();
    std::ostringstream text;
    text << int(paths.triangles) << " " << int(paths.quads);
    return text.str();
}

std::string Paths(CornerPath triangles, CornerPath quads)
{
    return std::to_string(int(triangles)) + " " + std::to_string(int(quads));
}

} // namespace

TEST_F(FrameFormsTest, VerticesAreSharedOnlyWhereTheyDrawTheSame)
{
    // The frame comparisons exercise the shared vertices only if the drawing takes them.
    const std::string shared = Paths(CornerPath::SharedVertices, CornerPath::SharedVertices);
    const std::string split = Paths(CornerPath::SharedVertices, CornerPath::SharedSplitQuads);
    const std::string trianglesOnly = Paths(CornerPath::SharedVertices, CornerPath::Arrays);
    const std::string corners = Paths(CornerPath::Arrays, CornerPath::Arrays);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    view.m_Camera.ApplyView();
    CSphere sphere(0, 0, 1, 2.0f, 8, 6);
    EXPECT_EQ(Paths(sphere), split);

    glShadeModel(GL_FLAT);
    EXPECT_EQ(Paths(sphere), shared);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    EXPECT_EQ(Paths(sphere), shared);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // Reaching out of the view: clipped quads are split along b-d. Behind the eye: clipped
    // away whole.
    const std::string culled = Paths(CornerPath::Culled, CornerPath::Culled);
    CBox across(-40, 0, 0, 60, 1, 1);
    EXPECT_EQ(Paths(across), trianglesOnly);
    const Vector3 behind = view.m_Camera.m_Eye * 3.0;
    CSphere away(behind.x, behind.y, behind.z, 2.0f, 8, 6);
    EXPECT_EQ(Paths(away), culled);
    away.m_Material.texture = texture.m_Name;
    EXPECT_EQ(Paths(away), culled);

    sphere.m_Material.texture = texture.m_Name;
    EXPECT_EQ(Paths(sphere), corners);
    sphere.m_Material.texture = 0;
    glEnable(GL_TEXTURE_2D); // left on by whoever drew before
    EXPECT_EQ(Paths(sphere), corners);
    glDisable(GL_TEXTURE_2D);

    // The selection pass splits quads its own way.
    GLuint buffer[16];
    glSelectBuffer(16, buffer);
    glRenderMode(GL_SELECT);
    EXPECT_EQ(Paths(sphere), corners);
    glRenderMode(GL_RENDER);

    // A corner beyond the vertex records: OpenGL must not be pointed past them.
    for (int32_t bad : {sphere.m_Vertices->count, -1})
    {
        const int32_t kept = sphere.m_Quads->items[3].v[2];
        sphere.m_Quads->items[3].v[2] = bad;
        EXPECT_EQ(Paths(sphere), corners) << bad;
        sphere.m_Quads->items[3].v[2] = kept;
    }
    EXPECT_EQ(Paths(sphere), split);
}

TEST_F(FrameFormsTest, UntexturedMeshUnderAnEnabledTextureDrawsAsTheImmediateCallsDo)
{
    // Whoever drew before left texturing on with a texture bound: then the texture pairs of
    // an untextured mesh's corners show.
    CSphere sphere(0, 0, 1, 2.5f, 9, 7);
    sphere.AssignPickNames(0, false);
    std::vector<uint16_t> frames[2];
    for (bool arrays : {false, true})
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        view.m_Camera.ApplyView();
        glBindTexture(GL_TEXTURE_2D, texture.m_Name);
        glEnable(GL_TEXTURE_2D);
        if (arrays)
            sphere.Draw(ToolSelectObject);
        else
            DrawMeshImmediately(sphere, ToolSelectObject);
        frames[arrays] = ReadFrame();
    }
    EXPECT_EQ(DifferentPixels(frames[true], frames[false]), 0u);
    EXPECT_GT(DifferentPixels(frames[true], std::vector<uint16_t>(frames[true].size())),
              size_t(kWidth * kHeight / 50));
}

namespace
{

// The meshes of the edit scene: an untextured box with a child, a textured sphere, an
// untextured sphere.
struct EditScene
{
    CMesh* box;
    CMesh* textured;
    CMesh* sphere;
};

EditScene BuildEditScene(CSceneView& view, GLuint texture)
{
    EditScene scene = {new CBox(-4, -3, 0, 2, 3, 1.5f), new CSphere(1, 0, 1, 2.5f, 9, 7),
                       new CSphere(-1, 4, 0, 1.5f, 8, 6)};
    scene.box->AddChild(new CBox(0, 0, 2, 1, 1, 1));
    scene.textured->m_Material.texture = texture;
    for (CMesh* mesh : {scene.box, scene.textured, scene.sphere})
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
    return scene;
}

// The vertex of a translated mesh nearest the default camera's eye: its edits show.
int32_t NearestTheEye(const CMesh& mesh)
{
    const Vector3 eye = CCamera().m_Eye;
    const Vector3 offset = {float(mesh.m_Transform.m[3]), float(mesh.m_Transform.m[7]),
                            float(mesh.m_Transform.m[11])};
    int32_t nearest = 0;
    float best = 0;
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
    {
        const Vector3 d = mesh.m_Vertices->items[i].pos + offset - eye;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (i == 0 || distance < best)
            best = distance, nearest = i;
    }
    return nearest;
}

// The first face of the array with a corner on that vertex.
template <class Face> int32_t FaceOn(const RecordArray<Face>& faces, int32_t vertex)
{
    for (int32_t j = 0; j < faces.count; ++j)
        for (int32_t corner : faces.items[j].v)
            if (corner == vertex)
                return j;
    return 0;
}

void Renormal(CMesh& mesh)
{
    mesh.ComputeFaceNormals();
    mesh.ComputeVertexNormals();
}

// A new array of the same records, moved: what restoring a snapshot of the mesh does. The old
// storage goes first, so that the new one may well take its address.
void ReplaceVertices(CMesh& mesh, float dz)
{
    std::vector<Vertex> records(mesh.m_Vertices->items,
                                mesh.m_Vertices->items + mesh.m_Vertices->count);
    mesh.m_Vertices.reset();
    mesh.m_Vertices = std::make_unique<VertexArray>();
    for (Vertex vertex : records)
    {
        vertex.pos.z += dz;
        mesh.m_Vertices->Add(vertex);
    }
    Renormal(mesh);
}

void ReplaceQuadsByTheFirst(CMesh& mesh, int32_t kept)
{
    std::vector<Quad> records(mesh.m_Quads->items, mesh.m_Quads->items + kept);
    mesh.m_Quads.reset();
    mesh.m_Quads = std::make_unique<QuadArray>();
    for (const Quad& quad : records)
        mesh.m_Quads->Add(quad);
}

struct Edit
{
    const char* name;
    void (*apply)(CSceneView& view, const EditScene& scene, GLuint texture);
};

const Edit kEdits[] = {
    {"vertex moved",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         s.sphere->MoveVertex(NearestTheEye(*s.sphere), 0.0f, 0.0f, 0.8f);
         Renormal(*s.sphere);
     }},
    {"triangle moved",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         s.sphere->MoveTriangle(0, 0.5f, 0.0f, 0.6f);
         Renormal(*s.sphere);
     }},
    {"quad moved",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         s.box->MoveQuad(2, 0.0f, -0.7f, 0.4f);
         Renormal(*s.box);
     }},
    {"quad pushed",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         s.box->PushQuad(4, 0.8f);
         Renormal(*s.box);
     }},
    {"triangle pushed",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         s.sphere->PushTriangle(3, 0.8f);
         Renormal(*s.sphere);
     }},
    {"quad removed", [](CSceneView&, const EditScene& s, GLuint) { s.box->RemoveQuad(4); }},
    {"triangles removed",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         while (s.sphere->m_Triangles->count > 0)
             s.sphere->RemoveTriangle(0);
     }},
    {"quad extruded",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         s.sphere->ExtrudeQuad(12);
         s.sphere->PushQuad(12, 0.7f);
         Renormal(*s.sphere);
     }},
    {"triangle extruded",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         s.sphere->ExtrudeTriangle(1);
         s.sphere->PushTriangle(1, 0.7f);
         Renormal(*s.sphere);
     }},
    {"position written",
     [](CSceneView&, const EditScene& s, GLuint) { s.box->m_Vertices->items[1].pos.x -= 1.0f; }},
    {"normal written",
     [](CSceneView&, const EditScene& s, GLuint) {
         s.sphere->m_Vertices->items[20].normal = {1.0f, 0.0f, 0.0f};
     }},
    {"corner written",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         Quad& quad = s.box->m_Quads->items[FaceOn(*s.box->m_Quads, NearestTheEye(*s.box))];
         quad.v[1] = quad.v[3];
     }},
    {"vertices replaced",
     [](CSceneView&, const EditScene& s, GLuint) { ReplaceVertices(*s.sphere, 0.6f); }},
    {"quads replaced",
     [](CSceneView&, const EditScene& s, GLuint) { ReplaceQuadsByTheFirst(*s.sphere, 20); }},
    {"colour changed",
     [](CSceneView&, const EditScene& s, GLuint) { s.sphere->m_Material.diffuse[1] = 0.05f; }},
    {"texture put on", [](CSceneView&, const EditScene& s, GLuint texture)
     { s.sphere->m_Material.texture = texture; }},
    {"texture taken off",
     [](CSceneView&, const EditScene& s, GLuint) { s.textured->m_Material.texture = 0; }},
    {"texture pairs changed",
     [](CSceneView&, const EditScene& s, GLuint)
     {
         for (int32_t k = 0; k < s.textured->m_Quads->count; ++k)
             for (TexCoord& tex : s.textured->m_Quads->items[k].tex)
                 tex.s += 0.5f;
     }},
    {"object moved", [](CSceneView&, const EditScene& s, GLuint) { s.sphere->Move(0.5, 0, 0); }},
    {"object turned",
     [](CSceneView&, const EditScene& s, GLuint) { s.box->RotateObject(AxisZ, 0.3); }},
    {"object scaled",
     [](CSceneView&, const EditScene& s, GLuint) { s.textured->ScaleObject(0.7, 1, 1); }},
    {"child added", [](CSceneView&, const EditScene& s, GLuint)
     { s.sphere->AddChild(new CBox(0, 0, 1, 1, 1, 1)); }},
    {"child removed",
     [](CSceneView&, const EditScene& s, GLuint) { delete s.box->m_Children->RemoveAt(0); }},
    {"object removed",
     [](CSceneView& view, const EditScene&, GLuint) { delete view.m_Meshes->RemoveAt(2); }},
};

} // namespace

TEST_F(FrameFormsTest, EveryKindOfEditShowsInTheNextFrame)
{
    // Nothing the drawing derives from a mesh may outlive an edit, whoever writes the records.
    for (const Edit& edit : kEdits)
    {
        // A texture of each scene's own: a scene view releases the textures of its meshes.
        const CTestTexture sceneTexture;
        TestSceneView scene;
        scene.Resize(kWidth, kHeight);
        const EditScene meshes = BuildEditScene(scene, sceneTexture.m_Name);
        scene.RenderFrame(); // the default light
        const FrameOutcome before = FrameWith(scene, false);
        edit.apply(scene, meshes, sceneTexture.m_Name);
        const FrameOutcome after = FrameWith(scene, false);
        const FrameOutcome plain = FrameWith(scene, true);
        EXPECT_GT(DifferentPixels(after.pixels, before.pixels), 0u) << edit.name;
        EXPECT_EQ(DifferentPixels(after.pixels, plain.pixels), 0u) << edit.name;
    }
}

TEST_F(FrameFormsTest, AMeshOutsideTheViewStillShowsItsHandlesAndLosesItsHover)
{
    // A small sphere beyond the side of the view, selected in the Move tool: its lit faces
    // are left out, but its handles (along +X and +Y, back towards the view) still show, and
    // its hover flag is cleared.
    view.RenderFrame(); // the default light and the camera's matrices
    CSphere* sphere = nullptr;
    for (float d = 2.0f; d < 60.0f && sphere == nullptr; d += 0.25f)
    {
        auto* candidate = new CSphere(-d, -d, 0, 0.3f);
        const bool handleShows = InsideViewport(PixelOf({-d + 1.5f, -d, 0.0f}));
        if (handleShows && Paths(*candidate) == Paths(CornerPath::Culled, CornerPath::Culled))
            sphere = candidate;
        else
            delete candidate;
    }
    ASSERT_NE(sphere, nullptr);
    sphere->AssignPickNames(view.m_Meshes->Add(sphere), false);
    view.m_Tool = ToolMove;

    std::vector<FrameOutcome> frames;
    for (bool selected : {false, true})
        for (bool plainly : {true, false})
        {
            sphere->m_PickName.selected = selected;
            sphere->m_PickName.hovered = true;
            frames.push_back(FrameWith(view, plainly));
            EXPECT_TRUE(frames.back().hoverFlags.empty()) << selected << plainly;
        }
    EXPECT_EQ(DifferentPixels(frames[1].pixels, frames[0].pixels), 0u);  // hovered
    EXPECT_EQ(DifferentPixels(frames[3].pixels, frames[2].pixels), 0u);  // selected
    EXPECT_GT(DifferentPixels(frames[3].pixels, frames[1].pixels), 10u); // the handles
}
