/*
 * Copies the owner's placement and the selected corners' positions at the press, and writes them
 * back before a drag applies its whole amount, possibly at every mouse move. Corners are
 * remembered by vertex index, so the mesh's vertex order must hold for the length of the drag.
 */
#include "view/HandleDragStart.h"

#include "geometry/Mesh.h"
#include "render/Light.h"

namespace
{

template <class Face>
void TakeCorners(HandleDragStart& start, const RecordArray<Face>& faces, int32_t index, int count)
{
    // A stale index leaves cornerCount at 0, so a restore then moves no vertices.
    if (!faces.InRange(index))
        return;
    for (int i = 0; i < count; ++i)
        start.corners[i] = faces.items[index].v[i];
    start.cornerCount = count;
}

} // namespace

HandleDragStart CaptureDragStart(const PickName& selection, int32_t x, int32_t y)
{
    HandleDragStart start;
    start.owner = selection.owner;
    start.pressX = x;
    start.pressY = y;
    const CMesh& owner = *selection.owner;
    start.transform = owner.m_Transform;
    start.light = selection.kind == PickLight;
    // The cast relies on PickLight records being owned by a CLight; the restore casts on the same
    // flag.
    if (start.light)
        start.lightPosition = static_cast<const CLight&>(owner).m_Position;
    else if (selection.kind == PickTriangle)
        TakeCorners(start, *owner.m_Triangles, selection.index, 3);
    else if (selection.kind == PickQuad)
        TakeCorners(start, *owner.m_Quads, selection.index, 4);
    else if (selection.kind == PickVertex && owner.m_Vertices->InRange(selection.index))
    {
        start.corners[0] = selection.index;
        start.cornerCount = 1;
    }
    const RecordArray<Vertex>& vertices = *owner.m_Vertices;
    for (int32_t i = 0; i < start.cornerCount; ++i)
        if (vertices.InRange(start.corners[i]))
            start.positions[i] = vertices.items[start.corners[i]].pos;
    return start;
}

void RestoreDragStart(const HandleDragStart& start)
{
    // A default-constructed start has no owner, so restoring it changes nothing.
    if (start.owner == nullptr)
        return;
    CMesh& owner = *start.owner;
    owner.m_Transform = start.transform;
    if (start.light)
    {
        const Vector4& p = start.lightPosition;
        static_cast<CLight&>(owner).SetLightPosition(p.x, p.y, p.z, p.w);
    }
    // Only positions come back; normals are left to the caller, as MoveSelection recomputes them
    // after moving corners.
    RecordArray<Vertex>& vertices = *owner.m_Vertices;
    for (int32_t i = 0; i < start.cornerCount; ++i)
        if (vertices.InRange(start.corners[i]))
            vertices.items[start.corners[i]].pos = start.positions[i];
}
