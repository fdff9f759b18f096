// The view's side of opening a scene and of starting a new one: the scene replaced whole, and
// what goes with it.

#include "render/SceneFileView.h"
#include "view/GLView.h"

void CGLView::OpenScene(SceneContent& scene)
{
    LeaveScene();
    ReplaceViewScene(*this, scene);
    EnterScene();
}

void CGLView::StartNewScene()
{
    LeaveScene();
    StartViewScene(*this);
    EnterScene();
}

void CGLView::LeaveScene()
{
    RequestFrame();
    SetSelection(nullptr);
    m_ButtonDown = false;
    // What only the history holds is freed now, while the meshes it names still exist.
    ClearHistory();
}

void CGLView::EnterScene()
{
    m_Phase = 0; // the object under construction went with the old scene
    LetGoOfMeshesOutsideScene();
}

bool CGLView::TakesCommandKey(HWND target) const
{
    return IsMainWindowKey(target) && !GestureUnderWay();
}
