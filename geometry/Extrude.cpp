#include "geometry/Mesh.h"

#include <algorithm>

namespace
{

// How far a fresh extrusion lifts its face, in the mesh's local units.
constexpr double kExtrudeDepth = 0.5;

// The lifted face's new corners and the side quads that join its edges back to the old ones.
// Each side quad runs along one edge in the face's own corner order and back along the lifted
// edge, so its normal points away from the face's interior.
template <int Corners> struct Extrusion
{
    int32_t lifted[Corners];
    Quad sides[Corners];
};

// Appends a lifted copy of each corner's vertex (every field copied, the position raised
// along the face normal) and builds the side quads; the quads are not appended yet.
template <int Corners>
Extrusion<Corners> Lift(VertexArray& vertices, const int32_t (&v)[Corners],
                        const TexCoord (&tex)[Corners], const Vector3& normal)
{
    Extrusion<Corners> result{};
    const Vector3 lift = normal * kExtrudeDepth;
    for (int k = 0; k < Corners; ++k)
    {
        Vertex copy = vertices.items[v[k]];
        copy.pos = copy.pos + lift;
        result.lifted[k] = vertices.Add(copy);
    }
    for (int k = 0; k < Corners; ++k)
    {
        const int next = (k + 1) % Corners;
        Quad& side = result.sides[k];
        side.v[0] = v[k];
        side.v[1] = v[next];
        side.v[2] = result.lifted[next];
        side.v[3] = result.lifted[k];
        side.tex[0] = tex[k];
        side.tex[1] = tex[next];
        side.tex[2] = tex[next];
        side.tex[3] = tex[k];
    }
    return result;
}

// A face can be extruded only when it exists and names real vertices; anything else leaves
// the mesh as it is.
template <class Face, int Corners>
bool CanExtrude(const RecordArray<Face>& faces, int32_t i, const VertexArray& vertices)
{
    return faces.items != nullptr && faces.InRange(i) &&
           CornersInRange(faces.items[i].v, Corners, vertices.count);
}

} // namespace

PickName* CMesh::ExtrudeTriangle(int32_t i)
{
    if (!CanExtrude<Triangle, 3>(*m_Triangles, i, *m_Vertices))
        return nullptr;
    const Triangle face = m_Triangles->items[i];
    const Extrusion<3> extrusion = Lift(*m_Vertices, face.v, face.tex, face.normal);
    std::copy(extrusion.lifted, extrusion.lifted + 3, m_Triangles->items[i].v);
    for (const Quad& side : extrusion.sides)
        m_Quads->Add(side);
    AssignPickNames(m_PickName.index, false);
    ComputeFaceNormals();
    ComputeVertexNormals();
    return &m_Triangles->items[i].pick;
}

PickName* CMesh::ExtrudeQuad(int32_t i)
{
    if (!CanExtrude<Quad, 4>(*m_Quads, i, *m_Vertices))
        return nullptr;
    const Quad face = m_Quads->items[i];
    const Extrusion<4> extrusion = Lift(*m_Vertices, face.v, face.tex, face.normal);
    std::copy(extrusion.lifted, extrusion.lifted + 4, m_Quads->items[i].v);
    for (const Quad& side : extrusion.sides)
        m_Quads->Add(side); // may move the quads: the face's record is looked up afresh below
    AssignPickNames(m_PickName.index, false);
    ComputeFaceNormals();
    ComputeVertexNormals();
    return &m_Quads->items[i].pick;
}
