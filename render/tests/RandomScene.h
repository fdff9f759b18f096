#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/Matrix4.h"
#include "geometry/Mesh.h"
#include "geometry/Vector.h"
#include "render/SceneView.h"

// Seeded random scenes for comparing the two forms of the pick pass: boxes and spheres, some
// turned, scaled or copied onto each other, with children and grandchildren, extruded and moved
// elements, lights, and a camera somewhere around them. The same seed gives the same scene.
class CRandomScene
{
public:
    // `texture`, an OpenGL texture name or 0, goes on some of the meshes.
    explicit CRandomScene(uint32_t seed, uint32_t texture = 0) : m_Random(seed), m_Texture(texture)
    {
    }

    // Fills the view's meshes and lights and places its camera.
    void Build(CSceneView& view);

    // Cursor positions (client coordinates, y down) in a viewport of the given size: on the
    // projections of scene corners and just beside them, anywhere in the view, and a few
    // outside it; always `count` of them. Needs the camera's matrices to be current.
    std::vector<CursorPosition> Cursors(int width, int height, int count);

    double Uniform(double low, double high);
    int Below(int n); // 0 to n - 1

private:
    CMesh* RandomPrimitive();
    // A primitive with its transform, element edits and descendants.
    CMesh* RandomObject();
    void TransformRandomly(CMesh& mesh);
    void PaintRandomly(Material& material);
    void EditElementsRandomly(CMesh& mesh);
    void AddDescendants(CMesh& mesh, int depth);
    void PlaceCamera(CCamera& camera);

    // Every mesh built, with the transform from its coordinates to the world's.
    struct Placed
    {
        CMesh* mesh;
        Matrix4 toWorld;
    };
    void Collect(CMesh& mesh, const Matrix4& parentToWorld);

    std::mt19937 m_Random;
    uint32_t m_Texture;
    std::vector<Placed> m_Placed;
};
