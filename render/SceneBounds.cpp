/*
 * Builds world-axis boxes around the whole scene or one picked record by carrying vertices through
 * their meshes' frames into a WorldBox. Mesh trees are walked from the top down, each frame being
 * the parents' product times the mesh's own transform. A selection starts from the record's owner
 * instead: the frames above it are searched for first, then the record's kind decides which
 * vertices count.
 */
#include "render/SceneBounds.h"

#include <algorithm>
#include <cmath>

#include "geometry/Mesh.h"
#include "render/Light.h"

namespace
{

void AddVertex(WorldBox& box, const Matrix4& frame, const Vertex& vertex)
{
    const double local[3] = {vertex.pos.x, vertex.pos.y, vertex.pos.z};
    double world[3];
    frame.TransformPoint(local, world);
    box.Add(world);
}

// The mesh's vertices and its children's, under `parents` (the frames of the meshes above it).
void AddMesh(WorldBox& box, const CMesh& mesh, const Matrix4& parents)
{
    const Matrix4 frame = parents * mesh.m_Transform;
    if (mesh.m_Vertices != nullptr)
        for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
            AddVertex(box, frame, mesh.m_Vertices->items[i]);
    if (mesh.m_Children != nullptr)
        for (int32_t i = 0; i < mesh.m_Children->count; ++i)
            AddMesh(box, *(*mesh.m_Children)[i], frame);
}

void AddLight(WorldBox& box, const CMesh& light)
{
    // The cast is unchecked, so `light` has to be a CLight. Its sphere is placed by the proxy's
    // own transform alone, hence the identity as parents.
    const CSphere* proxy = static_cast<const CLight&>(light).m_Proxy.get();
    if (proxy != nullptr)
        AddMesh(box, *proxy, Matrix4::Identity());
}

// The frame of the meshes above `mesh` in `list`, found by walking down from the top.
bool FindParents(const MeshList& list, const CMesh* mesh, const Matrix4& above, Matrix4& parents)
{
    for (int32_t i = 0; i < list.count; ++i)
    {
        const CMesh* candidate = list[i];
        // Tested before going down, so `parents` leaves out the mesh's own transform; callers
        // multiply it in themselves.
        if (candidate == mesh)
        {
            parents = above;
            return true;
        }
        if (candidate->m_Children != nullptr &&
            FindParents(*candidate->m_Children, mesh, above * candidate->m_Transform, parents))
            return true;
    }
    // `parents` is written only on success, so the caller's starting value survives a failed
    // search.
    return false;
}

template <class Face>
void AddFace(WorldBox& box, const CMesh& owner, const Matrix4& frame,
             const RecordArray<Face>* faces, int32_t index)
{
    if (faces == nullptr || !faces->InRange(index) || owner.m_Vertices == nullptr)
        return;
    const Face& face = faces->items[index];
    // The corner count comes from the face type's own index array, which lets one template serve
    // triangles and quads.
    constexpr int corners = int(sizeof face.v / sizeof face.v[0]);
    // Every corner is checked before the first is added, so a face with one bad index adds nothing
    // rather than part of itself.
    if (!CornersInRange(face.v, corners, owner.m_Vertices->count))
        return;
    for (int corner = 0; corner < corners; ++corner)
        AddVertex(box, frame, owner.m_Vertices->items[face.v[corner]]);
}

} // namespace

void WorldBox::Add(const double point[3])
{
    // One bad coordinate drops the whole point; an infinity let in would stretch the box without
    // end.
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]) || !std::isfinite(point[2]))
        return;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The first point sets both ends. Compared with the initial zeros instead, a first point
        // at 5 would give 0 to 5. `empty` is cleared after the loop because all three axes read
        // it.
        min[axis] = empty ? point[axis] : std::min(min[axis], point[axis]);
        max[axis] = empty ? point[axis] : std::max(max[axis], point[axis]);
    }
    empty = false;
}

void WorldBox::Add(const WorldBox& other)
{
    // An empty box still holds zeros, which would pull the origin in.
    if (other.empty)
        return;
    Add(other.min);
    Add(other.max);
}

WorldBox WorldBox::Grown(double margin) const
{
    WorldBox grown = *this;
    if (empty)
        return grown;
    for (int axis = 0; axis < 3; ++axis)
    {
        grown.min[axis] -= margin;
        grown.max[axis] += margin;
    }
    return grown;
}

double WorldBox::Diagonal() const
{
    if (empty)
        return 0.0;
    double sum = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        sum += (max[axis] - min[axis]) * (max[axis] - min[axis]);
    return std::sqrt(sum);
}

WorldBox BoundsOfScene(const MeshList& meshes, const MeshList& lights)
{
    WorldBox box;
    for (int32_t i = 0; i < meshes.count; ++i)
        AddMesh(box, *meshes[i], Matrix4::Identity());
    for (int32_t i = 0; i < lights.count; ++i)
        AddLight(box, *lights[i]);
    return box;
}

WorldBox BoundsOfSelection(const MeshList& meshes, const PickName& selected)
{
    WorldBox box;
    const CMesh* owner = selected.owner;
    if (owner == nullptr)
        return box;
    if (selected.kind == PickLight)
    {
        AddLight(box, *owner);
        return box;
    }
    Matrix4 parents;
    FindParents(meshes, owner, Matrix4::Identity(), parents); // identity when not found
    const Matrix4 frame = parents * owner->m_Transform;
    switch (selected.kind)
    {
    case PickTriangle:
        AddFace(box, *owner, frame, owner->m_Triangles.get(), selected.index);
        break;
    case PickQuad:
        AddFace(box, *owner, frame, owner->m_Quads.get(), selected.index);
        break;
    case PickVertex:
        if (owner->m_Vertices != nullptr && owner->m_Vertices->InRange(selected.index))
            AddVertex(box, frame, owner->m_Vertices->items[selected.index]);
        // Grown after the transform, so the cube keeps its world size under a scaled mesh: a
        // vertex at 2 gives 1.5 to 2.5. A box left empty stays empty.
        box = box.Grown(kVertexBoxEdge / 2.0);
        break;
    default:
        // AddMesh multiplies by the owner's transform itself; given `frame`, it would apply that
        // transform twice.
        AddMesh(box, *owner, parents);
        break;
    }
    return box;
}
