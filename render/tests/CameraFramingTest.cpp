// Framing a box with the camera, and the boxes of the scene and of a selection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/Box.h"
#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "render/CameraFraming.h"
#include "render/Light.h"
#include "render/tests/CameraTesting.h"

namespace
{

WorldBox BoxOf(double x0, double y0, double z0, double x1, double y1, double z1)
{
    WorldBox box;
    const double a[3] = {x0, y0, z0}, b[3] = {x1, y1, z1};
    box.Add(a);
    box.Add(b);
    return box;
}

void ExpectBox(const WorldBox& actual, const WorldBox& expected, double tolerance = 1e-5)
{
    ASSERT_FALSE(actual.empty);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(actual.min[axis], expected.min[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(actual.max[axis], expected.max[axis], tolerance) << "axis " << axis;
    }
}

Vector3 Direction(const CCamera& camera)
{
    Vector3 d = camera.m_Target - camera.m_Eye;
    d.Normalize();
    return d;
}

// Where the box's corners land, through the camera's own matrices in OpenGL: the largest
// distance from the centre in normalized device coordinates, across and up, and the range
// of their eye-space depths.
struct Framed
{
    double across = 0.0, up = 0.0, nearest = 1e30, farthest = 0.0;
};

Framed Frame(CCamera& camera, const WorldBox& box)
{
    camera.SetViewport(camera.m_Width, camera.m_Height);
    GLdouble projection[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.ApplyView();
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    Framed framed;
    for (int i = 0; i < 8; ++i)
    {
        const double p[3] = {(i & 1) ? box.max[0] : box.min[0], (i & 2) ? box.max[1] : box.min[1],
                             (i & 4) ? box.max[2] : box.min[2]};
        double eye[4];
        for (int r = 0; r < 4; ++r)
            eye[r] = modelView[r] * p[0] + modelView[4 + r] * p[1] + modelView[8 + r] * p[2] +
                     modelView[12 + r];
        const double w = -eye[2];
        framed.across = std::max(framed.across, std::fabs(projection[0] * eye[0] / w));
        framed.up = std::max(framed.up, std::fabs(projection[5] * eye[1] / w));
        framed.nearest = std::min(framed.nearest, w);
        framed.farthest = std::max(framed.farthest, w);
    }
    return framed;
}

using CameraFraming = CameraFixture;

} // namespace

TEST_F(CameraFraming, TheBoxFillsTwoThirdsOfTheViewSeenTheWayTheCameraLooks)
{
    struct Case
    {
        const char* what;
        WorldBox box;
        Vector3 target; // where the camera looks before, from its start eye
        int fovChange;  // -1 narrower, 0 the same, 1 wider
    };
    const Case cases[] = {
        {"a unit cube at the origin", BoxOf(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5), {0, 0, 0}, 0},
        {"a long flat plank far off", BoxOf(20, 30, 0, 60, 32, 0.5), {0, 0, 0}, 0},
        {"a tall pole, looking elsewhere", BoxOf(-3, 4, 0, -2.8, 4.2, 12), {-10, 0, 2}, 0},
        {"a flat square seen from straight above", BoxOf(-2, -2, 0, 2, 2, 0), {-10, 10, -5}, 0},
        {"a speck", BoxOf(1, 1, 1, 1.01, 1.01, 1.01), {0, 0, 0}, -1},
        {"a town", BoxOf(-150, -150, 0, 150, 150, 10), {0, 0, 0}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        camera = CCamera();
        camera.SetViewport(640, 480);
        camera.m_Target = c.target;
        const Vector3 direction = Direction(camera);
        const float fov = camera.m_Fov;
        FrameBox(camera, c.box);

        EXPECT_EQ(camera.m_Up, (Vector3{0, 0, 1}));
        const Vector3 after = Direction(camera);
        EXPECT_NEAR(after.x, direction.x, 1e-5);
        EXPECT_NEAR(after.y, direction.y, 1e-5);
        EXPECT_NEAR(after.z, direction.z, 1e-5);
        EXPECT_NEAR(camera.m_Target.x, (c.box.min[0] + c.box.max[0]) / 2, 1e-4);
        EXPECT_NEAR(camera.m_Target.y, (c.box.min[1] + c.box.max[1]) / 2, 1e-4);
        EXPECT_NEAR(camera.m_Target.z, (c.box.min[2] + c.box.max[2]) / 2, 1e-4);
        EXPECT_GE(camera.m_Fov, 1.0f);
        EXPECT_LE(camera.m_Fov, 120.0f);
        if (c.fovChange == 0)
            EXPECT_EQ(camera.m_Fov, fov);
        else
            EXPECT_EQ(camera.m_Fov < fov ? -1 : 1, c.fovChange);

        const Framed framed = Frame(camera, c.box);
        // The widest corner spans two thirds of the half-width or half-height.
        EXPECT_NEAR(std::max(framed.across, framed.up), 2.0 / 3.0, 2e-3) << camera.m_Fov;
        EXPECT_GT(framed.nearest, 0.1);     // beyond the near plane...
        EXPECT_LT(framed.farthest, 1000.0); // ...and short of the far one
    }
}

TEST_F(CameraFraming, NothingToFrameGivesTheStartView)
{
    camera.m_Eye = {3, 4, 5};
    camera.m_Fov = 30.0f;
    FrameBox(camera, WorldBox());
    const CCamera start;
    EXPECT_EQ(camera.m_Eye, start.m_Eye);
    EXPECT_EQ(camera.m_Target, start.m_Target);
    EXPECT_EQ(camera.m_Fov, start.m_Fov);
    EXPECT_EQ(camera.m_Width, 640);
}

TEST_F(CameraFraming, SceneAndSelectionBoxesAreWhereTheElementsAreDrawn)
{
    MeshList meshes(true), lights(true);
    // A 2 x 3 x 1 box at (1, 2, 0), its parent frame turned a quarter about Z and lifted by 5;
    // a child cube of edge 1 at (4, 0, 0) in that frame.
    auto* box = new CBox(1, 2, 0, 2, 3, 1);
    box->m_Transform =
        Matrix4::Translation(0, 0, 5) * Matrix4::RotationZ(std::acos(-1.0) / 2) * box->m_Transform;
    box->AssignPickNames(meshes.Add(box), false);
    auto* child = new CBox(4, 0, 0, 1, 1, 1);
    box->AddChild(child);
    CLight* light = AddLight(lights, -6, 0, 2, 0);

    // Quarter turn: local (x, y) -> (-y, x). The box spans x 1..3, y 2..5 locally, then its
    // child x 5..6, y 2..3, z 0..1 in the box's own frame (the box's translation applies).
    const WorldBox ownBox = BoxOf(-5, 1, 5, -2, 3, 6);
    const WorldBox childBox = BoxOf(-3, 5, 5, -2, 6, 6);
    const WorldBox lightBox = BoxOf(-6.25, -0.25, 1.75, -5.75, 0.25, 2.25);
    WorldBox object = ownBox;
    object.Add(childBox);
    WorldBox scene = object;
    scene.Add(lightBox);

    // The light's sphere is a polyhedron inside its radius.
    ExpectBox(BoundsOfScene(meshes, lights), scene, 0.015);
    ExpectBox(BoundsOfSelection(meshes, box->m_PickName), object);
    ExpectBox(BoundsOfSelection(meshes, light->m_PickName), lightBox, 0.015);
    // The child's own record: its frame is its parent's times its own.
    ExpectBox(BoundsOfSelection(meshes, child->m_PickName), childBox);
    // A vertex: the cube around it. Vertex 6 of the box is its (w, h, d) corner.
    ExpectBox(BoundsOfSelection(meshes, box->m_Vertices->items[6].pick),
              BoxOf(-5.5, 2.5, 5.5, -4.5, 3.5, 6.5));
    // A face: its four corners only; an index past the end names nothing.
    const WorldBox quad = BoundsOfSelection(meshes, box->m_Quads->items[0].pick);
    ASSERT_FALSE(quad.empty);
    EXPECT_LT(quad.Diagonal(), object.Diagonal());
    PickName missing = box->m_Quads->items[0].pick;
    missing.index = box->m_Quads->count;
    EXPECT_TRUE(BoundsOfSelection(meshes, missing).empty);

    DeleteAllLights(lights);
    EXPECT_TRUE(BoundsOfScene(MeshList(true), lights).empty);
}
