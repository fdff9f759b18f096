// The handles of several selected things. Objects and lights: the handles stand at the centre
// of the box around them all, along the world's axes; a drag moves them all, or turns or
// scales them about that centre, one step from press to release. Vertices or polygons of one
// mesh: Move's handles stand at the mean of their corners, in the mesh's frame, and move them
// all; Rotate and Scale turn and scale that mesh as for one element. Like one object's, the
// drag takes its amount from the whole motion since the press (snapped when snapping applies)
// and applies what that adds to the amount applied so far.

#include <algorithm>
#include <cmath>
#include <set>

#include "geometry/GroupTransform.h"
#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "geometry/Snapping.h"
#include "geometry/ToolMode.h"
#include "render/GL.h"
#include "render/Handles.h"
#include "render/Light.h"
#include "render/SceneBounds.h"
#include "view/DragAmounts.h"
#include "view/GLView.h"

namespace
{

enum GroupHandle
{
    GroupHandleY = 1, // red
    GroupHandleX = 2, // green
    GroupHandleZ = 3, // blue
};

constexpr float kObjectHandleMargin = 2.0f;
constexpr float kElementHandleSize = 1.0f;

bool IsWhole(const PickName& record)
{
    return record.kind == PickObject || record.kind == PickLight;
}

// The corners the selected elements of one mesh stand on, each once.
std::set<int32_t> SelectedCorners(const std::vector<PickName*>& records)
{
    std::set<int32_t> corners;
    for (const PickName* record : records)
    {
        const CMesh& mesh = *record->owner;
        if (record->kind == PickVertex && mesh.m_Vertices->InRange(record->index))
            corners.insert(record->index);
        else if (record->kind == PickTriangle && mesh.m_Triangles->InRange(record->index))
            corners.insert(std::begin(mesh.m_Triangles->items[record->index].v),
                           std::end(mesh.m_Triangles->items[record->index].v));
        else if (record->kind == PickQuad && mesh.m_Quads->InRange(record->index))
            corners.insert(std::begin(mesh.m_Quads->items[record->index].v),
                           std::end(mesh.m_Quads->items[record->index].v));
    }
    return corners;
}

Vector3 MeanOf(const CMesh& mesh, const std::set<int32_t>& corners)
{
    double sum[3] = {0.0, 0.0, 0.0};
    int counted = 0;
    for (int32_t corner : corners)
    {
        if (!mesh.m_Vertices->InRange(corner))
            continue;
        const Vector3& p = mesh.m_Vertices->items[corner].pos;
        sum[0] += p.x;
        sum[1] += p.y;
        sum[2] += p.z;
        ++counted;
    }
    if (counted == 0)
        return {0.0f, 0.0f, 0.0f};
    return {float(sum[0] / counted), float(sum[1] / counted), float(sum[2] / counted)};
}

double Distance(const Vector3& a, const Vector3& b)
{
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

// The selected meshes that are not inside another selected one: a child goes with its parent.
std::vector<CMesh*> CGLView::GroupMembers() const
{
    std::vector<CMesh*> meshes;
    for (const PickName* record : SelectionRecords())
        if (std::find(meshes.begin(), meshes.end(), record->owner) == meshes.end())
            meshes.push_back(record->owner);
    std::vector<CMesh*> members;
    for (CMesh* mesh : meshes)
    {
        const bool inside = std::any_of(meshes.begin(), meshes.end(),
                                        [&](const CMesh* other)
                                        { return other != mesh && ContainsMesh(*other, mesh); });
        if (!inside)
            members.push_back(mesh);
    }
    return members;
}

bool CGLView::GroupCentre(Vector3& centre, float& size) const
{
    const std::vector<PickName*> records = SelectionRecords();
    if (records.size() < 2)
        return false;
    if (!IsWhole(*records.front()))
    {
        // In the mesh's frame, reaching past the farthest corner so that they can be seen.
        const CMesh& mesh = *records.front()->owner;
        const std::set<int32_t> corners = SelectedCorners(records);
        centre = MeanOf(mesh, corners);
        double farthest = 0.0;
        for (int32_t corner : corners)
            if (mesh.m_Vertices->InRange(corner))
                farthest = std::max(farthest, Distance(mesh.m_Vertices->items[corner].pos, centre));
        size = kElementHandleSize + float(farthest);
        return true;
    }
    WorldBox box;
    for (const PickName* record : records)
        box.Add(BoundsOfSelection(*m_Meshes, *record));
    if (box.empty)
        return false;
    double half = 0.0;
    for (int i = 0; i < 3; ++i)
        half = std::max(half, (box.max[i] - box.min[i]) * 0.5);
    centre = {float((box.min[0] + box.max[0]) * 0.5), float((box.min[1] + box.max[1]) * 0.5),
              float((box.min[2] + box.max[2]) * 0.5)};
    size = float(half) + kObjectHandleMargin;
    return true;
}

int CGLView::DrawingTool() const
{
    // The scene shows the selection's outlines and markers; the handles come once, below.
    const bool groupHandles =
        (m_Tool == ToolMove || m_Tool == ToolRotate || m_Tool == ToolScale) && SeveralSelected();
    return groupHandles ? int(ToolSelectVertex) : m_Tool;
}

void CGLView::DrawOverlay()
{
    if (m_Banding)
        DrawRectangle();
    Vector3 centre;
    float size = 0.0f;
    if (DrawingTool() == m_Tool || !GroupCentre(centre, size))
        return;
    const PickName* first = SelectionRecords().front();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    if (!IsWhole(*first))
    {
        Matrix4 frame;
        ParentFrame(*m_Meshes, first->owner, frame);
        glMultMatrixd((frame * first->owner->m_Transform).Transposed().m);
    }
    PickName shown = {0, PickObject, nullptr, true, false};
    DrawHandles(shown, centre, size, m_Tool);
    glPopMatrix();
    glPopAttrib();
}

void CGLView::BeginGroupDragStep()
{
    if (m_Phase == 0 || (m_Gesture == GestureDrag && m_History.GestureOpen()))
        return;
    const std::vector<PickName*> records = SelectionRecords();
    CMesh& owner = *records.front()->owner;
    m_GroupApplied = m_Tool == ToolScale ? 1.0 : 0.0; // nothing applied yet
    if (!IsWhole(*records.front()))
    {
        if (!InScene(&owner))
            return;
        if (m_Tool == ToolMove)
            m_History.BeginGeometry(owner, DragName());
        else
            m_History.BeginPlacement(owner, DragName());
        m_Gesture = GestureDrag;
        return;
    }
    std::vector<CMesh*> members = GroupMembers();
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const CMesh* mesh) { return !InScene(mesh); }),
                  members.end());
    float size = 0.0f;
    GroupCentre(m_GroupDragCentre, size); // kept for the whole drag
    m_History.BeginPlacements(members, DragName());
    m_Gesture = GestureDrag;
}

// One mouse step of a drag on several things; the same pixels and factors as for one.
void CGLView::GroupDrag(const CursorPosition& cursor)
{
    BeginGroupDragStep();
    const std::vector<PickName*> records = SelectionRecords();
    if (!IsWhole(*records.front()))
    {
        if (m_Tool == ToolMove)
            MoveElements(records, cursor);
        else if (m_Tool == ToolRotate)
            RotateDrag(cursor);
        else if (m_Tool == ToolScale)
            ScaleDrag(cursor);
        m_DragX = cursor.x;
        m_DragY = cursor.y;
        return;
    }
    const bool onAxis = m_Phase >= GroupHandleY && m_Phase <= GroupHandleZ;
    if (onAxis && (m_Tool != ToolMove || m_ButtonDown))
    {
        const double target = GroupDragAmount(cursor);
        Matrix4 change;
        if (m_Tool == ToolMove)
        {
            const double amount = target - m_GroupApplied;
            change = Matrix4::Translation(m_Phase == GroupHandleX ? amount : 0.0,
                                          m_Phase == GroupHandleY ? amount : 0.0,
                                          m_Phase == GroupHandleZ ? amount : 0.0);
        }
        else if (m_Tool == ToolRotate)
        {
            const double angle = target - m_GroupApplied;
            change = m_Phase == GroupHandleY   ? Matrix4::RotationX(angle)
                     : m_Phase == GroupHandleX ? Matrix4::RotationY(angle)
                                               : Matrix4::RotationZ(angle);
        }
        else
        {
            const double factor = target / m_GroupApplied;
            change = m_Phase == GroupHandleY   ? Matrix4::Scaling(1.0, factor, 1.0)
                     : m_Phase == GroupHandleX ? Matrix4::Scaling(factor, 1.0, 1.0)
                                               : Matrix4::Scaling(1.0, 1.0, factor);
        }
        if (m_Tool != ToolMove)
            change = AboutPoint(change, m_GroupDragCentre);
        ChangeGroup(change);
        m_GroupApplied = target;
    }
    m_DragX = cursor.x;
    m_DragY = cursor.y;
}

// What the whole motion since the press amounts to for the group's tool: a distance along the
// held handle's axis, an angle about it or a scale factor along it, snapped when snapping
// applies.
double CGLView::GroupDragAmount(const CursorPosition& cursor) const
{
    const int horizontal = m_PressX - cursor.x, vertical = m_PressY - cursor.y;
    const bool snapped = SnappingNow();
    if (m_Tool == ToolMove)
    {
        const float total = float(horizontal) * kMovePerPixel;
        return snapped ? SnapToStep(total) : total;
    }
    if (m_Tool == ToolRotate)
    {
        const double total = (m_Phase == GroupHandleZ ? horizontal : vertical) * kRotatePerPixel;
        return snapped ? SnapAngle(total) : total;
    }
    const double factor = ScaleFactorOfDrag(m_Phase == GroupHandleZ ? vertical : horizontal);
    return snapped ? SnapFactor(factor) : factor;
}

// A light is a point: it goes where the change takes its position, keeping its kind.
void CGLView::ChangeGroup(const Matrix4& change)
{
    for (CMesh* mesh : GroupMembers())
    {
        if (auto* light = dynamic_cast<CLight*>(mesh))
        {
            const Vector3 at = {light->m_Position.x, light->m_Position.y, light->m_Position.z};
            const Vector3 to = ChangedPoint(change, at);
            light->Move(double(to.x) - at.x, double(to.y) - at.y, double(to.z) - at.z);
            continue;
        }
        Matrix4 parents;
        if (ParentFrame(*m_Meshes, mesh, parents))
            ApplyWorldChange(*mesh, parents, change);
    }
}

void CGLView::MoveElements(const std::vector<PickName*>& records, const CursorPosition& cursor)
{
    if (!m_ButtonDown || m_Phase < GroupHandleY || m_Phase > GroupHandleZ || records.empty())
        return;
    const double target = GroupDragAmount(cursor);
    const float amount = float(target - m_GroupApplied);
    m_GroupApplied = target;
    MoveSelectedCorners(m_Phase == GroupHandleX ? amount : 0.0f,
                        m_Phase == GroupHandleY ? amount : 0.0f,
                        m_Phase == GroupHandleZ ? amount : 0.0f);
}

void CGLView::MoveSelectedCorners(float dx, float dy, float dz)
{
    const std::vector<PickName*> records = SelectionRecords();
    if (records.empty())
        return;
    CMesh& owner = *records.front()->owner;
    for (int32_t corner : SelectedCorners(records))
        owner.MoveVertex(corner, dx, dy, dz);
    owner.ComputeFaceNormals();
    owner.ComputeVertexNormals();
}
