#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"

// Walks over the scene's lists of meshes and their children.

// Calls `visit` with `root`, then with each mesh among its children at any depth, parents
// before their children, until it returns true; returns whether it did. `Mesh` is CMesh or
// const CMesh.
template <class Mesh, class Visit> bool AnyMeshInTree(Mesh& root, Visit&& visit)
{
    if (visit(root))
        return true;
    for (int32_t i = 0; i < root.m_Children->count; ++i)
    {
        if (AnyMeshInTree<Mesh>(*(*root.m_Children)[i], visit))
            return true;
    }
    return false;
}

// Calls `visit` with `root` and with each mesh among its children at any depth, parents first.
template <class Mesh, class Visit> void ForEachMeshInTree(Mesh& root, Visit&& visit)
{
    AnyMeshInTree<Mesh>(root,
                        [&](Mesh& mesh)
                        {
                            visit(mesh);
                            return false;
                        });
}

// Adds the texture name of `root` and of each mesh among its children that has one (names may
// repeat: meshes can share a texture).
void AddTexturesInTree(const CMesh& root, std::vector<uint32_t>& names);

// True when `mesh` is `root` itself or lies somewhere among its children. Only addresses are
// compared: `mesh` itself is never read.
bool ContainsMesh(const CMesh& root, const CMesh* mesh);
// True when `mesh` is one of the list's meshes or lies among their children.
bool ListContainsMesh(const MeshList& list, const CMesh* mesh);

// The list that holds `mesh` in the slot its own record names: `list` itself or the children
// list of one of its meshes, at any depth. Null when no list holds it there.
MeshList* FindHoldingList(MeshList& list, const CMesh* mesh);

// Numbers the meshes of `list` from position `from` on by their positions.
void NumberByPosition(MeshList& list, int32_t from);

// Takes `mesh` out of `list` when the slot its own record names really holds it, and numbers
// the later meshes by their new positions. Returns whether it was taken out; the mesh is not
// destroyed.
bool TakeOutOfList(MeshList& list, CMesh* mesh);
