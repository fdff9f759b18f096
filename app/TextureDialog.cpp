#include "app/TextureDialog.h"

#include <commdlg.h>

#include "app/ToolWindowEdits.h"
#include "app/resource.h"
#include "geometry/Mesh.h"

namespace
{
constexpr DWORD PathBufferSize = 260;
// "Load Texture" takes at most 249 characters of the box.
constexpr int LoadBufferSize = 250;

// One filter, described as "bmp", matching "*.bmp"; the list ends with an empty pair.
constexpr char BmpFilter[] = "bmp\0*.bmp\0";
} // namespace

void CTextureDialog::ShowTarget(const CMesh& mesh)
{
    SetDlgItemTextA(m_hWnd, IDC_TEXTUREPATH, mesh.m_Material.texturePath.c_str());
}

void CTextureDialog::ShowNoTarget()
{
    SetDlgItemTextA(m_hWnd, IDC_TEXTUREPATH, "");
}

INT_PTR CTextureDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_BROWSE)
        Browse(hwnd);
    else if (message == WM_COMMAND && LOWORD(wParam) == IDC_LOADTEXTURE)
        LoadIntoTarget(hwnd);
    return CMeshToolWindow::DialogProc(hwnd, message, wParam, lParam);
}

void CTextureDialog::Browse(HWND hwnd)
{
    char path[PathBufferSize] = "";
    OPENFILENAMEA request = {};
    // The size the dialog expects from a caller that leaves out the trailing reserved members.
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = hwnd;
    request.lpstrFilter = BmpFilter;
    request.lpstrFile = path;
    request.nMaxFile = PathBufferSize;
    request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // A cancelled box leaves the buffer empty, which empties the path box as well.
    GetOpenFileNameA(&request);
    SetDlgItemTextA(hwnd, IDC_TEXTUREPATH, path);
}

void CTextureDialog::LoadIntoTarget(HWND hwnd)
{
    if (m_TargetMesh == nullptr)
        return;
    char path[LoadBufferSize] = "";
    GetDlgItemTextA(hwnd, IDC_TEXTUREPATH, path, LoadBufferSize);
    if (m_Edits != nullptr)
        m_Edits->LoadTextureAsStep(*m_TargetMesh, path);
    else
        m_TargetMesh->LoadTexture(path);
}
