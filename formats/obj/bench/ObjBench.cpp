// Timings of the OBJ export of a large scene and the import of a large file, with the peak
// memory of the import.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/MeshList.h"
#include "formats/obj/ObjExport.h"
#include "formats/obj/ObjImport.h"
#include "geometry/Sphere.h"

// The lattice of the frame benchmarks: 1,000 spheres of radius 1 (92 vertices, 100 faces
// each) 2.5 apart.
static void BuildLattice(MeshList& meshes, int count)
{
    const int side = int(std::ceil(std::cbrt(double(count)) - 1e-9));
    const float spacing = 2.5f, offset = (side - 1) * spacing / 2;
    for (int i = 0; i < count; ++i)
    {
        const int x = i % side, y = (i / side) % side, z = i / (side * side);
        CMesh* sphere =
            new CSphere(x * spacing - offset, y * spacing - offset, z * spacing - offset, 1.0f);
        sphere->AssignPickNames(meshes.Add(sphere), false);
    }
}

static void BM_ExportSphereLattice(benchmark::State& state)
{
    MeshList meshes(true);
    BuildLattice(meshes, 1000);
    const bool smooth = state.range(0) != 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        const ObjTexts texts = ExportObj(meshes, {smooth, "lattice.mtl", nullptr});
        bytes = texts.obj.size() + texts.mtl.size();
        benchmark::DoNotOptimize(texts.obj.data());
    }
    int faces = 0;
    for (int32_t i = 0; i < meshes.count; ++i)
        faces += meshes[i]->m_Triangles->count + meshes[i]->m_Quads->count;
    state.counters["faces"] = faces;
    state.counters["MB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_ExportSphereLattice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A grid of n x n squares split into 2 n^2 triangles, with texture pairs, as one object.
static std::string WriteGridFile(int n)
{
    const std::string path = "/tmp/modeller-bench-grid-" + std::to_string(getpid()) + ".obj";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fprintf(file, "o grid\n");
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
            std::fprintf(file, "v %g %g %g\nvt %g %g\n", x * 0.01, y * 0.01,
                         0.1 * std::sin(x * 0.05) * std::cos(y * 0.05), double(x) / n,
                         double(y) / n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const int a = y * (n + 1) + x + 1, b = a + 1, c = a + n + 2, d = a + n + 1;
            std::fprintf(file, "f %d/%d %d/%d %d/%d\nf %d/%d %d/%d %d/%d\n", a, a, b, b, c, c, a, a,
                         c, c, d, d);
        }
    std::fclose(file);
    return path;
}

static void BM_ImportMillionTriangles(benchmark::State& state)
{
    const std::string path = WriteGridFile(708); // 1,002,528 triangles
    size_t triangles = 0;
    for (auto _ : state)
    {
        const ObjImport import = ImportObjFile(path);
        triangles = import.meshes.empty() ? 0 : size_t(import.meshes[0].mesh->m_Triangles->count);
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = double(triangles);
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
    {
        std::fseek(file, 0, SEEK_END);
        state.counters["file_MB"] = double(std::ftell(file)) / (1 << 20);
        std::fclose(file);
    }

    // The peak memory of one import, in a process of its own.
    const pid_t child = fork();
    if (child == 0)
    {
        const ObjImport import = ImportObjFile(path);
        _exit(import.meshes.empty() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024; // kilobytes on Linux
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);
