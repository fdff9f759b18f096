/*
 * Times the building of spheres and boxes, the two normal passes and the extrusion of a quad, over
 * a range of mesh sizes. The linear and the reference normals run the same face pass on the same
 * spheres, so the gap between their times comes from the vertex pass, and two further benchmarks
 * time each pass alone. Sphere benchmarks report face and vertex counts beside the times, so that
 * cost can be read against mesh size.
 */
#include <benchmark/benchmark.h>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "geometry/tests/ReferenceNormals.h"

// Sphere sizes by segments x rings; faces = segments x rings (2n triangles, (m - 2)n quads).
// 142 x 142 passes 20,000 faces.
static void SphereSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {10, 20, 40, 70, 100, 142})
        b->Arg(n);
}

// Called after the timed loop, so reading the counts costs the measurement nothing.
static void SetFaceCounter(benchmark::State& state, const CMesh& mesh)
{
    state.counters["faces"] = double(mesh.m_Triangles->count + mesh.m_Quads->count);
    state.counters["vertices"] = double(mesh.m_Vertices->count);
}

static void BM_LinearNormals(benchmark::State& state)
{
    const int n = int(state.range(0));
    CSphere sphere(0, 0, 0, 5, n, n);
    for (auto _ : state)
    {
        sphere.ComputeFaceNormals();
        sphere.ComputeVertexNormals();
        // The pointer is made to look used and memory to look read, so the compiler can't drop the
        // normals the passes store.
        benchmark::DoNotOptimize(sphere.m_Vertices->items);
        benchmark::ClobberMemory();
    }
    SetFaceCounter(state, sphere);
}
BENCHMARK(BM_LinearNormals)->Apply(SphereSizes)->Unit(benchmark::kMicrosecond);

static void BM_ReferenceScanNormals(benchmark::State& state)
{
    const int n = int(state.range(0));
    CSphere sphere(0, 0, 0, 5, n, n);
    for (auto _ : state)
    {
        // The same face pass as in BM_LinearNormals, kept inside the timing so that only the
        // vertex pass differs between the two.
        sphere.ComputeFaceNormals();
        ReferenceVertexNormals(sphere);
        benchmark::DoNotOptimize(sphere.m_Vertices->items);
        benchmark::ClobberMemory();
    }
    SetFaceCounter(state, sphere);
}
BENCHMARK(BM_ReferenceScanNormals)->Apply(SphereSizes)->Unit(benchmark::kMicrosecond);

// The vertex normals alone, from face normals already in place.
static void BM_LinearVertexNormalsOnly(benchmark::State& state)
{
    const int n = int(state.range(0));
    CSphere sphere(0, 0, 0, 5, n, n);
    for (auto _ : state)
    {
        sphere.ComputeVertexNormals();
        benchmark::ClobberMemory();
    }
    SetFaceCounter(state, sphere);
}
BENCHMARK(BM_LinearVertexNormalsOnly)->Apply(SphereSizes)->Unit(benchmark::kMicrosecond);

static void BM_FaceNormalsOnly(benchmark::State& state)
{
    const int n = int(state.range(0));
    CSphere sphere(0, 0, 0, 5, n, n);
    for (auto _ : state)
    {
        sphere.ComputeFaceNormals();
        benchmark::ClobberMemory();
    }
    SetFaceCounter(state, sphere);
}
BENCHMARK(BM_FaceNormalsOnly)->Apply(SphereSizes)->Unit(benchmark::kMicrosecond);

// One extrusion of a quad of a sphere of the given size; the sphere is rebuilt outside the
// timing every so often so that the mesh does not keep growing.
static void BM_ExtrudeQuad(benchmark::State& state)
{
    const int n = int(state.range(0));
    CSphere* sphere = nullptr;
    int extrusions = 0;
    for (auto _ : state)
    {
        // True on the first iteration and then after every eighth extrusion.
        if (sphere == nullptr || extrusions == 8)
        {
            state.PauseTiming();
            delete sphere;
            sphere = new CSphere(0, 0, 0, 5, n, n);
            extrusions = 0;
            state.ResumeTiming();
        }
        // The index runs from n to n + 7 between rebuilds, so each extrusion lifts another quad.
        // At the smallest size, n = 10, these are quads 10 to 17 of 80.
        benchmark::DoNotOptimize(sphere->ExtrudeQuad(n + extrusions++));
    }
    // The counts include the extrusions made since the last rebuild, four quads and four vertices
    // each.
    SetFaceCounter(state, *sphere);
    delete sphere;
}
BENCHMARK(BM_ExtrudeQuad)->Apply(SphereSizes)->Unit(benchmark::kMicrosecond);

static void BM_SphereConstructor(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state)
    {
        // The sphere dies at the end of each iteration, so its destruction is timed along with its
        // construction.
        CSphere sphere(0, 0, 0, 5, n, n);
        benchmark::DoNotOptimize(sphere.m_Vertices->items);
    }
    // The timed spheres are gone by now; this one exists only to be counted.
    CSphere sphere(0, 0, 0, 5, n, n);
    SetFaceCounter(state, sphere);
}
BENCHMARK(BM_SphereConstructor)->Apply(SphereSizes)->Unit(benchmark::kMicrosecond);

// The sphere a creation drag builds on every mouse move, by radius.
static void BM_SphereFromRadius(benchmark::State& state)
{
    const float r = float(state.range(0));
    for (auto _ : state)
    {
        CSphere sphere(0, 0, 0, r);
        benchmark::DoNotOptimize(sphere.m_Vertices->items);
    }
    // Built from the same radius as the timed ones, so its counts are theirs.
    CSphere sphere(0, 0, 0, r);
    SetFaceCounter(state, sphere);
}
BENCHMARK(BM_SphereFromRadius)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

static void BM_Box(benchmark::State& state)
{
    for (auto _ : state)
    {
        CBox box(0, 0, 0, 1, 2, 3);
        benchmark::DoNotOptimize(box.m_Vertices->items);
    }
}
BENCHMARK(BM_Box);

BENCHMARK_MAIN();
