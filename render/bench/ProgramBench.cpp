// The real program's idle loop under Wine, timed from inside: the main frame with an 800 x 600
// view, a lattice of spheres under the cursor, and frames drawn by the program's loop without
// its pacing (messages first, a frame whenever the queue is empty), so that the frame itself
// is timed, as fast as the machine draws it. For each lattice and tool the plain
// frame and the program's take turns in short bursts, so that both meet the same machine and
// their ratio holds when it is busy. Then the frames with a 20,000-face mesh under the cursor
// and the mouse-move step of a polygon Move drag on it.
//
//   program_bench.exe [seconds per burst, default 0.3] [sphere counts..., default 1 10 100 1000]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/App.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/bench/ProgramHarness.h"
#include "render/bench/SphereLattice.h"

namespace
{

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr int kRounds = 3;         // bursts of each form per measurement
constexpr int kMinBurstFrames = 3; // however long the frames take
constexpr int kDragSteps = 350;    // timed mouse moves, ending 50 pixels from the press
constexpr int kDragDetail = 142;   // segments and rings: 142 x 142 = 20,164 faces
constexpr float kDragRadius = 4.0f;

double NowMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Runs the loop for at least `seconds` and kMinBurstFrames frames; adds its time and frames.
void Burst(CApp& app, double seconds, double& totalMs, int& totalFrames)
{
    const double start = NowMs();
    int frames = 0;
    double elapsed = 0;
    while (frames < kMinBurstFrames || elapsed < seconds * 1000.0)
    {
        frames += LoopOnce(app) ? 1 : 0;
        elapsed = NowMs() - start;
    }
    totalMs += elapsed;
    totalFrames += frames;
}

// The frame's forms: the plain one, the culled selection pass alone, that with every corner
// of the picture copied into arrays, and the program's.
struct FrameForm
{
    const char* name;
    bool pickCulling, faceArrays, sharedVertices;
};
constexpr FrameForm kForms[] = {
    {"plain", false, false, false},
    {"culled pick", true, false, false},
    {"corner arrays", true, true, false},
    {"program", true, true, true},
};
constexpr int kFormCount = 4;

void UseForm(CGLView& view, const FrameForm& form)
{
    view.m_PickCulling = form.pickCulling;
    view.m_FaceArrays = form.faceArrays;
    view.m_SharedVertices = form.sharedVertices;
}

struct FormTimes
{
    double ms[kFormCount]; // per frame
};

FormTimes CompareForms(CApp& app, double seconds)
{
    CGLView& view = app.m_MainFrame.m_View;
    double ms[kFormCount] = {};
    int frames[kFormCount] = {};
    for (const FrameForm& form : kForms)
    {
        UseForm(view, form);
        LoopOnce(app); // settles whatever the last burst left
        LoopOnce(app);
    }
    for (int round = 0; round < kRounds; ++round)
        for (int f = 0; f < kFormCount; ++f)
        {
            UseForm(view, kForms[f]);
            Burst(app, seconds, ms[f], frames[f]);
        }
    UseForm(view, kForms[kFormCount - 1]);
    FormTimes times = {};
    for (int f = 0; f < kFormCount; ++f)
        times.ms[f] = ms[f] / frames[f];
    return times;
}

void PrintComparison(const char* label, const FormTimes& t)
{
    std::printf("%-16s", label);
    for (double ms : t.ms)
        std::printf(" %8.2f %6.1f", ms, 1000.0 / ms);
    std::printf(" %7.2fx %7.2fx\n", t.ms[0] / t.ms[kFormCount - 1],
                t.ms[kFormCount - 2] / t.ms[kFormCount - 1]);
}

void PrintHeader(const char* first)
{
    std::printf("%-16s", first);
    for (const FrameForm& form : kForms)
        std::printf(" %15s", form.name);
    std::printf(" %8s %8s\n%-16s", "ratio", "ratio", "");
    for (int f = 0; f < kFormCount; ++f)
        std::printf(" %8s %6s", "ms", "fps");
    std::printf(" %8s %8s\n", "plain/", "corner/");
}

void ClearScene(CGLView& view)
{
    view.SetSelection(nullptr);
    view.m_Hovered = nullptr; // the next pick finds it again
    view.m_Meshes->Clear();
}

void FrameRates(CApp& app, double seconds, const std::vector<int>& counts)
{
    CGLView& view = app.m_MainFrame.m_View;
    const Vector3 eye = view.m_Camera.m_Eye;
    std::printf("\nIdle loop, %d x %d, spheres of 100 faces under the cursor\n", kViewWidth,
                kViewHeight);
    PrintHeader("spheres / tool");
    for (int count : counts)
    {
        ClearScene(view);
        view.m_Camera.m_Eye = eye;
        BuildSphereLattice(view, count);
        for (int tool = ToolSelectObject; tool <= ToolScale; ++tool)
        {
            view.SetTool(tool);
            char label[64];
            std::snprintf(label, sizeof label, "%5d / %d", count, tool);
            PrintComparison(label, CompareForms(app, seconds));
            std::fflush(stdout);
        }
    }
    view.m_Camera.m_Eye = eye;
}

// The frame's colour under the cursor is pure red: the Y handle. (No mesh element is
// outlined as hovered in the Move tool, and the grid's red line is hidden by the mesh.)
bool OnRed(const CGLView& view)
{
    return view.m_CursorColor[0] == 1.0f && view.m_CursorColor[1] == 0.0f &&
           view.m_CursorColor[2] == 0.0f;
}

void MoveCursorInView(const CGLView& view, int x, int y)
{
    POINT point = {x, y};
    ClientToScreen(view.m_hWnd, &point);
    SetCursorPos(point.x, point.y);
}

// Client pixel of a world point through the camera the last frame left.
POINT ClientPixelOf(const CGLView& view, const Vector3& world)
{
    GLdouble modelView[16], projection[16], x = 0, y = 0, z = 0;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(world.x, world.y, world.z, modelView, projection, viewport, &x, &y, &z);
    return {LONG(x), LONG(view.m_ClientHeight - 1 - LONG(y))};
}

// Puts the cursor on the Y handle of the selected quad, halfway along it, drawing frames with
// the cursor on each pixel of a growing square around where it should be until one reads back
// its red. Returns whether it found it.
bool FindHandle(CApp& app, const Vector3& centre, int& x, int& y)
{
    CGLView& view = app.m_MainFrame.m_View;
    app.m_MainFrame.OnIdle();
    const POINT expected = ClientPixelOf(view, {centre.x, centre.y + 0.5f, centre.z});
    for (int r = 0; r <= 6; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
            {
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue;
                x = int(expected.x) + dx;
                y = int(expected.y) + dy;
                MoveCursorInView(view, x, y);
                DispatchWaiting();
                app.m_MainFrame.OnIdle();
                if (OnRed(view))
                    return true;
            }
    return false;
}

void DragStep(CApp& app, double seconds)
{
    CGLView& view = app.m_MainFrame.m_View;
    ClearScene(view);
    auto* sphere = new CSphere(0, 0, 0, kDragRadius, kDragDetail, kDragDetail);
    sphere->AssignPickNames(view.m_Meshes->Add(sphere), false);
    const int faces = FaceCount(view);

    // Click the quad under the centre of the view, as the Select Polygon tool does.
    const int cx = kViewWidth / 2, cy = kViewHeight / 2;
    MoveCursorInView(view, cx, cy);
    view.SetTool(ToolSelectPolygon);
    for (int i = 0; i < 3; ++i)
        app.m_MainFrame.OnIdle();
    if (view.m_Hovered == nullptr || view.m_Hovered->kind != PickQuad)
    {
        std::printf("\nDrag: no quad under the cursor\n");
        return;
    }
    view.SetSelection(view.m_Hovered);
    const int32_t quadIndex = view.m_Selected->index;

    std::printf("\nA %d-face mesh under the cursor (frames)\n", faces);
    PrintHeader("tool");
    for (int tool : {ToolSelectObject, ToolSelectPolygon, ToolSelectVertex, ToolMove})
    {
        view.SetTool(tool);
        char label[64];
        std::snprintf(label, sizeof label, "%d", tool);
        PrintComparison(label, CompareForms(app, seconds));
    }

    // Press on the Y handle of the selected quad (the one that points out of the sphere
    // towards the camera) and drag it, one pixel a move.
    view.SetTool(ToolMove);
    const Quad& quad = sphere->m_Quads->items[quadIndex];
    Vector3 centre = {0, 0, 0};
    for (int32_t corner : quad.v)
        centre += sphere->m_Vertices->items[corner].pos;
    centre = centre * 0.25;
    int hx = 0, hy = 0;
    if (!FindHandle(app, centre, hx, hy))
    {
        std::printf("Drag: the Y handle was not found\n");
        return;
    }
    const Vector3 before = sphere->m_Vertices->items[quad.v[0]].pos;
    SendMessageA(view.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hx, hy));
    std::vector<double> steps;
    for (int i = 1; i <= kDragSteps; ++i)
    {
        // Back and forth over 100 pixels, so that the quad stays near its place.
        const int x = hx - ((i / 100) % 2 == 0 ? i % 100 : 100 - i % 100);
        MoveCursorInView(view, x, hy);
        const double start = NowMs();
        SendMessageA(view.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, hy));
        steps.push_back(NowMs() - start);
        DispatchWaiting(); // the system's own move message: the same pixel, no distance
        if (i % 20 == 0)
            app.m_MainFrame.OnIdle(); // a frame now and then, as the loop would draw
    }
    const Vector3 moved = sphere->m_Vertices->items[quad.v[0]].pos;
    SendMessageA(view.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(hx, hy));
    std::sort(steps.begin(), steps.end());
    double sum = 0;
    for (double s : steps)
        sum += s;
    std::printf("\nMove drag of a quad of the %d-face mesh, %d mouse moves (MoveQuad and both "
                "normal passes)\n",
                faces, kDragSteps);
    std::printf("  mean %.3f ms, median %.3f ms, 99th percentile %.3f ms, max %.3f ms; the quad "
                "went from y = %.3f to %.3f\n",
                sum / double(steps.size()), steps[steps.size() / 2], steps[steps.size() * 99 / 100],
                steps.back(), before.y, moved.y);
    // The scene stays: the tool windows still show the sphere, and the program's own teardown
    // takes both.
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 0.3;
    std::vector<int> counts = {1, 10, 100, 1000};
    ReadArguments(argc, argv, seconds, counts);

    CApp app(GetModuleHandleA(nullptr));
    if (!app.m_MainFrame.HasWindow())
    {
        std::printf("The main window could not be created\n");
        return 1;
    }
    DispatchWaiting();
    if (!SizeViewAndCentreCursor(app, kViewWidth, kViewHeight))
    {
        std::printf("The view could not be made %d x %d\n", kViewWidth, kViewHeight);
        return 1;
    }
    std::printf(
        "Modeller's frame under this machine's OpenGL, in four forms taking turns in "
        "bursts of %.2f s, %d of each:\n"
        "  plain          the whole scene drawn into the selection pass, every corner of the "
        "picture an immediate-mode call\n"
        "  culled pick    the selection pass leaves out what cannot reach the cursor's "
        "pixel\n"
        "  corner arrays  that, and every corner of the picture's lit faces copied into "
        "vertex arrays\n"
        "  program        the culled pick, and the lit faces sent as shared vertices, "
        "nothing of meshes outside the view\n",
        seconds, kRounds);
    FrameRates(app, seconds, counts);
    DragStep(app, seconds);
    return 0;
}
