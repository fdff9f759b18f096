/*
 * Copies, compares and exchanges the parts of a mesh that an edit can change: element arrays with
 * the extent, colours, texture and transform. A copy is taken before an edit, compared with the
 * mesh to see whether anything changed, and swapped in to restore it. Since a swap leaves the
 * replaced state in the caller's object, the same object serves the opposite direction next.
 * Selected and hovered flags are not part of this state: copies drop them, comparisons skip them
 * and geometry swaps clear them on the mesh.
 */
#include "geometry/MeshState.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "geometry/Mesh.h"

namespace
{

template <class Record>
std::unique_ptr<RecordArray<Record>> CopyRecords(const RecordArray<Record>& from)
{
    // The copy keeps the capacity as well as the records, so an array swapped into a mesh has the
    // same room to grow. A source with no capacity yields an empty array object, never a null
    // pointer.
    auto copy = std::make_unique<RecordArray<Record>>();
    if (from.capacity > 0)
    {
        copy->items = new Record[from.capacity]();
        copy->capacity = from.capacity;
        std::copy(from.items, from.items + from.count, copy->items);
        copy->count = from.count;
    }
    return copy;
}

template <class Record> void ClearRecordFlags(RecordArray<Record>& records)
{
    for (int32_t i = 0; i < records.count; ++i)
    {
        records.items[i].pick.selected = false;
        records.items[i].pick.hovered = false;
    }
}

// Leaves out the selected and hovered flags, so merely selecting something does not count as a
// change.
bool SamePick(const PickName& a, const PickName& b)
{
    return a.index == b.index && a.kind == b.kind && a.owner == b.owner;
}

bool SameBits(const void* a, const void* b, size_t bytes)
{
    // Compares bytes rather than values: 0.0f and -0.0f differ, while a NaN equals an identical
    // NaN, which == would deny.
    return std::memcmp(a, b, bytes) == 0;
}

bool SameVertex(const Vertex& a, const Vertex& b)
{
    // Goes field by field because a memcmp of the whole record would also take in the pick flags
    // and any padding.
    return SameBits(&a.s, &b.s, sizeof a.s) && SameBits(&a.t, &b.t, sizeof a.t) &&
           SameBits(&a.pos, &b.pos, sizeof a.pos) &&
           SameBits(&a.normal, &b.normal, sizeof a.normal) && SamePick(a.pick, b.pick);
}

template <class Face> bool SameFace(const Face& a, const Face& b)
{
    return SameBits(a.v, b.v, sizeof a.v) && SameBits(&a.normal, &b.normal, sizeof a.normal) &&
           SameBits(a.tex, b.tex, sizeof a.tex) && SamePick(a.pick, b.pick);
}

template <class Record, class Same>
bool SameRecords(const RecordArray<Record>& a, const RecordArray<Record>& b, Same same)
{
    // Only the counts must agree; two arrays with different capacities can still be the same.
    if (a.count != b.count)
        return false;
    for (int32_t i = 0; i < a.count; ++i)
        if (!same(a.items[i], b.items[i]))
            return false;
    return true;
}

template <class Record> size_t RecordBytes(const RecordArray<Record>* records)
{
    // Counts allocated slots, not used ones: 5 records in an array of capacity 8 cost 8 records.
    return records != nullptr ? size_t(records->capacity) * sizeof(Record) : 0;
}

} // namespace

size_t MeshGeometry::Bytes() const
{
    return RecordBytes(vertices.get()) + RecordBytes(triangles.get()) + RecordBytes(quads.get());
}

MeshGeometry CopyGeometry(const CMesh& mesh)
{
    MeshGeometry copy;
    copy.vertices = CopyRecords(*mesh.m_Vertices);
    copy.triangles = CopyRecords(*mesh.m_Triangles);
    copy.quads = CopyRecords(*mesh.m_Quads);
    copy.extent = mesh.m_Extent;
    // Flags are cleared on the copy alone; the mesh keeps its current selection.
    ClearRecordFlags(*copy.vertices);
    ClearRecordFlags(*copy.triangles);
    ClearRecordFlags(*copy.quads);
    return copy;
}

bool SameGeometry(const CMesh& mesh, const MeshGeometry& copy)
{
    return SameBits(&mesh.m_Extent, &copy.extent, sizeof copy.extent) &&
           SameRecords(*mesh.m_Vertices, *copy.vertices, SameVertex) &&
           SameRecords(*mesh.m_Triangles, *copy.triangles, SameFace<Triangle>) &&
           SameRecords(*mesh.m_Quads, *copy.quads, SameFace<Quad>);
}

// Only pointers and the extent change hands, so the cost of the exchange does not depend on mesh
// size, but a pointer to a record obtained earlier now refers to storage held by `other`. All
// three arrays of `other` must be non-null, because the flag clearing below dereferences them once
// they belong to the mesh.
void SwapGeometry(CMesh& mesh, MeshGeometry& other)
{
    std::swap(mesh.m_Vertices, other.vertices);
    std::swap(mesh.m_Triangles, other.triangles);
    std::swap(mesh.m_Quads, other.quads);
    std::swap(mesh.m_Extent, other.extent);
    ClearRecordFlags(*mesh.m_Vertices);
    ClearRecordFlags(*mesh.m_Triangles);
    ClearRecordFlags(*mesh.m_Quads);
}

MaterialColours ReadColours(const CMesh& mesh)
{
    const Material& material = mesh.m_Material;
    MaterialColours colours = {};
    std::copy(material.ambient, material.ambient + 4, colours.ambient);
    std::copy(material.diffuse, material.diffuse + 4, colours.diffuse);
    std::copy(material.specular, material.specular + 4, colours.specular);
    colours.shininess = material.shininess;
    return colours;
}

bool SameColours(const MaterialColours& a, const MaterialColours& b)
{
    return SameBits(a.ambient, b.ambient, sizeof a.ambient) &&
           SameBits(a.diffuse, b.diffuse, sizeof a.diffuse) &&
           SameBits(a.specular, b.specular, sizeof a.specular) &&
           SameBits(&a.shininess, &b.shininess, sizeof a.shininess);
}

void SwapColours(CMesh& mesh, MaterialColours& other)
{
    Material& material = mesh.m_Material;
    std::swap_ranges(material.ambient, material.ambient + 4, other.ambient);
    std::swap_ranges(material.diffuse, material.diffuse + 4, other.diffuse);
    std::swap_ranges(material.specular, material.specular + 4, other.specular);
    std::swap(material.shininess, other.shininess);
}

void SwapTexture(CMesh& mesh, uint32_t& texture, std::string& path)
{
    // Name and path travel together so that they keep describing the same texture; no OpenGL call
    // is made here.
    std::swap(mesh.m_Material.texture, texture);
    std::swap(mesh.m_Material.texturePath, path);
}

bool SamePlacement(const ObjectPlacement& a, const ObjectPlacement& b)
{
    if (!SameBits(a.transform.m, b.transform.m, sizeof a.transform.m) || a.isLight != b.isLight)
        return false;
    // The light fields mean nothing for an ordinary object, so they are not compared. For a light,
    // the `gl` part is left out of the comparison below.
    if (!a.isLight)
        return true;
    return SameBits(&a.light.position, &b.light.position, sizeof a.light.position) &&
           SameBits(&a.light.direction, &b.light.direction, sizeof a.light.direction) &&
           SameBits(a.light.proxyTransform.m, b.light.proxyTransform.m,
                    sizeof a.light.proxyTransform.m);
}

void SwapTransform(CMesh& mesh, Matrix4& other)
{
    std::swap(mesh.m_Transform, other);
}

void ClearFlags(CMesh& mesh)
{
    mesh.m_PickName.selected = false;
    mesh.m_PickName.hovered = false;
    ClearRecordFlags(*mesh.m_Vertices);
    ClearRecordFlags(*mesh.m_Triangles);
    ClearRecordFlags(*mesh.m_Quads);
    // Recurses through the children, so flags are cleared at every depth.
    for (int32_t i = 0; i < mesh.m_Children->count; ++i)
        ClearFlags(*(*mesh.m_Children)[i]);
}

size_t GeometryBytes(const CMesh& mesh)
{
    return RecordBytes(mesh.m_Vertices.get()) + RecordBytes(mesh.m_Triangles.get()) +
           RecordBytes(mesh.m_Quads.get());
}

size_t MeshBytes(const CMesh& mesh)
{
    // Adds the mesh object itself to its arrays, so even a mesh without elements has a non-zero
    // size. The texture path's text and the child list's pointer array are not counted.
    size_t bytes = sizeof(CMesh) + GeometryBytes(mesh);
    for (int32_t i = 0; i < mesh.m_Children->count; ++i)
        bytes += MeshBytes(*(*mesh.m_Children)[i]);
    return bytes;
}
