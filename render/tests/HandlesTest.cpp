/*
 * Checks the coloured axis handles and arrows drawn over a selection, by two routes. The scene
 * tests render whole frames, project a world point to a pixel and search around it for an exact
 * colour. The arrow tests call the drawing functions in OpenGL feedback mode and count the lines
 * and polygons that come out. Projection uses the matrices a frame leaves behind, so a pixel
 * search has to follow the rendering of the frame it examines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/Box.h"
#include "geometry/ToolMode.h"
#include "render/Handles.h"
#include "render/tests/TestSceneView.h"

namespace
{

class HandlesTest : public SceneTest
{
protected:
    CMesh* Add(CMesh* mesh)
    {
        // The mesh has to join the list first, because the value the list returns for it is what
        // its pick names are assigned from.
        mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
        return mesh;
    }

    // Finds a pixel of `colour` near a world point in the frame just drawn, puts the cursor
    // there, draws the next frame and returns what the cursor probe read.
    std::optional<Rgb> ProbeColourNear(const Vector3& world, const Rgb& colour)
    {
        const WindowPixel projected = PixelOf(world);
        EXPECT_TRUE(InsideViewport(projected));
        // A radius of 2 searches a 5 x 5 square, which absorbs the rounding of a thin line to
        // pixels next to the projected point.
        const auto pixel = FindColour(colour, projected, 2);
        // An empty result means the colour was not on screen at all, which callers can tell apart
        // from a probe that read the wrong colour.
        if (!pixel)
            return std::nullopt;
        FrameAt(*pixel);
        return Rgb{view.m_CursorColor[0], view.m_CursorColor[1], view.m_CursorColor[2]};
    }
};

// Points on each handle of a selected slab whose origin corner is (3, -5, 0): handles of
// length extent + 2 = 3 along +X, +Y and +Z, clear of the slab, of the grid lines and of the
// plane x = -y, in which the camera sees the Z axis line.
struct HandlePoint
{
    const char* axis;
    Vector3 point;
    Rgb colour;
};
// The X handle runs from x = 3 to 6 and the slab ends at x = 4, so 5.5 lies on bare handle. In the
// same way y = -3.5 is past the slab's edge at -4, and z = 2 is above its top at 0.25.
const HandlePoint kObjectHandles[] = {
    {"X", {5.5f, -5.0f, 0.0f}, kGreen},
    {"Y", {3.0f, -3.5f, 0.0f}, kRed},
    {"Z", {3.0f, -5.0f, 2.0f}, kBlue},
};

} // namespace

TEST_F(HandlesTest, ASelectedObjectInTheMoveToolShowsEachHandleInItsExactColour)
{
    CMesh* slab = Add(new CBox(3, -5, 0, 1, 1, 0.25f));
    slab->m_PickName.selected = true;
    view.m_Tool = ToolMove;
    view.RenderFrame();
    for (const HandlePoint& handle : kObjectHandles)
    {
        SCOPED_TRACE(handle.axis);
        const auto probed = ProbeColourNear(handle.point, handle.colour);
        // Stops the test before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(probed.has_value());
        EXPECT_EQ(*probed, handle.colour);
    }
}

TEST_F(HandlesTest, SelectionToolsShowNoHandles)
{
    CMesh* slab = Add(new CBox(3, -5, 0, 1, 1, 0.25f));
    slab->m_PickName.selected = true;
    // Slab, selection and sample points match the move tool test, so the tool alone accounts for
    // the missing colours.
    view.m_Tool = ToolSelectObject;
    view.RenderFrame();
    for (const HandlePoint& handle : kObjectHandles)
    {
        SCOPED_TRACE(handle.axis);
        EXPECT_FALSE(FindColour(handle.colour, PixelOf(handle.point), 2).has_value());
    }
}

TEST_F(HandlesTest, ASelectedPolygonInTheExtrudeToolShowsAGreenArrowAndNoHandles)
{
    CMesh* box = Add(new CBox(3, -3, 0, 1, 1, 1));
    // Held by reference, so the flags changed further down are those of the face in the mesh and
    // not of a copy.
    PickName& top = box->m_Quads->items[2].pick;
    top.selected = true;
    view.m_Tool = ToolExtrude;
    view.RenderFrame();
    // The arrow stands on the top face's centre (3.5, -2.5, 1) along its normal +Z.
    const Vector3 onArrow = {3.5f, -2.5f, 1.6f};
    const auto probed = ProbeColourNear(onArrow, kGreen);
    ASSERT_TRUE(probed.has_value());
    EXPECT_EQ(*probed, kGreen);
    // This point is 0.7 along +Y from the face's centre and 0.2 beyond the box's edge at y = -2,
    // where a red Y handle would be seen if handles were drawn too.
    EXPECT_FALSE(FindColour(kRed, PixelOf({3.5f, -1.8f, 1.0f}), 2).has_value());

    top.selected = false;
    top.hovered = true; // merely hovered: outlined, but no arrow
    view.RenderFrame();
    EXPECT_FALSE(FindColour(kGreen, PixelOf(onArrow), 2).has_value());
}

namespace
{

// Once finite turns false it stays false. lineColours holds the colour of the first vertex of each
// line in drawing order, so its size equals lines.
struct Feedback
{
    int lines = 0;
    int polygons = 0;
    bool finite = true;
    std::vector<Rgb> lineColours;
};

// Draws in feedback mode and reads back what reached the rasteriser: window positions and
// colours of every line and polygon.
template <class Draw> Feedback FeedbackOf(Draw draw)
{
    // A line takes 1 + 2 * 7 = 15 values and a triangle 2 + 3 * 7 = 23. Three handles with one
    // line and two triangles each need 3 * 15 + 6 * 23 = 183, far below 4096.
    std::vector<GLfloat> buffer(4096);
    // OpenGL wants the buffer before feedback mode is entered and refuses to change it while that
    // mode is on.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode is what returns the number of values written, which bounds the parsing
    // loop.
    const GLint size = glRenderMode(GL_RENDER);
    Feedback result;
    constexpr int kVertexSize = 3 + 4; // x, y, z and RGBA
    auto vertexAt = [&](GLint at)
    {
        result.finite = result.finite && IsFinite(&buffer[size_t(at)], kVertexSize);
        return Rgb{buffer[size_t(at) + 3], buffer[size_t(at) + 4], buffer[size_t(at) + 5]};
    };
    for (GLint at = 0; at < size;)
    {
        const GLfloat token = buffer[size_t(at++)];
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
        {
            ++result.lines;
            result.lineColours.push_back(vertexAt(at));
            // Called for its finiteness check; the second vertex's colour is dropped.
            vertexAt(at + kVertexSize);
            at += 2 * kVertexSize;
        }
        else if (token == GL_POLYGON_TOKEN)
        {
            const GLint corners = GLint(buffer[size_t(at++)]);
            ++result.polygons;
            for (GLint k = 0; k < corners; ++k, at += kVertexSize)
                vertexAt(at);
        }
        else
        {
            // The length of an unknown record is not known either, so the next token cannot be
            // found and parsing has to stop.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return result;
}

class ArrowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsCurrent());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The tests draw at the origin with size 1, well inside this cube. Clipping happens before
        // feedback, so a smaller volume could cut primitives and change the counts.
        glOrtho(-4, 4, -4, 4, -4, 4);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    OffscreenGL gl;
};

} // namespace

TEST_F(ArrowTest, DrawsAShaftAndTwoCrossedHeadTrianglesInGreen)
{
    const Feedback arrow = FeedbackOf([] { DrawArrow({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, false); });
    EXPECT_EQ(arrow.lines, 1);
    EXPECT_EQ(arrow.polygons, 2);
    EXPECT_TRUE(arrow.finite);
    ASSERT_EQ(arrow.lineColours.size(), 1u);
    EXPECT_EQ(arrow.lineColours[0], kGreen);
}

TEST_F(ArrowTest, KeepsTheCallersColourAndRestoresColourAndPolygonMode)
{
    glColor3f(0.25f, 0.5f, 0.75f);
    // A mode other than the default GL_FILL, so that resetting to the default instead of restoring
    // would be noticed.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const Feedback kept = FeedbackOf([] { DrawArrow({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1, true); });
    // Triangles drawn in line mode would come back as line tokens. A single line colour therefore
    // also shows that the head was filled despite the caller's GL_LINE.
    ASSERT_EQ(kept.lineColours.size(), 1u);
    EXPECT_EQ(kept.lineColours[0], (Rgb{0.25f, 0.5f, 0.75f}));

    DrawArrow({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 1, false);
    GLfloat colour[4];
    GLint modes[2];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ((Rgb{colour[0], colour[1], colour[2]}), (Rgb{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(modes[0], GL_LINE);
}

TEST_F(ArrowTest, WithoutAnOrientationForTheHeadOnlyTheShaftIsDrawn)
{
    struct Case
    {
        const char* what;
        Vector3 direction, reference;
    };
    // In each case the cross product of direction and reference is zero, as with (1, 0, 0) and (2,
    // 0, 0), so the two span no plane in which a head could lie.
    const Case cases[] = {
        {"reference on the arrow's line", {1, 0, 0}, {2, 0, 0}},
        {"reference behind the base", {0, 0, 1}, {0, 0, -1}},
        {"reference at the base", {0, 1, 0}, {0, 0, 0}},
        {"zero direction", {0, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Feedback arrow = FeedbackOf(
            [&] {
                DrawArrow({0, 0, 0}, c.direction, c.reference, 1, false);
            });
        EXPECT_EQ(arrow.polygons, 0);
        EXPECT_LE(arrow.lines, 1); // a zero-length shaft may produce no line at all
        // Normalising a zero vector would divide by zero and send NaN coordinates to OpenGL.
        EXPECT_TRUE(arrow.finite);
    }
}

TEST_F(ArrowTest, HandlesNeedASelectedNameAndATransformTool)
{
    PickName name{};
    name.selected = true;
    // Relies on the tool values being consecutive, with the transform tools running from ToolMove
    // to ToolScale.
    for (int tool = ToolSelectObject; tool <= ToolScale; ++tool)
    {
        SCOPED_TRACE(tool);
        const Feedback handles = FeedbackOf([&] { DrawHandles(name, {0, 0, 0}, 1, tool); });
        const bool shown = tool >= ToolMove;
        // Three arrows of one shaft and two head triangles each make 3 lines and 6 polygons.
        EXPECT_EQ(handles.lines, shown ? 3 : 0);
        EXPECT_EQ(handles.polygons, shown ? 6 : 0);
    }
    name.selected = false;
    EXPECT_EQ(FeedbackOf([&] { DrawHandles(name, {0, 0, 0}, 1, ToolMove); }).lines, 0);
}
