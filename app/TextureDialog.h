#pragma once

#include <windows.h>

#include "framework/Dialog.h"

class CGLView;
class CMesh;
class CToolWindowEdits;

// The modeless "Texture" window: a path box, "Browse..." to fill it from a file-open box and
// "Load Texture" to put the named BMP file on the target mesh.
class CTextureDialog : public Windows::CDialog
{
public:
    CTextureDialog(HINSTANCE instance, UINT resourceId, CGLView* view, HWND parent);
    ~CTextureDialog() override;

    // Makes `mesh` the mesh that receives textures and shows its texture path.
    void SetTarget(CMesh* mesh);
    // Stops loading into any mesh and empties the path box, as in a window that never had one.
    // For a mesh that leaves the scene, so that no texture is loaded onto it afterwards.
    void ClearTarget();

    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    CGLView* const m_View; // the view that made the window; not owned, not used here
    CMesh* m_TargetMesh; // not owned; kept when the selection is cleared, while it is in the scene
    // Loads the textures in place of the mesh itself, so that a load can be taken back; may
    // stay null.
    CToolWindowEdits* m_Edits = nullptr;

private:
    void Browse(HWND hwnd);
    void LoadIntoTarget(HWND hwnd);
};
