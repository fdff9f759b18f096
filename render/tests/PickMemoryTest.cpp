#include <malloc.h>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/tests/TestSceneView.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime: the heap that its allocator hands out now.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The pick pass runs in every frame, so whatever it leaves on the heap adds up: Mesa keeps
// memory for each vertex given between glBegin and glEnd in selection mode.

namespace
{

size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

class PickMemoryTest : public SceneTest, public ::testing::WithParamInterface<std::tuple<int, bool>>
{
};

TEST_P(PickMemoryTest, RepeatedPickPassesDoNotGrowTheHeap)
{
    const auto [tool, culling] = GetParam();
    auto* sphere = new CSphere(0, 0, 0, 3, 40, 40); // 1,600 faces
    sphere->AddChild(new CBox(-1, -1, 2, 2, 2, 2));
    view.m_Meshes->Add(sphere);
    sphere->AssignPickNames(0, false);
    view.m_Tool = tool;
    view.m_PickCulling = culling;
    view.PointAt(PixelOf({0, 0, 0}));
    view.RenderFrame(); // adds the default light

    for (int i = 0; i < 20; ++i)
        view.PickUnderCursor();
    const size_t before = HeapInUse();
    for (int i = 0; i < 300; ++i)
        view.PickUnderCursor();
    const size_t after = HeapInUse();

    // The immediate-mode pass kept about 8 bytes a vertex: some 15 MB over these passes.
    EXPECT_LT(after, before + 64 * 1024) << "grew by " << (after - before) << " bytes";
}

INSTANTIATE_TEST_SUITE_P(EveryPickableKind, PickMemoryTest,
                         ::testing::Combine(::testing::Values(ToolSelectObject, ToolSelectPolygon,
                                                              ToolSelectVertex, ToolMove),
                                            ::testing::Bool()));

} // namespace
