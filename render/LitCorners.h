#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Elements.h"
#include "geometry/Mesh.h"
#include "geometry/RecordArray.h"
#include "render/GL.h"

// How the corners of a mesh's lit faces reach OpenGL. Every form that sends them gives OpenGL
// the same corners, in the same order, with the same normal and position, and Mesa makes the
// same triangles of them.
enum class CornerPath
{
    Immediate, // glNormal3f, glTexCoord2f, glVertex3f per corner between glBegin and glEnd
    Arrays,    // the same values, collected per corner and drawn with glDrawArrays
    // Each vertex once, straight from the mesh's vertex records, and each corner an index into
    // them, drawn with glDrawElements. Only where texturing is off: a corner's texture pair
    // belongs to its face, so a shared vertex would have to carry one pair for all of them,
    // and without a texture no pair changes a pixel.
    SharedVertices,
    // Shared vertices, each quad (a, b, c, d) as the triangles (a, b, c) and (a, c, d). Mesa
    // splits indexed quads along b-d, keeping d's colour for flat shading, and so does it
    // quads sent corner by corner when they are outlined, flat shaded or clipped; filled,
    // smoothly shaded and unclipped, it splits those along a-c, and there the diagonal shows
    // in the colours.
    SharedSplitQuads,
    // Nothing: the mesh lies wholly beyond one plane of the view volume, where OpenGL would
    // clip away every face.
    Culled,
};

// One run of lit corners of a filled primitive: what one glBegin/glEnd pair would hold.
class CLitCorners
{
public:
    // Room for the corners of `faces` faces of `corners` corners each, the most one run holds.
    // With shared vertices the mesh's vertex arrays must be given to OpenGL first
    // (CSharedVertexArrays).
    CLitCorners(GLenum primitive, CornerPath path, int32_t faces, int corners);
    CLitCorners(const CLitCorners&) = delete;
    CLitCorners& operator=(const CLitCorners&) = delete;

    void Begin();
    // Corner `index` of the mesh's vertices with its face's texture pair.
    void Add(const Vertex* vertices, int32_t index, const TexCoord& tex);
    void End();

private:
    void DrawSplitQuads();

    GLenum m_Primitive;
    CornerPath m_Path;
    std::vector<GLfloat> m_Values;    // Arrays: per corner, the layout of GL_T2F_N3F_V3F
    std::vector<GLuint> m_Indices;    // SharedVertices, SharedSplitQuads
    std::vector<GLuint> m_SplitQuads; // SharedSplitQuads: the triangles of the quads
    GLsizei m_Corners = 0;
};

// While it lives, OpenGL's vertex and normal arrays are the positions and normals of the
// mesh's vertex records, in place; the client array state is restored when it goes.
class CSharedVertexArrays
{
public:
    explicit CSharedVertexArrays(const VertexArray& vertices);
    ~CSharedVertexArrays();
    CSharedVertexArrays(const CSharedVertexArrays&) = delete;
    CSharedVertexArrays& operator=(const CSharedVertexArrays&) = delete;
};

struct LitFacePaths
{
    CornerPath triangles, quads;
};

// How CMesh::Draw sends the mesh's lit triangles and quads now, in the picture (the selection
// pass splits quads its own way) and when every corner names one of the mesh's vertices, so
// that OpenGL reads no further than its records go; otherwise corner by corner (Arrays).
// Nothing of a mesh wholly outside the view volume. Shared vertices where no texture pair can
// change a pixel (the mesh is untextured, texturing is off); filled and smoothly shaded,
// quads only as split quads and only while the whole mesh lies inside the view volume, so
// that none is clipped.
LitFacePaths PictureCornerPaths(const CMesh& mesh);
