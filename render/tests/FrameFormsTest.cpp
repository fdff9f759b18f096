#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <vector>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/MeshDrawing.h"
#include "render/tests/RandomScene.h"
#include "render/tests/TestSceneView.h"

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

// A 2 x 2 texture of four colours, nearest filtered, so that texture coordinates show.
class CTestTexture
{
public:
    CTestTexture()
    {
        glGenTextures(1, &m_Name);
        glBindTexture(GL_TEXTURE_2D, m_Name);
        const GLubyte texels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~CTestTexture() { glDeleteTextures(1, &m_Name); }
    CTestTexture(const CTestTexture&) = delete;
    CTestTexture& operator=(const CTestTexture&) = delete;

    GLuint m_Name = 0;
};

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
    constexpr int kScenes = 8;
    for (int s = 0; s < kScenes; ++s)
    {
        const uint32_t seed = uint32_t(5000 + s);
        TestSceneView scene;
        scene.Resize(kWidth, kHeight);
        CRandomScene random(seed, texture.m_Name);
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
