#include <optional>

#include "geometry/Mesh.h"
#include "geometry/ToolMode.h"
#include "render/GL.h"
#include "render/Handles.h"
#include "render/LitCorners.h"
#include "render/MeshDrawing.h"

// The drawing of a mesh: its lit, optionally textured faces, then the selection feedback on
// top (outlines, vertex markers, axis handles, extrude arrows), then its children inside its
// transform. The exact colours of handles and arrows are read back by the transform tools.
//
// The lit faces are the bulk of every frame, three calls per corner. Each run of them between
// two highlights goes to OpenGL as one array draw of the corners that run would send, in the
// same order and with the same normal and position, as the same primitive: the picture is the
// same, and the calls are two orders of magnitude fewer. Untextured, where a corner's texture
// pair changes no pixel, the corners are indices into the mesh's own vertex records, so that
// OpenGL transforms and lights each vertex once rather than once per face around it; textured,
// each corner is copied with its face's texture pair. Nothing is kept between frames: every
// draw reads the mesh as it is now, so every edit shows in the next frame.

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

// Runs between the end of one run of lit triangles and the start of the next.
void HighlightTriangle(Triangle& triangle, const Vertex* vertices, const Material& material,
                       int tool)
{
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

// Runs between the end of one run of lit quads and the start of the next.
void HighlightQuad(Quad& quad, const Vertex* vertices, const Material& material, int tool)
{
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
                   int tool, CornerPath path)
{
    CLitCorners lit(GL_TRIANGLES, path, triangles.count, 3);
    lit.Begin();
    for (int32_t j = 0; j < triangles.count; ++j)
    {
        Triangle& triangle = triangles.items[j];
        for (int k = 0; k < 3; ++k)
            lit.Add(vertices, triangle.v[k], triangle.tex[k]);
        if (IsHighlighted(triangle.pick))
        {
            lit.End();
            HighlightTriangle(triangle, vertices, material, tool);
            lit.Begin();
        }
    }
    lit.End();
}

void DrawQuads(QuadArray& quads, const Vertex* vertices, const Material& material, int tool,
               CornerPath path)
{
    CLitCorners lit(GL_QUADS, path, quads.count, 4);
    lit.Begin();
    for (int32_t k = 0; k < quads.count; ++k)
    {
        Quad& quad = quads.items[k];
        for (int c = 0; c < 4; ++c)
            lit.Add(vertices, quad.v[c], quad.tex[c]);
        if (IsHighlighted(quad.pick))
        {
            lit.End();
            HighlightQuad(quad, vertices, material, tool);
            lit.Begin();
        }
    }
    lit.End();
}

bool SharesVertices(CornerPath path)
{
    return path == CornerPath::SharedVertices || path == CornerPath::SharedSplitQuads;
}

void DrawLitFaces(CMesh& mesh, int tool, const LitFacePaths& paths)
{
    const Vertex* vertices = mesh.m_Vertices->items;
    std::optional<CSharedVertexArrays> shared;
    if (SharesVertices(paths.triangles) || SharesVertices(paths.quads))
        shared.emplace(*mesh.m_Vertices);
    DrawTriangles(*mesh.m_Triangles, vertices, mesh.m_Material, tool, paths.triangles);
    DrawQuads(*mesh.m_Quads, vertices, mesh.m_Material, tool, paths.quads);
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

// The forms of the whole drawing: every corner an immediate-mode call, every corner copied
// into an array, or each mesh's lit faces as PictureCornerPaths chooses.
enum class FaceForm
{
    Immediate,
    CornerArrays,
    Chosen,
};

LitFacePaths PathsFor(const CMesh& mesh, FaceForm form)
{
    switch (form)
    {
    case FaceForm::Immediate:
        return {CornerPath::Immediate, CornerPath::Immediate};
    case FaceForm::CornerArrays:
        return {CornerPath::Arrays, CornerPath::Arrays};
    case FaceForm::Chosen:
        break;
    }
    return PictureCornerPaths(mesh);
}

void DrawMesh(CMesh& mesh, int tool, FaceForm form)
{
    glPushMatrix();
    glMultMatrixd(mesh.m_Transform.Transposed().m);

    const Material& material = mesh.m_Material;
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular);
    glMaterialf(GL_FRONT, GL_SHININESS, material.shininess);
    if (material.texture != 0)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, material.texture);
    }

    DrawLitFaces(mesh, tool, PathsFor(mesh, form));
    glDisable(GL_TEXTURE_2D);

    if (DrawsVertexMarkers(tool))
        DrawVertexMarkers(*mesh.m_Vertices, tool);
    if (IsHighlighted(mesh.m_PickName))
        HighlightObject(mesh, tool);

    for (int32_t i = 0; i < mesh.m_Children->count; ++i)
    {
        CMesh* child = (*mesh.m_Children)[i];
        if (form == FaceForm::Chosen)
            child->Draw(tool);
        else
            DrawMesh(*child, tool, form);
    }
    glPopMatrix();
}

} // namespace

void CMesh::Draw(int tool)
{
    DrawMesh(*this, tool, FaceForm::Chosen);
}

void DrawMeshImmediately(CMesh& mesh, int tool)
{
    DrawMesh(mesh, tool, FaceForm::Immediate);
}

void DrawMeshCornerByCorner(CMesh& mesh, int tool)
{
    DrawMesh(mesh, tool, FaceForm::CornerArrays);
}
