/*
 * Searches and edits a tree of meshes in which each mesh's record carries its own position in its
 * list. Membership tests compare addresses, while finding and removing a mesh go through that
 * stored index, so the index has to match the position.
 */
#include "geometry/SceneTree.h"

namespace
{

bool HoldsAtOwnIndex(const MeshList& list, const CMesh* mesh)
{
    // The mesh is read here, so it must still exist. The range check precedes the lookup, and the
    // address check rejects another list's mesh with the same index.
    const int32_t index = mesh->m_PickName.index;
    return index >= 0 && index < list.count && list[index] == mesh;
}

} // namespace

bool ContainsMesh(const CMesh& root, const CMesh* mesh)
{
    return AnyMeshInTree(root, [mesh](const CMesh& part) { return &part == mesh; });
}

bool ListContainsMesh(const MeshList& list, const CMesh* mesh)
{
    for (int32_t i = 0; i < list.count; ++i)
    {
        if (ContainsMesh(*list[i], mesh))
            return true;
    }
    return false;
}

MeshList* FindHoldingList(MeshList& list, const CMesh* mesh)
{
    if (mesh == nullptr)
        return nullptr;
    if (HoldsAtOwnIndex(list, mesh))
        return &list;
    for (int32_t i = 0; i < list.count; ++i)
    {
        if (MeshList* holding = FindHoldingList(*list[i]->m_Children, mesh))
            return holding;
    }
    return nullptr;
}

bool TakeOutOfList(MeshList& list, CMesh* mesh)
{
    if (mesh == nullptr || !HoldsAtOwnIndex(list, mesh))
        return false;
    const int32_t index = mesh->m_PickName.index;
    list.RemoveAt(index);
    // Index equals position for every mesh still in the list.
    NumberByPosition(list, index);
    return true;
}

void NumberByPosition(MeshList& list, int32_t from)
{
    for (int32_t i = from; i < list.count; ++i)
        list[i]->m_PickName.index = i;
}

void AddTexturesInTree(const CMesh& root, std::vector<uint32_t>& names)
{
    ForEachMeshInTree(root,
                      [&](const CMesh& part)
                      {
                          if (part.m_Material.texture != 0)
                              names.push_back(part.m_Material.texture);
                      });
}
