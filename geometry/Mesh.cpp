#include "geometry/Mesh.h"

#include <algorithm>
#include <vector>

CMesh::CMesh()
    : m_Vertices(std::make_unique<VertexArray>()), m_Triangles(std::make_unique<TriangleArray>()),
      m_Quads(std::make_unique<QuadArray>()), m_Children(std::make_unique<MeshList>(true))
{
}

// The arrays release their storage and the child list destroys the children it owns.
CMesh::~CMesh() = default;

void CMesh::Move(double dx, double dy, double dz)
{
    m_Transform = m_Transform * Matrix4::Translation(dx, dy, dz);
}

namespace
{

// Renumbers an element array by position; the selected and hovered flags stay as they are.
template <class Record> void NameRecords(RecordArray<Record>& records, PickKind kind, CMesh* owner)
{
    for (int32_t i = 0; i < records.count; ++i)
    {
        PickName& pick = records.items[i].pick;
        pick.index = i;
        pick.kind = kind;
        pick.owner = owner;
    }
}

} // namespace

void CMesh::AssignPickNames(int32_t index, bool isLight)
{
    NameRecords(*m_Vertices, PickVertex, this);
    NameRecords(*m_Triangles, PickTriangle, this);
    NameRecords(*m_Quads, PickQuad, this);
    m_PickName.index = index;
    m_PickName.owner = this;
    m_PickName.kind = isLight ? PickLight : PickObject;
}

void CMesh::AddChild(CMesh* child)
{
    if (child == nullptr || child == this)
        return;
    const int32_t index = m_Children->Add(child);
    child->AssignPickNames(index, false);
}

void CMesh::ComputeFaceNormals()
{
    const Vertex* vertices = m_Vertices->items;
    const int32_t vertexCount = m_Vertices->count;
    for (int32_t j = 0; j < m_Triangles->count; ++j)
        m_Triangles->items[j].ComputeNormal(vertices, vertexCount);
    for (int32_t k = 0; k < m_Quads->count; ++k)
        m_Quads->items[k].ComputeNormal(vertices, vertexCount);
}

namespace
{

struct NormalSum
{
    Vector3 sum;
    int32_t faces;
};

bool RepeatsEarlierCorner(const int32_t* v, int k)
{
    for (int earlier = 0; earlier < k; ++earlier)
        if (v[earlier] == v[k])
            return true;
    return false;
}

// Adds a face's normal to each distinct in-range corner of the face. A corner that repeats an
// earlier one of the same face is skipped, so that the face counts once for that vertex.
void AccumulateFace(const int32_t* v, int corners, const Vector3& normal,
                    std::vector<NormalSum>& sums)
{
    const uint32_t vertexCount = uint32_t(sums.size());
    for (int k = 0; k < corners; ++k)
    {
        if (uint32_t(v[k]) >= vertexCount || RepeatsEarlierCorner(v, k))
            continue;
        NormalSum& entry = sums[v[k]];
        entry.sum.x += normal.x; // the float additions of Vector3's +=, kept inline
        entry.sum.y += normal.y;
        entry.sum.z += normal.z;
        ++entry.faces;
    }
}

} // namespace

// Each vertex receives its faces' normals in the order of a scan over the vertex's faces
// (triangles in array order, then quads in array order), so the float sums, and with them
// the normals, are exactly those of that scan, at a cost linear in vertices plus faces.
void CMesh::ComputeVertexNormals()
{
    std::vector<NormalSum> sums(size_t(std::max(m_Vertices->count, 0)), NormalSum{});
    for (int32_t j = 0; j < m_Triangles->count; ++j)
        AccumulateFace(m_Triangles->items[j].v, 3, m_Triangles->items[j].normal, sums);
    for (int32_t k = 0; k < m_Quads->count; ++k)
        AccumulateFace(m_Quads->items[k].v, 4, m_Quads->items[k].normal, sums);

    for (size_t i = 0; i < sums.size(); ++i)
    {
        if (sums[i].faces == 0)
            continue; // used by no face: the vertex keeps its normal
        Vector3 normal = sums[i].sum * (1.0 / sums[i].faces);
        normal.Normalize();
        m_Vertices->items[i].normal = normal;
    }
}

void CMesh::ComputeExtent()
{
    float extent = 0.0f;
    for (int32_t i = 0; i < m_Vertices->count; ++i)
    {
        const Vector3& p = m_Vertices->items[i].pos;
        extent = std::max({extent, p.x, p.y, p.z});
    }
    m_Extent = extent;
}
