/*
 * Packs mesh pointers into slots 0 to count - 1 of a heap array and keeps the spare slots null;
 * the pick indices inside the meshes are left to the caller.
 */
#include "geometry/MeshList.h"

#include <algorithm>

#include "geometry/Mesh.h"

MeshList::MeshList(bool ownsItems, uint32_t initialCapacity) : m_OwnsItems(ownsItems)
{
    if (initialCapacity > 0)
    {
        items = new CMesh*[initialCapacity]();
        capacity = initialCapacity;
    }
}

MeshList::~MeshList()
{
    Clear();
}

int32_t MeshList::Add(CMesh* mesh)
{
    if (static_cast<uint32_t>(count) >= capacity)
        Grow();
    items[count] = mesh;
    return count++;
}

CMesh* MeshList::RemoveAt(int32_t i)
{
    CMesh* removed = items[i];
    // The ranges overlap, which std::copy allows because the destination starts before the source.
    std::copy(items + i + 1, items + count, items + i);
    --count;
    items[count] = nullptr; // the vacated slot reads as empty again
    return removed;
}

void MeshList::Clear()
{
    if (m_OwnsItems)
        for (int32_t i = 0; i < count; ++i)
            delete items[i]; // virtual: a light list tears its lights down as lights
    delete[] items;
    // With capacity back at 0 the list can be used again: the next Add grows it to one slot.
    items = nullptr;
    count = 0;
    capacity = 0;
}

void MeshList::Grow()
{
    const uint32_t grown = capacity == 0 ? 1 : capacity * 2;
    CMesh** storage = new CMesh*[grown]();
    std::copy(items, items + count, storage);
    delete[] items;
    items = storage;
    capacity = grown;
}
