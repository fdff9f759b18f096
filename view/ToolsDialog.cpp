/*
 * Turns the palette's button presses into calls on the view: DialogProc picks out WM_COMMAND, and
 * RunCommand maps the control id to one call through CViewCommands. The base class handles every
 * message afterwards, including those already acted on.
 */
#include "view/ToolsDialog.h"

#include "app/resource.h"
#include "geometry/ToolMode.h"

CToolsDialog::CToolsDialog(HINSTANCE instance, UINT resourceId, CViewCommands* view, HWND parent)
    : CToolWindow(instance, resourceId, parent), m_View(view)
{
}

CToolsDialog::~CToolsDialog()
{
    // Done here while virtual calls still reach this class's DialogProc; once this body ends they
    // would resolve to the base class.
    DestroyOwnWindow();
}

INT_PTR CToolsDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        RunCommand(LOWORD(wParam));
    return CToolWindow::DialogProc(hwnd, message, wParam, lParam);
}

void CToolsDialog::RunCommand(int controlId)
{
    // With no view, a press does nothing here.
    if (m_View == nullptr)
        return;
    switch (controlId)
    {
    case IDC_SELECTOBJECT:
        m_View->SetTool(ToolSelectObject);
        break;
    case IDC_SELECTPOLYGON:
        m_View->SetTool(ToolSelectPolygon);
        break;
    case IDC_SELECTVERTEX:
        m_View->SetTool(ToolSelectVertex);
        break;
    case IDC_CREATEBOX:
        m_View->SetTool(ToolCreateBox);
        break;
    case IDC_CREATESPHERE:
        m_View->SetTool(ToolCreateSphere);
        break;
    // Extrude, light and delete have calls of their own; no SetTool goes with them.
    case IDC_EXTRUDE:
        m_View->Extrude();
        break;
    // The transform tools share their phases (which axis handle is held), so switching among
    // them leaves the phase as it is.
    case IDC_MOVE:
        m_View->SetToolKeepingPhase(ToolMove);
        break;
    case IDC_ROTATE:
        m_View->SetToolKeepingPhase(ToolRotate);
        break;
    case IDC_SCALE:
        m_View->SetToolKeepingPhase(ToolScale);
        break;
    case IDC_CREATELIGHT:
        m_View->CreateLight();
        break;
    case IDC_DELETE:
        m_View->DeleteSelection();
        break;
    default:
        break;
    }
}
