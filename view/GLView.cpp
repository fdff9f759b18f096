#include "view/GLView.h"

#include <windowsx.h>

#include <algorithm>

#include "app/MaterialsDialog.h"
#include "app/PropertiesDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/Dialog.h"
#include "framework/FrameTriggers.h"
#include "render/Camera.h"
#include "view/PixelFormat.h"
#include "view/ToolsDialog.h"

namespace
{

// Screen positions of the two tool windows that start hidden.
constexpr int kMaterialsX = 0, kMaterialsY = 100;
constexpr int kTextureX = 200, kTextureY = 300;

} // namespace

CGLView::CGLView() = default;

CGLView::~CGLView()
{
    // Destroyed here, while this class's WndProc still answers WM_DESTROY and lets the
    // rendering context go.
    if (HasWindow())
        DestroyWindow(m_hWnd);
    DestroyToolWindows();
}

void CGLView::OnIdle()
{
    // Without a context (no window yet, or after WM_DESTROY) there is nothing to draw into.
    if (HasRenderingContext())
        RenderFrame();
}

LRESULT CGLView::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = OnMessage(hwnd, message, wParam, lParam);
    // After the handling: a press or release looks at whether the last frame's probes are
    // still good, and this request would say they are not.
    if (Windows::AsksForFrame(message))
        RequestFrame();
    return result;
}

LRESULT CGLView::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CursorPosition place = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message)
    {
    case WM_CREATE:
        return OnCreate(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_CLOSE:
        ReleaseRenderingContext();
        PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        ReleaseRenderingContext();
        // The window's common device context goes back to the system with the window.
        if (m_hDC != nullptr)
            ReleaseDC(hwnd, m_hDC);
        m_hDC = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        Resize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYDOWN:
        // Like the undo keys, Delete waits for the gesture under way to end.
        if (wParam == VK_DELETE && !GestureUnderWay())
            DeleteSelection();
        else if (wParam == VK_ESCAPE)
            CancelCreation();
        break; // the frame sees every key as well
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_RBUTTONDOWN:
        OnNavigationButtonDown(CameraDragTrack, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_MBUTTONDOWN:
        OnNavigationButtonDown(CameraDragZoom, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_MOUSEMOVE:
        TrackPointerLeaving();
        OnMouseMove(place);
        break;
    case WM_MOUSELEAVE:
        m_TrackingLeave = false;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        OnButtonUp(place);
        break;
    case WM_MOUSEWHEEL:
        m_Camera.ZoomWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        break;
    case WM_CONTEXTMENU:
        // The view has no context menu. Passed on, a right button released over the frame's
        // caption after a drag (the mouse is captured) would open the frame's window menu.
        return 0;
    default:
        break;
    }
    return CWin::WndProc(hwnd, message, wParam, lParam);
}

LRESULT CGLView::OnCreate(HWND hwnd, const CREATESTRUCTA& creation)
{
    m_hDC = GetDC(hwnd);
    SetupPixelFormat(m_hDC);
    m_hRC = wglCreateContext(m_hDC);
    wglMakeCurrent(m_hDC, m_hRC);
    // m_hInstance is set only once the creation has returned; the creation record has it now.
    CreateToolWindows(creation.hInstance, hwnd);
    return 0;
}

void CGLView::ReleaseRenderingContext()
{
    if (m_hRC == nullptr)
        return;
    // The textures are deleted while their context is current: first the history's, with the
    // meshes only it holds; the scene's meshes are freed later, with nothing left to release.
    ClearHistory();
    ReleaseTextures();
    wglMakeCurrent(m_hDC, nullptr);
    wglDeleteContext(m_hRC);
    m_hRC = nullptr;
}

void CGLView::CreateToolWindows(HINSTANCE instance, HWND hwnd)
{
    DestroyToolWindows(); // a window made anew gets fresh tool windows

    m_ToolsDialog = new CToolsDialog(instance, IDD_TOOLS, this, hwnd);
    m_ToolsDialog->Create();
    m_ToolsDialog->Show(); // where its template places it

    m_MaterialsDialog = new CMaterialsDialog(instance, IDD_MATERIALS, this, hwnd);
    m_MaterialsDialog->Create();
    m_MaterialsDialog->Hide();
    m_MaterialsDialog->SetPosition(kMaterialsX, kMaterialsY);
    m_MaterialsDialog->m_Edits = this;

    m_TextureDialog = new CTextureDialog(instance, IDD_TEXTURE, this, hwnd);
    m_TextureDialog->Create();
    m_TextureDialog->Hide();
    m_TextureDialog->SetPosition(kTextureX, kTextureY);
    m_TextureDialog->m_Edits = this;

    // Placed when it is first shown, like the other two.
    m_PropertiesDialog = new CPropertiesDialog(instance, IDD_PROPERTIES, this, hwnd);
    m_PropertiesDialog->Create();
    m_PropertiesDialog->Hide();
    m_ShownToolWindows.clear();
}

void CGLView::DestroyToolWindows()
{
    delete m_ToolsDialog;
    m_ToolsDialog = nullptr;
    delete m_TextureDialog;
    m_TextureDialog = nullptr;
    delete m_MaterialsDialog;
    m_MaterialsDialog = nullptr;
    delete m_PropertiesDialog;
    m_PropertiesDialog = nullptr;
}

std::array<CMeshToolWindow*, 2> CGLView::MeshToolWindows() const
{
    return {m_MaterialsDialog, m_TextureDialog};
}

CursorPosition CGLView::CursorClientPosition()
{
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    return {cursor.x, cursor.y};
}

void CGLView::SwapFrameBuffers()
{
    SwapBuffers(m_hDC);
}

void CGLView::PlaceToolsPalette()
{
    if (m_ToolsDialog == nullptr || !m_ToolsDialog->HasWindow() || m_hWnd == nullptr)
        return;
    POINT origin = {0, 0};
    ClientToScreen(m_hWnd, &origin);
    m_ToolsDialog->SetPosition(origin.x, origin.y);
}

void CGLView::SetWireframe()
{
    RequestFrame();
    m_Wireframe = true;
}

void CGLView::SetShadeModel(GLenum model)
{
    RequestFrame();
    m_ShadeModel = model;
    m_Wireframe = false;
}

void CGLView::ToggleToolWindow(Windows::CDialog* window)
{
    RequestFrame();
    if (window == nullptr)
        return;
    if (window->IsVisible())
    {
        window->Hide();
        return;
    }
    if (!window->HasWindow())
    {
        window->Create();
        // Back where the user last had it, not where the template puts a new one.
        POINT lastPosition = {0, 0};
        if (window->HasWindow() && window->LastPosition(lastPosition))
            window->SetPosition(lastPosition.x, lastPosition.y);
        // A window made anew shows its controls at their template values; show the mesh it
        // still edits, so that the first slider moved does not write zeros into the rest.
        if (auto* meshWindow = dynamic_cast<CMeshToolWindow*>(window))
            meshWindow->ShowTargetAgain();
    }
    const bool firstShow = std::find(m_ShownToolWindows.begin(), m_ShownToolWindows.end(),
                                     window) == m_ShownToolWindows.end();
    if (firstShow && window != m_ToolsDialog)
        PlaceOnFirstShow(*window);
    if (firstShow)
        m_ShownToolWindows.push_back(window);
    window->Show();
}
