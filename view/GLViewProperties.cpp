// The view's side of the Properties window: the numbers of the selection, and each typed
// value applied as one step of the history, a placement for objects and lights, a geometry
// edit for polygons and vertices. With several things selected it shows and takes only the
// place of their centre, where their handles stand, and a typed place moves them all.

#include <algorithm>

#include "app/PropertiesDialog.h"
#include "geometry/GroupTransform.h"
#include "geometry/Mesh.h"
#include "geometry/SelectionProperties.h"
#include "render/Light.h"
#include "view/GLView.h"

PropertyValues CGLView::SelectionProperties()
{
    if (m_Selected == nullptr || m_Selected->owner == nullptr || !InScene(m_Selected->owner))
        return {};
    if (SeveralSelected())
        return GroupProperties();
    const CMesh& owner = *m_Selected->owner;
    if (m_Selected->kind == PickLight)
    {
        const Vector4& at = static_cast<const CLight&>(owner).m_Position;
        const double place[3] = {at.x, at.y, at.z};
        return PointProperties(place);
    }
    Matrix4 parents;
    ParentFrame(*m_Meshes, &owner, parents);
    if (m_Selected->kind == PickObject)
        return ObjectProperties(owner, parents);
    return ElementProperties(owner, parents, m_Selected->kind, m_Selected->index);
}

// A click into another box of the Properties window captures the mouse before it takes the
// focus from the box typed into; that capture is no gesture on the scene.
bool CGLView::GestureElsewhere() const
{
    HWND capture = GetCapture();
    const bool propertiesCapture = capture != nullptr && m_PropertiesDialog != nullptr &&
                                   m_PropertiesDialog->HasWindow() &&
                                   GetAncestor(capture, GA_ROOT) == m_PropertiesDialog->m_hWnd;
    return m_ButtonDown || m_Phase != 0 || (capture != nullptr && !propertiesCapture);
}

bool CGLView::ApplyProperty(PropertyRow row, int axis, double value)
{
    // A typed value does not cut into a drag or a creation: it is refused during one, and
    // after the view's window is gone (a box left as the program ends).
    if (axis < 0 || axis > 2 || !HasRenderingContext() || GestureElsewhere() ||
        m_Selected == nullptr || m_Selected->owner == nullptr || !InScene(m_Selected->owner))
        return false;
    // A slider's step still open ends before this one begins.
    m_History.EndGesture();
    m_Gesture = GestureNone;
    if (SeveralSelected())
        return row == PropertyPosition && ApplyToGroup(axis, value);
    CMesh& owner = *m_Selected->owner;
    switch (m_Selected->kind)
    {
    case PickLight:
        return ApplyToLight(owner, row, axis, value);
    case PickObject:
        return ApplyToObject(owner, row, axis, value);
    default:
        return ApplyToElement(owner, row, axis, value);
    }
}

bool CGLView::ApplyToLight(CMesh& light, PropertyRow row, int axis, double value)
{
    if (row != PropertyPosition || !AcceptablePlace(value))
        return false;
    const Vector4& at = static_cast<CLight&>(light).m_Position;
    const double now[3] = {at.x, at.y, at.z};
    double offset[3] = {0.0, 0.0, 0.0};
    offset[axis] = value - now[axis];
    m_History.BeginPlacement(light, "Move");
    light.Move(offset[0], offset[1], offset[2]);
    m_History.EndGesture();
    return true;
}

bool CGLView::ApplyToObject(CMesh& object, PropertyRow row, int axis, double value)
{
    Matrix4 parents;
    ParentFrame(*m_Meshes, &object, parents);
    m_History.BeginPlacement(object, row == PropertySize       ? "Scale"
                                     : row == PropertyRotation ? "Rotate"
                                                               : "Move");
    bool applied = false;
    if (row == PropertyPosition)
        applied = PlaceObject(object, parents, axis, value);
    else if (row == PropertySize)
        applied = SizeObject(object, parents, axis, value);
    else if (row == PropertyRotation)
        applied = TurnObject(object, parents, axis, value);
    // A refused value changed nothing, and the history keeps no step of it.
    m_History.EndGesture();
    return applied;
}

bool CGLView::ApplyToElement(CMesh& owner, PropertyRow row, int axis, double value)
{
    if (row != PropertyPosition)
        return false;
    Matrix4 parents;
    ParentFrame(*m_Meshes, &owner, parents);
    m_History.BeginGeometry(owner, "Move");
    const bool applied =
        PlaceElement(owner, parents, m_Selected->kind, m_Selected->index, axis, value);
    m_History.EndGesture();
    return applied;
}

// The centre of the selected things in the world: the middle of the box around the objects, or
// the mean of the selected corners of one mesh.
bool CGLView::GroupPlace(double world[3]) const
{
    Vector3 centre;
    float size = 0.0f;
    if (!GroupCentre(centre, size))
        return false;
    const double at[3] = {centre.x, centre.y, centre.z};
    const PickName& first = *SelectionRecords().front();
    if (first.kind == PickObject || first.kind == PickLight)
    {
        std::copy(at, at + 3, world);
        return true;
    }
    Matrix4 frame;
    ParentFrame(*m_Meshes, first.owner, frame);
    (frame * first.owner->m_Transform).TransformPoint(at, world);
    return true;
}

PropertyValues CGLView::GroupProperties() const
{
    double world[3];
    return GroupPlace(world) ? PointProperties(world) : PropertyValues();
}

bool CGLView::ApplyToGroup(int axis, double value)
{
    double from[3];
    if (!AcceptablePlace(value) || !GroupPlace(from))
        return false;
    double to[3] = {from[0], from[1], from[2]};
    to[axis] = value;
    const PickName& first = *SelectionRecords().front();
    if (first.kind == PickObject || first.kind == PickLight)
    {
        std::vector<CMesh*> members = GroupMembers();
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&](const CMesh* mesh) { return !InScene(mesh); }),
                      members.end());
        m_History.BeginPlacements(members, "Move");
        ChangeGroup(Matrix4::Translation(to[0] - from[0], to[1] - from[1], to[2] - from[2]));
        m_History.EndGesture();
        return true;
    }
    // The corners move in their mesh's own coordinates.
    CMesh& owner = *first.owner;
    Matrix4 frame;
    ParentFrame(*m_Meshes, &owner, frame);
    const Matrix4 toMesh = Inverse(frame * owner.m_Transform);
    double localFrom[3], localTo[3];
    toMesh.TransformPoint(from, localFrom);
    toMesh.TransformPoint(to, localTo);
    m_History.BeginGeometry(owner, "Move");
    MoveSelectedCorners(float(localTo[0] - localFrom[0]), float(localTo[1] - localFrom[1]),
                        float(localTo[2] - localFrom[2]));
    m_History.EndGesture();
    return true;
}
