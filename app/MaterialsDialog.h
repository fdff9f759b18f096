#pragma once

#include <windows.h>

#include "app/MeshToolWindow.h"

struct Material;

// The modeless "Materials" window: ten sliders for the ambient, diffuse and specular colours
// and the shininess of one mesh's material. Any slider movement writes all ten values.
class CMaterialsDialog : public CMeshToolWindow
{
public:
    using CMeshToolWindow::CMeshToolWindow;

    INT_PTR DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The target's material on the sliders; without a target, every slider at 0.
    void ShowTarget(const CMesh& mesh) override;
    void ShowNoTarget() override;
    void SetSliderRanges(HWND dialog);
    void ShowMaterial(const Material& material);
    void WriteMaterial(Material& material);
    void SetSlider(int controlId, float value);
    float SliderValue(int controlId);
};
