#include <cmath>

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

void VertexSquare(const Vector3& p)
{
    const float h = kVertexSquareHalf;
    const Vector3 corners[4] = {{p.x - h, p.y - h, p.z},
                                {p.x - h, p.y + h, p.z},
                                {p.x + h, p.y + h, p.z},
                                {p.x + h, p.y - h, p.z}};
    CPickArrays::DrawCorners(GL_QUADS, corners, 4);
}

// One face on its own, between the names of its neighbours.
template <class Face, int Corners>
void DrawFace(const Face& face, const Vertex* vertices, GLenum primitive)
{
    Vector3 corners[Corners];
    for (int k = 0; k < Corners; ++k)
        corners[k] = vertices[face.v[k]].pos;
    CPickArrays::DrawCorners(primitive, corners, Corners);
}

// The whole drawing --------------------------------------------------------------------------

// A vertex is hit through a unit square around it in the mesh's local XY plane.
void DrawVertexSquares(VertexArray& vertices, CPickNames& names)
{
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        Vertex& vertex = vertices.items[i];
        names.Load(&vertex.pick);
        VertexSquare(vertex.pos);
    }
}

template <class Face, int Corners>
void DrawNamedFaces(RecordArray<Face>& faces, const Vertex* vertices, GLenum primitive,
                    CPickNames& names)
{
    for (int32_t j = 0; j < faces.count; ++j)
    {
        Face& face = faces.items[j];
        names.Load(&face.pick);
        DrawFace<Face, Corners>(face, vertices, primitive);
    }
}

template <class Face, int Corners>
void DrawFaces(const RecordArray<Face>& faces, const Vertex* vertices, GLenum primitive)
{
    CPickArrays batch;
    for (int32_t j = 0; j < faces.count; ++j)
        for (int k = 0; k < Corners; ++k)
            batch.Add(vertices[faces.items[j].v[k]].pos);
    batch.Draw(primitive);
}

void DrawGeometry(CMesh& mesh, int tool, CPickNames& names)
{
    const Vertex* vertices = mesh.m_Vertices->items;
    if (tool == ToolSelectVertex)
    {
        DrawVertexSquares(*mesh.m_Vertices, names);
    }
    else if (tool == ToolSelectPolygon)
    {
        DrawNamedFaces<Triangle, 3>(*mesh.m_Triangles, vertices, GL_TRIANGLES, names);
        DrawNamedFaces<Quad, 4>(*mesh.m_Quads, vertices, GL_QUADS, names);
    }
    else
    {
        DrawFaces<Triangle, 3>(*mesh.m_Triangles, vertices, GL_TRIANGLES);
        DrawFaces<Quad, 4>(*mesh.m_Quads, vertices, GL_QUADS);
    }
}

// The drawing inside the pick region ---------------------------------------------------------

bool IsFinite(const Vector3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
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

void ClassifyVertices(const VertexArray& vertices, CPickRegion& region)
{
    region.m_Outcodes.resize(size_t(vertices.count));
    for (int32_t i = 0; i < vertices.count; ++i)
        region.m_Outcodes[size_t(i)] = region.Beyond(vertices.items[i].pos);
}

// A face lies wholly beyond the region when all its corners lie beyond one of its planes. A
// corner index out of range rules out nothing: the face is drawn as the whole drawing would.
template <class Face, int Corners>
bool FaceMisses(const Face& face, const std::vector<Outcode>& outcodes)
{
    Outcode common = 0xFF;
    for (int k = 0; k < Corners; ++k)
    {
        const uint32_t corner = uint32_t(face.v[k]);
        common &= corner < outcodes.size() ? outcodes[corner] : Outcode(0);
    }
    return common != 0;
}

void DrawVertexSquaresInRegion(VertexArray& vertices, CPickNames& names, const CPickRegion& region)
{
    const double h = kVertexSquareHalf;
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        Vertex& vertex = vertices.items[i];
        const Vector3& p = vertex.pos;
        if (region.Beyond(p.x, p.y, p.z, h, h, 0.0) != 0)
            continue;
        names.Load(&vertex.pick);
        VertexSquare(p);
    }
}

template <class Face, int Corners>
void DrawNamedFacesInRegion(RecordArray<Face>& faces, const Vertex* vertices, GLenum primitive,
                            CPickNames& names, const std::vector<Outcode>& outcodes)
{
    for (int32_t j = 0; j < faces.count; ++j)
    {
        Face& face = faces.items[j];
        if (FaceMisses<Face, Corners>(face, outcodes))
            continue;
        names.Load(&face.pick);
        DrawFace<Face, Corners>(face, vertices, primitive);
    }
}

template <class Face, int Corners>
void DrawFacesInRegion(const RecordArray<Face>& faces, const Vertex* vertices, GLenum primitive,
                       const std::vector<Outcode>& outcodes)
{
    CPickArrays batch;
    for (int32_t j = 0; j < faces.count; ++j)
    {
        const Face& face = faces.items[j];
        if (FaceMisses<Face, Corners>(face, outcodes))
            continue;
        for (int k = 0; k < Corners; ++k)
            batch.Add(vertices[face.v[k]].pos);
    }
    batch.Draw(primitive);
}

void DrawGeometryInRegion(CMesh& mesh, int tool, CPickNames& names, CPickRegion& region)
{
    if (tool == ToolSelectVertex)
    {
        DrawVertexSquaresInRegion(*mesh.m_Vertices, names, region);
        return;
    }
    ClassifyVertices(*mesh.m_Vertices, region);
    const Vertex* vertices = mesh.m_Vertices->items;
    const std::vector<Outcode>& outcodes = region.m_Outcodes;
    if (tool == ToolSelectPolygon)
    {
        DrawNamedFacesInRegion<Triangle, 3>(*mesh.m_Triangles, vertices, GL_TRIANGLES, names,
                                            outcodes);
        DrawNamedFacesInRegion<Quad, 4>(*mesh.m_Quads, vertices, GL_QUADS, names, outcodes);
    }
    else
    {
        DrawFacesInRegion<Triangle, 3>(*mesh.m_Triangles, vertices, GL_TRIANGLES, outcodes);
        DrawFacesInRegion<Quad, 4>(*mesh.m_Quads, vertices, GL_QUADS, outcodes);
    }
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

        if (region == nullptr)
            DrawGeometry(*this, tool, names);
        else if (drawsGeometry)
            DrawGeometryInRegion(*this, tool, names, *region);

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
