// The Edit menu's commands on the view: what Undo and Redo would take, Duplicate, Delete and
// Select All, and the commands that act on several selected things at once.

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/TextureLoading.h"
#include "geometry/Duplicate.h"
#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "render/Light.h"
#include "render/SceneHistoryHost.h" // ReadGLLightNumber
#include "render/TextureCopy.h"
#include "view/GLView.h"

namespace
{

// A copy stands one grid square further along +X, so that it is seen at once.
constexpr double kDuplicateOffset = 2.0;
// The Materials window's sliders run from 0 to 1 in a hundred steps.
constexpr double kSliderPositions = 100.0;

bool IsWhole(const PickName& record)
{
    return record.kind == PickObject || record.kind == PickLight;
}

} // namespace

bool CGLView::CanUndo() const
{
    return m_History.UndoCount() > 0;
}

bool CGLView::CanRedo() const
{
    return m_History.RedoCount() > 0;
}

std::string CGLView::UndoName() const
{
    return m_History.UndoName();
}

std::string CGLView::RedoName() const
{
    return m_History.RedoName();
}

// Each selected light needs an OpenGL light number of its own.
bool CGLView::CanDuplicate() const
{
    const std::vector<PickName*> records = SelectionRecords();
    if (records.empty())
        return false;
    const auto lights =
        std::count_if(records.begin(), records.end(),
                      [](const PickName* record) { return record->kind == PickLight; });
    return lights == 0 || IsGLLightNumber(GLenum(GL_LIGHT0 + m_Lights->count + lights - 1));
}

bool CGLView::CanDelete() const
{
    const std::vector<PickName*> records = SelectionRecords();
    return std::any_of(records.begin(), records.end(),
                       [](const PickName* record) { return record->kind != PickVertex; });
}

bool CGLView::CanSelectAll() const
{
    return m_Meshes->count > 0;
}

void CGLView::Duplicate()
{
    if (GestureUnderWay() || !CanDuplicate())
        return;
    // The object of a polygon or vertex is copied; each object once.
    std::vector<CMesh*> originals;
    for (const PickName* record : SelectionRecords())
        if (std::find(originals.begin(), originals.end(), record->owner) == originals.end())
            originals.push_back(record->owner);
    std::vector<PickName*> copies;
    m_History.BeginGroup("Duplicate");
    for (CMesh* original : originals)
    {
        PickName* copy = original->m_PickName.kind == PickLight ? DuplicateLight(*original)
                                                                : DuplicateObject(*original);
        if (copy != nullptr)
            copies.push_back(copy);
    }
    m_History.EndGroup();
    if (copies.empty())
        return;
    SetSelection(nullptr);
    for (PickName* copy : copies)
        AddToSelection(copy);
}

PickName* CGLView::DuplicateObject(CMesh& original)
{
    MeshList* holding = FindHoldingList(*m_Meshes, &original);
    if (holding == nullptr)
        return nullptr;
    CMesh* copy = DuplicateMesh(original, [](uint32_t texture) { return CopyTexture(texture); });
    // Along the X of the frame the object stands in: the world's for a top-level object.
    copy->m_Transform = Matrix4::Translation(kDuplicateOffset, 0.0, 0.0) * original.m_Transform;
    const int32_t index = holding->Add(copy);
    copy->AssignPickNames(index, false);
    m_History.RecordInserted(*holding, *copy, nullptr, "Duplicate");
    return &copy->m_PickName;
}

PickName* CGLView::DuplicateLight(CMesh& original)
{
    auto* light = dynamic_cast<CLight*>(&original);
    const GLenum number = GLenum(GL_LIGHT0 + m_Lights->count);
    if (light == nullptr || !IsGLLightNumber(number))
        return nullptr;
    // Undoing the copy gives its OpenGL light back what it had before.
    const LightGLState before = ReadGLLightNumber(number);
    CLight* copy = AddLight(float(light->m_Position.x + kDuplicateOffset), light->m_Position.y,
                            light->m_Position.z, light->m_Position.w);
    m_History.RecordInserted(*m_Lights, *copy, &before, "Duplicate");
    return &copy->m_PickName;
}

// Objects and lights, or the selected polygons of one mesh (the later ones first, so that
// the earlier ones keep their places): one step.
void CGLView::DeleteSeveral()
{
    if (!CanDelete())
        return; // vertices are not removed, and stay selected
    const std::vector<PickName*> records = SelectionRecords();
    const std::vector<CMesh*> members = GroupMembers();
    SetSelection(nullptr);
    m_Hovered = nullptr;
    if (IsWhole(*records.front()))
    {
        m_History.BeginGroup("Delete");
        for (CMesh* mesh : members)
        {
            if (mesh->m_PickName.kind == PickLight)
                RemoveLight(mesh);
            else
                RemoveObject(mesh);
        }
        m_History.EndGroup();
        LetGoOfMeshesOutsideScene();
        return;
    }
    CMesh& owner = *records.front()->owner;
    std::vector<int32_t> triangles, quads;
    for (const PickName* record : records)
    {
        if (record->kind == PickTriangle)
            triangles.push_back(record->index);
        else if (record->kind == PickQuad)
            quads.push_back(record->index);
    }
    std::sort(triangles.rbegin(), triangles.rend());
    std::sort(quads.rbegin(), quads.rend());
    const bool recorded = InScene(&owner);
    if (recorded)
        m_History.BeginGeometry(owner, "Delete");
    for (int32_t index : triangles)
        owner.RemoveTriangle(index);
    for (int32_t index : quads)
        owner.RemoveQuad(index);
    if (recorded)
        m_History.EndGesture();
}

void CGLView::BeginGroupColours(CMesh& target)
{
    std::vector<CMesh*> meshes = m_Selection.Meshes();
    meshes.erase(std::remove_if(meshes.begin(), meshes.end(),
                                [&](const CMesh* mesh)
                                { return !InScene(mesh) || mesh->m_PickName.kind == PickLight; }),
                 meshes.end());
    m_History.BeginColoursAll(meshes, "Material");
    m_GroupColours = ReadColours(target);
    m_GroupColoursTarget = &target;
}

// The colour the slider has just changed on the target goes onto every selected object; their
// other colours stay.
void CGLView::SpreadColours(CMesh& target)
{
    const MaterialColours now = ReadColours(target);
    // The window writes every slider's value, and a value it did not move may come back a
    // rounding apart: a colour counts as set when its slider stands elsewhere.
    const auto take = [](float& value, float before, float after)
    {
        if (std::lround(double(after) * kSliderPositions) !=
            std::lround(double(before) * kSliderPositions))
            value = after;
    };
    for (CMesh* mesh : m_Selection.Meshes())
    {
        if (mesh == &target || mesh->m_PickName.kind == PickLight || !InScene(mesh))
            continue;
        MaterialColours colours = ReadColours(*mesh);
        for (int i = 0; i < 4; ++i)
        {
            take(colours.ambient[i], m_GroupColours.ambient[i], now.ambient[i]);
            take(colours.diffuse[i], m_GroupColours.diffuse[i], now.diffuse[i]);
            take(colours.specular[i], m_GroupColours.specular[i], now.specular[i]);
        }
        take(colours.shininess, m_GroupColours.shininess, now.shininess);
        SwapColours(*mesh, colours);
    }
    m_GroupColours = now;
}

// The file is read once for each object; the first that cannot take it ends the load.
void CGLView::LoadTextureOnAll(const char* path)
{
    m_History.BeginGroup("Texture");
    for (CMesh* mesh : m_Selection.Meshes())
    {
        if (mesh->m_PickName.kind == PickLight || !InScene(mesh))
            continue;
        const uint32_t texture = mesh->m_Material.texture;
        const std::string oldPath = mesh->m_Material.texturePath;
        if (!LoadTextureKeepingOld(*mesh, path))
            break;
        m_History.RecordTextureReplaced(*mesh, texture, oldPath, "Texture");
    }
    m_History.EndGroup();
}
