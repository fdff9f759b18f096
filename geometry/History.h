#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "geometry/MeshState.h"

class CMesh;
class MeshList;

// What the history needs from the program around the scene model: freeing what only the
// history still held, and the parts of a light that live with the rendering (its position,
// direction and OpenGL light). The scene model itself knows no OpenGL.
class CHistoryHost
{
public:
    virtual ~CHistoryHost() = default;

    // A mesh (with its children) out of the scene that no step refers to any more.
    virtual void DisposeMesh(CMesh* mesh) = 0;
    // A texture name no mesh uses and no step can bring back.
    virtual void DisposeTexture(uint32_t texture) = 0;
    // Adds the texture names the meshes of the scene use now. Several meshes may share one
    // texture (an import loads each picture once): what the scene still uses is never
    // disposed of with a step that also held it.
    virtual void AddSceneTextures(std::vector<uint32_t>& names) { (void)names; }
    // About how much memory the texture takes (0 when not known); a step that keeps a texture
    // alive counts it in the history's budget.
    virtual size_t TextureBytes(uint32_t texture)
    {
        (void)texture;
        return 0;
    }
    // What a mesh of the rendering's own kinds holds beyond the scene model's records (a
    // light's proxy sphere), in bytes; counted like the records of a mesh a step keeps.
    virtual size_t ExtraMeshBytes(const CMesh& mesh)
    {
        (void)mesh;
        return 0;
    }
    virtual LightPlacement ReadLight(const CMesh& light) = 0;
    virtual void WriteLight(CMesh& light, const LightPlacement& placement) = 0;
    virtual LightGLState ReadGLLight(const CMesh& light) = 0;
    virtual void WriteGLLight(CMesh& light, const LightGLState& state) = 0;
};

// One user action, as data. Each step holds the other side of what it changed: undoing or
// redoing it exchanges that with the scene, so a step applied twice is back where it started.
struct HistoryStep
{
    enum Kind
    {
        Insert,    // `mesh` joined `list` at `index` (a created object, child or light)
        InsertAll, // the `group` joined `list` together at `index` on (an imported file)
        Remove,    // `mesh` left `list` from `index` (a deleted object, child or light)
        Geometry,  // the mesh's element arrays (polygon and vertex drags, extrusion, deletion)
        Placement, // the object's transform, and a light's placement
        Colours,   // the material's colours and shininess
        Texture,   // the material's texture name and path
        Group,     // `parts` together, one user action on several things
    };

    Kind kind = Insert;
    bool done = true; // applied (the scene shows its effect) rather than undone
    CMesh* mesh = nullptr;
    std::vector<CMesh*> group; // InsertAll: the meshes in their order in `list`
    MeshList* list = nullptr;
    int32_t index = 0;
    bool hasGLLight = false; // an inserted light: `gl` is the other state of its OpenGL light
    LightGLState gl;
    MeshGeometry geometry;
    ObjectPlacement placement;
    MaterialColours colours = {};
    uint32_t texture = 0;
    std::string texturePath;
    // What the step keeps alive beyond itself while applied and while undone: a removed mesh
    // with its textures only while the removal is applied, a created one only while undone,
    // the other side of the arrays or the texture either way.
    size_t heldDone = 0;
    size_t heldUndone = 0;
    uint64_t serial = 0; // tells the scene after this step from every other state
    // What the user calls the action ("Move", "Create Box"), shown in the Edit menu.
    std::string name;
    // Group: the steps of the action, in the order they were made; undone last first.
    std::vector<HistoryStep> parts;

    // What the step costs in its present state.
    size_t Bytes() const;
};

// The undo history of the scene: the steps of the user's edits in order, the later ones undone
// when the user has stepped back. Edits are made by the scene model's own operations and then
// recorded here, either at once (insertions, removals, texture loads) or as a gesture that
// begins before the edit and ends after it (drags, slider moves, extrusions, polygon
// deletions); a gesture that changed nothing records nothing. A new step drops the undone ones.
// The history keeps at most `maxSteps` steps and about `maxBytes` bytes, dropping the oldest
// first (the newest always stays). It owns what only it can bring back: removed meshes,
// meshes whose insertion is undone, replaced textures; dropped, they go to the host.
class CHistory
{
public:
    static constexpr int32_t kMaxSteps = 100;
    static constexpr size_t kMaxBytes = size_t(256) << 20;

    explicit CHistory(CHistoryHost& host, int32_t maxSteps = kMaxSteps,
                      size_t maxBytes = kMaxBytes);
    ~CHistory();
    CHistory(const CHistory&) = delete;
    CHistory& operator=(const CHistory&) = delete;

    // `mesh` has just been added to `list` and named by its place there. For a light,
    // `glBefore` is what its OpenGL light was before the light was made.
    void RecordInserted(MeshList& list, CMesh& mesh, const LightGLState* glBefore = nullptr,
                        std::string name = {});
    // `meshes` have just been added to `list` one after the other and named by their places:
    // one step, undone and redone as one.
    void RecordInsertedAll(MeshList& list, const std::vector<CMesh*>& meshes,
                           std::string name = {});
    // `mesh` has just been taken out of `list`, from `index`; the history owns it now.
    void RecordRemoved(MeshList& list, CMesh& mesh, int32_t index, std::string name = {});
    // The mesh's texture has just been replaced; `texture` and `path` are what it had.
    void RecordTextureReplaced(CMesh& mesh, uint32_t texture, const std::string& path,
                               std::string name = {});

    // Gestures: Begin before the edit, End after it. Beginning one ends any open one. The
    // forms with several meshes make one step of what changed among them.
    void BeginGeometry(CMesh& mesh, std::string name = {});
    void BeginPlacement(CMesh& mesh, std::string name = {});
    void BeginColours(CMesh& mesh, std::string name = {});
    void BeginPlacements(const std::vector<CMesh*>& meshes, std::string name = {});
    void BeginColoursAll(const std::vector<CMesh*>& meshes, std::string name = {});
    void EndGesture();
    bool GestureOpen() const { return m_GestureOpen; }
    // The mesh of the open gesture, or null.
    const CMesh* GestureMesh() const { return m_GestureOpen ? m_Gesture.mesh : nullptr; }

    // Everything recorded from BeginGroup to EndGroup (insertions, removals, gestures) is one
    // step named `name`, undone and redone as one. Nothing recorded, no step.
    void BeginGroup(std::string name);
    void EndGroup();

    // What the user calls the step Undo or Redo would take ("Move"); empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;

    // Each ends an open gesture and group first; false when there was nothing to undo or redo.
    bool Undo();
    bool Redo();

    int32_t UndoCount() const { return m_Done; }
    int32_t RedoCount() const { return int32_t(m_Steps.size()) - m_Done; }
    size_t Bytes() const { return m_Bytes; }
    // Names the state the scene is in, as far as the history knows it: the same number after
    // an undo or redo back to the same step, another after any new step or a Clear.
    uint64_t StateSerial() const
    {
        return m_Done > 0 ? m_Steps[size_t(m_Done - 1)].serial : m_BaseSerial;
    }
    // Whether `mesh` lies in a mesh the history owns (out of the scene).
    bool Holds(const CMesh* mesh) const;
    // Drops every step, freeing what they own.
    void Clear();

private:
    // Ends the open gesture and opens a new one of this kind on the mesh; the caller fills in
    // the state it starts from.
    HistoryStep& OpenGesture(HistoryStep::Kind kind, CMesh& mesh, std::string name);
    // Ends the open gesture and opens a group of gestures of this kind, one part a mesh; the
    // caller fills in the state each part starts from.
    std::vector<HistoryStep>& OpenGroupGesture(HistoryStep::Kind kind,
                                               const std::vector<CMesh*>& meshes, std::string name);
    // Completes a gesture's step with what the mesh is now; false when it changed nothing.
    bool FinishGesture(HistoryStep& step);
    // The name the user sees for a step recorded without one.
    static std::string NameOf(const HistoryStep& step);
    void Push(HistoryStep step);
    void DropUndone();
    void Trim();
    void Drop(HistoryStep& step);
    // Frees what the step itself (not its parts) holds: its textures only when they are not
    // in `inUse` (used elsewhere) nor in `gone` (freed with an earlier part), which gathers
    // those it frees.
    void DropPart(HistoryStep& step, const std::vector<uint32_t>& inUse,
                  std::vector<uint32_t>& gone);
    void Apply(HistoryStep& step);
    // Applies one part of a group and marks it as in its other state.
    void ApplyPart(HistoryStep& part);
    void ApplyGroup(HistoryStep& step);
    void SwapPlacement(HistoryStep& step);
    void SwapGLLight(HistoryStep& step);
    ObjectPlacement ReadPlacement(const CMesh& mesh);
    // What keeping the mesh out of the scene costs: its arrays, its children's and their
    // textures, each texture counted once however many of the meshes share it (`counted`
    // gathers the names counted so far).
    size_t KeptMeshBytes(const CMesh& mesh, std::vector<uint32_t>& counted);
    // The textures that dropping the step (and its parts) would dispose of.
    void AddStepTextures(const HistoryStep& step, std::vector<uint32_t>& textures) const;
    // Of the textures that dropping `step` would dispose of, those the scene or another step
    // still uses, in ascending order.
    std::vector<uint32_t> TexturesInUseElsewhere(const HistoryStep& step);
    // Undoes or redoes the step, with the budget following what it keeps.
    void Flip(HistoryStep& step);
    bool OwnsMesh(const HistoryStep& step) const;
    // Whether the step, or one of its parts, owns a mesh that `mesh` lies in.
    bool StepHolds(const HistoryStep& step, const CMesh* mesh) const;
    // The mesh or meshes the step inserted or removed.
    static std::vector<CMesh*> StepMeshes(const HistoryStep& step);

    CHistoryHost& m_Host;
    const int32_t m_MaxSteps;
    const size_t m_MaxBytes;
    std::deque<HistoryStep> m_Steps;
    int32_t m_Done = 0; // steps 0 .. m_Done - 1 are applied, the rest undone
    size_t m_Bytes = 0;
    uint64_t m_NextSerial = 1;
    uint64_t m_BaseSerial = 0; // the state before the oldest step kept
    bool m_GestureOpen = false;
    HistoryStep m_Gesture;
    bool m_GroupOpen = false;
    HistoryStep m_Group; // the group being gathered, its parts so far
};
