/*
 * Walks the view's meshes, lights and the object under construction, and turns each rule it finds
 * broken into a line of text. The walk also gathers the addresses of the meshes and pick records
 * it meets. The selection, the hovered record and the tool windows' targets are then looked up
 * among those addresses, so the walk has to come first. A fault does not stop the check, so one
 * call can report several.
 */
#include "view/tests/SceneInvariants.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "geometry/Mesh.h"
#include "geometry/SceneTree.h"
#include "view/GLView.h"

namespace
{

// One NaN or infinite component is enough to fail the vector.
bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Good for one run: the sets and the list of faults only grow, so a second Run would repeat faults
// and still accept addresses from the first.
class CSceneCheck
{
public:
    explicit CSceneCheck(CGLView& view) : m_View(view) {}

    std::vector<std::string> Run()
    {
        CheckList(*m_View.m_Meshes, PickObject, "mesh");
        CheckList(*m_View.m_Lights, PickLight, "light");
        // The object under construction is named only when it joins the scene.
        if (m_View.m_Preview != nullptr)
            CheckElements(*m_View.m_Preview, "preview", false);
        // From here on the sets must be complete. The preview adds nothing to them, so a selection
        // or hover pointing into it is reported.
        CheckSelection();
        CheckTargets();
        return m_Broken;
    }

private:
    void Fail(const std::string& where, const std::string& what)
    {
        m_Broken.push_back(where + ": " + what);
    }

    // Recurses through children, whose indices count from 0 within their own parent's list. A
    // fault in the first child of the third mesh is reported under "mesh[2].child[0]".
    void CheckList(MeshList& list, int32_t kind, const std::string& where)
    {
        for (int32_t i = 0; i < list.count; ++i)
        {
            CMesh* mesh = list[i];
            const std::string here = where + "[" + std::to_string(i) + "]";
            if (mesh == nullptr)
            {
                Fail(here, "null slot");
                continue;
            }
            m_Meshes.insert(mesh);
            Record(&mesh->m_PickName);
            // If slot 0 is removed and the mesh from slot 1 moves down without renumbering, this
            // reports "mesh[0]: own index 1".
            if (mesh->m_PickName.index != i)
                Fail(here, "own index " + std::to_string(mesh->m_PickName.index));
            if (mesh->m_PickName.owner != mesh)
                Fail(here, "own record's owner");
            if (mesh->m_PickName.kind != kind)
                Fail(here, "own record's kind " + std::to_string(mesh->m_PickName.kind));
            CheckElements(*mesh, here, true);
            CheckList(*mesh->m_Children, PickObject, here + ".child");
        }
    }

    // Corners is the length of the face's v array, 3 for triangles and 4 for quads. With named
    // false only the pick records are skipped; corners and normals are still checked.
    template <class Face, int Corners>
    void CheckFaces(CMesh& mesh, RecordArray<Face>& faces, int32_t kind, const std::string& where,
                    bool named)
    {
        for (int32_t k = 0; k < faces.count; ++k)
        {
            Face& face = faces.items[k];
            if (named)
                CheckRecord(mesh, face.pick, k, kind, where);
            if (!CornersInRange(face.v, Corners, mesh.m_Vertices->count))
                Fail(where, "face " + std::to_string(k) + " names a missing vertex");
            if (!Finite(face.normal))
                Fail(where, "face " + std::to_string(k) + " normal not finite");
        }
    }

    void CheckElements(CMesh& mesh, const std::string& where, bool named)
    {
        for (int32_t i = 0; i < mesh.m_Vertices->count; ++i)
        {
            Vertex& vertex = mesh.m_Vertices->items[i];
            if (named)
                CheckRecord(mesh, vertex.pick, i, PickVertex, where);
            if (!Finite(vertex.pos) || !Finite(vertex.normal))
                Fail(where, "vertex " + std::to_string(i) + " not finite");
        }
        CheckFaces<Triangle, 3>(mesh, *mesh.m_Triangles, PickTriangle, where, named);
        CheckFaces<Quad, 4>(mesh, *mesh.m_Quads, PickQuad, where, named);
    }

    void CheckRecord(CMesh& mesh, PickName& record, int32_t index, int32_t kind,
                     const std::string& where)
    {
        // Recorded before the comparison, so a record with wrong contents still counts as part of
        // the scene and does not cause a second, misleading selection fault.
        Record(&record);
        if (record.index != index || record.owner != &mesh || record.kind != kind)
        {
            std::ostringstream what;
            what << "record of kind " << kind << " at " << index << " reads index " << record.index
                 << ", kind " << record.kind;
            Fail(where, what.str());
        }
    }

    // Catches a flag set on a record that the selection does not list; CheckSelection covers the
    // opposite case.
    void Record(PickName* record)
    {
        m_Records.insert(record);
        const std::vector<PickName*> selected = m_View.SelectionRecords();
        if (record->selected &&
            std::find(selected.begin(), selected.end(), record) == selected.end())
            Fail("selection", "a record is selected besides the view's selection");
    }

    void CheckSelection()
    {
        if (m_View.m_Selected != nullptr)
        {
            // Membership is tested by address first, and the flag is read only for a record found
            // in the scene, so a stale pointer is reported without being dereferenced. The loop
            // below relies on the same order.
            if (m_Records.count(m_View.m_Selected) == 0)
                Fail("selection", "m_Selected is no record of the scene");
            else if (!m_View.m_Selected->selected)
                Fail("selection", "m_Selected's flag is clear");
        }
        for (const PickName* record : m_View.SelectionRecords())
            if (m_Records.count(const_cast<PickName*>(record)) == 0 || !record->selected)
                Fail("selection", "a selected record is not in the scene or has no flag");
        if (m_View.m_Hovered != nullptr && m_Records.count(m_View.m_Hovered) == 0)
            Fail("hover", "m_Hovered is no record of the scene");
    }

    // A missing window or an empty target passes. Targets are compared by address only, and lights
    // and children count as scene meshes too.
    void CheckTargets()
    {
        const CMesh* targets[2] = {
            m_View.m_MaterialsDialog ? m_View.m_MaterialsDialog->m_TargetMesh : nullptr,
            m_View.m_TextureDialog ? m_View.m_TextureDialog->m_TargetMesh : nullptr};
        // A mesh out of the scene is the history's alone: no window may edit it.
        for (const CMesh* target : targets)
        {
            if (target != nullptr && m_Meshes.count(target) == 0)
                Fail("tool windows", "a target is outside the scene");
        }
    }

    CGLView& m_View;
    std::set<const CMesh*> m_Meshes;
    std::set<const PickName*> m_Records;
    std::vector<std::string> m_Broken;
};

} // namespace

// An empty result means that no check failed.
std::vector<std::string> BrokenSceneInvariants(CGLView& view)
{
    return CSceneCheck(view).Run();
}
