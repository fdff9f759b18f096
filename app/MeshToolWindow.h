#pragma once

#include <windows.h>

#include "framework/ToolWindow.h"

class CGLView;
class CMesh;
class CToolWindowEdits;

// A tool window that works on one mesh, its target: the Materials and Texture windows. The
// target is kept when the selection is cleared, for as long as the mesh is in the scene.
class CMeshToolWindow : public Windows::CToolWindow
{
public:
    CMeshToolWindow(HINSTANCE instance, UINT resourceId, CGLView* view, HWND parent);

    // Makes `mesh` the target and shows it; null forgets the target but keeps what is shown.
    void SetTarget(CMesh* mesh);
    // Stops working on any mesh and shows what a window that never had one shows. For a mesh
    // that leaves the scene, so that nothing is written into it afterwards.
    void ClearTarget();
    // Shows the target as it is now (after an undo, or in a window made anew); nothing
    // without one.
    void ShowTargetAgain();

    CGLView* const m_View;         // the view that made the window; not owned, not used here
    CMesh* m_TargetMesh = nullptr; // not owned
    // Told of every edit, so that the edits can be taken back; may stay null.
    CToolWindowEdits* m_Edits = nullptr;

protected:
    // Destroys the window here: its last messages are this class's and CToolWindow's, which
    // the windows' own procedures pass on untouched.
    ~CMeshToolWindow() override;

    // The target's values in the window's controls.
    virtual void ShowTarget(const CMesh& mesh) = 0;
    // The controls as in a window that never had a target.
    virtual void ShowNoTarget() = 0;
};
