#include <benchmark/benchmark.h>

#include "geometry/Box.h"
#include "geometry/History.h"
#include "geometry/Sphere.h"
#include "geometry/tests/HistoryFixtures.h"

// Undo and redo on a 20,000-face mesh: a sphere of 142 segments by 142 rings has 284
// triangles and 19,880 quads. Each iteration is one undo and one redo.

namespace
{

struct BigSphereScene
{
    BigSphereScene()
    {
        sphere = new CSphere(0, 0, 0, 5, 142, 142);
        meshes.Add(sphere);
        sphere->AssignPickNames(0, false);
    }

    CCountingHost host;
    MeshList meshes{true};
    CHistory history{host};
    CSphere* sphere = nullptr;
};

void SetFaceCounter(benchmark::State& state, const CMesh& mesh)
{
    state.counters["faces"] = double(mesh.m_Triangles->count + mesh.m_Quads->count);
}

} // namespace

// A vertex drag: the step holds the mesh's geometry from before the drag.
static void BM_UndoRedoVertexDrag(benchmark::State& state)
{
    BigSphereScene scene;
    scene.history.BeginGeometry(*scene.sphere);
    for (int step = 0; step < 10; ++step)
    {
        scene.sphere->MoveVertex(500, 0.02f, 0.0f, 0.0f);
        scene.sphere->ComputeFaceNormals();
        scene.sphere->ComputeVertexNormals();
    }
    scene.history.EndGesture();
    for (auto _ : state)
    {
        scene.history.Undo();
        scene.history.Redo();
        benchmark::DoNotOptimize(scene.sphere->m_Vertices->items);
        benchmark::ClobberMemory();
    }
    SetFaceCounter(state, *scene.sphere);
}
BENCHMARK(BM_UndoRedoVertexDrag)->Unit(benchmark::kMicrosecond);

static void BM_UndoRedoExtrude(benchmark::State& state)
{
    BigSphereScene scene;
    scene.history.BeginGeometry(*scene.sphere);
    scene.sphere->ExtrudeQuad(1000);
    scene.history.EndGesture();
    for (auto _ : state)
    {
        scene.history.Undo();
        scene.history.Redo();
        benchmark::ClobberMemory();
    }
    SetFaceCounter(state, *scene.sphere);
}
BENCHMARK(BM_UndoRedoExtrude)->Unit(benchmark::kMicrosecond);

static void BM_UndoRedoDeleteObject(benchmark::State& state)
{
    BigSphereScene scene;
    for (int i = 0; i < 999; ++i)
        Insert(scene.history, scene.meshes, new CBox(float(i), 0, 0, 1, 1, 1));
    scene.history.Clear();
    Remove(scene.history, scene.meshes, 0); // the big sphere, first of 1,000 objects
    for (auto _ : state)
    {
        scene.history.Undo();
        scene.history.Redo();
        benchmark::ClobberMemory();
    }
    scene.history.Undo(); // back in the scene, which frees it
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_UndoRedoDeleteObject)->Unit(benchmark::kMicrosecond);

// What a drag adds to its press and its release: the copy of the mesh and the comparison.
static void BM_BeginEndDragStep(benchmark::State& state)
{
    BigSphereScene scene;
    for (auto _ : state)
    {
        scene.history.BeginGeometry(*scene.sphere);
        scene.history.EndGesture(); // unchanged: no step
        benchmark::ClobberMemory();
    }
    SetFaceCounter(state, *scene.sphere);
}
BENCHMARK(BM_BeginEndDragStep)->Unit(benchmark::kMicrosecond);
