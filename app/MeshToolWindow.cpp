/*
 * Keeps the target pointer apart from what the controls show: setting null changes the pointer
 * alone, while clearing it also resets the controls through the derived window's ShowNoTarget.
 */
#include "app/MeshToolWindow.h"

CMeshToolWindow::CMeshToolWindow(HINSTANCE instance, UINT resourceId, CGLView* view, HWND parent)
    : CToolWindow(instance, resourceId, parent), m_View(view)
{
}

CMeshToolWindow::~CMeshToolWindow()
{
    DestroyOwnWindow();
}

void CMeshToolWindow::SetTarget(CMesh* mesh)
{
    m_TargetMesh = mesh;
    if (mesh != nullptr)
        ShowTarget(*mesh);
}

void CMeshToolWindow::ClearTarget()
{
    m_TargetMesh = nullptr;
    ShowNoTarget();
}

void CMeshToolWindow::ShowTargetAgain()
{
    if (m_TargetMesh != nullptr)
        ShowTarget(*m_TargetMesh);
}
