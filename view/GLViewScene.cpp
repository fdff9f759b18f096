// The view's side of opening a scene: the scene replaced whole, and what goes with it.

#include "render/SceneFileView.h"
#include "view/GLView.h"

void CGLView::ReplaceScene(SceneContent& scene)
{
    RequestFrame();
    SetSelection(nullptr);
    m_ButtonDown = false;
    // What only the history holds is freed now, while the meshes it names still exist.
    ClearHistory();
    ReplaceViewScene(*this, scene);
    m_Phase = 0; // the object under construction went with the old scene
    LetGoOfMeshesOutsideScene();
}

bool CGLView::TakesCommandKey(HWND target) const
{
    return IsMainWindowKey(target) && !GestureUnderWay();
}
