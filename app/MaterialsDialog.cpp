#include "app/MaterialsDialog.h"

#include <commctrl.h>

#include "app/ToolWindowEdits.h"
#include "app/resource.h"
#include "geometry/Mesh.h"

namespace
{
// Each colour group runs red, blue, green from the top, so the blue slider is the group's
// first + 1 and the green one first + 2.
constexpr int IdAmbientFirst = IDC_AMBIENT_RED;
constexpr int IdDiffuseFirst = IDC_DIFFUSE_RED;
constexpr int IdSpecularFirst = IDC_SPECULAR_RED;
constexpr int IdShininess = IDC_SHININESS;
constexpr int IdFirstSlider = IDC_AMBIENT_RED;
constexpr int IdLastSlider = IDC_SHININESS;
constexpr int RedOffset = 0;
constexpr int BlueOffset = IDC_AMBIENT_BLUE - IDC_AMBIENT_RED;
constexpr int GreenOffset = IDC_AMBIENT_GREEN - IDC_AMBIENT_RED;

constexpr int SliderMaximum = 100;
// One slider step, in single precision: position 29 stores just below 0.29.
constexpr float ValuePerStep = 0.01f;
} // namespace

void CMaterialsDialog::ShowTarget(const CMesh& mesh)
{
    ShowMaterial(mesh.m_Material);
}

void CMaterialsDialog::ShowNoTarget()
{
    for (int id = IdFirstSlider; id <= IdLastSlider; ++id)
        SetSlider(id, 0.0f);
}

INT_PTR CMaterialsDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        // The base attaches the window afterwards, so the ranges go through the message's handle.
        SetSliderRanges(hwnd);
        break;
    case WM_HSCROLL:
        if (m_TargetMesh != nullptr)
        {
            CMesh& mesh = *m_TargetMesh;
            if (m_Edits != nullptr && !m_Edits->MaterialEditing(mesh))
                break;
            WriteMaterial(mesh.m_Material);
            // A drag or a key step on a slider ends with TB_ENDTRACK.
            if (m_Edits != nullptr)
                m_Edits->MaterialEdited(mesh, LOWORD(wParam) == TB_ENDTRACK);
        }
        break;
    default:
        break;
    }
    return CMeshToolWindow::DialogProc(hwnd, message, wParam, lParam);
}

void CMaterialsDialog::SetSliderRanges(HWND dialog)
{
    for (int id = IdFirstSlider; id <= IdLastSlider; ++id)
    {
        HWND slider = GetDlgItem(dialog, id);
        SendMessageA(slider, TBM_SETRANGEMIN, TRUE, 0);
        SendMessageA(slider, TBM_SETRANGEMAX, TRUE, SliderMaximum);
    }
}

void CMaterialsDialog::ShowMaterial(const Material& material)
{
    const float* colours[] = {material.ambient, material.diffuse, material.specular};
    const int firsts[] = {IdAmbientFirst, IdDiffuseFirst, IdSpecularFirst};
    for (int group = 0; group < 3; ++group)
    {
        SetSlider(firsts[group] + RedOffset, colours[group][0]);
        SetSlider(firsts[group] + GreenOffset, colours[group][1]);
        SetSlider(firsts[group] + BlueOffset, colours[group][2]);
    }
    SetSlider(IdShininess, material.shininess);
}

void CMaterialsDialog::WriteMaterial(Material& material)
{
    float* colours[] = {material.ambient, material.diffuse, material.specular};
    const int firsts[] = {IdAmbientFirst, IdDiffuseFirst, IdSpecularFirst};
    for (int group = 0; group < 3; ++group)
    {
        colours[group][0] = SliderValue(firsts[group] + RedOffset);
        colours[group][1] = SliderValue(firsts[group] + GreenOffset);
        colours[group][2] = SliderValue(firsts[group] + BlueOffset);
    }
    material.shininess = SliderValue(IdShininess);
}

void CMaterialsDialog::SetSlider(int controlId, float value)
{
    // Truncated toward zero in double precision: a value stored from position 29 lies just below
    // 0.29 and shows as 28.
    const LPARAM position = static_cast<LPARAM>(static_cast<double>(value) * SliderMaximum);
    SendMessageA(GetDlgItem(m_hWnd, controlId), TBM_SETPOS, TRUE, position);
}

float CMaterialsDialog::SliderValue(int controlId)
{
    const LRESULT position = SendMessageA(GetDlgItem(m_hWnd, controlId), TBM_GETPOS, 0, 0);
    return static_cast<float>(position * static_cast<double>(ValuePerStep));
}
