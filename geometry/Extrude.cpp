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
// the mesh as it is and yields null.
template <class Face, int Corners>
PickName* ExtrudeFace(CMesh& mesh, RecordArray<Face>& faces, int32_t i)
{
    if (faces.items == nullptr || !faces.InRange(i) ||
        !CornersInRange(faces.items[i].v, Corners, mesh.m_Vertices->count))
        return nullptr;
    const Face face = faces.items[i];
    const Extrusion<Corners> extrusion = Lift(*mesh.m_Vertices, face.v, face.tex, face.normal);
    std::copy(extrusion.lifted, extrusion.lifted + Corners, faces.items[i].v);
    for (const Quad& side : extrusion.sides)
        mesh.m_Quads->Add(side); // may move the quads: the face's record is looked up afresh
    mesh.AssignPickNames(mesh.m_PickName.index, false);
    mesh.ComputeFaceNormals();
    mesh.ComputeVertexNormals();
    return &faces.items[i].pick;
}

} // namespace

PickName* CMesh::ExtrudeTriangle(int32_t i)
{
    return ExtrudeFace<Triangle, 3>(*this, *m_Triangles, i);
}

PickName* CMesh::ExtrudeQuad(int32_t i)
{
    return ExtrudeFace<Quad, 4>(*this, *m_Quads, i);
}
