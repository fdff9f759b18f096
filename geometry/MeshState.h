#pragma once

#include <cstddef>
#include <memory>

#include "geometry/Matrix4.h"
#include "geometry/RecordArray.h"
#include "geometry/Vector.h"

class CMesh;

// Parts of a mesh's state the history keeps a second copy of, and the functions that put such
// a copy back. Every undo and redo changes a mesh only through the Swap functions below (or
// by taking the mesh out of a list and putting it back), so anything that caches what a mesh
// draws can learn of a restore in this one place.

// The element arrays and the extent: what polygon and vertex edits, extrusions and polygon
// deletions change.
struct MeshGeometry
{
    std::unique_ptr<VertexArray> vertices;
    std::unique_ptr<TriangleArray> triangles;
    std::unique_ptr<QuadArray> quads;
    float extent = 0.0f;

    // Bytes of record storage held.
    size_t Bytes() const;
};

// The colours and the shininess the Materials window edits; the texture is kept apart.
struct MaterialColours
{
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float shininess;
};

// What a light holds beyond its mesh part, and what OpenGL was last told for its number.
struct LightGLState
{
    bool enabled = false;
    float position[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // in eye coordinates, as OpenGL keeps it
};

// Where a light shines from and to, and where its proxy stands: what the history and the scene
// file keep of a light beyond its mesh part.
struct LightPose
{
    Vector4 position = {0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 direction = {0.0f, 0.0f, 0.0f, 0.0f};
    Matrix4 proxyTransform;
};

struct LightPlacement : LightPose
{
    LightGLState gl;
};

// Where an object is: its transform, and for a light also its light placement.
struct ObjectPlacement
{
    Matrix4 transform;
    bool isLight = false;
    LightPlacement light;
};

// A copy of the mesh's geometry; the copy's records carry no selected or hovered flag.
MeshGeometry CopyGeometry(const CMesh& mesh);
// Whether the mesh's geometry is, bit for bit, the copy's (flags aside).
bool SameGeometry(const CMesh& mesh, const MeshGeometry& copy);
// Exchanges the mesh's geometry with `other`; the records that come in carry no flags.
void SwapGeometry(CMesh& mesh, MeshGeometry& other);

MaterialColours ReadColours(const CMesh& mesh);
bool SameColours(const MaterialColours& a, const MaterialColours& b);
void SwapColours(CMesh& mesh, MaterialColours& other);

// Exchanges the mesh's texture name and path with the given ones.
void SwapTexture(CMesh& mesh, uint32_t& texture, std::string& path);

bool SamePlacement(const ObjectPlacement& a, const ObjectPlacement& b);
// The transform alone; a light's own placement goes through the history's host.
void SwapTransform(CMesh& mesh, Matrix4& other);

// Clears the selected and hovered flags of the mesh's own record, its elements' and its
// descendants'.
void ClearFlags(CMesh& mesh);
// Record storage of the mesh and its descendants, in bytes.
size_t MeshBytes(const CMesh& mesh);
// Record storage of the mesh's own element arrays, in bytes.
size_t GeometryBytes(const CMesh& mesh);
