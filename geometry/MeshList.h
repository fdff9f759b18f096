#pragma once

#include <cstdint>

class CMesh;

// A growable list of mesh pointers (doubling from one slot, like the record arrays). When it
// owns its items, Clear and the destructor destroy the meshes.
class MeshList
{
public:
    CMesh** items = nullptr;
    uint32_t capacity = 0;
    int32_t count = 0;
    bool m_OwnsItems;

    explicit MeshList(bool ownsItems, uint32_t initialCapacity = 0);
    MeshList(const MeshList&) = delete;
    MeshList& operator=(const MeshList&) = delete;
    ~MeshList();

    int32_t Add(CMesh* mesh);
    // Takes the mesh out without destroying it. No bounds check.
    CMesh* RemoveAt(int32_t i);
    void Clear();
    CMesh* operator[](int32_t i) const { return items[i]; }

private:
    void Grow();
};
