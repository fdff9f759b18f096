#pragma once

#include <cstddef>
#include <vector>

#include "geometry/PickName.h"

class CMesh;

// What the user has selected: one record or several of one sort, in the order they were
// clicked. Several objects and lights may be selected together, or several vertices of one
// mesh, or several of its polygons; a record of another sort (or of another mesh) starts a new
// selection. Each record's `selected` flag is set exactly while it is here. The records live
// in the scene; whoever takes one out of the scene forgets the selection first.
class CSelection
{
public:
    const std::vector<PickName*>& Records() const { return m_Records; }
    bool Empty() const { return m_Records.empty(); }
    size_t Count() const { return m_Records.size(); }
    bool Contains(const PickName* record) const;
    // The record clicked last, or null.
    PickName* Last() const { return m_Records.empty() ? nullptr : m_Records.back(); }

    // Only `record` (nothing for null).
    void SelectOnly(PickName* record);
    // Adds `record`, or takes it out when it is selected already (Shift + click). One that
    // cannot join the others starts a new selection.
    void Toggle(PickName* record);
    // Adds `record` unless it is selected already or cannot join (a rectangle's objects).
    void Add(PickName* record);
    void Clear();
    // Drops every record without touching its flag (the records may be gone).
    void Forget() { m_Records.clear(); }
    // Adds `record` as it is, its flag untouched (a record that has moved).
    void Adopt(PickName* record) { m_Records.push_back(record); }

    // Whether `a` and `b` may be selected together: both whole objects or lights, or both
    // vertices, or both polygons, of one mesh.
    static bool GoTogether(const PickName& a, const PickName& b);
    // The meshes the records belong to, each once, in the selection's order: for objects and
    // lights the objects themselves, for elements their mesh.
    std::vector<CMesh*> Meshes() const;

private:
    std::vector<PickName*> m_Records;
};
