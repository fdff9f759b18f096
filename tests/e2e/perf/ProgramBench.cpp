// modeller_perf: performance of the real program under Wine, measured from inside it. It builds
// the application object as WinMain does (main window, view, tool windows), then
//   1. counts the frames of the idle loop with 1, 10, 100 and 1,000 spheres of radius 1 in a
//      view of 800 x 600 pixels, and
//   2. times single mouse-move steps of a Move drag of one quad of a 20,000-face mesh.
// Run on demand (scripts/perf.sh); the figures go to standard output.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "framework/App.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "tests/e2e/perf/BenchClock.h"
#include "tests/e2e/perf/BenchScene.h"

namespace
{

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr double kWarmUpSeconds = 1.0;
constexpr double kMeasureSeconds = 4.0;
// 200 segments and 100 rings: 400 triangles and 98 x 200 quads, 20,000 faces.
constexpr int kBigSegments = 200;
constexpr int kBigRings = 100;
constexpr int kMoveSteps = 200;
constexpr int kMovePhaseX = 2; // the green handle: X along horizontal motion

void MeasureFrameRates(CApp& app)
{
    CGLView& view = app.m_MainFrame.m_View;
    printf("Idle loop at %d x %d (frames of the loop: pick pass, drawing, read-back, swap)\n",
           view.m_ClientWidth, view.m_ClientHeight);
    printf("%8s %10s %12s\n", "spheres", "frames/s", "ms/frame");
    for (int count : {1, 10, 100, 1000})
    {
        BenchScene::FillWithSpheres(view, count);
        BenchScene::PlaceCursor(view, kViewWidth / 2, kViewHeight / 2);
        BenchScene::RunIdleLoop(app, kWarmUpSeconds);
        const CBenchClock clock;
        const int frames = BenchScene::RunIdleLoop(app, kMeasureSeconds);
        const double seconds = clock.Elapsed();
        printf("%8d %10.1f %12.2f\n", count, frames / seconds, 1000.0 * seconds / frames);
        fflush(stdout);
    }
}

float CornerX(const CMesh& mesh, int quad)
{
    return mesh.m_Vertices->items[mesh.m_Quads->items[quad].v[0]].pos.x;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void MeasureMoveDrag(CApp& app)
{
    CGLView& view = app.m_MainFrame.m_View;
    BenchScene::Clear(view);
    auto* mesh = new CSphere(0.0f, 0.0f, 0.0f, 3.0f, kBigSegments, kBigRings);
    mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
    const int faces = mesh->m_Triangles->count + mesh->m_Quads->count;
    const int quad = mesh->m_Quads->count / 2;
    const float startX = CornerX(*mesh, quad);

    // The state a press on the selected quad's green handle leaves (Move tool, X handle).
    view.m_Camera = CCamera();
    view.SetSelection(&mesh->m_Quads->items[quad].pick);
    view.SetToolKeepingPhase(ToolMove);
    view.m_Phase = kMovePhaseX;
    view.m_ButtonDown = true;
    const int y = kViewHeight / 2;
    int x = kViewWidth / 2;
    view.m_PressX = view.m_DragX = x;
    view.m_PressY = view.m_DragY = y;

    std::vector<double> steps, frames;
    float afterFirstX = startX;
    for (int i = 0; i < kMoveSteps; ++i)
    {
        x += (i % 2 == 0) ? -1 : 1; // one pixel left, one right: the quad stays in place
        BenchScene::PlaceCursor(view, x, y);
        const CBenchClock step;
        SendMessageA(view.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        steps.push_back(step.Elapsed());
        if (i == 0)
            afterFirstX = CornerX(*mesh, quad);
        const CBenchClock frame;
        app.m_MainFrame.OnIdle();
        frames.push_back(frame.Elapsed());
    }
    view.m_ButtonDown = false;
    view.m_Phase = 0;
    const float endX = CornerX(*mesh, quad);

    printf("\nMove drag of one quad of a %d-face mesh (%d vertices), %d mouse-move steps\n", faces,
           mesh->m_Vertices->count, kMoveSteps);
    printf("  mouse-move step (move, face and vertex normals): median %.2f ms, max %.2f ms\n",
           1000.0 * Median(steps), 1000.0 * *std::max_element(steps.begin(), steps.end()));
    printf("  the frame after it:                              median %.2f ms\n",
           1000.0 * Median(frames));
    printf("  (a corner of the quad: x = %.3f, %.3f after the first step, %.3f at the end)\n",
           startX, afterFirstX, endX);
    BenchScene::Clear(view);
}

} // namespace

int main()
{
    CApp app(GetModuleHandleA(nullptr));
    if (!app.m_MainFrame.HasWindow())
    {
        fputs("The main window could not be created.\n", stderr);
        return 1;
    }
    if (!BenchScene::SizeView(app, kViewWidth, kViewHeight))
    {
        fprintf(stderr, "The view could not be made %d x %d.\n", kViewWidth, kViewHeight);
        return 1;
    }
    MeasureFrameRates(app);
    MeasureMoveDrag(app);
    DestroyWindow(app.m_MainFrame.m_hWnd);
    return 0;
}
