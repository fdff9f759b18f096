#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/Sphere.h"
#include "render/SceneView.h"
#include "render/tests/OffscreenGL.h"

// One whole frame of the view (selection pass, drawing pass, ground point and colour
// read-backs) at 800 x 600 on Mesa's offscreen driver, for lattices of spheres of radius 1
// under the cursor, in each tool.

namespace
{

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr float kSpacing = 2.5f;

class BenchSceneView : public CSceneView
{
protected:
    CursorPosition CursorClientPosition() override { return {kWidth / 2, kHeight / 2}; }
    void SwapFrameBuffers() override {}
};

// A cube-shaped lattice of `count` spheres around the origin, the camera standing back along
// its usual direction until the whole lattice is in view, the cursor on its centre.
void BuildScene(BenchSceneView& view, int count)
{
    const int side = int(std::ceil(std::cbrt(double(count)) - 1e-9));
    const float offset = (side - 1) * kSpacing / 2;
    for (int i = 0; i < count; ++i)
    {
        const int x = i % side, y = (i / side) % side, z = i / (side * side);
        CMesh* sphere =
            new CSphere(x * kSpacing - offset, y * kSpacing - offset, z * kSpacing - offset, 1.0f);
        sphere->AssignPickNames(view.m_Meshes->Add(sphere), false);
    }
    const float distance = 15.8f + 2.5f * side * kSpacing;
    Vector3 direction = view.m_Camera.m_Eye;
    direction.Normalize();
    view.m_Camera.m_Eye = direction * distance;
}

int FacesOf(const CSceneView& view)
{
    int faces = 0;
    for (int i = 0; i < view.m_Meshes->count; ++i)
        faces += (*view.m_Meshes)[i]->m_Triangles->count + (*view.m_Meshes)[i]->m_Quads->count;
    return faces;
}

void WholeFrame(benchmark::State& state)
{
    const int spheres = int(state.range(0));
    const int tool = int(state.range(1));
    OffscreenGL gl(kWidth, kHeight);
    if (!gl.IsCurrent())
    {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    BenchSceneView view;
    view.Resize(kWidth, kHeight);
    BuildScene(view, spheres);
    view.m_Tool = tool;
    view.RenderFrame(); // the first frame adds the default light
    for (auto _ : state)
        view.RenderFrame();
    state.counters["hovered"] = view.m_Hovered != nullptr;
    state.counters["faces/s"] =
        benchmark::Counter(double(FacesOf(view)), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(WholeFrame)
    ->ArgNames({"spheres", "tool"})
    ->ArgsProduct({{1, 10, 100, 1000}, {0, 1, 2, 3, 4, 5, 6, 7, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime(); // Mesa rasterises on worker threads

BENCHMARK_MAIN();
