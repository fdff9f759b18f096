#pragma once

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"

// Walks over the scene's lists of meshes and their children.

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
