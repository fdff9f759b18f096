// Saving and opening the 1,000-sphere lattice (100,000 faces) in the real program under Wine,
// timed from inside: File, Save's work without its dialog (the text, the temporary file, the
// move) and File, Open's (the reading, the scene replaced). Prints the times of each round.
//
//   scene_file_program_bench.exe [rounds, default 5]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/App.h"
#include "formats/scene/SceneFile.h"
#include "render/SceneFileView.h"
#include "render/bench/SphereLattice.h"

namespace
{

double NowMs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    CApp app(GetModuleHandleA(nullptr));
    CMainFrame& frame = app.m_MainFrame;
    BuildSphereLattice(frame.m_View, 1000);
    frame.OnIdle();
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "modeller-lattice-bench.modeller";
    std::printf("%d spheres, %d faces\n", frame.m_View.m_Meshes->count, FaceCount(frame.m_View));
    for (int round = 0; round < rounds; ++round)
    {
        const double start = NowMs();
        const bool saved = frame.m_Document.SaveFile(frame.m_hWnd, path);
        const double between = NowMs();
        const bool opened = frame.m_Document.OpenFile(frame.m_hWnd, path);
        const double end = NowMs();
        std::string text;
        SceneFileError error;
        WriteSceneText(SceneSourceOf(frame.m_View), text, error);
        const double read = NowMs();
        SceneContent scene;
        ReadSceneText(text, scene, error, MakeLightForFile);
        const double readEnd = NowMs();
        std::printf(
            "round %d: save %.0f ms%s, open %.0f ms%s (of which reading the text %.0f ms)\n",
            round + 1, between - start, saved ? "" : " (failed)", end - between,
            opened ? "" : " (failed)", readEnd - read);
        frame.OnIdle();
    }
    DeleteFileA(path.c_str());
    return 0;
}
