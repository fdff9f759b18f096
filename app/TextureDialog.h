#pragma once

#include <windows.h>

#include "app/MeshToolWindow.h"

// The modeless "Texture" window: a path box, "Browse..." to fill it from a file-open box and
// "Load Texture" to put the named BMP file on the target mesh.
class CTextureDialog : public CMeshToolWindow
{
public:
    using CMeshToolWindow::CMeshToolWindow;

    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The target's texture path in the path box; without a target, the box empty. The edits,
    // when there are any, load the textures in place of the mesh itself, so that a load can
    // be taken back.
    void ShowTarget(const CMesh& mesh) override;
    void ShowNoTarget() override;
    void Browse(HWND hwnd);
    void LoadIntoTarget(HWND hwnd);
};
