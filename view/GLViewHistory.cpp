// The view's side of the undo history: which gestures become steps, the keys, and the
// selection after an undo or redo. The steps themselves, and how they are taken back, are
// the history's (geometry/History.*).

#include <algorithm>
#include <iterator>
#include <string>

#include "app/MaterialsDialog.h"
#include "app/PropertiesDialog.h"
#include "app/TextureDialog.h"
#include "app/TextureLoading.h"
#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "geometry/ToolMode.h"
#include "render/SceneHistoryHost.h"
#include "view/GLView.h"
#include "view/HistoryKeys.h"
#include "view/ToolsDialog.h"

namespace
{

bool IsElement(int32_t kind)
{
    return kind == PickTriangle || kind == PickQuad || kind == PickVertex;
}

template <class Record> PickName* RecordAt(RecordArray<Record>& records, int32_t index)
{
    return records.InRange(index) ? &records.items[index].pick : nullptr;
}

} // namespace

void CGLView::Undo()
{
    StepHistory(true);
}

void CGLView::Redo()
{
    StepHistory(false);
}

void CGLView::PreviewMessage(const MSG& msg)
{
    PreviewCameraKey(msg);
    PreviewSnapKey(msg);
    const HistoryKey key = HistoryKeyOf(msg);
    if (key == HistoryKeyNone || !IsMainWindowKey(msg.hwnd))
        return;
    if (key == HistoryKeyUndo)
        Undo();
    else
        Redo();
}

// The frame and the view share the frame as their root; the tool windows are windows of
// their own. A text box keeps Ctrl+Z for itself.
bool CGLView::IsMainWindowKey(HWND target) const
{
    if (target == nullptr || m_hWnd == nullptr || !IsWindow(m_hWnd))
        return false;
    char className[16] = "";
    GetClassNameA(target, className, sizeof className);
    if (lstrcmpiA(className, "Edit") == 0)
        return false;
    HWND root = GetAncestor(target, GA_ROOT);
    if (root == GetAncestor(m_hWnd, GA_ROOT))
        return true;
    Windows::CDialog* const toolWindows[] = {m_ToolsDialog, m_MaterialsDialog, m_TextureDialog,
                                             m_PropertiesDialog};
    return std::any_of(std::begin(toolWindows), std::end(toolWindows),
                       [root](Windows::CDialog* window) {
                           return window != nullptr && window->HasWindow() &&
                                  window->m_hWnd == root;
                       });
}

bool CGLView::GestureUnderWay() const
{
    // A button held in the view, a box or sphere being built, a handle dragged, or the mouse
    // captured anywhere (a slider's thumb held in the Materials window).
    return m_ButtonDown || m_Phase != 0 || GetCapture() != nullptr;
}

// The selection is remembered by what it names, since the records may move; afterwards it is
// the same element if that is in the scene, else nothing. The tool windows show the mesh
// they edit as it is now.
void CGLView::StepHistory(bool undo)
{
    RequestFrame();
    // A drag or a creation under way goes on undisturbed: a button held in the view, a box
    // or sphere being built, a slider's thumb held in the Materials window (any capture).
    if (GestureUnderWay())
        return;
    if ((undo ? m_History.UndoCount() : m_History.RedoCount()) == 0)
        return;
    struct Named
    {
        CMesh* owner;
        int32_t kind, index;
    };
    std::vector<Named> selected;
    for (PickName* record : SelectionRecords())
    {
        selected.push_back({record->owner, record->kind, record->index});
        record->selected = false;
    }
    m_Selection.Forget();
    m_Selected = nullptr;
    m_Hovered = nullptr;
    m_Gesture = GestureNone;
    m_GroupColoursTarget = nullptr;

    if (undo)
        m_History.Undo();
    else
        m_History.Redo();

    for (const Named& named : selected)
        AddToSelection(FindInScene(named.owner, named.kind, named.index));
    RefreshToolWindows();
}

PickName* CGLView::FindInScene(CMesh* owner, int32_t kind, int32_t index)
{
    if (owner == nullptr || !InScene(owner))
        return nullptr;
    switch (kind)
    {
    case PickVertex:
        return RecordAt(*owner->m_Vertices, index);
    case PickTriangle:
        return RecordAt(*owner->m_Triangles, index);
    case PickQuad:
        return RecordAt(*owner->m_Quads, index);
    default:
        return &owner->m_PickName;
    }
}

bool CGLView::InScene(const CMesh* mesh) const
{
    return ListContainsMesh(*m_Lights, mesh) || ListContainsMesh(*m_Meshes, mesh);
}

// A window whose mesh has left the scene lets go of it; the others show it as it is now.
void CGLView::RefreshToolWindows()
{
    LetGoOfMeshesOutsideScene();
    for (CMeshToolWindow* window : MeshToolWindows())
        if (window != nullptr)
            window->ShowTargetAgain();
}

void CGLView::ClearHistory()
{
    m_History.Clear();
    m_Gesture = GestureNone;
    m_GroupColoursTarget = nullptr;
}

// A handle drag is one step from its first change to its release. Moving polygons and
// vertices, and pushing an extruded face, change the mesh's geometry; everything else, its
// placement.
void CGLView::BeginDragStep()
{
    if (SeveralSelected())
    {
        BeginGroupDragStep();
        return;
    }
    if (m_Selected == nullptr || m_Phase == 0)
        return;
    if (m_Gesture == GestureDrag && m_History.GestureOpen())
        return;
    CMesh& owner = *m_Selected->owner;
    if (!InScene(&owner))
        return;
    const bool geometry =
        (m_Tool == ToolMove || m_Tool == ToolExtrude) && IsElement(m_Selected->kind);
    if (geometry)
        m_History.BeginGeometry(owner, DragName());
    else
        m_History.BeginPlacement(owner, DragName());
    m_Gesture = GestureDrag;
}

std::string CGLView::DragName() const
{
    switch (m_Tool)
    {
    case ToolRotate:
        return "Rotate";
    case ToolScale:
        return "Scale";
    case ToolExtrude:
        return "Push";
    default:
        return "Move";
    }
}

void CGLView::EndDragStep()
{
    if (m_Gesture != GestureDrag)
        return;
    m_History.EndGesture();
    m_Gesture = GestureNone;
}

// A mesh outside the scene is not edited: nothing could take the edit back in order. (The
// windows let go of such a mesh as it leaves; this holds whatever they were given.)
bool CGLView::MaterialEditing(CMesh& mesh)
{
    // With several objects selected, the slider of the one clicked last sets all of them.
    const bool group = SeveralSelected() && m_Selected->owner == &mesh;
    const CMesh* gestureMesh =
        m_GroupColoursTarget != nullptr ? m_GroupColoursTarget : m_History.GestureMesh();
    if (m_Gesture == GestureMaterial && m_History.GestureOpen() && gestureMesh == &mesh &&
        group == (m_GroupColoursTarget != nullptr))
        return true;
    m_History.EndGesture();
    m_Gesture = GestureNone;
    m_GroupColoursTarget = nullptr;
    if (!InScene(&mesh))
        return false;
    if (group)
        BeginGroupColours(mesh);
    else
        m_History.BeginColours(mesh, "Material");
    m_Gesture = GestureMaterial;
    return true;
}

void CGLView::MaterialEdited(CMesh& mesh, bool gestureEnded)
{
    if (m_Gesture == GestureMaterial && m_GroupColoursTarget == &mesh)
        SpreadColours(mesh);
    RequestFrame(); // the slider wrote the colours already
    if (!gestureEnded || m_Gesture != GestureMaterial)
        return;
    m_GroupColoursTarget = nullptr;
    m_History.EndGesture();
    m_Gesture = GestureNone;
}

// The replaced texture stays alive in its step, so that the load can be taken back.
void CGLView::LoadTextureAsStep(CMesh& mesh, const char* path)
{
    RequestFrame();
    if (!InScene(&mesh))
        return;
    if (SeveralSelected() && m_Selected->owner == &mesh)
    {
        LoadTextureOnAll(path);
        return;
    }
    const uint32_t texture = mesh.m_Material.texture;
    const std::string oldPath = mesh.m_Material.texturePath;
    if (LoadTextureKeepingOld(mesh, path))
        m_History.RecordTextureReplaced(mesh, texture, oldPath, "Texture");
}
