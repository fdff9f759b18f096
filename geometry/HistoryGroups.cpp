// The history's steps that span several things (one drag over a whole selection, a command
// on several objects) and the names the user reads for each step.

#include <utility>

#include "geometry/History.h"
#include "geometry/Mesh.h"

// Each part is already stored in m_Gesture when its placement is filled in, so the loop writes
// straight into the open gesture. Every mesh pointer must be non-null, since it is dereferenced
// here.
void CHistory::BeginPlacements(const std::vector<CMesh*>& meshes, std::string name)
{
    for (HistoryStep& part : OpenGroupGesture(HistoryStep::Placement, meshes, std::move(name)))
        part.placement = ReadPlacement(*part.mesh);
}

void CHistory::BeginColoursAll(const std::vector<CMesh*>& meshes, std::string name)
{
    for (HistoryStep& part : OpenGroupGesture(HistoryStep::Colours, meshes, std::move(name)))
        part.colours = ReadColours(*part.mesh);
}

std::vector<HistoryStep>& CHistory::OpenGroupGesture(HistoryStep::Kind kind,
                                                     const std::vector<CMesh*>& meshes,
                                                     std::string name)
{
    // Has to come before m_Gesture is overwritten, or a gesture still open would lose its starting
    // state.
    EndGesture();
    m_Gesture = HistoryStep();
    m_Gesture.kind = HistoryStep::Group;
    m_Gesture.name = std::move(name);
    for (CMesh* mesh : meshes)
    {
        HistoryStep part;
        part.kind = kind;
        part.mesh = mesh;
        m_Gesture.parts.push_back(std::move(part));
    }
    m_GestureOpen = true;
    // The reference points into m_Gesture, so it is good only until the next gesture replaces that
    // step.
    return m_Gesture.parts;
}

void CHistory::BeginGroup(std::string name)
{
    EndGroup();
    m_Group = HistoryStep();
    m_Group.kind = HistoryStep::Group;
    m_Group.name = std::move(name);
    m_GroupOpen = true;
}

void CHistory::EndGroup()
{
    // Runs even when no group is open, so the call also closes a lone gesture.
    EndGesture();
    if (!m_GroupOpen)
        return;
    m_GroupOpen = false;
    // The group is moved out and the member reset before Push, which therefore finds no group
    // open.
    HistoryStep group = std::move(m_Group);
    m_Group = HistoryStep();
    if (!group.parts.empty())
        Push(std::move(group));
}

std::string CHistory::UndoName() const
{
    // m_Done is the number of steps in effect: with 3 steps and m_Done 2, undo names step 1 and
    // redo names step 2.
    return m_Done > 0 ? NameOf(m_Steps[size_t(m_Done - 1)]) : std::string();
}

std::string CHistory::RedoName() const
{
    return m_Done < int32_t(m_Steps.size()) ? NameOf(m_Steps[size_t(m_Done)]) : std::string();
}

std::string CHistory::NameOf(const HistoryStep& step)
{
    if (!step.name.empty())
        return step.name;
    switch (step.kind)
    {
    case HistoryStep::Insert:
        return "Create";
    case HistoryStep::InsertAll:
        return "Import";
    case HistoryStep::Remove:
        return "Delete";
    case HistoryStep::Geometry:
    case HistoryStep::Placement:
        return "Move";
    case HistoryStep::Colours:
        return "Material";
    case HistoryStep::Texture:
        return "Texture";
    case HistoryStep::Group:
        // An unnamed group reads as its first part does, so one made of placements gives "Move".
        return step.parts.empty() ? std::string() : NameOf(step.parts.front());
    }
    return {};
}
