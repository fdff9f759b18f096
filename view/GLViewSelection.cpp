// Several things selected at once: Shift + clicks, the rectangle of Select Object, and Select
// All. The records are kept by CSelection; m_Selected is always the one clicked last, so that
// everything that acts on one record goes on acting on it.

#include <algorithm>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "framework/KeyPress.h"
#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "geometry/ToolMode.h"
#include "render/GL.h"
#include "render/SceneBounds.h"
#include "view/GLView.h"

namespace
{

bool IsPureColour(const float colour[3])
{
    int ones = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (colour[i] == 1.0f)
            ++ones;
        else if (colour[i] != 0.0f)
            return false;
    }
    return ones == 1;
}

// The view's matrices as the last frame left them, for mapping world points to pixels.
struct Projection
{
    GLdouble model[16], projection[16];
    GLint viewport[4];
};

} // namespace

std::vector<PickName*> CGLView::SelectionRecords() const
{
    if (m_Selected == nullptr)
        return {};
    if (m_Selection.Last() == m_Selected)
        return m_Selection.Records();
    return {m_Selected}; // set by code that knows of one record only
}

void CGLView::ForgetOtherSelected()
{
    if (m_Selection.Last() == m_Selected)
        for (PickName* record : m_Selection.Records())
            if (record != m_Selected)
                record->selected = false;
    m_Selection.Forget();
}

// A release where the button went down is a click, whichever button and tool; with Shift,
// in the tools that select, it adds or takes out what it is on. A drag that began on nothing
// in Select Object selects what its rectangle holds.
void CGLView::SelectOnRelease(const CursorPosition& release)
{
    const bool banding = m_Banding;
    m_Banding = false;
    const bool shift = HeldModifiers().shift;
    if (m_Moved)
    {
        if (banding)
            SelectInsideRectangle(release, shift);
        return;
    }
    if (!shift || !ShiftClickTool())
    {
        SetSelection(m_Hovered);
        return;
    }
    ToggleSelection(ObjectUnderCursor(release));
}

void CGLView::ToggleSelection(PickName* record)
{
    if (record == nullptr)
        return;
    if (m_Selection.Last() != m_Selected)
    {
        PickName* only = m_Selected;
        m_Selection.Forget();
        if (only != nullptr)
            m_Selection.Adopt(only);
    }
    m_Selection.Toggle(record);
    m_Selected = m_Selection.Last();
    if (m_Selection.Contains(record))
        ShowInToolWindows(*record->owner);
}

void CGLView::AddToSelection(PickName* record)
{
    if (record == nullptr)
        return;
    if (m_Selected == nullptr)
    {
        SetSelection(record);
        return;
    }
    if (m_Selection.Last() != m_Selected)
    {
        PickName* only = m_Selected;
        m_Selection.Forget();
        m_Selection.Adopt(only);
    }
    m_Selection.Add(record);
    m_Selected = m_Selection.Last();
    if (m_Selection.Contains(record))
        ShowInToolWindows(*record->owner);
}

void CGLView::ShowInToolWindows(CMesh& mesh)
{
    for (CMeshToolWindow* window : MeshToolWindows())
        if (window != nullptr)
            window->SetTarget(&mesh);
}

void CGLView::SelectAll()
{
    if (GestureUnderWay())
        return;
    SetSelection(nullptr);
    for (int32_t i = 0; i < m_Meshes->count; ++i)
        AddToSelection(&(*m_Meshes)[i]->m_PickName);
}

// In Move, Rotate and Scale no object is named in the frame's pick; a Shift + click there
// looks again as Select Object would.
PickName* CGLView::ObjectUnderCursor(const CursorPosition& at)
{
    if (m_Tool != ToolMove && m_Tool != ToolRotate && m_Tool != ToolScale)
        return m_Hovered;
    const int tool = m_Tool;
    m_Tool = ToolSelectObject;
    PickAt(at);
    m_Tool = tool;
    PickName* found = m_Hovered;
    if (found != nullptr)
        found->hovered = false;
    return found;
}

bool CGLView::ShiftClickTool() const
{
    return m_Tool == ToolSelectObject || m_Tool == ToolSelectPolygon ||
           m_Tool == ToolSelectVertex || m_Tool == ToolMove || m_Tool == ToolRotate ||
           m_Tool == ToolScale;
}

bool CGLView::StartsRectangle() const
{
    return m_Tool == ToolSelectObject && m_Hovered == nullptr && !IsPureColour(m_CursorColor);
}

// The objects (and lights) whose every drawn point lies inside the rectangle from the press to
// the release, as the last frame showed them.
void CGLView::SelectInsideRectangle(const CursorPosition& release, bool adding)
{
    Projection view;
    glGetDoublev(GL_MODELVIEW_MATRIX, view.model);
    glGetDoublev(GL_PROJECTION_MATRIX, view.projection);
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    const int left = std::min(m_PressX, release.x), right = std::max(m_PressX, release.x);
    const int top = std::min(m_PressY, release.y), bottom = std::max(m_PressY, release.y);
    auto inside = [&](const WorldBox& box)
    {
        if (box.empty)
            return false;
        for (int corner = 0; corner < 8; ++corner)
        {
            const double x = corner & 1 ? box.max[0] : box.min[0];
            const double y = corner & 2 ? box.max[1] : box.min[1];
            const double z = corner & 4 ? box.max[2] : box.min[2];
            GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
            if (gluProject(x, y, z, view.model, view.projection, view.viewport, &wx, &wy, &wz) !=
                    GL_TRUE ||
                wz < 0.0 || wz > 1.0)
                return false;
            const double cx = wx, cy = view.viewport[3] - wy;
            if (cx < left || cx > right || cy < top || cy > bottom)
                return false;
        }
        return true;
    };
    if (!adding)
        SetSelection(nullptr);
    for (MeshList* list : {m_Meshes.get(), m_Lights.get()})
        for (int32_t i = 0; i < list->count; ++i)
        {
            PickName& record = (*list)[i]->m_PickName;
            if (inside(BoundsOfSelection(*m_Meshes, record)))
                AddToSelection(&record);
        }
}

// The rectangle being drawn, in the view's pixels, over everything else.
void CGLView::DrawRectangle()
{
    const CursorPosition cursor = CursorClientPosition();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, m_ClientWidth, m_ClientHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 0.5f); // the selection's outline colour
    glBegin(GL_LINE_LOOP);
    glVertex2d(m_PressX + 0.5, m_PressY + 0.5);
    glVertex2d(cursor.x + 0.5, m_PressY + 0.5);
    glVertex2d(cursor.x + 0.5, cursor.y + 0.5);
    glVertex2d(m_PressX + 0.5, cursor.y + 0.5);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
