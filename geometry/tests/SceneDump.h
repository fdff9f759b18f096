#pragma once

#include <string>

class CMesh;
class MeshList;

// The whole state of meshes as bytes, for comparing a scene before and after an edit, an undo
// and a redo bit for bit: every field of every record (pick indices, kinds and owners, but not
// the selected and hovered flags, which belong to the view), the transform, the material with
// its texture name and path, the extent, and the children in order, each mesh with its address.
std::string DumpMesh(const CMesh& mesh);
std::string DumpMeshes(const MeshList& list);
