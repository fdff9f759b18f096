#include "geometry/Mesh.h"
#include "geometry/ToolMode.h"
#include "render/GL.h"
#include "render/Handles.h"

// The drawing of a mesh: its lit, optionally textured faces, then the selection feedback on
// top (outlines, vertex markers, axis handles, extrude arrows), then its children inside its
// transform. The exact colours of handles and arrows are read back by the transform tools.

namespace
{

constexpr float kSelectedColour[3] = {1.0f, 1.0f, 0.5f};
constexpr float kHoveredColour[3] = {1.0f, 0.0f, 0.0f};

// Outlines are pulled towards the viewer so that they win over the face they surround;
// vertex markers are pushed the other way.
constexpr GLfloat kOutlineOffsetFactor = -1.0f, kOutlineOffsetUnits = -2.0f;
constexpr GLfloat kMarkerOffsetFactor = 1.0f, kMarkerOffsetUnits = 2.0f;
constexpr GLfloat kMarkerPointSize = 5.0f;
constexpr float kElementHandleSize = 1.0f;
constexpr float kObjectHandleMargin = 2.0f;
constexpr float kArrowLength = 1.0f;
constexpr float kOneThird = 0.33333334f;

bool IsHighlighted(const PickName& pick)
{
    return pick.selected || pick.hovered;
}

void HighlightColour(const PickName& pick)
{
    const float* colour = pick.selected ? kSelectedColour : kHoveredColour;
    glColor3f(colour[0], colour[1], colour[2]);
}

bool DrawsVertexMarkers(int tool)
{
    return tool == ToolSelectVertex || (tool >= ToolMove && tool <= ToolScale);
}

bool DrawsObjectHandles(int tool)
{
    return tool >= ToolMove && tool <= ToolScale;
}

GLint CurrentPolygonMode()
{
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0];
}

void Normal(const Vector3& n)
{
    glNormal3f(n.x, n.y, n.z);
}

void Position(const Vector3& p)
{
    glVertex3f(p.x, p.y, p.z);
}

// One lit corner of a filled face: vertex normal, the face's own texture pair, position.
void LitCorner(const Vertex& vertex, const TexCoord& tex)
{
    Normal(vertex.normal);
    glTexCoord2f(tex.s, tex.t);
    Position(vertex.pos);
}

void BeginOutline(const PickName& pick)
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(kOutlineOffsetFactor, kOutlineOffsetUnits);
    HighlightColour(pick);
}

void RestoreTexturing(const Material& material)
{
    if (material.texture != 0)
        glEnable(GL_TEXTURE_2D);
}

void HighlightTriangle(Triangle& triangle, const Vertex* vertices, const Material& material,
                       int tool)
{
    glEnd();
    const GLint savedMode = CurrentPolygonMode();
    BeginOutline(triangle.pick);
    glBegin(GL_TRIANGLES);
    Vector3 sum = {0.0f, 0.0f, 0.0f};
    for (int32_t corner : triangle.v)
    {
        Position(vertices[corner].pos);
        sum += vertices[corner].pos;
    }
    glEnd();
    const Vector3 centre = sum * kOneThird;
    DrawHandles(triangle.pick, centre, kElementHandleSize, tool);
    if (tool == ToolExtrude && triangle.pick.selected)
        DrawArrow(centre, triangle.normal, vertices[triangle.v[0]].pos, kArrowLength, false);
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GLenum(savedMode));
    glEnable(GL_LIGHTING);
    RestoreTexturing(material);
    triangle.pick.hovered = false;
}

void HighlightQuad(Quad& quad, const Vertex* vertices, const Material& material, int tool)
{
    glEnd();
    const GLint savedMode = CurrentPolygonMode();
    BeginOutline(quad.pick);
    glBegin(GL_QUADS);
    Vector3 sum = {0.0f, 0.0f, 0.0f};
    for (int32_t corner : quad.v)
    {
        Normal(vertices[corner].normal);
        Position(vertices[corner].pos);
        sum += vertices[corner].pos;
    }
    glEnd();
    glPolygonMode(GL_FRONT_AND_BACK, GLenum(savedMode));
    const Vector3 centre = sum * 0.25;
    DrawHandles(quad.pick, centre, kElementHandleSize, tool);
    if (tool == ToolExtrude && quad.pick.selected)
        DrawArrow(centre, quad.normal, vertices[quad.v[0]].pos, kArrowLength, false);
    glEnable(GL_LIGHTING);
    RestoreTexturing(material);
    quad.pick.hovered = false;
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_POLYGON_OFFSET_LINE);
}

void DrawTriangles(TriangleArray& triangles, const Vertex* vertices, const Material& material,
                   int tool)
{
    glBegin(GL_TRIANGLES);
    for (int32_t j = 0; j < triangles.count; ++j)
    {
        Triangle& triangle = triangles.items[j];
        for (int k = 0; k < 3; ++k)
            LitCorner(vertices[triangle.v[k]], triangle.tex[k]);
        if (IsHighlighted(triangle.pick))
        {
            HighlightTriangle(triangle, vertices, material, tool);
            glBegin(GL_TRIANGLES);
        }
    }
    glEnd();
}

void DrawQuads(QuadArray& quads, const Vertex* vertices, const Material& material, int tool)
{
    glBegin(GL_QUADS);
    for (int32_t k = 0; k < quads.count; ++k)
    {
        Quad& quad = quads.items[k];
        for (int c = 0; c < 4; ++c)
            LitCorner(vertices[quad.v[c]], quad.tex[c]);
        if (IsHighlighted(quad.pick))
        {
            HighlightQuad(quad, vertices, material, tool);
            glBegin(GL_QUADS);
        }
    }
    glEnd();
}

void DrawVertexMarkers(VertexArray& vertices, int tool)
{
    for (int32_t i = 0; i < vertices.count; ++i)
    {
        Vertex& vertex = vertices.items[i];
        if (!IsHighlighted(vertex.pick))
            continue;
        glDisable(GL_LIGHTING);
        glPointSize(kMarkerPointSize);
        glEnable(GL_POLYGON_OFFSET_POINT);
        glPolygonOffset(kMarkerOffsetFactor, kMarkerOffsetUnits);
        HighlightColour(vertex.pick);
        glBegin(GL_POINTS);
        Position(vertex.pos);
        glEnd();
        DrawHandles(vertex.pick, vertex.pos, kElementHandleSize, tool);
        glPolygonOffset(0.0f, 0.0f);
        glDisable(GL_POLYGON_OFFSET_POINT);
        glEnable(GL_LIGHTING);
        vertex.pick.hovered = false;
        glPointSize(1.0f);
    }
}

// The outline of the whole object, with its handles at the local origin sized by its extent.
void HighlightObject(CMesh& mesh, int tool)
{
    const GLint savedMode = CurrentPolygonMode();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_LIGHTING);
    HighlightColour(mesh.m_PickName);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glPolygonOffset(kOutlineOffsetFactor, kOutlineOffsetUnits);
    const Vertex* vertices = mesh.m_Vertices->items;
    glBegin(GL_TRIANGLES);
    for (int32_t j = 0; j < mesh.m_Triangles->count; ++j)
    {
        const Triangle& triangle = mesh.m_Triangles->items[j];
        Normal(triangle.normal);
        for (int32_t corner : triangle.v)
            Position(vertices[corner].pos);
    }
    glEnd();
    glBegin(GL_QUADS);
    for (int32_t k = 0; k < mesh.m_Quads->count; ++k)
    {
        const Quad& quad = mesh.m_Quads->items[k];
        Normal(quad.normal);
        for (int32_t corner : quad.v)
            Position(vertices[corner].pos);
    }
    glEnd();
    if (mesh.m_PickName.selected && DrawsObjectHandles(tool))
    {
        mesh.ComputeExtent();
        DrawHandles(mesh.m_PickName, {0.0f, 0.0f, 0.0f}, mesh.m_Extent + kObjectHandleMargin,
                    ToolMove);
    }
    glPolygonOffset(0.0f, 0.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GLenum(savedMode));
    glDisable(GL_POLYGON_OFFSET_LINE);
    glEnable(GL_LIGHTING);
    mesh.m_PickName.hovered = false;
}

} // namespace

void CMesh::Draw(int tool)
{
    glPushMatrix();
    glMultMatrixd(m_Transform.Transposed().m);

    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m_Material.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_Material.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m_Material.specular);
    glMaterialf(GL_FRONT, GL_SHININESS, m_Material.shininess);
    if (m_Material.texture != 0)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_Material.texture);
    }

    const Vertex* vertices = m_Vertices->items;
    DrawTriangles(*m_Triangles, vertices, m_Material, tool);
    DrawQuads(*m_Quads, vertices, m_Material, tool);
    glDisable(GL_TEXTURE_2D);

    if (DrawsVertexMarkers(tool))
        DrawVertexMarkers(*m_Vertices, tool);
    if (IsHighlighted(m_PickName))
        HighlightObject(*this, tool);

    for (int32_t i = 0; i < m_Children->count; ++i)
        (*m_Children)[i]->Draw(tool);
    glPopMatrix();
}
