#pragma once

#include <windows.h>

#include "framework/Dialog.h"

class CGLView;
class CMesh;
class CToolWindowEdits;
struct Material;

// The modeless "Materials" window: ten sliders for the ambient, diffuse and specular colours
// and the shininess of one mesh's material. Any slider movement writes all ten values.
class CMaterialsDialog : public Windows::CDialog
{
public:
    CMaterialsDialog(HINSTANCE instance, UINT resourceId, CGLView* view, HWND parent);
    ~CMaterialsDialog() override;

    // Makes `mesh` the edited mesh and shows its material on the sliders.
    void SetTarget(CMesh* mesh);
    // Stops editing any mesh and shows what a window that never had one shows: every slider at
    // 0. For a mesh that leaves the scene, so that no slider writes into it afterwards.
    void ClearTarget();

    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    CGLView* const m_View; // the view that made the window; not owned, not used here
    CMesh* m_TargetMesh; // not owned; kept when the selection is cleared, while it is in the scene
    // Told of every write, so that the edits can be taken back; may stay null.
    CToolWindowEdits* m_Edits = nullptr;

private:
    void SetSliderRanges(HWND dialog);
    void ShowMaterial(const Material& material);
    void WriteMaterial(Material& material);
    void SetSlider(int controlId, float value);
    float SliderValue(int controlId);
};
