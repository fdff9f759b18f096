#pragma once

#include <windows.h>

#include <cstdint>

#include "app/ToolWindowEdits.h"
#include "framework/Win.h"
#include "geometry/History.h"
#include "geometry/PickName.h"
#include "geometry/Vector.h"
#include "render/SceneView.h"
#include "view/RemovedMeshes.h"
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
    LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The menu's View commands.
    void SetWireframe();
    void SetShadeModel(GLenum model);
    // Hides a visible tool window; otherwise shows it, making its window anew first when its
    // close box destroyed it.
    void ToggleToolWindow(Windows::CDialog* window);

    // The palette's commands.
    void SetTool(int tool) override;
    void SetToolKeepingPhase(int tool) override;
    void Extrude() override;
    void CreateLight() override;
    void DeleteSelection() override;

    // Makes `record` the selection (null clears it) and hands its mesh to the Materials and
    // Texture windows.
    void SetSelection(PickName* record);

    // The undo history (GLViewHistory.cpp). Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; not
    // while a drag or a creation is under way.
    void Undo();
    void Redo();
    // Called by the message loop with every message before it is dispatched: the history's
    // keys work wherever the main window or a tool window has the focus, but in a text box.
    void PreviewMessage(const MSG& msg);
    // Whether a key message is for the program's commands: the frame, the view or a tool
    // window has the focus, and not a text box.
    bool IsMainWindowKey(HWND target) const;
    // A drag or a creation under way, which the history's keys and the file commands wait for:
    // a button held in the view, a box or sphere being built, a slider's thumb held in the
    // Materials window (any capture).
    bool GestureUnderWay() const;
    // What the Materials and Texture windows tell of their edits.
    void MaterialEditing(CMesh& mesh) override;
    void MaterialEdited(CMesh& mesh, bool gestureEnded) override;
    void LoadTexture(CMesh& mesh, const char* path) override;
    // A mesh the history gives up: freed, unless a tool window still edits it.
    void DiscardMesh(CMesh* mesh);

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
    // Meshes and lights out of the scene that the history gave up while a tool window still
    // edits them.
    CRemovedMeshes m_Removed;
    CViewHistoryHost m_HistoryHost{*this};
    CHistory m_History{m_HistoryHost};

protected:
    CursorPosition CursorClientPosition() override;
    void SwapFrameBuffers() override;

private:
    // Window messages other than the mouse's.
    LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA& creation);
    void ReleaseRenderingContext();
    void CreateToolWindows(HINSTANCE instance, HWND hwnd);
    void DestroyToolWindows();

    // Mouse input: navigation, click selection and the creation tools.
    void OnLeftButtonDown(int x, int y);
    void OnNavigationButtonDown(int cameraMode, int x, int y);
    void BeginPress(int x, int y);
    void OnMouseMove();
    void OnButtonUp();
    void OnCreationMove(const CursorPosition& cursor);
    void StartBox();
    void StartSphere();
    void ReplacePreview(CMesh* preview);
    void CommitPreview();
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
    void ReclaimRemoved();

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
    bool InScene(const CMesh& mesh);
    void StepHistory(bool undo);
    PickName* FindInScene(CMesh* owner, int32_t kind, int32_t index);
    void RefreshToolWindows();
    Gesture m_Gesture = GestureNone;
};
