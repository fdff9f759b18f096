/*
 * Keeps the recorded edits as HistorySteps in one deque that m_Done splits into applied steps and
 * undone ones. A gesture stores the state before an edit; EndGesture compares it with the mesh and
 * passes the step on only if something changed. Recorded steps and finished gestures go through
 * Push, which adds them to the open group or to the deque. Undo and Redo both use Flip, where
 * Apply exchanges the stored side with the scene. A step leaving the history goes through Drop,
 * which first finds out which of its textures still have other users.
 */
#include "geometry/History.h"

#include <algorithm>
#include <utility>

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "geometry/SceneTree.h"

namespace
{

// A step's own size beyond what it copies.
constexpr size_t kStepBytes = sizeof(HistoryStep);

// Takes the mesh out of the list, also when its record names another slot, and numbers the
// later ones by their places.
void TakeOut(MeshList& list, CMesh& mesh)
{
    if (TakeOutOfList(list, &mesh))
        return;
    const int32_t at = int32_t(std::find(list.items, list.items + list.count, &mesh) - list.items);
    // std::find gives the end when the mesh is not in the list, so `at` equals count and nothing
    // is removed.
    if (at >= list.count)
        return;
    list.RemoveAt(at);
    NumberByPosition(list, at);
}

// Puts the mesh back at its old place; the meshes from there on are numbered anew.
void PutBack(MeshList& list, CMesh& mesh, int32_t index)
{
    // Clamped before the mesh is added, so an index past the end means the end of the list as it
    // is now.
    const int32_t at = std::clamp(index, int32_t(0), list.count);
    list.Add(&mesh);
    // Add put the mesh last; the rotation brings it to `at` and shifts the others up by one. With
    // B returning to place 1, A C D B becomes A B C D.
    std::rotate(list.items + at, list.items + list.count - 1, list.items + list.count);
    NumberByPosition(list, at);
    ClearFlags(mesh);
}

} // namespace

CHistory::CHistory(CHistoryHost& host, int32_t maxSteps, size_t maxBytes)
    : m_Host(host), m_MaxSteps(std::max(maxSteps, int32_t(1))), m_MaxBytes(maxBytes)
{
}

CHistory::~CHistory()
{
    Clear();
}

size_t HistoryStep::Bytes() const
{
    size_t bytes = kStepBytes + (done ? heldDone : heldUndone);
    for (const HistoryStep& part : parts)
        bytes += part.Bytes();
    return bytes;
}

void CHistory::RecordInserted(MeshList& list, CMesh& mesh, const LightGLState* glBefore,
                              std::string name)
{
    // An open gesture began before this insertion, so its step has to be pushed first to keep the
    // steps in the order of the edits.
    EndGesture();
    HistoryStep step;
    step.name = std::move(name);
    step.kind = HistoryStep::Insert;
    step.mesh = &mesh;
    step.list = &list;
    step.index = mesh.m_PickName.index;
    if (glBefore != nullptr)
    {
        step.hasGLLight = true;
        step.gl = *glBefore;
    }
    // In the scene the mesh is the scene's; undone, the step holds it as it is now.
    std::vector<uint32_t> counted;
    step.heldUndone = KeptMeshBytes(mesh, counted);
    Push(std::move(step));
}

void CHistory::RecordInsertedAll(MeshList& list, const std::vector<CMesh*>& meshes,
                                 std::string name)
{
    EndGesture();
    if (meshes.empty())
        return;
    HistoryStep step;
    step.name = std::move(name);
    step.kind = HistoryStep::InsertAll;
    step.group = meshes;
    step.list = &list;
    // Only the first place is kept. The meshes were added one after the other, so ApplyGroup can
    // work out the remaining places by counting on from it.
    step.index = meshes.front()->m_PickName.index;
    // The list of the meshes is held either way; the meshes themselves only while undone.
    step.heldDone = meshes.size() * sizeof(CMesh*);
    step.heldUndone = step.heldDone;
    std::vector<uint32_t> counted; // meshes of one file often share their pictures
    for (const CMesh* mesh : meshes)
        step.heldUndone += KeptMeshBytes(*mesh, counted);
    Push(std::move(step));
}

void CHistory::RecordRemoved(MeshList& list, CMesh& mesh, int32_t index, std::string name)
{
    EndGesture();
    HistoryStep step;
    step.name = std::move(name);
    step.kind = HistoryStep::Remove;
    step.mesh = &mesh;
    step.list = &list;
    step.index = index;
    std::vector<uint32_t> counted;
    // Only heldDone is set: once the removal is undone the mesh belongs to the scene again and
    // costs the history nothing.
    step.heldDone = KeptMeshBytes(mesh, counted);
    Push(std::move(step));
}

void CHistory::RecordTextureReplaced(CMesh& mesh, uint32_t texture, const std::string& path,
                                     std::string name)
{
    EndGesture();
    HistoryStep step;
    step.name = std::move(name);
    step.kind = HistoryStep::Texture;
    step.mesh = &mesh;
    step.texture = texture;
    step.texturePath = path;
    // The old texture while done, the new one while undone.
    step.heldDone = m_Host.TextureBytes(texture) + path.size();
    step.heldUndone =
        m_Host.TextureBytes(mesh.m_Material.texture) + mesh.m_Material.texturePath.size();
    Push(std::move(step));
}

void CHistory::BeginGeometry(CMesh& mesh, std::string name)
{
    OpenGesture(HistoryStep::Geometry, mesh, std::move(name)).geometry = CopyGeometry(mesh);
}

void CHistory::BeginPlacement(CMesh& mesh, std::string name)
{
    OpenGesture(HistoryStep::Placement, mesh, std::move(name)).placement = ReadPlacement(mesh);
}

void CHistory::BeginColours(CMesh& mesh, std::string name)
{
    OpenGesture(HistoryStep::Colours, mesh, std::move(name)).colours = ReadColours(mesh);
}

HistoryStep& CHistory::OpenGesture(HistoryStep::Kind kind, CMesh& mesh, std::string name)
{
    // Ending the previous gesture comes first, because m_Gesture is overwritten on the next line
    // and the earlier edit would be lost with it.
    EndGesture();
    m_Gesture = HistoryStep();
    m_Gesture.kind = kind;
    m_Gesture.mesh = &mesh;
    m_Gesture.name = std::move(name);
    m_GestureOpen = true;
    return m_Gesture;
}

// The step still holds the state from before the edit, so comparing it with the mesh as it is now
// tells whether anything changed. For a group this runs on each part, and the group survives only
// if at least one part does.
bool CHistory::FinishGesture(HistoryStep& step)
{
    if (step.kind == HistoryStep::Group)
    {
        // Only the meshes that changed take part.
        std::vector<HistoryStep> changed;
        for (HistoryStep& part : step.parts)
            if (FinishGesture(part))
                changed.push_back(std::move(part));
        step.parts = std::move(changed);
        return !step.parts.empty();
    }
    const CMesh& mesh = *step.mesh;
    switch (step.kind)
    {
    case HistoryStep::Geometry:
        // Undone, the step holds the arrays the mesh has now.
        step.heldDone = step.geometry.Bytes();
        step.heldUndone = GeometryBytes(mesh);
        return !SameGeometry(mesh, step.geometry);
    case HistoryStep::Placement:
        return !SamePlacement(ReadPlacement(mesh), step.placement);
    case HistoryStep::Colours:
        return !SameColours(ReadColours(mesh), step.colours);
    default:
        return false;
    }
}

void CHistory::EndGesture()
{
    if (!m_GestureOpen)
        return;
    // The flag is cleared and the step moved out before anything is pushed, so no gesture counts
    // as open while Push runs and m_Gesture keeps no stale copy of the arrays.
    m_GestureOpen = false;
    HistoryStep step = std::move(m_Gesture);
    m_Gesture = HistoryStep();
    if (FinishGesture(step))
        Push(std::move(step));
}

bool CHistory::Undo()
{
    EndGroup();
    if (m_Done == 0)
        return false;
    // With three steps applied, Undo flips index 2 and leaves m_Done at 2; Redo then flips index 2
    // again and brings m_Done back to 3.
    Flip(m_Steps[size_t(m_Done - 1)]);
    --m_Done;
    return true;
}

bool CHistory::Redo()
{
    EndGroup();
    if (m_Done == int32_t(m_Steps.size()))
        return false;
    Flip(m_Steps[size_t(m_Done)]);
    ++m_Done;
    return true;
}

bool CHistory::Holds(const CMesh* mesh) const
{
    return std::any_of(m_Steps.begin(), m_Steps.end(),
                       [&](const HistoryStep& step) { return StepHolds(step, mesh); });
}

bool CHistory::StepHolds(const HistoryStep& step, const CMesh* mesh) const
{
    // Parts are searched before ownership is tested, since a group step owns no mesh itself and
    // would otherwise end the search at once.
    if (std::any_of(step.parts.begin(), step.parts.end(),
                    [&](const HistoryStep& part) { return StepHolds(part, mesh); }))
        return true;
    if (!OwnsMesh(step))
        return false;
    const std::vector<CMesh*> owned = StepMeshes(step);
    return std::any_of(owned.begin(), owned.end(),
                       [&](const CMesh* root) { return ContainsMesh(*root, mesh); });
}

void CHistory::Clear()
{
    m_GestureOpen = false;
    m_Gesture = HistoryStep();
    // An open gesture holds only copies and can simply be discarded, but parts of an open group
    // may already own removed meshes, which have to be handed to the host.
    if (m_GroupOpen)
        for (HistoryStep& part : m_Group.parts)
            Drop(part);
    m_GroupOpen = false;
    m_Group = HistoryStep();
    DropUndone();
    while (!m_Steps.empty())
    {
        Drop(m_Steps.front());
        m_Steps.pop_front();
    }
    m_Done = 0;
    m_Bytes = 0;
    // A fresh serial makes the state after a Clear differ from all states numbered before it.
    m_BaseSerial = m_NextSerial++;
}

void CHistory::Flip(HistoryStep& step)
{
    // Bytes depends on `done`, so the old cost is taken off before the flag changes and the new
    // one added after. Undoing an insertion that holds 5000 bytes while undone raises the total by
    // 5000.
    m_Bytes -= std::min(m_Bytes, step.Bytes());
    Apply(step);
    step.done = !step.done;
    m_Bytes += step.Bytes();
}

void CHistory::Push(HistoryStep step)
{
    if (m_GroupOpen)
    {
        // A part of the group being gathered; it is counted once the group is pushed.
        m_Group.parts.push_back(std::move(step));
        return;
    }
    step.serial = m_NextSerial++;
    m_Steps.push_back(std::move(step));
    // The undone steps go, newest first, while the new one is listed already: a texture they
    // share with what it keeps (a mesh just removed from the scene) stays.
    while (int32_t(m_Steps.size()) - 1 > m_Done)
    {
        const auto undone = m_Steps.end() - 2;
        Drop(*undone);
        m_Steps.erase(undone);
    }
    m_Bytes += m_Steps.back().Bytes();
    m_Done = int32_t(m_Steps.size());
    Trim();
}

// Newest first: a later undone step may refer to a mesh an earlier one owns.
void CHistory::DropUndone()
{
    while (int32_t(m_Steps.size()) > m_Done)
    {
        Drop(m_Steps.back());
        m_Steps.pop_back();
    }
}

void CHistory::Trim()
{
    // Runs after Push has set m_Done to the full count, so the front step is an applied one and
    // m_Done falls along with the size. The size test keeps the newest step even when it alone
    // exceeds the byte budget.
    while (m_Steps.size() > 1 && (int32_t(m_Steps.size()) > m_MaxSteps || m_Bytes > m_MaxBytes))
    {
        // The state after the dropped step becomes the earliest one that can be reached, so it
        // keeps its number. With serials 4, 5 and 6, dropping 4 makes the base 4, which is what
        // StateSerial gave there before.
        m_BaseSerial = m_Steps.front().serial;
        Drop(m_Steps.front());
        m_Steps.pop_front();
        --m_Done;
    }
}

void CHistory::Drop(HistoryStep& step)
{
    // Has to come before the parts are cleared, as they count in Bytes. The minimum keeps the
    // unsigned total from wrapping, for instance when Clear drops parts of an open group that were
    // never added to it.
    m_Bytes -= std::min(m_Bytes, step.Bytes());
    // A shared texture stays with its other users (the scene, other steps), and goes once with
    // the step's meshes, however many of its parts hold it.
    const std::vector<uint32_t> inUse = TexturesInUseElsewhere(step);
    std::vector<uint32_t> gone;
    for (auto part = step.parts.rbegin(); part != step.parts.rend(); ++part)
        DropPart(*part, inUse, gone);
    step.parts.clear();
    DropPart(step, inUse, gone);
}

void CHistory::DropPart(HistoryStep& step, const std::vector<uint32_t>& inUse,
                        std::vector<uint32_t>& gone)
{
    const auto stays = [&](uint32_t texture)
    {
        // `inUse` is sorted and can be searched by halves; `gone` is in the order of freeing and
        // is scanned from end to end.
        return std::binary_search(inUse.begin(), inUse.end(), texture) ||
               std::find(gone.begin(), gone.end(), texture) != gone.end();
    };
    if (OwnsMesh(step))
    {
        // Each mesh goes without the textures that stay or went with an earlier one.
        for (CMesh* mesh : StepMeshes(step))
        {
            ForEachMeshInTree(*mesh,
                              [&](CMesh& part)
                              {
                                  uint32_t& texture = part.m_Material.texture;
                                  if (texture == 0)
                                      return;
                                  // A name set to 0 leaves with no mesh; one kept in place goes
                                  // with this mesh and is noted at once. If two meshes share
                                  // texture 7 and nothing else uses it, the first keeps 7 and the
                                  // second is set to 0.
                                  if (stays(texture))
                                      texture = 0;
                                  else
                                      gone.push_back(texture);
                              });
            m_Host.DisposeMesh(mesh);
        }
    }
    if (step.kind == HistoryStep::Texture && step.texture != 0 && !stays(step.texture))
    {
        m_Host.DisposeTexture(step.texture);
        gone.push_back(step.texture);
    }
    // With these emptied OwnsMesh answers false, so a later search for textures or meshes does not
    // walk a mesh that has been disposed of.
    step.mesh = nullptr;
    step.group.clear();
    step.texture = 0;
}

// `counted` is carried from call to call by RecordInsertedAll, so two imported meshes that share a
// 4 MB texture add 4 MB and not 8.
size_t CHistory::KeptMeshBytes(const CMesh& mesh, std::vector<uint32_t>& counted)
{
    size_t bytes = MeshBytes(mesh);
    ForEachMeshInTree(mesh,
                      [&](const CMesh& part)
                      {
                          bytes += m_Host.ExtraMeshBytes(part);
                          const uint32_t texture = part.m_Material.texture;
                          if (texture == 0 ||
                              std::find(counted.begin(), counted.end(), texture) != counted.end())
                              return;
                          counted.push_back(texture);
                          bytes += m_Host.TextureBytes(texture);
                      });
    return bytes;
}

// Names may be added more than once and in no order; TexturesInUseElsewhere sorts them before use.
void CHistory::AddStepTextures(const HistoryStep& step, std::vector<uint32_t>& textures) const
{
    for (const HistoryStep& part : step.parts)
        AddStepTextures(part, textures);
    if (OwnsMesh(step))
        for (const CMesh* mesh : StepMeshes(step))
            AddTexturesInTree(*mesh, textures);
    if (step.kind == HistoryStep::Texture && step.texture != 0)
        textures.push_back(step.texture);
}

std::vector<uint32_t> CHistory::TexturesInUseElsewhere(const HistoryStep& step)
{
    std::vector<uint32_t> disposed;
    AddStepTextures(step, disposed);
    if (disposed.empty())
        return {}; // most steps hold no texture: the scene is not walked for them
    std::sort(disposed.begin(), disposed.end());
    disposed.erase(std::unique(disposed.begin(), disposed.end()), disposed.end());
    std::vector<uint32_t> used;
    m_Host.AddSceneTextures(used);
    // Steps are told apart by address, so the step being dropped must still be in its container,
    // not a copy, or its own textures would count as used elsewhere.
    for (const HistoryStep& other : m_Steps)
        if (&other != &step)
            AddStepTextures(other, used);
    if (m_GroupOpen)
        for (const HistoryStep& part : m_Group.parts)
            if (&part != &step)
                AddStepTextures(part, used);
    std::sort(used.begin(), used.end());
    std::vector<uint32_t> shared;
    // Walking the sorted names keeps the result ascending, as the binary search in DropPart
    // requires. From {3, 7} to dispose of and {2, 7} in use comes {7}.
    for (uint32_t texture : disposed)
        if (std::binary_search(used.begin(), used.end(), texture))
            shared.push_back(texture);
    return shared;
}

std::vector<CMesh*> CHistory::StepMeshes(const HistoryStep& step)
{
    if (step.kind == HistoryStep::InsertAll)
        return step.group;
    if (step.mesh == nullptr)
        return {};
    return {step.mesh};
}

// A mesh belongs to the step only while it is out of the scene: an insertion that is undone or a
// removal that is applied. The other kinds merely refer to a mesh and must not free it.
bool CHistory::OwnsMesh(const HistoryStep& step) const
{
    if (step.kind == HistoryStep::InsertAll)
        return !step.done && !step.group.empty();
    if (step.mesh == nullptr)
        return false;
    return (step.kind == HistoryStep::Insert && !step.done) ||
           (step.kind == HistoryStep::Remove && step.done);
}

// Reads `done` as the state before the change and leaves the step's own flag alone; Flip turns it
// for a whole step and ApplyPart for a part.
void CHistory::Apply(HistoryStep& step)
{
    if (step.kind == HistoryStep::Group)
    {
        // Undone last part first, redone in order; each part then is in the group's new state.
        if (step.done)
            for (auto part = step.parts.rbegin(); part != step.parts.rend(); ++part)
                ApplyPart(*part);
        else
            for (HistoryStep& part : step.parts)
                ApplyPart(part);
        return;
    }
    if (step.kind == HistoryStep::InsertAll)
    {
        ApplyGroup(step);
        return;
    }
    // InsertAll steps are recorded with a null `mesh`, so the dereference has to wait until they
    // have been dealt with.
    CMesh& mesh = *step.mesh;
    switch (step.kind)
    {
    case HistoryStep::InsertAll:
        break; // applied above
    case HistoryStep::Insert:
    case HistoryStep::Remove:
        // Undoing an insertion and redoing a removal take the mesh out; the others put it back.
        if ((step.kind == HistoryStep::Insert) == step.done)
            TakeOut(*step.list, mesh);
        else
            PutBack(*step.list, mesh, step.index);
        if (step.hasGLLight)
            SwapGLLight(step);
        break;
    case HistoryStep::Geometry:
        // The swap leaves the replaced arrays in the step, which is why the same call serves both
        // undo and redo.
        SwapGeometry(mesh, step.geometry);
        break;
    case HistoryStep::Placement:
        SwapPlacement(step);
        break;
    case HistoryStep::Colours:
        SwapColours(mesh, step.colours);
        break;
    case HistoryStep::Texture:
        SwapTexture(mesh, step.texture, step.texturePath);
        break;
    case HistoryStep::Group:
        break; // applied above
    }
}

void CHistory::ApplyPart(HistoryStep& part)
{
    // The flag turns only after Apply, which needs the old value to choose the direction.
    Apply(part);
    part.done = !part.done;
}

// Undoing takes the meshes out, the last first; redoing puts them back in their order.
void CHistory::ApplyGroup(HistoryStep& step)
{
    if (step.done)
        for (auto mesh = step.group.rbegin(); mesh != step.group.rend(); ++mesh)
            TakeOut(*step.list, **mesh);
    else
        for (size_t i = 0; i < step.group.size(); ++i)
            PutBack(*step.list, *step.group[i], step.index + int32_t(i));
}

void CHistory::SwapPlacement(HistoryStep& step)
{
    SwapTransform(*step.mesh, step.placement.transform);
    if (!step.placement.isLight)
        return;
    // Read before the write below, which would otherwise overwrite the state the step needs for
    // the opposite direction.
    const LightPlacement current = m_Host.ReadLight(*step.mesh);
    m_Host.WriteLight(*step.mesh, step.placement.light);
    step.placement.light = current;
}

void CHistory::SwapGLLight(HistoryStep& step)
{
    const LightGLState current = m_Host.ReadGLLight(*step.mesh);
    m_Host.WriteGLLight(*step.mesh, step.gl);
    step.gl = current;
}

ObjectPlacement CHistory::ReadPlacement(const CMesh& mesh)
{
    ObjectPlacement placement;
    placement.transform = mesh.m_Transform;
    placement.isLight = mesh.m_PickName.kind == PickLight;
    if (placement.isLight)
        placement.light = m_Host.ReadLight(mesh);
    return placement;
}
