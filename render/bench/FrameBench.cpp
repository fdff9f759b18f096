#include <benchmark/benchmark.h>

#include "geometry/Sphere.h"
#include "render/SceneView.h"
#include "render/bench/SphereLattice.h"
#include "render/tests/OffscreenGL.h"

// One whole frame of the view (selection pass, drawing pass, ground point and colour
// read-backs) at 800 x 600 on Mesa's offscreen driver, for lattices of spheres of radius 1
// under the cursor, in each tool, in three forms run side by side in one process: form 0 the
// plain frame (the whole scene drawn into the selection pass, every corner of the picture an
// immediate-mode call), form 1 with the culled selection pass, form 2 with every corner of
// the lit faces copied into vertex arrays too, form 3 the program's (culled pass, lit faces
// as shared vertices, nothing of meshes outside the view). Then the mouse-move step of a polygon
// Move drag on a 20,000-face mesh.

namespace
{

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class BenchSceneView : public CSceneView
{
protected:
    CursorPosition CursorClientPosition() override { return {kWidth / 2, kHeight / 2}; }
    void SwapFrameBuffers() override {}
};

void WholeFrame(benchmark::State& state)
{
    const int form = int(state.range(0));
    const int spheres = int(state.range(1));
    const int tool = int(state.range(2));
    OffscreenGL gl(kWidth, kHeight);
    if (!gl.IsCurrent())
    {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    BenchSceneView view;
    view.Resize(kWidth, kHeight);
    BuildSphereLattice(view, spheres);
    view.m_Tool = tool;
    view.m_PickCulling = form >= 1;
    view.m_FaceArrays = form >= 2;
    view.m_SharedVertices = form >= 3;
    view.RenderFrame(); // the first frame adds the default light
    for (auto _ : state)
        view.RenderFrame();
    state.counters["hovered"] = view.m_Hovered != nullptr;
    state.counters["faces/s"] =
        benchmark::Counter(double(FaceCount(view)), benchmark::Counter::kIsIterationInvariantRate);
}

// MoveQuad and both normal passes, as each mouse move of the drag does.
void DragStep(benchmark::State& state)
{
    CSphere sphere(0, 0, 0, 4.0f, 142, 142);
    const int32_t quad = sphere.m_Quads->count / 2;
    float amount = 0.02f;
    for (auto _ : state)
    {
        sphere.MoveQuad(quad, amount, 0.0f, 0.0f);
        sphere.ComputeFaceNormals();
        sphere.ComputeVertexNormals();
        amount = -amount; // back and forth
        benchmark::ClobberMemory();
    }
    state.counters["faces"] = double(sphere.m_Triangles->count + sphere.m_Quads->count);
}

} // namespace

BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

BENCHMARK(WholeFrame)
    ->ArgNames({"form", "spheres", "tool"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 10, 100, 1000}, {0, 1, 2, 3, 4, 5, 6, 7, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime(); // Mesa rasterises on worker threads

BENCHMARK_MAIN();
