#include "view/GLView.h"

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "geometry/ToolMode.h"
#include "render/Light.h"
#include "render/SceneHistoryHost.h" // ReadGLLightNumber

namespace
{

// Where Create Light puts a new light.
constexpr float kNewLight[4] = {1.0f, 1.0f, 1.0f, 0.0f};

} // namespace

// Every command changes what the view shows: each asks for a frame.

void CGLView::SetTool(int tool)
{
    RequestFrame();
    m_Tool = tool;
    m_Phase = 0;
}

void CGLView::SetToolKeepingPhase(int tool)
{
    RequestFrame();
    m_Tool = tool;
}

void CGLView::SetSelection(PickName* record)
{
    RequestFrame();
    if (m_Selected != nullptr)
        m_Selected->selected = false;
    ForgetOtherSelected();
    m_Selection.SelectOnly(record);
    m_Selected = record;
    if (record == nullptr)
        return; // the tool windows keep showing the mesh they last showed
    ShowInToolWindows(*record->owner);
    record->selected = true;
}

void CGLView::LetGoOfMeshesOutsideScene()
{
    for (CMeshToolWindow* window : MeshToolWindows())
        if (window != nullptr && window->m_TargetMesh != nullptr && !InScene(window->m_TargetMesh))
            window->ClearTarget();
}

void CGLView::Extrude()
{
    RequestFrame();
    if (m_Selected == nullptr)
        return;
    CMesh* owner = m_Selected->owner;
    if (m_Selected->kind != PickTriangle && m_Selected->kind != PickQuad)
        return;
    ForgetOtherSelected(); // one face is extruded: the one clicked last
    m_Selection.Adopt(m_Selected);
    const bool recorded = InScene(owner);
    if (recorded)
        m_History.BeginGeometry(*owner, "Extrude");
    PickName* face = m_Selected->kind == PickTriangle ? owner->ExtrudeTriangle(m_Selected->index)
                                                      : owner->ExtrudeQuad(m_Selected->index);
    if (recorded)
        m_History.EndGesture();
    if (face == nullptr)
        return; // no such face: nothing was extruded
    // The arrays have grown: the face's record has moved, and the hovered one may have too.
    m_Selection.Forget();
    m_Selected = face;
    m_Selection.Adopt(face);
    m_Hovered = nullptr;
    m_Tool = ToolExtrude;
    m_Phase = 0;
}

void CGLView::CreateLight()
{
    RequestFrame();
    // Undoing the creation gives the light's OpenGL light back what it had before.
    const LightGLState before = ReadGLLightNumber(GLenum(GL_LIGHT0 + m_Lights->count));
    CLight* light = AddLight(kNewLight[0], kNewLight[1], kNewLight[2], kNewLight[3]);
    m_History.RecordInserted(*m_Lights, *light, &before, "Create Light");
}

void CGLView::DeleteSelection()
{
    RequestFrame();
    if (m_Selected == nullptr)
        return;
    if (SeveralSelected())
    {
        DeleteSeveral();
        return;
    }
    CMesh* owner = m_Selected->owner;
    switch (m_Selected->kind)
    {
    case PickObject:
        RemoveObject(owner);
        break;
    case PickTriangle:
    case PickQuad:
        RemovePolygon(*owner, m_Selected->kind, m_Selected->index);
        break;
    case PickLight:
        RemoveLight(owner);
        break;
    default: // a vertex is not removed on its own, and stays selected
        return;
    }
    m_Selected = nullptr;
    m_Selection.Forget();
    // The last frame's hovered record may be one of the removed mesh or a slot past the end of
    // a shortened array; a click before the next frame must not select it.
    m_Hovered = nullptr;
    LetGoOfMeshesOutsideScene();
}

// A top-level object leaves m_Meshes, a child its parent's children; either way the meshes
// after it are numbered by their new places. The history keeps the mesh from then on.
bool CGLView::RemoveObject(CMesh* mesh)
{
    MeshList* holding = FindHoldingList(*m_Meshes, mesh);
    const int32_t index = mesh != nullptr ? mesh->m_PickName.index : 0;
    if (holding == nullptr || !TakeOutOfList(*holding, mesh))
        return false;
    m_History.RecordRemoved(*holding, *mesh, index, "Delete");
    return true;
}

bool CGLView::RemoveLight(CMesh* light)
{
    // Its OpenGL light stays on with its last direction.
    const int32_t index = light != nullptr ? light->m_PickName.index : 0;
    if (!TakeOutOfList(*m_Lights, light))
        return false;
    m_History.RecordRemoved(*m_Lights, *light, index, "Delete");
    return true;
}

void CGLView::RemovePolygon(CMesh& owner, int32_t kind, int32_t index)
{
    const bool recorded = InScene(&owner);
    if (recorded)
        m_History.BeginGeometry(owner, "Delete");
    if (kind == PickTriangle)
        owner.RemoveTriangle(index);
    else
        owner.RemoveQuad(index);
    if (recorded)
        m_History.EndGesture();
}
