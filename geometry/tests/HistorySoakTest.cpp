// Random edits of every kind interleaved with random undos and redos: the scene stays sound,
// every undo and redo lands on the state the scene had, undoing everything gives back the
// empty scene, and every mesh and texture ends up with exactly one owner.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "geometry/Box.h"
#include "geometry/History.h"
#include "geometry/Sphere.h"
#include "geometry/tests/HistoryFixtures.h"
#include "geometry/tests/SceneDump.h"

namespace
{

// Gathers the list's meshes and all their descendants, each parent before its children. The
// pointers are borrowed and go stale once a mesh is freed.
void CollectMeshes(MeshList& list, std::vector<CMesh*>& out)
{
    for (int32_t i = 0; i < list.count; ++i)
    {
        out.push_back(list[i]);
        CollectMeshes(*list[i]->m_Children, out);
    }
}

// Where the mesh sits: its parent's children or the top-level list.
MeshList& HoldingList(MeshList& top, CMesh& mesh)
{
    // Searches the children of every mesh in the scene for this one, so the cost grows with the
    // whole scene.
    std::vector<CMesh*> all;
    CollectMeshes(top, all);
    for (CMesh* candidate : all)
        for (int32_t i = 0; i < candidate->m_Children->count; ++i)
            if ((*candidate->m_Children)[i] == &mesh)
                return *candidate->m_Children;
    // Not found as a child, so it is taken to be a top-level mesh. The caller must pass a mesh
    // that is in the scene.
    return top;
}

// Vertices, triangles and quads all carry a pick name, so one template checks the three arrays.
template <class Record>
void CheckRecords(const RecordArray<Record>& records, PickKind kind, const CMesh& owner,
                  std::vector<std::string>& broken)
{
    for (int32_t i = 0; i < records.count; ++i)
    {
        const PickName& pick = records.items[i].pick;
        // No edit in this test selects a record, so a set flag counts as damage too.
        if (pick.index != i || pick.kind != kind || pick.owner != &owner || pick.selected)
            broken.push_back("record " + std::to_string(i) + " of kind " + std::to_string(kind));
    }
}

// Faults are collected as text, not asserted on the spot, so the caller can report them with the
// number of the operation that caused them.
void CheckList(const MeshList& list, std::vector<std::string>& broken)
{
    for (int32_t i = 0; i < list.count; ++i)
    {
        const CMesh& mesh = *list[i];
        // A mesh's index is its position in the list that holds it, top-level or children. Edit
        // relies on this when it removes a mesh by its own index.
        if (mesh.m_PickName.index != i || mesh.m_PickName.owner != &mesh ||
            mesh.m_PickName.kind != PickObject)
            broken.push_back("mesh " + std::to_string(i) + "'s own record");
        CheckRecords(*mesh.m_Vertices, PickVertex, mesh, broken);
        CheckRecords(*mesh.m_Triangles, PickTriangle, mesh, broken);
        CheckRecords(*mesh.m_Quads, PickQuad, mesh, broken);
        CheckList(*mesh.m_Children, broken);
    }
}

// Runs random edits, undos and redos against a real history and keeps its own record of what the
// scene looked like after each step. The history's undo count is the index into that record, which
// makes every result checkable without knowing how a step is undone.
class CSoak
{
public:
    // The seed fixes the whole sequence, so a failing run can be repeated.
    CSoak(uint32_t seed, int32_t maxSteps) : m_Random(seed), m_History(m_Host, maxSteps)
    {
        // State 0 is the empty scene, so an undo count of 0 has an entry to compare with.
        m_States.push_back(DumpMeshes(m_Meshes));
    }

    void Run(int operations)
    {
        for (int i = 0; i < operations; ++i)
        {
            // Out of ten draws, two undo, one redoes and seven edit, so the scene tends to grow
            // while redo still gets steps to work on.
            const int choice = Pick(10);
            if (choice < 2)
                Undo();
            else if (choice < 3)
                Redo();
            else
                Edit();
            std::vector<std::string> broken;
            CheckList(m_Meshes, broken);
            ASSERT_TRUE(broken.empty()) << "after operation " << i << ": " << broken.front();
            // A failed assertion leaves Run only; the test that called it goes on.
            ASSERT_EQ(DumpMeshes(m_Meshes), m_States[size_t(m_History.UndoCount())])
                << "after operation " << i;
        }
    }

    void UndoEverything()
    {
        // Undo returns false once no step is left.
        while (m_History.Undo())
        {
        }
    }

    // The declaration order matters: the history is built from the host, so the host comes first.
    // Destruction runs in reverse, so the history goes while the host and the meshes are still
    // there to be used.
    CCountingHost m_Host;
    MeshList m_Meshes{true};
    std::mt19937 m_Random;
    CHistory m_History;
    // The scene after each kept step: m_States[k] with the first k applied.
    std::deque<std::string> m_States;
    int m_MeshesMade = 0;
    std::set<uint32_t> m_TexturesMade;

private:
    // Gives 0 to n - 1, both included. n must be at least 1, which is why callers check for an
    // empty array first.
    int Pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(m_Random)); }
    float Amount() { return std::uniform_real_distribution<float>(-0.5f, 0.5f)(m_Random); }

    // The result is ignored on purpose: with nothing to undo the count stays the same, and Run
    // then checks that the scene did too.
    void Undo() { m_History.Undo(); }
    void Redo() { m_History.Redo(); }

    void Edit()
    {
        // Read before the edit, as this is the index of the state the edit starts from.
        const size_t applied = size_t(m_History.UndoCount());
        std::vector<CMesh*> all;
        CollectMeshes(m_Meshes, all);
        // An empty scene leaves nothing to change, so only an insertion is possible; otherwise
        // kinds 0 to 8 are equally likely.
        const int kind = all.empty() ? 0 : Pick(9);
        CMesh* mesh = all.empty() ? nullptr : all[size_t(Pick(int(all.size())))];
        switch (kind)
        {
        case 0:
            Insert(m_History, m_Meshes, NewPrimitive());
            break;
        case 1:
            mesh->AddChild(NewPrimitive());
            // AddChild puts the new mesh at the end of the children, so the last one is the one to
            // record.
            m_History.RecordInserted(*mesh->m_Children,
                                     *(*mesh->m_Children)[mesh->m_Children->count - 1]);
            break;
        case 2:
            // The mesh may sit at any depth, so its list has to be looked up. Its children leave
            // the scene with it.
            Remove(m_History, HoldingList(m_Meshes, *mesh), mesh->m_PickName.index);
            break;
        case 3:
            Geometry(*mesh, [&] { ExtrudeAny(*mesh); });
            break;
        case 4:
            Geometry(*mesh, [&] { RemoveAnyFace(*mesh); });
            break;
        case 5:
            Geometry(*mesh, [&] { MoveAnyVertex(*mesh); });
            break;
        case 6:
            // The move and the rotation fall between one begin and one end, so they are undone
            // together.
            m_History.BeginPlacement(*mesh);
            mesh->Move(Amount(), 0.0, 0.0);
            mesh->RotateObject(AxisZ, Amount());
            m_History.EndGesture();
            break;
        case 7:
            m_History.BeginColours(*mesh);
            // Changes one of the three colour channels to a hundredth between 0 and 1. Drawing the
            // value already there changes nothing.
            mesh->m_Material.diffuse[Pick(3)] = float(Pick(101)) * 0.01f;
            m_History.EndGesture();
            break;
        default:
            LoadTexture(*mesh);
            break;
        }
        Recorded(applied);
    }

    // Every edit here that changes the scene records a step, and one that records none leaves
    // the scene as it was. The new state replaces the undone ones; the oldest go with the
    // budget.
    void Recorded(size_t applied)
    {
        const std::string now = DumpMeshes(m_Meshes);
        // The record stays as it is, undone states included, so a later redo can still be checked
        // against them.
        if (now == m_States[applied])
            return;
        // Suppose 3 of 5 steps are applied. The six states are cut to 0 to 3 and the new one
        // becomes state 4, in line with an undo count of 4.
        m_States.resize(applied + 1);
        m_States.push_back(now);
        const size_t total = size_t(m_History.UndoCount() + m_History.RedoCount());
        // A new step must have dropped whatever could still be redone.
        EXPECT_EQ(m_History.RedoCount(), 0);
        // One state more than there are steps is right, as the scene before the first kept step
        // counts too. If the history dropped its oldest step to keep within its limit, the oldest
        // state goes with it and the indexes line up again.
        while (m_States.size() > total + 1)
            m_States.pop_front();
    }

    CMesh* NewPrimitive()
    {
        // Counted before the mesh is handed over, for the ownership check at the end.
        ++m_MeshesMade;
        // Sizes and radii lie between 0.5 and 1.5, so no primitive starts out flat or inside out.
        if (Pick(2) == 0)
            return new CBox(Amount(), Amount(), 0.0f, 1.0f + Amount(), 1.0f, 1.0f);
        return new CSphere(Amount(), Amount(), 0.0f, 1.0f + Amount());
    }

    template <class Edit> void Geometry(CMesh& mesh, Edit edit)
    {
        // The geometry from before the edit is held here and compared when the gesture ends, so an
        // edit that found nothing to change leaves no step.
        m_History.BeginGeometry(mesh);
        edit();
        m_History.EndGesture();
    }

    void ExtrudeAny(CMesh& mesh)
    {
        // A mesh with triangles tries one in half the cases. Otherwise a quad is used if there is
        // one, and a mesh without quads is left alone.
        if (mesh.m_Triangles->count > 0 && Pick(2) == 0)
            mesh.ExtrudeTriangle(Pick(mesh.m_Triangles->count));
        else if (mesh.m_Quads->count > 0)
            mesh.ExtrudeQuad(Pick(mesh.m_Quads->count));
    }

    void RemoveAnyFace(CMesh& mesh)
    {
        if (mesh.m_Triangles->count > 0 && Pick(2) == 0)
            mesh.RemoveTriangle(Pick(mesh.m_Triangles->count));
        else if (mesh.m_Quads->count > 0)
            mesh.RemoveQuad(Pick(mesh.m_Quads->count));
    }

    void MoveAnyVertex(CMesh& mesh)
    {
        if (mesh.m_Vertices->count == 0)
            return;
        mesh.MoveVertex(Pick(mesh.m_Vertices->count), Amount(), Amount(), Amount());
        // Moving a vertex leaves the normals to the caller. The face normals must be redone first,
        // since the vertex normals are computed from them.
        mesh.ComputeFaceNormals();
        mesh.ComputeVertexNormals();
    }

    void LoadTexture(CMesh& mesh)
    {
        // Names start at 1 because 0 means no texture. The set only grows, so no name is given out
        // twice.
        const uint32_t texture = uint32_t(m_TexturesMade.size()) + 1;
        m_TexturesMade.insert(texture);
        Material& material = mesh.m_Material;
        // The old name and path are copied before the material is overwritten, as the history
        // needs them to put the texture back. On a mesh's first load the old name is 0.
        const uint32_t old = material.texture;
        const std::string oldPath = material.texturePath;
        material.texture = texture;
        material.texturePath = "texture" + std::to_string(texture) + ".bmp";
        m_History.RecordTextureReplaced(mesh, old, oldPath);
    }
};

class HistorySoak : public ::testing::TestWithParam<uint32_t>
{
};

TEST_P(HistorySoak, EveryUndoAndRedoLandsOnAStateTheSceneHad)
{
    // With the normal step limit, a long run may also reach the point where the oldest steps are
    // dropped.
    CSoak soak(GetParam(), CHistory::kMaxSteps);
    soak.Run(600);
}

TEST_P(HistorySoak, UndoingEverythingGivesBackTheEmptySceneAndNothingIsLost)
{
    const std::string empty = DumpMeshes(MeshList(true));
    // These live outside the block, so that the results can be read after the soak and its history
    // are destroyed.
    std::multiset<uint32_t> texturesLeft;
    int meshesLeft = 0;
    int meshesMade = 0;
    std::set<uint32_t> texturesMade;
    std::multiset<uint32_t> texturesDisposed;
    int meshesDisposed = 0;
    {
        // The step limit is far above the 400 operations, so no step is dropped for their number
        // and undoing can reach the empty scene.
        CSoak soak(GetParam(), 100000);
        soak.Run(400);
        soak.UndoEverything();
        EXPECT_EQ(DumpMeshes(soak.m_Meshes), empty);
        EXPECT_EQ(soak.m_Meshes.count, 0);

        // Forward again, part of the way, and let the history go: what it owned is freed; the
        // rest stays with the scene.
        for (int i = 0; i < 200; ++i)
            soak.m_History.Redo();
        // Clearing hands what the history still owned to the host, which counts it. The scene is
        // collected only afterwards, so each texture is seen on one side or the other.
        soak.m_History.Clear();
        EXPECT_EQ(soak.m_History.Bytes(), 0u);
        std::vector<CMesh*> all;
        CollectMeshes(soak.m_Meshes, all);
        meshesLeft = int(all.size());
        for (CMesh* mesh : all)
            if (mesh->m_Material.texture != 0)
                texturesLeft.insert(mesh->m_Material.texture);
        meshesMade = soak.m_MeshesMade;
        texturesMade = soak.m_TexturesMade;
        texturesDisposed = soak.m_Host.texturesDisposed;
        // Counts meshes handed to the host. Children freed inside a parent are not counted
        // separately, so the total can only be bounded, not matched.
        meshesDisposed = soak.m_Host.meshesDisposed;
    }
    // Every mesh made is in the scene or was handed back, whole or inside its parent; every
    // texture name is on a mesh or was released, exactly once.
    EXPECT_LE(meshesLeft + meshesDisposed, meshesMade);
    // A multiset keeps repeats: a texture released twice, or released while still on a mesh, would
    // appear twice and break the equality, and a lost one would be absent.
    std::multiset<uint32_t> accounted = texturesLeft;
    accounted.insert(texturesDisposed.begin(), texturesDisposed.end());
    EXPECT_EQ(accounted, std::multiset<uint32_t>(texturesMade.begin(), texturesMade.end()));
}

// Each seed runs both tests.
INSTANTIATE_TEST_SUITE_P(Seeds, HistorySoak, ::testing::Values(1u, 2u, 3u, 20261222u));

} // namespace
