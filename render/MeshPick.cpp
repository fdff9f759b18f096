#include <cmath>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/ToolMode.h"
#include "render/GL.h"
#include "render/PickArrays.h"
#include "render/PickNames.h"
#include "render/PickRegion.h"

// The drawing of a mesh for the selection pass: only geometry and names, shaped by the tool.
// Whole objects are named by the caller (the view for top-level meshes, the parent here for
// its children); polygons and vertices are named here.
//
// When the pass has a pick region, whatever cannot reach the cursor's pixel is left out: a
// mesh whose bounding box misses the region draws nothing of its own, and of the others only
// the polygons and vertex squares that may reach it are drawn. Selection mode records hits
// only for what it draws inside the region, so the hit records, in their order, are those of
// the whole drawing; only the numbers of the names differ.

namespace
{

constexpr float kVertexSquareHalf = 0.5f;

// One face on its own, between the names of its neighbours.
template <class Face, int Corners>
void DrawFace(const Face& face, const Vertex* vertices, GLenum primitive)
{
    Vector3 corners[Corners];
    for (int k = 0; k < Corners; ++k)
        corners[k] = vertices[face.v[k]].pos;
    CPickArrays::DrawCorners(primitive, corners, Corners);
}

bool IsFinite(const Vector3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Which of one mesh's elements the pass draws: all of them without a region, else those
// that may reach it.
class CElementFilter
{
public:
    // Classifies the mesh's vertices when faces are to be tested against a region.
    CElementFilter(const VertexArray& vertices, CPickRegion* region, bool faces) : m_Region(region)
    {
        if (m_Region == nullptr || !faces)
            return;
        m_Region->m_Outcodes.resize(size_t(vertices.count));
        for (int32_t i = 0; i < vertices.count; ++i)
            m_Region->m_Outcodes[size_t(i)] = m_Region->Beyond(vertices.items[i].pos);
    }

    // A face lies wholly beyond the region when all its corners lie beyond one of its planes.
    // A corner index out of range rules out nothing: the face is drawn as it would be whole.
    template <class Face, int Corners> bool Keeps(const Face& face) const
    {
        if (m_Region == nullptr)
            return true;
        const std::vector<Outcode>& outcodes = m_Region->m_Outcodes;
        Outcode common = 0xFF;
        for (int k = 0; k < Corners; ++k)
        {
            const uint32_t corner = uint32_t(face.v[k]);
            common &= corner < outcodes.size() ? outcodes[corner] : Outcode(0);
        }
        return common == 0;
    }

    bool KeepsSquareAround(const Vector3& p) const
    {
        const double h = kVertexSquareHalf;
        return m_Region == nullptr || m_Region->Beyond(p.x, p.y, p.z, h, h, 0.0) == 0;
    }

private:
    CPickRegion* m_Region;
};

// A vertex is hit through a unit square around it in the mesh's local XY plane.
void DrawVertexSquares(VertexArray& vertices, CPickNames& names, const CElementFilter& filter)
{
    const float h = kVertexSquareHalf;
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        Vertex& vertex = vertices.items[i];
        const Vector3& p = vertex.pos;
        if (!filter.KeepsSquareAround(p))
            continue;
        names.Load(&vertex.pick);
        const Vector3 square[4] = {{p.x - h, p.y - h, p.z},
                                   {p.x - h, p.y + h, p.z},
                                   {p.x + h, p.y + h, p.z},
                                   {p.x + h, p.y - h, p.z}};
        CPickArrays::DrawCorners(GL_QUADS, square, 4);
    }
}

template <class Face, int Corners>
void DrawNamedFaces(RecordArray<Face>& faces, const Vertex* vertices, GLenum primitive,
                    CPickNames& names, const CElementFilter& filter)
{
    for (int32_t j = 0; j < faces.count; ++j)
    {
        Face& face = faces.items[j];
        if (!filter.Keeps<Face, Corners>(face))
            continue;
        names.Load(&face.pick);
        DrawFace<Face, Corners>(face, vertices, primitive);
    }
}

template <class Face, int Corners>
void DrawFaces(const RecordArray<Face>& faces, const Vertex* vertices, GLenum primitive,
               const CElementFilter& filter)
{
    CPickArrays batch;
    for (int32_t j = 0; j < faces.count; ++j)
    {
        const Face& face = faces.items[j];
        if (!filter.Keeps<Face, Corners>(face))
            continue;
        for (int k = 0; k < Corners; ++k)
            batch.Add(vertices[face.v[k]].pos);
    }
    batch.Draw(primitive);
}

void DrawGeometry(CMesh& mesh, int tool, CPickNames& names)
{
    const bool squares = tool == ToolSelectVertex;
    const CElementFilter filter(*mesh.m_Vertices, names.Region(), !squares);
    const Vertex* vertices = mesh.m_Vertices->items;
    if (squares)
    {
        DrawVertexSquares(*mesh.m_Vertices, names, filter);
    }
    else if (tool == ToolSelectPolygon)
    {
        DrawNamedFaces<Triangle, 3>(*mesh.m_Triangles, vertices, GL_TRIANGLES, names, filter);
        DrawNamedFaces<Quad, 4>(*mesh.m_Quads, vertices, GL_QUADS, names, filter);
    }
    else
    {
        DrawFaces<Triangle, 3>(*mesh.m_Triangles, vertices, GL_TRIANGLES, filter);
        DrawFaces<Quad, 4>(*mesh.m_Quads, vertices, GL_QUADS, filter);
    }
}

// Whether nothing the tool draws of the mesh's own geometry can reach the region: the box
// around its vertices (widened by the squares in the vertex tool) misses it.
bool GeometryMisses(const CMesh& mesh, int tool, const CPickRegion& region)
{
    const VertexArray& vertices = *mesh.m_Vertices;
    if (vertices.count == 0)
        return true; // no vertex, nothing drawn
    Vector3 low = vertices.items[0].pos, high = low;
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        const Vector3& p = vertices.items[i].pos;
        // OpenGL may report a hit anywhere for a corner that is not finite.
        if (!IsFinite(p))
            return false;
        low.x = p.x < low.x ? p.x : low.x;
        low.y = p.y < low.y ? p.y : low.y;
        low.z = p.z < low.z ? p.z : low.z;
        high.x = p.x > high.x ? p.x : high.x;
        high.y = p.y > high.y ? p.y : high.y;
        high.z = p.z > high.z ? p.z : high.z;
    }
    if (tool == ToolSelectVertex)
    {
        const float h = kVertexSquareHalf;
        low = {low.x - h, low.y - h, low.z};
        high = {high.x + h, high.y + h, high.z};
    }
    return region.Misses(low, high);
}

} // namespace

void CMesh::DrawForPick(int tool, CPickNames& names)
{
    CPickRegion* region = names.Region();
    if (region != nullptr)
        region->Enter(m_Transform);
    const bool drawsGeometry = region == nullptr || !GeometryMisses(*this, tool, *region);
    // A mesh with nothing to draw in the region leaves out even its frame, unless it is
    // needed for children.
    if (drawsGeometry || m_Children->count > 0)
    {
        glPushMatrix();
        glMultMatrixd(m_Transform.Transposed().m);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m_Material.ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_Material.diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m_Material.specular);
        glMaterialf(GL_FRONT, GL_SHININESS, m_Material.shininess);
        if (drawsGeometry)
            DrawGeometry(*this, tool, names);

        for (int32_t i = 0; i < m_Children->count; ++i)
        {
            CMesh* child = (*m_Children)[i];
            if (tool == ToolSelectObject)
                names.Load(&child->m_PickName);
            child->DrawForPick(tool, names);
        }
        glPopMatrix();
    }
    if (region != nullptr)
        region->Leave();
}
