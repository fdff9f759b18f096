/*
 * Runs ComputeVertexNormals and a slow reference scan on the same mesh and requires identical
 * bytes, first on fresh boxes and spheres, then on meshes changed by long random edits, and last
 * on random faces with invalid corners. Floating-point addition depends on order, so equality
 * holds only if both methods add the faces around a vertex in the same sequence. The comparison
 * uses face normals as they are stored, so they have to be up to date beforehand.
 */
#include <gtest/gtest.h>

#include <random>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "geometry/tests/MeshFixtures.h"
#include "geometry/tests/ReferenceNormals.h"

// The linear vertex normals must equal, bit for bit, those of the per-vertex scan over all
// faces, on every kind of mesh the program makes.

TEST(LinearVertexNormals, MatchTheScanOnBoxes)
{
    // Besides ordinary boxes there are negative sizes, boxes flattened to a plane, a line or a
    // point, and one with sizes from 1e-30 to 1e30.
    const float boxes[][3] = {{1, 1, 1}, {2, 3, 0.5f}, {-1, 2, 3}, {0.1f, -7, -3},    {2, 3, 0},
                              {0, 0, 0}, {0, 5, 0},    {1, 1, -1}, {1e-30f, 1, 1e30f}};
    for (const auto& size : boxes)
    {
        CBox box(0, 0, 0, size[0], size[1], size[2]);
        EXPECT_TRUE(LinearNormalsMatchReference(box))
            << size[0] << " x " << size[1] << " x " << size[2];
    }
}

TEST(LinearVertexNormals, MatchTheScanOnSpheres)
{
    for (float r : {0.25f, 1.0f, 7.39f, 10.0f, 100.0f, 0.0f, -2.0f})
    {
        CSphere sphere(0, 0, 0, r);
        EXPECT_TRUE(LinearNormalsMatchReference(sphere)) << "radius " << r;
    }
    // Two rings leave no quads, so here the normals come from triangles alone.
    CSphere cone(0, 0, 0, 1, 7, 2);
    EXPECT_TRUE(LinearNormalsMatchReference(cone));
}

TEST(LinearVertexNormals, MatchTheScanAfterManyExtrusionsAndMoves)
{
    CBox box(0, 0, 0, 1, 2, 3);
    CSphere sphere(0, 0, 0, 3);
    // A fixed seed makes a failing step repeatable. Both meshes draw from this one generator, so
    // adding or removing a draw changes every later edit.
    std::mt19937 random(20240601);
    for (int step = 0; step < 60; ++step)
    {
        for (CMesh* mesh : {static_cast<CMesh*>(&box), static_cast<CMesh*>(&sphere)})
        {
            const int32_t quad = int32_t(random() % uint32_t(mesh->m_Quads->count));
            ASSERT_NE(mesh->ExtrudeQuad(quad), nullptr);
            // The distance is one of 0, 0.1 and so on up to 0.6, so some extrusions are not pushed
            // out at all.
            mesh->PushQuad(quad, 0.1f * float(random() % 7));
            mesh->MoveQuad(int32_t(random() % uint32_t(mesh->m_Quads->count)), 0.02f, -0.04f,
                           0.06f);
            mesh->MoveVertex(int32_t(random() % uint32_t(mesh->m_Vertices->count)), -0.3f, 0.2f,
                             0.1f);
            // A mesh may have no triangles, and the remainder by a zero count would be undefined.
            if (mesh->m_Triangles->count > 0)
            {
                const int32_t t = int32_t(random() % uint32_t(mesh->m_Triangles->count));
                ASSERT_NE(mesh->ExtrudeTriangle(t), nullptr);
                mesh->MoveTriangle(t, 0.01f, 0.01f, -0.02f);
            }
            // True at steps 9, 19 and so on to 59, so each mesh loses a quad six times and is
            // edited further after the first five.
            if (step % 10 == 9)
                mesh->RemoveQuad(int32_t(random() % uint32_t(mesh->m_Quads->count)));
            // The moves changed vertex positions, and the comparison does not refresh face normals
            // itself.
            mesh->ComputeFaceNormals();
            ASSERT_TRUE(LinearNormalsMatchReference(*mesh)) << "step " << step;
            EXPECT_TRUE(AllFinite(*mesh));
        }
    }
}

TEST(LinearVertexNormals, MatchTheScanOnFacesWithRepeatedAndStrayCorners)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-2, 2);
    // Of the 24 possible values, -2, -1, 20 and 21 name no vertex. Such a face still counts for
    // its valid corners.
    std::uniform_int_distribution<int32_t> corner(-2, 21); // 20 vertices: some corners stray
    CMesh mesh;
    for (int i = 0; i < 20; ++i)
        AddVertices(mesh, {{coordinate(random), coordinate(random), coordinate(random)}});
    for (int f = 0; f < 60; ++f)
    {
        AddTriangle(mesh, corner(random), corner(random), corner(random));
        AddQuad(mesh, corner(random), corner(random), corner(random), corner(random));
    }
    // These faces have zero normals but still raise the face count of the vertices they touch,
    // once each despite the repeats, which changes the 1/n factor and so can change the last bits.
    AddTriangle(mesh, 3, 3, 3);
    AddQuad(mesh, 4, 4, 5, 4);
    mesh.ComputeFaceNormals();
    EXPECT_TRUE(LinearNormalsMatchReference(mesh));
}
