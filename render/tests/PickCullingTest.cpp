#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/Light.h"
#include "render/tests/RandomScene.h"
#include "render/tests/TestSceneView.h"

// The pick pass that leaves out what cannot reach the cursor's pixel against the one that
// draws the whole scene into the selection buffer: for every scene, camera, cursor, tool and
// polygon mode they must find the same record.

namespace
{

constexpr int kWidth = OffscreenGL::kWidth;
constexpr int kHeight = OffscreenGL::kHeight;
constexpr int kLastTool = ToolScale;

std::string Describe(uint32_t seed, int tool, bool wireframe, const CursorPosition& cursor)
{
    std::ostringstream text;
    text << "seed " << seed << ", tool " << tool << (wireframe ? ", wireframe" : "") << ", cursor ("
         << cursor.x << ", " << cursor.y << ")";
    return text.str();
}

// One pick with the given form of the pass. The hover flag it sets is checked and cleared, so
// that the other form starts from the same scene.
PickName* PickWith(TestSceneView& view, bool culling, const CursorPosition& cursor)
{
    view.m_PickCulling = culling;
    view.m_Cursor = cursor;
    view.PickUnderCursor();
    PickName* hovered = view.m_Hovered;
    if (hovered != nullptr)
    {
        EXPECT_TRUE(hovered->hovered);
        hovered->hovered = false;
    }
    return hovered;
}

void ClearErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

class PickCullingTest : public SceneTest
{
protected:
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    // Both forms at each cursor, in every tool with filled and outlined polygons; returns how
    // many picks found a record in the selection tools.
    int CompareAtCursors(TestSceneView& scene, CRandomScene* random, uint32_t seed,
                         const std::vector<CursorPosition>& fixedCursors, int randomCursors)
    {
        int found = 0;
        for (bool wireframe : {false, true})
            for (int tool = ToolSelectObject; tool <= kLastTool; ++tool)
            {
                scene.m_Tool = tool;
                scene.m_Wireframe = wireframe;
                scene.RenderFrame(); // leaves the camera and the polygon mode for the passes
                std::vector<CursorPosition> cursors = fixedCursors;
                if (random != nullptr)
                {
                    const auto more = random->Cursors(kWidth, kHeight, randomCursors);
                    cursors.insert(cursors.end(), more.begin(), more.end());
                }
                for (const CursorPosition& cursor : cursors)
                {
                    PickName* whole = PickWith(scene, false, cursor);
                    PickName* culled = PickWith(scene, true, cursor);
                    EXPECT_EQ(culled, whole) << Describe(seed, tool, wireframe, cursor);
                    // Beyond the selection tools only lights are named: mostly nothing is hit.
                    found += whole != nullptr && tool <= ToolSelectVertex;
                }
            }
        return found;
    }
};

} // namespace

// A few hundred random scenes in blocks, so that ctest can run the blocks side by side.
class PickCullingRandomTest : public PickCullingTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(PickCullingRandomTest, FindsTheSameRecordAsTheWholeDrawing)
{
    constexpr int kScenesPerBlock = 10, kCursorsPerTool = 6;
    int picks = 0, found = 0;
    for (int s = 0; s < kScenesPerBlock; ++s)
    {
        const uint32_t seed = uint32_t(1000 + GetParam() * kScenesPerBlock + s);
        TestSceneView scene;
        scene.Resize(kWidth, kHeight);
        CRandomScene random(seed);
        random.Build(scene);
        // Before the first frame the pass sees an identity model-view matrix.
        for (int c = 0; c < 3; ++c)
        {
            const CursorPosition cursor = {random.Below(kWidth), random.Below(kHeight)};
            EXPECT_EQ(PickWith(scene, true, cursor), PickWith(scene, false, cursor))
                << Describe(seed, scene.m_Tool, false, cursor);
        }
        found += CompareAtCursors(scene, &random, seed, {}, kCursorsPerTool);
        picks += 2 * (ToolSelectVertex + 1) * kCursorsPerTool;
    }
    // Most cursors are aimed at geometry: the comparison is about hits, not empty sky.
    EXPECT_GT(found, picks / 8) << found << " of " << picks << " picks found a record";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PickCullingRandomTest, ::testing::Range(0, 20));

TEST_F(PickCullingTest, AnOverflowingSelectionBufferGivesNothingEitherWay)
{
    // 129 boxes on one spot overflow the 128 records in the Select Object tool; 128 fill it.
    // Boxes well away from the cursor, which the culled pass leaves out, must not turn the
    // overflow into a hit.
    for (int stacked : {128, 129})
    {
        SCOPED_TRACE(stacked);
        TestSceneView scene;
        scene.Resize(kWidth, kHeight);
        for (int i = 0; i < stacked; ++i)
        {
            CMesh* box = new CBox(-1, -1, 0, 2, 2, 2);
            box->AssignPickNames(scene.m_Meshes->Add(box), false);
        }
        for (int i = 0; i < 60; ++i)
        {
            CMesh* far = new CBox(float(i % 8) * 3 + 15, float(i / 8) * 3 + 15, 0, 1, 1, 1);
            far->AssignPickNames(scene.m_Meshes->Add(far), false);
        }
        scene.RenderFrame();
        const WindowPixel top = PixelOf({0.0f, 0.0f, 2.0f});
        const CursorPosition onTop = {top.x, kHeight - 1 - top.y};
        EXPECT_EQ(PickWith(scene, false, onTop) == nullptr, stacked == 129);
        CompareAtCursors(scene, nullptr, 0, {onTop, {onTop.x + 3, onTop.y}, {10, 10}}, 0);
    }
}

TEST_F(PickCullingTest, NestingDeeperThanTheMatrixStackIsPickedAsOpenGLPicksIt)
{
    // Forty generations, each a step further along X in its parent's frame, and a sibling of
    // the fifth drawn after them. The pass overflows the model-view stack, whose pops then
    // take the sibling's frame away; only OpenGL can follow that, so the culled form must
    // give way to the whole drawing.
    CMesh* parent = new CBox(-1, -1, 0, 1, 1, 1);
    parent->AssignPickNames(view.m_Meshes->Add(parent), false);
    CMesh* fifth = nullptr;
    for (int generation = 0; generation < 40; ++generation)
    {
        CMesh* child = new CBox(0, 0, 0, 0.5f, 0.5f, 0.5f);
        child->Move(0.3, 0.05, 0.02);
        parent->AddChild(child);
        parent = child;
        if (generation == 4)
            fifth = child;
    }
    CMesh* sibling = new CBox(0, 0, 0, 3, 3, 3);
    sibling->Move(2, 2, 0);
    fifth->AddChild(sibling); // after the sixth generation
    view.RenderFrame();       // overflows the stack too
    for (int tool = ToolSelectObject; tool <= ToolSelectVertex; ++tool)
        for (int y = 0; y < kHeight; y += 24)
            for (int x = 0; x < kWidth; x += 24)
            {
                view.m_Tool = tool;
                const CursorPosition cursor = {x, y};
                // Each overflowing pass leaves its own matrices: both start from the camera.
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                view.m_Camera.ApplyView();
                PickName* whole = PickWith(view, false, cursor);
                glLoadIdentity();
                view.m_Camera.ApplyView();
                PickName* culled = PickWith(view, true, cursor);
                EXPECT_EQ(culled, whole) << Describe(0, tool, false, cursor);
            }
    ClearErrors();
}

TEST_F(PickCullingTest, CornersThatAreNotFiniteAreLeftToOpenGL)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CMesh* broken = new CBox(4, 4, 0, 1, 1, 1);
    broken->m_Vertices->items[0].pos.x = nan;
    broken->m_Vertices->items[6].pos.z = inf;
    broken->AssignPickNames(view.m_Meshes->Add(broken), false);
    CMesh* sound = new CBox(-1, -1, 0, 2, 2, 2);
    sound->AssignPickNames(view.m_Meshes->Add(sound), false);
    view.RenderFrame();
    CRandomScene random(7);
    std::vector<CursorPosition> cursors;
    for (int c = 0; c < 20; ++c)
        cursors.push_back({random.Below(kWidth), random.Below(kHeight)});
    const WindowPixel top = PixelOf({0.0f, 0.0f, 2.0f});
    cursors.push_back({top.x, kHeight - 1 - top.y});
    CompareAtCursors(view, nullptr, 7, cursors, 0);
    ClearErrors();
}

namespace
{

// The world point at a window position and depth, through the matrices current now.
Vector3 Unproject(double x, double y, double depth)
{
    GLdouble modelView[16], projection[16], world[3];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluUnProject(x, y, depth, modelView, projection, viewport, &world[0], &world[1], &world[2]);
    return {float(world[0]), float(world[1]), float(world[2])};
}

// A mesh of one triangle with the given corners, in the frame of a parent moved by `offset`.
CMesh* TriangleUnder(CMesh& parent, const Vector3 (&corners)[3], const Vector3& offset)
{
    auto* mesh = new CMesh();
    for (const Vector3& corner : corners)
    {
        Vertex vertex = {};
        vertex.pos = corner - offset;
        vertex.normal = {0.0f, 0.0f, 1.0f};
        mesh->m_Vertices->Add(vertex);
    }
    Triangle triangle = {};
    triangle.v[0] = 0;
    triangle.v[1] = 1;
    triangle.v[2] = 2;
    mesh->m_Triangles->Add(triangle);
    parent.AddChild(mesh);
    return mesh;
}

} // namespace

TEST_F(PickCullingTest, ACornerJustInsideTheCursorsPixelIsNeverLeftOut)
{
    // A sliver triangle beside the cursor's pixel with one corner reaching just into it, past
    // each of the pixel's four edges in turn, by less and less of a pixel.
    const Vector3 offset = {2.5f, -1.5f, 0.75f};
    CMesh* parent = new CMesh();
    parent->MoveTo(offset.x, offset.y, offset.z);
    parent->AssignPickNames(view.m_Meshes->Add(parent), false);
    view.RenderFrame();
    CRandomScene random(11);
    struct Side
    {
        double dx, dy; // outwards across the edge
    };
    const Side sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    int cases = 0;
    for (int trial = 0; trial < 6; ++trial)
    {
        const CursorPosition cursor = {50 + random.Below(kWidth - 100),
                                       50 + random.Below(kHeight - 100)};
        // The pixel's centre in window coordinates.
        const double cx = cursor.x + 0.5, cy = (kHeight - 1 - cursor.y) + 0.5;
        const double depth = random.Uniform(0.6, 0.98);
        for (const Side& side : sides)
            for (double inside : {0.25, 0.05, 0.01})
            {
                const double reach = 0.5 - inside; // from the centre to the corner
                const Vector3 corners[3] = {
                    Unproject(cx + side.dx * reach, cy + side.dy * reach, depth),
                    Unproject(cx + side.dx * 6 - side.dy * 3, cy + side.dy * 6 - side.dx * 3,
                              depth),
                    Unproject(cx + side.dx * 6 + side.dy * 4, cy + side.dy * 6 + side.dx * 4,
                              depth),
                };
                CMesh* sliver = TriangleUnder(*parent, corners, offset);
                for (int tool : {ToolSelectObject, ToolSelectPolygon})
                {
                    view.m_Tool = tool;
                    PickName* whole = PickWith(view, false, cursor);
                    PickName* culled = PickWith(view, true, cursor);
                    // Single precision places the corner to a few thousandths of a pixel.
                    if (inside >= 0.05)
                    {
                        ASSERT_NE(whole, nullptr);
                        EXPECT_EQ(whole->owner, sliver);
                    }
                    EXPECT_EQ(culled, whole)
                        << Describe(0, tool, false, cursor) << ", side (" << side.dx << ", "
                        << side.dy << "), " << inside << " of a pixel inside";
                    ++cases;
                }
                delete parent->m_Children->RemoveAt(0);
            }
    }
    EXPECT_EQ(cases, 6 * 4 * 3 * 2);
}
