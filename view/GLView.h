#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/PropertyEdits.h"
#include "app/ToolWindowEdits.h"
#include "framework/Win.h"
#include "geometry/History.h"
#include "geometry/PickName.h"
#include "formats/scene/SceneFile.h"
#include "geometry/Selection.h"
#include "geometry/Vector.h"
#include "render/SceneView.h"
#include "view/HandleDragStart.h"
#include "view/ViewCommands.h"
#include "view/ViewHistoryHost.h"

class CBox;
class CToolsDialog;
class CMaterialsDialog;
class CTextureDialog;
class CMeshToolWindow;
class CPropertiesDialog;

// The base of a box being built: a corner on the ground and the extents from it along X and Y.
struct BoxFootprint
{
    Vector3 corner;
    float width, depth;
};

namespace Windows
{
class CDialog;
}

// The 3D view: the child window of the main frame (class "RightView") that owns the OpenGL
// context, the scene with its selection and current tool, and the three tool windows. It draws
// a frame whenever the application is idle and turns mouse input into camera navigation,
// selection, creation and editing. The scene, the camera and the frame itself live in
// CSceneView; this class adds the window, the input and the commands.
class CGLView : public Windows::CWin,
                public CSceneView,
                public CViewCommands,
                public CToolWindowEdits,
                public CPropertyEdits
{
public:
    CGLView();
    ~CGLView() override;

    void OnIdle() override;
    // Every message that may change the picture asks for a frame once it has been handled.
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The menu's View commands.
    void SetWireframe();
    void SetShadeModel(GLenum model);
    // Hides a visible tool window; otherwise shows it, making its window anew first when its
    // close box destroyed it, where the destroyed one stood. Shown for the first time, the
    // Materials, Texture and Properties windows stand beside the Tools palette
    // (GLViewToolPlaces.cpp).
    void ToggleToolWindow(Windows::CDialog* window);
    // Puts the Tools palette's top-left corner on the view's, clear of the main window's menu
    // bar and caption, whatever a window manager adds around the palette. Called once the main
    // window is on the screen.
    void PlaceToolsPalette();

    // The palette's commands.
    void SetTool(int tool) override;
    void SetToolKeepingPhase(int tool) override;
    void Extrude() override;
    void CreateLight() override;
    void DeleteSelection() override;

    // Makes `record` the selection (null clears it) and hands its mesh to the Materials and
    // Texture windows.
    void SetSelection(PickName* record);
    // The Materials and Texture windows stop editing a mesh that is no longer in the scene
    // (deleted, its creation undone, the scene replaced): only the history holds such a mesh,
    // and an edit it does not know of would make undo and redo give back another scene. Called
    // after anything that takes meshes out of the scene; the windows' targets are compared by
    // address only, so the meshes may already be gone.
    void LetGoOfMeshesOutsideScene();

    // The undo history (GLViewHistory.cpp). Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; not
    // while a drag or a creation is under way.
    void Undo();
    void Redo();
    // Called by the frame with every message before it is dispatched: the camera's keys, Ctrl
    // during a gesture and the history's keys (where they work: framework/KeyPress.h).
    void PreviewMessage(const MSG& msg);
    // The camera's keys (GLViewCameraKeys.cpp): turning, tracking, zooming, the start view and
    // framing the selection or the scene, one camera move a press.
    void PreviewCameraKey(const MSG& msg);
    // Whether a mouse gesture or a creation is under way, which no key may disturb.
    bool GestureUnderWay() const;
    // What the Materials and Texture windows tell of their edits.
    bool MaterialEditing(CMesh& mesh) override;
    void MaterialEdited(CMesh& mesh, bool gestureEnded) override;
    void LoadTextureAsStep(CMesh& mesh, const char* path) override;
    // What the Properties window shows and applies (GLViewProperties.cpp).
    PropertyValues SelectionProperties() override;
    bool ApplyProperty(PropertyRow row, int axis, double value) override;

    // The scene read from a file in place of this one (GLViewScene.cpp): the old meshes freed
    // with their textures, the history emptied, the selection cleared, the tool windows
    // letting go of what has gone. `scene` is left empty.
    void OpenScene(SceneContent& scene);
    // The empty scene the program starts with in place of this one, as OpenScene does:
    // the start camera, the default light placed by the next frame, an empty history.
    void StartNewScene();
    // Whether a command key sent to `target` is the program's and the program may act on it
    // now (framework/KeyPress.h).
    bool TakesCommandKey(HWND target) const;

    // "Snap to Grid" (View menu): creations and handle drags go in whole grid steps; Ctrl held
    // during one turns it the other way (GLViewSnapping.cpp).
    bool m_SnapToGrid = false;
    // The Edit menu's commands and what it shows (GLViewEdit.cpp). Each Can... says whether
    // the command would do anything now; the names are those of the steps Undo and Redo
    // would take, empty when there is none.
    bool CanUndo() const;
    bool CanRedo() const;
    std::string UndoName() const;
    std::string RedoName() const;
    bool CanDuplicate() const;
    bool CanDelete() const;
    bool CanSelectAll() const;
    // Copies each selected object (or the object of a selected polygon or vertex) with its
    // children, material, texture and transform, one grid square further along +X, and
    // selects the copies: one step. A light is copied while an OpenGL light number is free.
    void Duplicate();
    // Selects every top-level object of the scene.
    void SelectAll();

    // Several things selected at once (GLViewSelection.cpp): Shift + click adds a record or
    // takes it out; the rectangle of Select Object adds the objects wholly inside it.
    void ToggleSelection(PickName* record);
    void AddToSelection(PickName* record);
    // What is selected: every record, the one clicked last (m_Selected) at the end.
    std::vector<PickName*> SelectionRecords() const;
    // Whether more than one record is selected; their handles then stand at the centre of the
    // box around them all and act on them together.
    bool SeveralSelected() const { return SelectionRecords().size() > 1; }

    // Whether the window has its rendering context; frames are drawn only then.
    bool HasRenderingContext() const { return m_hRC != nullptr; }

    HDC m_hDC = nullptr;
    bool m_ButtonDown = false;
    PickName* m_Selected = nullptr;
    bool m_Moved = false;
    int32_t m_PressX = 0, m_PressY = 0;
    int32_t m_DragX = 0, m_DragY = 0;
    CToolsDialog* m_ToolsDialog = nullptr;           // owned
    CMaterialsDialog* m_MaterialsDialog = nullptr;   // owned
    CTextureDialog* m_TextureDialog = nullptr;       // owned
    CPropertiesDialog* m_PropertiesDialog = nullptr; // owned
    int32_t m_Phase = 0;
    Vector3 m_Anchor = {0.0f, 0.0f, 0.0f};
    float m_BaseX = 0.0f, m_BaseY = 0.0f;
    int32_t m_HeightRefX = 0, m_HeightRefY = 0;
    HGLRC m_hRC = nullptr;
    CSelection m_Selection; // every selected record; m_Selected is its last
    CViewHistoryHost m_HistoryHost{*this};
    CHistory m_History{m_HistoryHost};

protected:
    CursorPosition CursorClientPosition() override;
    void SwapFrameBuffers() override;
    // With several things selected in Move, Rotate or Scale the scene is drawn without its
    // handles, and one set stands at their centre (GroupDrags.cpp); the rectangle of Select
    // Object is drawn over the picture.
    int DrawingTool() const override;
    void DrawOverlay() override;

private:
    LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Window messages other than the mouse's.
    LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA& creation);
    void ReleaseRenderingContext();
    void CreateToolWindows(HINSTANCE instance, HWND hwnd);
    void DestroyToolWindows();
    // The first show of a tool window other than the palette: beside the palette, clear of it
    // and of the other tool windows on the screen.
    void PlaceOnFirstShow(Windows::CDialog& window);
    // Whether a drag or a creation is under way, leaving out the mouse capture of the
    // Properties window's own boxes.
    bool GestureElsewhere() const;
    // The light, object or element edit of ApplyProperty, as one step.
    bool ApplyToLight(CMesh& light, PropertyRow row, int axis, double value);
    bool ApplyToObject(CMesh& object, PropertyRow row, int axis, double value);
    bool ApplyToElement(CMesh& owner, PropertyRow row, int axis, double value);
    // Several things selected: the world place of their centre, and a typed place for it.
    bool GroupPlace(double world[3]) const;
    PropertyValues GroupProperties() const;
    bool ApplyToGroup(int axis, double value);

    // Mouse input: navigation, click selection and the creation tools.
    void OnLeftButtonDown(int x, int y);
    void OnNavigationButtonDown(int cameraMode, int x, int y);
    void BeginPress(int x, int y);
    void OnMouseMove(const CursorPosition& cursor);
    void OnButtonUp(const CursorPosition& cursor);
    // The probes of a press or release at `cursor` (GLViewProbes.cpp): what lies under that
    // place now, whatever the last frame saw; `colour` when the pixel's colour is needed too.
    void ProbeAt(const CursorPosition& cursor, bool colour);
    // A WM_MOUSELEAVE once the pointer leaves the view, so that its last hover goes.
    void TrackPointerLeaving();
    void OnCreationMove(const CursorPosition& cursor);
    void StartBox();
    // A box on the base being built (snapped when snapping applies) with the given height.
    CBox* NewBox(float height) const;
    // Whether the base of the box being built, as it would be built now, has no width or depth.
    bool BaseSpansNoArea() const;
    void StartSphere();
    void ReplacePreview(CMesh* preview);
    void CommitPreview();
    // The name of the step a committed creation is: "Create Box" or "Create Sphere".
    std::string CreationName() const;
    // Escape: a box or sphere being built is dropped, and its tool starts afresh.
    void CancelCreation();

    // Snapping (GLViewSnapping.cpp): whether it applies now, Ctrl taken into account; a
    // point's x and y, a length, and the base of the box being built, snapped when it does.
    bool SnappingNow() const;
    void PreviewSnapKey(const MSG& msg);
    Vector3 SnappedGroundPoint(const Vector3& point) const;
    float SnappedLength(float length) const;
    BoxFootprint BaseBeingBuilt() const;

    // The axis-handle drags of Extrude, Move, Rotate and Scale.
    bool IsHandleTool() const;
    void ChooseHandle();
    void RememberDragStart();
    bool DragStartsFromSelection() const;
    bool MovesFromStart(bool& snapped);
    void MoveSelection(float dx, float dy, float dz);
    void DragHandle(const CursorPosition& cursor);
    void ExtrudeDrag(const CursorPosition& cursor);
    void MoveDrag(const CursorPosition& cursor);
    void RotateDrag(const CursorPosition& cursor);
    void ScaleDrag(const CursorPosition& cursor);

    // Deletion.
    bool RemoveObject(CMesh* mesh);
    bool RemoveLight(CMesh* light);
    void RemovePolygon(CMesh& owner, int32_t kind, int32_t index);
    // Deletes every selected object and light, or the selected polygons of one mesh.
    void DeleteSeveral();
    // A Materials slider or a texture load with several objects selected: one step on all.
    void BeginGroupColours(CMesh& target);
    void SpreadColours(CMesh& target);
    void LoadTextureOnAll(const char* path);
    // Clears the flags of the selected records other than m_Selected, while they are still
    // the selection's, and forgets them.
    void ForgetOtherSelected();
    // The handles of several selected things (GroupDrags.cpp): where they stand, and one drag
    // step on all of them.
    bool GroupCentre(Vector3& centre, float& size) const;
    std::vector<CMesh*> GroupMembers() const;
    void ChangeGroup(const Matrix4& change);
    void MoveElements(const std::vector<PickName*>& records, const CursorPosition& cursor);
    double GroupDragAmount(const CursorPosition& cursor) const;
    // Moves the selected corners of one mesh, in its own coordinates, with the normals redone.
    void MoveSelectedCorners(float dx, float dy, float dz);
    // Selecting several (GLViewSelection.cpp).
    void ShowInToolWindows(CMesh& mesh);
    PickName* ObjectUnderCursor(const CursorPosition& at);
    bool ShiftClickTool() const;
    bool StartsRectangle() const;
    void SelectInsideRectangle(const CursorPosition& release, bool adding);
    void DrawRectangle();
    // What the mouse's release does to the selection: a click, Shift + click or a rectangle.
    void SelectOnRelease(const CursorPosition& release);
    void BeginGroupDragStep();
    void GroupDrag(const CursorPosition& cursor);
    // Copies of the selected objects, put beside them and recorded (GLViewEdit.cpp).
    PickName* DuplicateObject(CMesh& original);
    PickName* DuplicateLight(CMesh& original);

    // Recording the edits and stepping through them.
    enum Gesture
    {
        GestureNone,
        GestureDrag,     // a handle drag, press to release
        GestureMaterial, // a slider's drag or key step in the Materials window
    };
    // Drops every step, releasing what only the history holds; the context must be current.
    void ClearHistory();
    // Before and after the scene is replaced whole: the selection and the history go first,
    // the object under construction and what the tool windows edit after.
    void LeaveScene();
    void EnterScene();
    void BeginDragStep();
    void EndDragStep();
    // The name of the step a handle drag is, by the tool: "Move", "Rotate", "Scale", "Push".
    std::string DragName() const;
    // Whether the mesh is one of the scene's objects, their children or its lights.
    bool InScene(const CMesh* mesh) const;
    void StepHistory(bool undo);
    bool IsMainWindowKey(HWND target) const;
    PickName* FindInScene(CMesh* owner, int32_t kind, int32_t index);
    void RefreshToolWindows();
    // The Materials and Texture windows, either of them null while it is not made.
    std::array<CMeshToolWindow*, 2> MeshToolWindows() const;
    // One press of a camera key (a CameraKey).
    void MoveCamera(int cameraKey);
    void TrackCameraBy(int leftward, int forward);
    Gesture m_Gesture = GestureNone;
    HandleDragStart m_DragStart;           // what the handle drag under way started from
    bool m_Banding = false;                // the rectangle of Select Object is being drawn
    Vector3 m_GroupDragCentre = {0, 0, 0}; // what a group drag turns and scales about
    double m_GroupApplied = 0.0; // the distance, angle or factor a group drag applied so far
    MaterialColours m_GroupColours = {}; // the target's colours at a group slider's last step
    const CMesh* m_GroupColoursTarget = nullptr; // the slider's mesh while it sets several
    // The tool windows shown at least once; not owned.
    std::vector<const Windows::CDialog*> m_ShownToolWindows;
    CursorPosition m_LastPointer = {0, 0}; // the place of the last mouse message
    bool m_TrackingLeave = false;
};
