#include "geometry/Mesh.h"
#include "geometry/ToolMode.h"
#include "render/GL.h"
#include "render/PickNames.h"

// The drawing of a mesh for the selection pass: only geometry and names, shaped by the tool.
// Whole objects are named by the caller (the view for top-level meshes, the parent here for
// its children); polygons and vertices are named here.

namespace
{

constexpr float kVertexSquareHalf = 0.5f;

void Corner(const Vertex& vertex)
{
    glNormal3f(vertex.normal.x, vertex.normal.y, vertex.normal.z);
    glVertex3f(vertex.pos.x, vertex.pos.y, vertex.pos.z);
}

// A vertex is hit through a unit square around it in the mesh's local XY plane.
void DrawVertexSquares(VertexArray& vertices, CPickNames& names)
{
    const float h = kVertexSquareHalf;
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        Vertex& vertex = vertices.items[i];
        const Vector3& p = vertex.pos;
        names.Load(&vertex.pick);
        glBegin(GL_QUADS);
        glVertex3f(p.x - h, p.y - h, p.z);
        glVertex3f(p.x - h, p.y + h, p.z);
        glVertex3f(p.x + h, p.y + h, p.z);
        glVertex3f(p.x + h, p.y - h, p.z);
        glEnd();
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
        glBegin(primitive);
        for (int k = 0; k < Corners; ++k)
            Corner(vertices[face.v[k]]);
        glEnd();
    }
}

template <class Face, int Corners>
void DrawFaces(const RecordArray<Face>& faces, const Vertex* vertices, GLenum primitive)
{
    glBegin(primitive);
    for (int32_t j = 0; j < faces.count; ++j)
        for (int k = 0; k < Corners; ++k)
            Corner(vertices[faces.items[j].v[k]]);
    glEnd();
}

} // namespace

void CMesh::DrawForPick(int tool, CPickNames& names)
{
    glPushMatrix();
    glMultMatrixd(m_Transform.Transposed().m);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m_Material.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_Material.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m_Material.specular);
    glMaterialf(GL_FRONT, GL_SHININESS, m_Material.shininess);

    const Vertex* vertices = m_Vertices->items;
    if (tool == ToolSelectVertex)
    {
        DrawVertexSquares(*m_Vertices, names);
    }
    else if (tool == ToolSelectPolygon)
    {
        DrawNamedFaces<Triangle, 3>(*m_Triangles, vertices, GL_TRIANGLES, names);
        DrawNamedFaces<Quad, 4>(*m_Quads, vertices, GL_QUADS, names);
    }
    else
    {
        DrawFaces<Triangle, 3>(*m_Triangles, vertices, GL_TRIANGLES);
        DrawFaces<Quad, 4>(*m_Quads, vertices, GL_QUADS);
    }

    for (int32_t i = 0; i < m_Children->count; ++i)
    {
        CMesh* child = (*m_Children)[i];
        if (tool == ToolSelectObject)
            names.Load(&child->m_PickName);
        child->DrawForPick(tool, names);
    }
    glPopMatrix();
}
