/*
 * Times WriteSceneText and ReadSceneText on one scene held in memory, without touching a disk.
 * Both benchmarks build the scene before their timed loop, and the reading one also writes its
 * text there, so that work is not timed. The number of faces and the size of the text are reported
 * beside the times.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "formats/scene/SceneFile.h"
#include "geometry/Sphere.h"

// Writing and reading the scene file of a lattice of 1,000 spheres of radius 1 (100 faces
// each, 100,000 faces in all), as the program saves and opens it.

namespace
{

// Not to be copied: source points at the lists of this very object.
struct SphereLatticeScene
{
    SphereLatticeScene()
    {
        constexpr int kSide = 10;
        constexpr float kSpacing = 2.5f;
        for (int i = 0; i < kSide * kSide * kSide; ++i)
        {
            // The digits of i are the cell: 123 gives x 3, y 2, z 1.
            const int x = i % kSide, y = (i / kSide) % kSide, z = i / (kSide * kSide);
            CMesh* sphere = new CSphere(x * kSpacing, y * kSpacing, z * kSpacing, 1.0f);
            // Add returns the place in the list, which becomes the pick name.
            sphere->AssignPickNames(meshes.Add(sphere), false);
            faces += sphere->m_Triangles->count + sphere->m_Quads->count;
        }
        source.meshes = &meshes;
        source.lights = &lights;
        source.glLights.assign(8, LightGLState());
    }

    MeshList meshes{true};
    MeshList lights{true};
    SceneSource source;
    int faces = 0;
};

void SetCounters(benchmark::State& state, const SphereLatticeScene& scene, size_t bytes)
{
    state.counters["faces"] = double(scene.faces);
    state.counters["MB"] = double(bytes) / (1 << 20);
}

} // namespace

static void BM_SaveSphereLattice(benchmark::State& state)
{
    SphereLatticeScene scene;
    std::string text;
    SceneFileError error;
    for (auto _ : state)
    {
        if (!WriteSceneText(scene.source, text, error))
            state.SkipWithError(error.Text().c_str());
        benchmark::DoNotOptimize(text.data());
    }
    SetCounters(state, scene, text.size());
}
BENCHMARK(BM_SaveSphereLattice)->Unit(benchmark::kMillisecond);

static void BM_OpenSphereLattice(benchmark::State& state)
{
    SphereLatticeScene scene;
    std::string text;
    SceneFileError error;
    WriteSceneText(scene.source, text, error);
    for (auto _ : state)
    {
        // Fresh each time, so building and freeing the scene read is part of the time.
        SceneContent read;
        if (!ReadSceneText(text, read, error))
            state.SkipWithError(error.Text().c_str());
        benchmark::DoNotOptimize(read.meshes->count);
    }
    SetCounters(state, scene, text.size());
}
BENCHMARK(BM_OpenSphereLattice)->Unit(benchmark::kMillisecond);
