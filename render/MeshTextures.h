#pragma once

class CMesh;
class MeshList;

// Texture names live in the OpenGL context, not in the mesh: freeing a mesh does not free its
// texture. Whatever frees a mesh tree, or drops one it has kept aside (a history of edits
// holding deleted meshes), calls ReleaseMeshTextures on it first, with the rendering context
// that made the textures current.
//
// Deletes the texture of `mesh` and of every mesh among its children, at any depth, and sets
// each material's texture name to 0; the texture paths are kept. Meshes without a texture are
// passed over, so releasing a tree twice deletes nothing the second time. Textures of meshes
// outside the tree are left alone.
void ReleaseMeshTextures(CMesh& mesh);

// ReleaseMeshTextures for every mesh of `meshes` (and their children).
void ReleaseMeshTextures(const MeshList& meshes);
