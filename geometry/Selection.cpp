/*
 * Keeps the list of selected records in step with the flag each record carries. A click replaces
 * the list or toggles one record, and the grouping rule decides whether a newcomer joins, restarts
 * the selection or is left out.
 */
#include "geometry/Selection.h"

#include <algorithm>

namespace
{

bool IsWhole(int32_t kind)
{
    return kind == PickObject || kind == PickLight;
}

bool IsPolygon(int32_t kind)
{
    return kind == PickTriangle || kind == PickQuad;
}

} // namespace

bool CSelection::Contains(const PickName* record) const
{
    return std::find(m_Records.begin(), m_Records.end(), record) != m_Records.end();
}

void CSelection::SelectOnly(PickName* record)
{
    // Clearing first matters when the record is already selected: its flag drops here and is set
    // again below.
    Clear();
    if (record == nullptr)
        return;
    m_Records.push_back(record);
    record->selected = true;
}

void CSelection::Toggle(PickName* record)
{
    if (record == nullptr)
        return;
    const auto found = std::find(m_Records.begin(), m_Records.end(), record);
    if (found != m_Records.end())
    {
        record->selected = false;
        m_Records.erase(found);
        return;
    }
    // Comparing with the first record is enough, because records that go together share their sort
    // and, for elements, their owner.
    if (!m_Records.empty() && !GoTogether(*m_Records.front(), *record))
        Clear();
    m_Records.push_back(record);
    record->selected = true;
}

void CSelection::Add(PickName* record)
{
    if (record == nullptr || Contains(record))
        return;
    if (!m_Records.empty() && !GoTogether(*m_Records.front(), *record))
        return;
    m_Records.push_back(record);
    record->selected = true;
}

void CSelection::Clear()
{
    // This writes to every record, so they must all still exist.
    for (PickName* record : m_Records)
        record->selected = false;
    m_Records.clear();
}

bool CSelection::GoTogether(const PickName& a, const PickName& b)
{
    // Owners are not compared for whole objects. A light and an object pair up, but an object and
    // a vertex do not.
    if (IsWhole(a.kind) || IsWhole(b.kind))
        return IsWhole(a.kind) && IsWhole(b.kind);
    if (a.owner != b.owner)
        return false;
    return a.kind == b.kind || (IsPolygon(a.kind) && IsPolygon(b.kind));
}

std::vector<CMesh*> CSelection::Meshes() const
{
    std::vector<CMesh*> meshes;
    for (const PickName* record : m_Records)
        if (std::find(meshes.begin(), meshes.end(), record->owner) == meshes.end())
            meshes.push_back(record->owner);
    return meshes;
}
