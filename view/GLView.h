#pragma once

#include <windows.h>

#include <cstdint>

#include "app/ToolWindowEdits.h"
#include "framework/Win.h"
#include "geometry/History.h"
#include "geometry/PickName.h"
#include "geometry/SceneFile.h"
#include "geometry/Vector.h"
#include "render/SceneView.h"
#include "view/ViewCommands.h"
#include "view/ViewHistoryHost.h"

class CToolsDialog;
class CMaterialsDialog;
class CTextureDialog;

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
                public CToolWindowEdits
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
    // close box destroyed it, where the destroyed one stood.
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
    // Called by the message loop with every message before it is dispatched: the history's
    // keys and the camera's work wherever the main window or a tool window has the focus, but
    // in a text box (and the camera's not in a slider either).
    void PreviewMessage(const MSG& msg);
    // The camera's keys (GLViewCameraKeys.cpp): turning, tracking, zooming, the start view and
    // framing the selection or the scene, one camera move a press.
    void PreviewCameraKey(const MSG& msg);
    // Whether a mouse gesture or a creation is under way, which no key may disturb.
    bool GestureUnderWay() const;
    // What the Materials and Texture windows tell of their edits.
    bool MaterialEditing(CMesh& mesh) override;
    void MaterialEdited(CMesh& mesh, bool gestureEnded) override;
    void LoadTexture(CMesh& mesh, const char* path) override;

    // The scene read from a file in place of this one (GLViewScene.cpp): the old meshes freed
    // with their textures, the history emptied, the selection cleared, the tool windows
    // letting go of what has gone. `scene` is left empty.
    void ReplaceScene(SceneContent& scene);
    // Whether a command key sent to `target` is the program's, as the undo keys are (not a
    // text box's), and the program may act on it now: no drag or creation is under way.
    bool TakesCommandKey(HWND target) const;

    // Whether the window has its rendering context; frames are drawn only then.
    bool HasRenderingContext() const { return m_hRC != nullptr; }

    HDC m_hDC = nullptr;
    bool m_ButtonDown = false;
    PickName* m_Selected = nullptr;
    bool m_Moved = false;
    int32_t m_PressX = 0, m_PressY = 0;
    int32_t m_DragX = 0, m_DragY = 0;
    CToolsDialog* m_ToolsDialog = nullptr;         // owned
    CMaterialsDialog* m_MaterialsDialog = nullptr; // owned
    CTextureDialog* m_TextureDialog = nullptr;     // owned
    int32_t m_Phase = 0;
    Vector3 m_Anchor = {0.0f, 0.0f, 0.0f};
    float m_BaseX = 0.0f, m_BaseY = 0.0f;
    int32_t m_HeightRefX = 0, m_HeightRefY = 0;
    HGLRC m_hRC = nullptr;
    CViewHistoryHost m_HistoryHost{*this};
    CHistory m_History{m_HistoryHost};

protected:
    CursorPosition CursorClientPosition() override;
    void SwapFrameBuffers() override;

private:
    LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Window messages other than the mouse's.
    LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA& creation);
    void ReleaseRenderingContext();
    void CreateToolWindows(HINSTANCE instance, HWND hwnd);
    void DestroyToolWindows();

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
    void StartSphere();
    void ReplacePreview(CMesh* preview);
    void CommitPreview();
    // Escape: a box or sphere being built is dropped, and its tool starts afresh.
    void CancelCreation();
    static bool AltHeld();

    // The axis-handle drags of Extrude, Move, Rotate and Scale.
    bool IsHandleTool() const;
    void ChooseHandle();
    void DragHandle(const CursorPosition& cursor);
    void ExtrudeDrag(const CursorPosition& cursor);
    void MoveDrag(const CursorPosition& cursor);
    void RotateDrag(const CursorPosition& cursor);
    void ScaleDrag(const CursorPosition& cursor);

    // Deletion.
    bool RemoveObject(CMesh* mesh);
    bool RemoveLight(CMesh* light);
    void RemovePolygon(CMesh& owner, int32_t kind, int32_t index);

    // Recording the edits and stepping through them.
    enum Gesture
    {
        GestureNone,
        GestureDrag,     // a handle drag, press to release
        GestureMaterial, // a slider's drag or key step in the Materials window
    };
    // Drops every step, releasing what only the history holds; the context must be current.
    void ClearHistory();
    void BeginDragStep();
    void EndDragStep();
    // Whether the mesh is one of the scene's objects, their children or its lights.
    bool InScene(const CMesh* mesh) const;
    void StepHistory(bool undo);
    bool IsMainWindowKey(HWND target) const;
    PickName* FindInScene(CMesh* owner, int32_t kind, int32_t index);
    void RefreshToolWindows();
    // One press of a camera key (a CameraKey).
    void MoveCamera(int cameraKey);
    void TrackCameraBy(int leftward, int forward);
    Gesture m_Gesture = GestureNone;
    CursorPosition m_LastPointer = {0, 0}; // the place of the last mouse message
    bool m_TrackingLeave = false;
};
