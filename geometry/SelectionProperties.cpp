/*
 * Reads position, size and rotation of meshes and their elements in world space, and writes single
 * typed values back. Reading combines the parents' matrix with the mesh's own and measures the box
 * around its vertices. Each edit starts from the current world values, works out the change, and
 * carries it back through an inverse matrix into the space where the data is stored. Results are
 * checked for finiteness before anything is written, so a refused edit returns false and leaves
 * the mesh as it was.
 */
#include "geometry/SelectionProperties.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "geometry/Mesh.h"
#include "geometry/TransformParts.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;

// The box around the mesh's own vertices, in its local frame; a point at the origin for a
// mesh without vertices.
struct LocalBox
{
    double centre[3] = {0.0, 0.0, 0.0};
    double extent[3] = {0.0, 0.0, 0.0};
};

LocalBox BoxOfVertices(const CMesh& mesh)
{
    LocalBox box;
    if (mesh.m_Vertices == nullptr || mesh.m_Vertices->count == 0)
        return box;
    double low[3], high[3];
    for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
    {
        const Vector3& p = mesh.m_Vertices->items[i].pos;
        const double point[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis)
        {
            // The first vertex seeds both bounds, which hold no value before it. With x running
            // from 1 to 5, the centre becomes 3 and the extent 4.
            low[axis] = i == 0 ? point[axis] : std::min(low[axis], point[axis]);
            high[axis] = i == 0 ? point[axis] : std::max(high[axis], point[axis]);
        }
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        box.centre[axis] = (low[axis] + high[axis]) / 2.0;
        box.extent[axis] = high[axis] - low[axis];
    }
    return box;
}

// The linear part of `m` applied to a direction.
void TurnDirection(const Matrix4& m, const double d[3], double out[3])
{
    // The translation in elements 3, 7 and 11 is left out, because an offset between two points
    // does not depend on where the origin lies.
    for (int row = 0; row < 3; ++row)
        out[row] = m.m[4 * row] * d[0] + m.m[4 * row + 1] * d[1] + m.m[4 * row + 2] * d[2];
}

// The distinct vertices the element names, or none when it names one the mesh lacks.
std::vector<int32_t> ElementVertices(const CMesh& mesh, int32_t kind, int32_t index)
{
    std::vector<int32_t> vertices;
    if (mesh.m_Vertices == nullptr)
        return vertices;
    if (kind == PickVertex && mesh.m_Vertices->InRange(index))
        vertices.push_back(index);
    else if (kind == PickTriangle && mesh.m_Triangles != nullptr &&
             mesh.m_Triangles->InRange(index))
        vertices.assign(std::begin(mesh.m_Triangles->items[index].v),
                        std::end(mesh.m_Triangles->items[index].v));
    else if (kind == PickQuad && mesh.m_Quads != nullptr && mesh.m_Quads->InRange(index))
        vertices.assign(std::begin(mesh.m_Quads->items[index].v),
                        std::end(mesh.m_Quads->items[index].v));
    const int corners = int(vertices.size());
    // One corner outside the vertex array discards the whole element, so callers can index the
    // vertices without checking again.
    if (!CornersInRange(vertices.data(), corners, mesh.m_Vertices->count))
        return {};
    return vertices;
}

// The mean of the element's corners, each corner counted as often as the face names it.
bool ElementPlace(const CMesh& mesh, const Matrix4& frame, int32_t kind, int32_t index,
                  double world[3])
{
    const std::vector<int32_t> corners = ElementVertices(mesh, kind, index);
    if (corners.empty())
        return false;
    double local[3] = {0.0, 0.0, 0.0};
    for (int32_t corner : corners)
    {
        const Vector3& p = mesh.m_Vertices->items[corner].pos;
        local[0] += p.x;
        local[1] += p.y;
        local[2] += p.z;
    }
    // For a triangle with x at 0, 3 and 6 the mean is 3. The division is safe from zero because an
    // empty corner list has returned already.
    for (double& component : local)
        component /= double(corners.size());
    frame.TransformPoint(local, world);
    return true;
}

bool FiniteTransform(const Matrix4& m)
{
    return std::all_of(std::begin(m.m), std::end(m.m), [](double e) { return std::isfinite(e); });
}

} // namespace

PropertyValues ObjectProperties(const CMesh& mesh, const Matrix4& parents)
{
    PropertyValues shown;
    const Matrix4 world = parents * mesh.m_Transform;
    const LocalBox box = BoxOfVertices(mesh);
    // The position shown is the centre of the vertex box carried into the world, not the origin of
    // the mesh's frame. The two differ when the vertices are not centred on that origin.
    world.TransformPoint(box.centre, shown.values[PropertyPosition]);
    shown.shown[PropertyPosition] = true;
    const TransformParts parts = DecomposeTransform(world);
    // Without separate scale and angles, size and rotation stay unmarked and only the position is
    // shown.
    if (!parts.separable)
        return shown;
    for (int axis = 0; axis < 3; ++axis)
    {
        // An extent of 4 with a world scale of 0.5 shows as a size of 2, so the parents' scaling
        // is included.
        shown.values[PropertySize][axis] = box.extent[axis] * parts.scale[axis];
        shown.values[PropertyRotation][axis] = parts.angles[axis] * kDegreesPerRadian;
    }
    shown.shown[PropertySize] = true;
    shown.shown[PropertyRotation] = true;
    return shown;
}

PropertyValues ElementProperties(const CMesh& mesh, const Matrix4& parents, int32_t kind,
                                 int32_t index)
{
    PropertyValues shown;
    // The flag takes the result of the lookup, so an element with missing corners shows no
    // position.
    shown.shown[PropertyPosition] =
        ElementPlace(mesh, parents * mesh.m_Transform, kind, index, shown.values[PropertyPosition]);
    return shown;
}

PropertyValues PointProperties(const double world[3])
{
    PropertyValues shown;
    std::copy(world, world + 3, shown.values[PropertyPosition]);
    shown.shown[PropertyPosition] = true;
    return shown;
}

bool AcceptablePlace(double value)
{
    // The finiteness test turns away NaN and infinities; the limit itself is still accepted.
    return std::isfinite(value) && std::fabs(value) <= kMaxPropertyMagnitude;
}

// Moves the box centre to the given world coordinate along one axis by changing only the
// translation of the mesh's own matrix.
bool PlaceObject(CMesh& mesh, const Matrix4& parents, int axis, double value)
{
    Matrix4 fromWorld;
    if (!AcceptablePlace(value) || !InvertAffine(parents, fromWorld))
        return false;
    const double now = ObjectProperties(mesh, parents).values[PropertyPosition][axis];
    double offset[3] = {0.0, 0.0, 0.0};
    offset[axis] = value - now;
    double inParent[3];
    // The world offset has to be expressed in the parents' frame, where the mesh's translation is
    // stored. If the parents scale by 2 and x goes from 4 to 10, the offset of 6 becomes 3 here,
    // and the parents double it again.
    TurnDirection(fromWorld, offset, inParent);
    Matrix4 moved = mesh.m_Transform;
    moved.m[3] += inParent[0];
    moved.m[7] += inParent[1];
    moved.m[11] += inParent[2];
    if (!FiniteTransform(moved))
        return false;
    mesh.m_Transform = moved;
    return true;
}

bool SizeObject(CMesh& mesh, const Matrix4& parents, int axis, double length)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(length > 0.0) || !AcceptablePlace(length))
        return false;
    const PropertyValues now = ObjectProperties(mesh, parents);
    const double old = now.values[PropertySize][axis];
    const LocalBox box = BoxOfVertices(mesh);
    // A mesh that is flat along this axis has no length to scale, and dividing by an old size of
    // zero would give no usable factor.
    if (!now.shown[PropertySize] || box.extent[axis] == 0.0 || !(old > 0.0))
        return false;
    double factors[3] = {1.0, 1.0, 1.0};
    // Going from a size of 4 to 6 gives a factor of 1.5, while the other two axes keep 1.
    factors[axis] = length / old;
    const double* c = box.centre;
    // Read from right to left: move the box centre to the origin, scale, move it back, then apply
    // the existing transform. The centre therefore stays put and the mesh grows equally to both
    // sides, along its own axes rather than the world's.
    const Matrix4 scaled = mesh.m_Transform * Matrix4::Translation(c[0], c[1], c[2]) *
                           Matrix4::Scaling(factors[0], factors[1], factors[2]) *
                           Matrix4::Translation(-c[0], -c[1], -c[2]);
    if (!FiniteTransform(scaled))
        return false;
    mesh.m_Transform = scaled;
    return true;
}

bool TurnObject(CMesh& mesh, const Matrix4& parents, int axis, double degrees)
{
    Matrix4 fromWorld;
    if (!std::isfinite(degrees) || !InvertAffine(parents, fromWorld))
        return false;
    const Matrix4 world = parents * mesh.m_Transform;
    const TransformParts parts = DecomposeTransform(world);
    // The matrix is rebuilt below from angles and scale alone, which works only when the transform
    // splits into those parts.
    if (!parts.separable)
        return false;
    const LocalBox box = BoxOfVertices(mesh);
    double centre[3];
    world.TransformPoint(box.centre, centre);
    double angles[3] = {parts.angles[0], parts.angles[1], parts.angles[2]};
    // One angle is replaced and the other two keep their decomposed values; 180 degrees becomes
    // about 3.1416 radians.
    angles[axis] = degrees / kDegreesPerRadian;
    Matrix4 turned = RotationFromAngles(angles) *
                     Matrix4::Scaling(parts.scale[0], parts.scale[1], parts.scale[2]);
    // The centre stays where it stands.
    double centreTurned[3];
    // Rotating and scaling about the origin would carry the box centre elsewhere. The translation
    // is set to the difference between the old world centre and the turned one, which cancels that
    // shift.
    TurnDirection(turned, box.centre, centreTurned);
    turned.m[3] = centre[0] - centreTurned[0];
    turned.m[7] = centre[1] - centreTurned[1];
    turned.m[11] = centre[2] - centreTurned[2];
    // World equals parents times local, so multiplying by the parents' inverse on the left
    // recovers the mesh's own matrix.
    const Matrix4 local = fromWorld * turned;
    if (!FiniteTransform(local))
        return false;
    mesh.m_Transform = local;
    return true;
}

// Moves a vertex or a whole face so that the mean of its corners reaches the given world
// coordinate on one axis. Vertices shared with neighbouring faces move too, so those faces change
// shape.
bool PlaceElement(CMesh& mesh, const Matrix4& parents, int32_t kind, int32_t index, int axis,
                  double value)
{
    const Matrix4 frame = parents * mesh.m_Transform;
    Matrix4 fromWorld;
    double now[3];
    // The current place is computed last and is filled in only when all three tests pass.
    if (!AcceptablePlace(value) || !InvertAffine(frame, fromWorld) ||
        !ElementPlace(mesh, frame, kind, index, now))
        return false;
    double offset[3] = {0.0, 0.0, 0.0};
    offset[axis] = value - now[axis];
    double local[3];
    // Vertices are stored in the mesh's own frame, so the inverse here covers the mesh's transform
    // as well as the parents'.
    TurnDirection(fromWorld, offset, local);
    if (!std::isfinite(local[0]) || !std::isfinite(local[1]) || !std::isfinite(local[2]))
        return false;
    std::vector<int32_t> vertices = ElementVertices(mesh, kind, index);
    std::sort(vertices.begin(), vertices.end());
    // A face may name a vertex twice, and it must move only once. Since each corner gets the same
    // offset, the mean shifts by exactly that offset however often a corner is counted.
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    for (int32_t vertex : vertices)
    {
        Vector3& p = mesh.m_Vertices->items[vertex].pos;
        p = {float(p.x + local[0]), float(p.y + local[1]), float(p.z + local[2])};
    }
    // Normals depend on the positions, so they are recomputed once the last vertex has moved.
    mesh.ComputeFaceNormals();
    mesh.ComputeVertexNormals();
    return true;
}
