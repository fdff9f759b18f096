#pragma once

#include <cstdint>
#include <memory>

#include "geometry/Material.h"
#include "geometry/Matrix4.h"
#include "geometry/MeshList.h"
#include "geometry/PickName.h"
#include "geometry/RecordArray.h"
#include "geometry/Vector.h"

class CPickNames; // the selection names of one pick pass (render/)

enum Axis
{
    AxisX,
    AxisY,
    AxisZ,
};

// The one kind of scene object: triangles and quads sharing vertices by index, a transform, a
// material, pick identities and child meshes drawn in its frame. Boxes, spheres and lights
// derive from it.
//
// The members are public and written from many places: the editing operations, the handle
// drags, extrusion, texture loading, whole arrays swapped in for others. So nothing derived
// from them outlives the frame that derived it: the picture and the selection pass read the
// records afresh every frame (OpenGL's vertex arrays point into them only during a draw), and
// bounds, view-volume tests and index lists are worked out again each time. A writer owes no
// one a notice, and its change shows in the next frame. Whoever keeps anything of a mesh
// from one frame to the next must keep that so for every writer, including one that frees
// an array and gets another at the same address.
class CMesh
{
public:
    CMesh();
    CMesh(const CMesh&) = delete;
    CMesh& operator=(const CMesh&) = delete;
    // Virtual so that a list may hold lights as well as meshes.
    virtual ~CMesh();

    // m_Transform <- m_Transform x Translation: the offset is taken in the object's own frame.
    virtual void Move(double dx, double dy, double dz);
    // Draws the mesh with its highlights and its children (defined with the rendering code).
    virtual void Draw(int tool);
    // Draws the mesh and its children into the GL selection buffer, loading a name from
    // `names` for each pickable record the tool asks for (defined with the rendering code).
    virtual void DrawForPick(int tool, CPickNames& names);

    void AssignPickNames(int32_t index, bool isLight);
    void AddChild(CMesh* child);
    void ComputeFaceNormals();
    // Linear in vertices plus faces; bit for bit the per-vertex scan over all faces.
    void ComputeVertexNormals();
    void ComputeExtent();

    // Whole-object edits, all multiplied on the right (in the object's own frame).
    void MoveTo(double x, double y, double z);
    void RotateObject(Axis axis, double angle);
    void ScaleObject(double sx, double sy, double sz);

    // Element edits in the mesh's local frame. None recomputes normals.
    void MoveTriangle(int32_t i, float dx, float dy, float dz);
    void MoveQuad(int32_t i, float dx, float dy, float dz);
    void MoveVertex(int32_t i, float dx, float dy, float dz);
    void PushTriangle(int32_t i, float distance);
    void PushQuad(int32_t i, float distance);
    void RemoveTriangle(int32_t i);
    void RemoveQuad(int32_t i);

    // Lift face i by half a unit along its normal on vertices of its own, joined back by side
    // quads. Return the face's pick record after the arrays have grown (null when the mesh has
    // no storage of that kind).
    PickName* ExtrudeTriangle(int32_t i);
    PickName* ExtrudeQuad(int32_t i);

    // Reads a BMP file and puts it on the mesh as an OpenGL texture (defined with the Texture
    // window's code).
    void LoadTexture(const char* path);

    std::unique_ptr<VertexArray> m_Vertices;
    std::unique_ptr<TriangleArray> m_Triangles;
    std::unique_ptr<QuadArray> m_Quads;
    std::unique_ptr<MeshList> m_Children;
    float m_Extent = 0.0f;
    Matrix4 m_Transform;
    Material m_Material;
    PickName m_PickName = {0, PickObject, nullptr, false, false};
};
