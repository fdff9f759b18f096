/*
 * Sends runs of lit face corners to OpenGL by the path chosen for each mesh. PictureCornerPaths
 * picks the paths from the render state, the index ranges and the mesh's place in the view volume.
 * A CLitCorners then takes Begin, Add per corner and End, and may repeat that cycle, reusing its
 * buffers. For the shared paths a CSharedVertexArrays must be alive around End, because the
 * indices refer to the arrays it set.
 */
#include "render/LitCorners.h"

#include <cstddef>

#include "render/ViewVolume.h"

// glVertexPointer and glNormalPointer are told to read three adjacent floats at each Vector3, so
// padding inside it would break them.
static_assert(sizeof(Vector3) == 3 * sizeof(GLfloat), "positions and normals are packed floats");

namespace
{

constexpr size_t kValuesPerCorner = 8;

} // namespace

CLitCorners::CLitCorners(GLenum primitive, CornerPath path, int32_t faces, int corners)
    : m_Primitive(primitive), m_Path(path)
{
    // A negative count would turn into a huge size in the cast below.
    if (faces <= 0)
        return;
    const size_t most = size_t(faces) * size_t(corners);
    if (m_Path == CornerPath::Arrays)
        m_Values.resize(most * kValuesPerCorner);
    else if (m_Path == CornerPath::SharedVertices)
        m_Indices.resize(most);
    else if (m_Path == CornerPath::SharedSplitQuads)
    {
        m_Indices.resize(most);
        // Four corners become six indices: 5 quads give 20 corners and 30 indices.
        m_SplitQuads.resize(most / 4 * 6);
    }
}

void CLitCorners::DrawSplitQuads()
{
    GLsizei count = 0;
    // Stops before an incomplete quad, so a trailing group of fewer than four corners is dropped.
    for (GLsizei q = 0; q + 4 <= m_Corners; q += 4)
    {
        const GLuint* quad = &m_Indices[size_t(q)];
        // Indices 7, 8, 9, 10 become 7, 8, 9 and 7, 9, 10, cutting along the first and third
        // corners.
        for (int corner : {0, 1, 2, 0, 2, 3})
            m_SplitQuads[size_t(count++)] = quad[corner];
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, m_SplitQuads.data());
}

void CLitCorners::Begin()
{
    if (m_Path == CornerPath::Culled)
        return;
    if (m_Path == CornerPath::Immediate)
        glBegin(m_Primitive);
    // Only the count is reset. The buffers keep their full size and are overwritten, which works
    // because client-memory draws have read them by the time they return.
    m_Corners = 0;
}

// There is no bounds check: between Begin and End, at most faces * corners calls fit the buffers.
void CLitCorners::Add(const Vertex* vertices, int32_t index, const TexCoord& tex)
{
    const Vertex& vertex = vertices[index];
    switch (m_Path)
    {
    case CornerPath::Culled:
        return;
    case CornerPath::Immediate:
        // The normal and texture pair must precede glVertex3f, which emits the corner with the
        // values current at that moment.
        glNormal3f(vertex.normal.x, vertex.normal.y, vertex.normal.z);
        glTexCoord2f(tex.s, tex.t);
        glVertex3f(vertex.pos.x, vertex.pos.y, vertex.pos.z);
        return;
    case CornerPath::Arrays:
    {
        // Corner 2 starts at value 16.
        GLfloat* values = &m_Values[size_t(m_Corners++) * kValuesPerCorner];
        values[0] = tex.s;
        values[1] = tex.t;
        values[2] = vertex.normal.x;
        values[3] = vertex.normal.y;
        values[4] = vertex.normal.z;
        values[5] = vertex.pos.x;
        values[6] = vertex.pos.y;
        values[7] = vertex.pos.z;
        return;
    }
    case CornerPath::SharedVertices:
    case CornerPath::SharedSplitQuads:
        m_Indices[size_t(m_Corners++)] = GLuint(index);
        return;
    }
}

void CLitCorners::End()
{
    if (m_Path == CornerPath::Culled)
        return;
    if (m_Path == CornerPath::Immediate)
    {
        glEnd();
        return;
    }
    if (m_Corners == 0)
        return; // an empty glBegin/glEnd draws nothing either
    if (m_Path == CornerPath::SharedSplitQuads)
    {
        DrawSplitQuads();
        return;
    }
    if (m_Path == CornerPath::SharedVertices)
    {
        glDrawElements(m_Primitive, m_Corners, GL_UNSIGNED_INT, m_Indices.data());
        return;
    }
    // This repoints the vertex and normal arrays and the lines below disable them, so shared runs
    // under the same CSharedVertexArrays have to come first. DrawLitFaces keeps to that: only
    // quads mix Arrays with shared triangles, and they are drawn second.
    glInterleavedArrays(GL_T2F_N3F_V3F, 0, m_Values.data());
    glDrawArrays(m_Primitive, 0, m_Corners);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

CSharedVertexArrays::CSharedVertexArrays(const VertexArray& vertices)
{
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    const Vertex* first = vertices.items;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    // The stride of a whole Vertex steps over its other fields. An empty mesh may have no records,
    // hence the null test before taking a member's address.
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), first != nullptr ? &first->pos : nullptr);
    glNormalPointer(GL_FLOAT, sizeof(Vertex), first != nullptr ? &first->normal : nullptr);
}

CSharedVertexArrays::~CSharedVertexArrays()
{
    glPopClientAttrib();
}

namespace
{

// Every frame checks every corner of every mesh: one unsigned comparison each, which also
// rules out negative indices.
template <class Face> bool FacesInRange(const RecordArray<Face>& faces, int32_t vertexCount)
{
    constexpr int corners = int(sizeof(Face::v) / sizeof(Face::v[0]));
    // As unsigned, -1 becomes 4294967295 and fails the same test as an index that is too large.
    const uint32_t limit = uint32_t(vertexCount);
    uint32_t outside = 0;
    for (int32_t j = 0; j < faces.count; ++j)
        for (int k = 0; k < corners; ++k)
            outside |= uint32_t(uint32_t(faces.items[j].v[k]) >= limit);
    return outside == 0;
}

bool FillsSmoothly()
{
    GLint modes[2] = {GL_FILL, GL_FILL};
    GLint shading = GL_SMOOTH;
    glGetIntegerv(GL_POLYGON_MODE, modes);
    glGetIntegerv(GL_SHADE_MODEL, &shading);
    return modes[0] == GL_FILL && modes[1] == GL_FILL && shading == GL_SMOOTH;
}

} // namespace

LitFacePaths PictureCornerPaths(const CMesh& mesh)
{
    const int32_t vertices = mesh.m_Vertices->count;
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode != GL_RENDER || !FacesInRange(*mesh.m_Triangles, vertices) ||
        !FacesInRange(*mesh.m_Quads, vertices))
        return {CornerPath::Arrays, CornerPath::Arrays};
    const bool hasFaces = mesh.m_Triangles->count > 0 || mesh.m_Quads->count > 0;
    // A mesh without faces skips the volume test; its children and highlights are drawn by the
    // caller either way.
    const VolumePlace place = hasFaces ? PlaceInViewVolume(*mesh.m_Vertices) : VolumePlace::Across;
    // Culled drops only the lit faces: highlighted elements still get their outlines and handles.
    if (place == VolumePlace::Outside)
        return {CornerPath::Culled, CornerPath::Culled};
    if (mesh.m_Material.texture != 0 || glIsEnabled(GL_TEXTURE_2D))
        return {CornerPath::Arrays, CornerPath::Arrays};
    // Quads stay whole here, since split ones would show the diagonal as an extra edge when
    // outlined.
    if (!FillsSmoothly())
        return {CornerPath::SharedVertices, CornerPath::SharedVertices};
    if (place == VolumePlace::Inside)
        return {CornerPath::SharedVertices, CornerPath::SharedSplitQuads};
    return {CornerPath::SharedVertices, CornerPath::Arrays};
}
