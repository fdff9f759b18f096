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

CTextureDialog::CTextureDialog(HINSTANCE instance, UINT resourceId, CGLView* view, HWND parent)
    : CDialog(instance, resourceId, parent), m_View(view), m_TargetMesh(nullptr)
{
}

CTextureDialog::~CTextureDialog()
{
    DestroyOwnWindow();
}

void CTextureDialog::SetTarget(CMesh* mesh)
{
    m_TargetMesh = mesh;
    if (mesh != nullptr)
        SetDlgItemTextA(m_hWnd, IDC_TEXTUREPATH, mesh->m_Material.texturePath.c_str());
}

void CTextureDialog::ClearTarget()
{
    m_TargetMesh = nullptr;
    SetDlgItemTextA(m_hWnd, IDC_TEXTUREPATH, "");
}

INT_PTR CTextureDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CLOSE:
    case WM_DESTROY:
        // The dialog manager turns the unanswered WM_CLOSE into IDCANCEL, which destroys the
        // window; the menu makes a new one when it is next asked for.
        Hide();
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BROWSE)
            Browse(hwnd);
        else if (LOWORD(wParam) == IDC_LOADTEXTURE)
            LoadIntoTarget(hwnd);
        break;
    default:
        break;
    }
    return CDialog::DialogProc(hwnd, message, wParam, lParam);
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
