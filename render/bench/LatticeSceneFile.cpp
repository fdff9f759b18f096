// Writes the benchmarks' lattice of spheres as a scene file, for measuring the program from
// outside with a large scene opened through File, Open (scripts/measure-idle.sh).
//
//   lattice_scene.exe PATH [sphere count, default 1000]

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "framework/App.h"
#include "render/bench/SphereLattice.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: lattice_scene.exe PATH [SPHERES]\n");
        return 2;
    }
    const int spheres = argc > 2 ? std::atoi(argv[2]) : 1000;
    CApp app(GetModuleHandleA(nullptr));
    CMainFrame& frame = app.m_MainFrame;
    BuildSphereLattice(frame.m_View, spheres);
    frame.OnIdle();
    const bool saved = frame.m_Document.SaveFile(frame.m_hWnd, argv[1]);
    std::printf("%d spheres, %d faces: %s\n", frame.m_View.m_Meshes->count, FaceCount(frame.m_View),
                saved ? argv[1] : "not saved");
    return saved ? 0 : 1;
}
