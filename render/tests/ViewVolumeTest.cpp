#include <gtest/gtest.h>

#include <limits>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "render/ViewVolume.h"
#include "render/tests/TestSceneView.h"

// Where meshes lie against the view volume of the default camera: the drawing leaves out the
// lit faces of those outside it and splits the quads of those inside it its own way, so
// either answer must be certain.

namespace
{

class ViewVolumeTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        view.m_Camera.ApplyView();
    }

    // As the mesh's drawing sees it, inside its transform.
    VolumePlace Place(const CMesh& mesh)
    {
        glPushMatrix();
        glMultMatrixd(mesh.m_Transform.Transposed().m);
        const VolumePlace place = PlaceInViewVolume(*mesh.m_Vertices);
        glPopMatrix();
        return place;
    }
};

} // namespace

TEST_F(ViewVolumeTest, MeshesInsideOutsideAndAcross)
{
    const Vector3 eye = view.m_Camera.m_Eye;
    struct Case
    {
        const char* name;
        Vector3 centre;
        float radius;
        VolumePlace expected;
    };
    const Case cases[] = {
        {"at the target", {0, 0, 0}, 2.0f, VolumePlace::Inside},
        {"behind the eye", eye * 3.0, 2.0f, VolumePlace::Outside},
        // Beyond the far plane z exceeds w by about 2e-4 of them: too little to be sure.
        {"beyond the far plane", eye * -150.0, 2.0f, VolumePlace::Across},
        {"around the eye", eye, 2.0f, VolumePlace::Across},
        {"far to one side", {300, 300, 0}, 2.0f, VolumePlace::Outside},
        {"as big as the view", {0, 0, 0}, 40.0f, VolumePlace::Across},
    };
    for (const Case& c : cases)
    {
        CSphere sphere(c.centre.x, c.centre.y, c.centre.z, c.radius);
        EXPECT_EQ(Place(sphere), c.expected) << c.name;
    }
}

TEST_F(ViewVolumeTest, ALongBoxReachingOutOfTheViewIsAcross)
{
    // Both ends out of the view, on opposite sides: no one plane has every corner beyond it.
    CBox box(-200, -0.5f, 0, 400, 1, 1);
    EXPECT_EQ(Place(box), VolumePlace::Across);
}

TEST_F(ViewVolumeTest, NoVerticesOrOneNotFiniteIsAcross)
{
    CMesh empty;
    EXPECT_EQ(Place(empty), VolumePlace::Across);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        CSphere sphere(0, 0, 0, 1.0f); // inside, but for the one vertex
        sphere.m_Vertices->items[7].pos.y = bad;
        EXPECT_EQ(Place(sphere), VolumePlace::Across) << bad;
        CSphere away(300, 300, 0, 1.0f); // outside, but for the one vertex
        away.m_Vertices->items[7].pos.y = bad;
        EXPECT_EQ(Place(away), VolumePlace::Across) << bad;
    }
}
