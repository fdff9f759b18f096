#include "geometry/Mesh.h"

// Whole-object edits multiply the transform on the right, so they act in the object's own
// frame. Element edits work on local positions and leave the normals to the caller.

void CMesh::MoveTo(double x, double y, double z)
{
    const double tx = m_Transform.m[3], ty = m_Transform.m[7], tz = m_Transform.m[11];
    m_Transform =
        m_Transform * (Matrix4::Translation(x, y, z) * Matrix4::Translation(-tx, -ty, -tz));
}

void CMesh::RotateObject(Axis axis, double angle)
{
    switch (axis)
    {
    case AxisX:
        m_Transform = m_Transform * Matrix4::RotationX(angle);
        break;
    case AxisY:
        m_Transform = m_Transform * Matrix4::RotationY(angle);
        break;
    case AxisZ:
        m_Transform = m_Transform * Matrix4::RotationZ(angle);
        break;
    }
}

void CMesh::ScaleObject(double sx, double sy, double sz)
{
    m_Transform = m_Transform * Matrix4::Scaling(sx, sy, sz);
}

namespace
{

// Adds `offset` to the vertex at each corner; a corner named twice moves its vertex twice.
// Nothing moves unless every corner names a vertex.
void OffsetCorners(VertexArray& vertices, const int32_t* v, int corners, const Vector3& offset)
{
    if (!CornersInRange(v, corners, vertices.count))
        return;
    for (int k = 0; k < corners; ++k)
        vertices.items[v[k]].pos += offset;
}

} // namespace

// The face index comes from the view's selection and should always be live; an index that is
// not is ignored rather than read past the array.
void CMesh::MoveTriangle(int32_t i, float dx, float dy, float dz)
{
    if (m_Triangles->InRange(i))
        OffsetCorners(*m_Vertices, m_Triangles->items[i].v, 3, {dx, dy, dz});
}

void CMesh::MoveQuad(int32_t i, float dx, float dy, float dz)
{
    if (m_Quads->InRange(i))
        OffsetCorners(*m_Vertices, m_Quads->items[i].v, 4, {dx, dy, dz});
}

void CMesh::MoveVertex(int32_t i, float dx, float dy, float dz)
{
    if (m_Vertices->InRange(i))
        m_Vertices->items[i].pos += Vector3{dx, dy, dz};
}

void CMesh::PushTriangle(int32_t i, float distance)
{
    if (m_Triangles->InRange(i))
        OffsetCorners(*m_Vertices, m_Triangles->items[i].v, 3,
                      m_Triangles->items[i].normal * distance);
}

void CMesh::PushQuad(int32_t i, float distance)
{
    if (m_Quads->InRange(i))
        OffsetCorners(*m_Vertices, m_Quads->items[i].v, 4, m_Quads->items[i].normal * distance);
}

namespace
{

// Removes record i and renumbers the later ones so that every index again equals its position.
template <class Record> void RemoveAndRenumber(RecordArray<Record>& records, int32_t i)
{
    if (records.items == nullptr || !records.InRange(i))
        return;
    records.RemoveAt(i);
    for (int32_t j = i; j < records.count; ++j)
        records.items[j].pick.index = j;
}

} // namespace

// Vertices are never removed: they keep their normals and stay pickable in vertex mode.
void CMesh::RemoveTriangle(int32_t i)
{
    RemoveAndRenumber(*m_Triangles, i);
}

void CMesh::RemoveQuad(int32_t i)
{
    RemoveAndRenumber(*m_Quads, i);
}
