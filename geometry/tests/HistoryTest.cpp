// Undo and redo of every kind of step on the scene model: the scene after an undo is, bit for
// bit, the scene before the edit, and after a redo the scene after it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "geometry/Box.h"
#include "geometry/History.h"
#include "geometry/Sphere.h"
#include "geometry/tests/HistoryFixtures.h"
#include "geometry/tests/SceneDump.h"

namespace
{

// Called between BeginGeometry and EndGesture, so that the new normals belong to the same step as
// the corners that moved.
void RecomputeNormals(CMesh& mesh)
{
    mesh.ComputeFaceNormals();
    mesh.ComputeVertexNormals();
}

// Three top-level objects (the second with a child) in a scene with its own history.
struct Scene
{
    // Each Insert records a step, while the child joins its parent without one. Clear then drops
    // the three insertions, so that a test starts with nothing to undo and can count its own steps
    // from zero.
    Scene()
    {
        Insert(history, meshes, new CBox(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f));
        Insert(history, meshes, new CBox(3.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
        meshes[1]->AddChild(new CSphere(0.5f, 0.5f, 1.5f, 0.5f));
        Insert(history, meshes, new CSphere(-3.0f, 0.0f, 1.0f, 1.0f));
        history.Clear(); // the scene as the user found it
    }

    // These look the object up by its position at every call, so they hold only while the
    // top-level order does: once index 1 is removed, Parent() would give the sphere and Sphere()
    // whatever follows it.
    CMesh& Box() { return *meshes[0]; }
    CMesh& Parent() { return *meshes[1]; }
    CMesh& Sphere() { return *meshes[2]; }

    // The order of these members matters: history is built on host, so host must come first, and
    // as members are destroyed in reverse, history goes before the list and the host it works
    // with.
    CCountingHost host;
    MeshList meshes{true};
    CHistory history{host};
};

// One edit for the table below. The name also becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct StepCase
{
    const char* name;
    // Must change the dumped scene and leave exactly one step in the history, since the tests
    // check both.
    std::function<void(Scene&)> edit;
};

// Each entry runs in two settings: alone on a fresh Scene, and after all the entries above it on
// one shared scene. Its indices must be valid in both, though they may reach different objects.
// RotateChild, for one, turns the parent's sphere when alone, but in sequence it turns the box
// from CreateChild, because DeleteChild has taken the sphere out of position 0.
const StepCase kStepCases[] = {
    {"CreateObject",
     [](Scene& s) { Insert(s.history, s.meshes, new CBox(1.0f, 1.0f, 0.0f, 2.0f, 2.0f, 2.0f)); }},
    {"CreateChild",
     [](Scene& s)
     {
         s.Parent().AddChild(new CBox(0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 0.5f));
         // The sphere from Scene's constructor is child 0, so the box just added is child 1.
         CMesh& child = *(*s.Parent().m_Children)[1];
         s.history.RecordInserted(*s.Parent().m_Children, child);
     }},
    {"DeleteChild", [](Scene& s) { Remove(s.history, *s.Parent().m_Children, 0); }},
    {"ImportMeshes",
     [](Scene& s)
     {
         // The meshes join the list one by one, each getting its index at once, but are recorded
         // together afterwards. Recording each with Insert would make three steps where the test
         // expects one.
         std::vector<CMesh*> imported;
         for (float x : {5.0f, 7.0f, 9.0f})
         {
             imported.push_back(new CBox(x, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
             imported.back()->AssignPickNames(s.meshes.Add(imported.back()), false);
         }
         s.history.RecordInsertedAll(s.meshes, imported);
     }},
    {"DeleteQuad",
     [](Scene& s)
     {
         // The gesture opens before the edit because the step needs the geometry as it was, and
         // closes after it so that the step is complete before anything is undone.
         s.history.BeginGeometry(s.Box());
         s.Box().RemoveQuad(2);
         s.history.EndGesture();
     }},
    {"DeleteTriangle",
     [](Scene& s)
     {
         s.history.BeginGeometry(s.Sphere());
         s.Sphere().RemoveTriangle(0);
         s.history.EndGesture();
     }},
    {"ExtrudeQuad",
     [](Scene& s)
     {
         s.history.BeginGeometry(s.Box());
         s.Box().ExtrudeQuad(2);
         s.history.EndGesture();
     }},
    {"ExtrudeTriangle",
     [](Scene& s)
     {
         s.history.BeginGeometry(s.Sphere());
         s.Sphere().ExtrudeTriangle(3);
         s.history.EndGesture();
     }},
    {"PushQuad",
     [](Scene& s)
     {
         s.history.BeginGeometry(s.Box());
         // Repeated small edits inside one gesture, as in a drag, must come out as one step: a
         // single undo takes back all three pushes.
         for (int step = 0; step < 3; ++step)
             s.Box().PushQuad(2, 0.07f);
         s.history.EndGesture();
     }},
    {"MoveQuad",
     [](Scene& s)
     {
         s.history.BeginGeometry(s.Box());
         for (int step = 0; step < 4; ++step)
         {
             s.Box().MoveQuad(1, 0.02f, 0.0f, 0.0f);
             RecomputeNormals(s.Box());
         }
         s.history.EndGesture();
     }},
    {"MoveVertex",
     [](Scene& s)
     {
         s.history.BeginGeometry(s.Sphere());
         s.Sphere().MoveVertex(17, 0.0f, 0.0f, -0.1f);
         RecomputeNormals(s.Sphere());
         s.history.EndGesture();
     }},
    {"MoveObject",
     [](Scene& s)
     {
         s.history.BeginPlacement(s.Parent());
         // The distances are 0, 0.02, 0.04, 0.06 and 0.08, together 0.2 along y. The first call
         // moves nothing, which must not keep the later ones from being recorded.
         for (int step = 0; step < 5; ++step)
             s.Parent().Move(0.0, 0.02 * step, 0.0);
         s.history.EndGesture();
     }},
    {"RotateChild",
     [](Scene& s)
     {
         CMesh& child = *(*s.Parent().m_Children)[0];
         s.history.BeginPlacement(child);
         child.RotateObject(AxisZ, 0.02);
         child.RotateObject(AxisZ, 0.06);
         s.history.EndGesture();
     }},
    {"Scale",
     [](Scene& s)
     {
         s.history.BeginPlacement(s.Sphere());
         // The factors do not cancel out (1.3 times 0.9 is 1.17), so the gesture ends in a scene
         // that differs from the one before.
         s.Sphere().ScaleObject(1.0, 1.0, 1.3);
         s.Sphere().ScaleObject(1.0, 1.0, 0.9);
         s.history.EndGesture();
     }},
    {"Colours",
     [](Scene& s)
     {
         s.history.BeginColours(s.Box());
         s.Box().m_Material.diffuse[0] = 0.29f;
         s.Box().m_Material.shininess = 0.5f;
         s.history.EndGesture();
     }},
    {"Texture",
     [](Scene& s)
     {
         Material& material = s.Box().m_Material;
         // The old name and path are copied out, not referred to, because the assignments below
         // overwrite them. This step has no gesture: the mesh changes first, and the history is
         // then told what it held before.
         const uint32_t texture = material.texture;
         const std::string path = material.texturePath;
         material.texture = 7;
         material.texturePath = "C:\\pictures\\brick.bmp";
         s.history.RecordTextureReplaced(s.Box(), texture, path);
     }},
    // Last, so that the steps before it find the objects where they expect them.
    {"DeleteMiddleObject", [](Scene& s) { Remove(s.history, s.meshes, 1); }},
};

class HistoryStepKinds : public ::testing::TestWithParam<StepCase>
{
};

// Compares text dumps of the whole scene rather than single fields, so an undo that restores the
// edited part but disturbs another object fails too.
TEST_P(HistoryStepKinds, UndoGivesBackTheSceneBeforeAndRedoTheSceneAfter)
{
    Scene scene;
    const std::string before = DumpMeshes(scene.meshes);
    GetParam().edit(scene);
    const std::string after = DumpMeshes(scene.meshes);
    // Guards the comparisons below: if an edit changed nothing, before and after would be equal
    // and an undo that did nothing would pass.
    ASSERT_NE(before, after);
    ASSERT_EQ(scene.history.UndoCount(), 1);

    ASSERT_TRUE(scene.history.Undo());
    EXPECT_EQ(DumpMeshes(scene.meshes), before);
    EXPECT_EQ(scene.history.RedoCount(), 1);
    // A second undo must find nothing, which shows that the edit was a single step and that the
    // insertions made by Scene are gone.
    EXPECT_FALSE(scene.history.Undo());

    ASSERT_TRUE(scene.history.Redo());
    EXPECT_EQ(DumpMeshes(scene.meshes), after);
    EXPECT_FALSE(scene.history.Redo());

    // Again, both ways: a step can be taken back and forth any number of times.
    ASSERT_TRUE(scene.history.Undo());
    EXPECT_EQ(DumpMeshes(scene.meshes), before);
    ASSERT_TRUE(scene.history.Redo());
    EXPECT_EQ(DumpMeshes(scene.meshes), after);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HistoryStepKinds, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info)
                         { return std::string(info.param.name); });

// Runs the whole table on one scene. states[i] is the scene after i steps, with states[0] the
// start, so there is one more state than there are steps.
TEST(History, StepsUndoInReverseOrderBackToTheStart)
{
    Scene scene;
    std::vector<std::string> states = {DumpMeshes(scene.meshes)};
    for (const StepCase& step : kStepCases)
    {
        step.edit(scene);
        states.push_back(DumpMeshes(scene.meshes));
    }
    ASSERT_EQ(scene.history.UndoCount(), int32_t(std::size(kStepCases)));
    // Undoing step i - 1 must lead from states[i] to states[i - 1]. With 17 cases the loop starts
    // at i = 17, undoes DeleteMiddleObject and expects states[16]. It stops at 1, because the
    // unsigned i - 1 would wrap at 0.
    for (size_t i = states.size() - 1; i > 0; --i)
    {
        ASSERT_TRUE(scene.history.Undo());
        EXPECT_EQ(DumpMeshes(scene.meshes), states[i - 1]) << "undoing " << kStepCases[i - 1].name;
    }
    for (size_t i = 1; i < states.size(); ++i)
    {
        ASSERT_TRUE(scene.history.Redo());
        EXPECT_EQ(DumpMeshes(scene.meshes), states[i]) << "redoing " << kStepCases[i - 1].name;
    }
}

// Covers the three kinds of gesture: geometry, placement and colours. The first calls an edit that
// moves by zero, the other two close without any edit.
TEST(History, AGestureThatChangesNothingIsNoStep)
{
    Scene scene;
    scene.history.BeginGeometry(scene.Box());
    scene.Box().MoveQuad(1, 0.0f, 0.0f, 0.0f);
    scene.history.EndGesture();
    scene.history.BeginPlacement(scene.Box());
    scene.history.EndGesture();
    scene.history.BeginColours(scene.Box());
    scene.history.EndGesture();
    EXPECT_EQ(scene.history.UndoCount(), 0);
    // Also shows that whatever was kept when the gestures opened has been let go.
    EXPECT_EQ(scene.history.Bytes(), 0u);
}

TEST(History, UndoEndsAnOpenGestureFirst)
{
    Scene scene;
    const std::string before = DumpMeshes(scene.meshes);
    scene.history.BeginPlacement(scene.Box());
    scene.Box().Move(1.0, 0.0, 0.0);
    // The move is still in an open gesture here, so it must first become a step for this undo to
    // have something to take back.
    EXPECT_TRUE(scene.history.Undo());
    EXPECT_FALSE(scene.history.GestureOpen());
    EXPECT_EQ(DumpMeshes(scene.meshes), before);
}

TEST(History, ANewEditDropsTheUndoneStepsAndFreesWhatOnlyTheyHeld)
{
    Scene scene;
    Insert(scene.history, scene.meshes, new CBox(1.0f, 1.0f, 0.0f, 2.0f, 2.0f, 2.0f));
    // Index 3, behind the three objects of the scene. The pointer is kept because the mesh leaves
    // the list with the undo below, and Holds is asked about it then.
    CMesh* created = scene.meshes[3];
    Material& material = scene.Box().m_Material;
    material.texture = 11;
    scene.history.RecordTextureReplaced(scene.Box(), 0, "");
    ASSERT_TRUE(scene.history.Undo()); // the box holds no texture again; the step keeps 11
    ASSERT_TRUE(scene.history.Undo()); // the created box leaves the scene; the step keeps it
    EXPECT_EQ(scene.meshes.count, 3);
    EXPECT_TRUE(scene.history.Holds(created));
    EXPECT_EQ(scene.host.meshesDisposed, 0);

    // Any new step will do here. Closing it drops both undone steps: the one with the created box,
    // which is freed, and the one with texture 11, which is disposed of.
    scene.history.BeginPlacement(scene.Sphere());
    scene.Sphere().Move(0.0, 0.0, 1.0);
    scene.history.EndGesture();
    EXPECT_EQ(scene.history.RedoCount(), 0);
    EXPECT_EQ(scene.host.meshesDisposed, 1);
    // A multiset keeps duplicates, so giving up 11 twice would fail here as well.
    EXPECT_EQ(scene.host.texturesDisposed, std::multiset<uint32_t>{11});
    EXPECT_FALSE(scene.history.Redo());
}

TEST(History, AnImportIsOneStepAndItsMeshesGoTogether)
{
    Scene scene;
    std::vector<CMesh*> imported = {new CBox(5.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f),
                                    new CSphere(8.0f, 0.0f, 0.0f, 1.0f)};
    for (CMesh* mesh : imported)
        mesh->AssignPickNames(scene.meshes.Add(mesh), false);
    scene.history.RecordInsertedAll(scene.meshes, imported);
    EXPECT_EQ(scene.history.UndoCount(), 1);
    ASSERT_TRUE(scene.history.Undo());
    EXPECT_EQ(scene.meshes.count, 3);
    EXPECT_TRUE(scene.history.Holds(imported[0]));
    EXPECT_TRUE(scene.history.Holds(imported[1]));
    ASSERT_TRUE(scene.history.Redo());
    // Redo must put back the very same mesh objects, in their old order and with their indices,
    // not copies of them.
    EXPECT_EQ(scene.meshes[3], imported[0]);
    EXPECT_EQ(scene.meshes[4], imported[1]);
    EXPECT_EQ(imported[1]->m_PickName.index, 4);
    // Hands the meshes back to the history, so that the next edit has an undone import to drop.
    ASSERT_TRUE(scene.history.Undo());

    // A new edit drops the undone import, and both its meshes are freed.
    scene.history.BeginPlacement(scene.Sphere());
    scene.Sphere().Move(0.0, 0.0, 1.0);
    scene.history.EndGesture();
    EXPECT_EQ(scene.host.meshesDisposed, 2);
}

TEST(History, ATextureNameBelongsToTheMeshOrToOneStep)
{
    Scene scene;
    Material& material = scene.Box().m_Material;
    // The steps keep the replaced textures 0, 21 and 22. The undo swaps 22 back onto the box and
    // leaves 23 with the third step.
    for (uint32_t texture : {21u, 22u, 23u})
    {
        const uint32_t old = material.texture;
        material.texture = texture;
        scene.history.RecordTextureReplaced(scene.Box(), old, "");
    }
    ASSERT_TRUE(scene.history.Undo());
    EXPECT_EQ(material.texture, 22u);
    scene.history.Clear();
    // The undone step gives up 23 and the second step 21; 22 stays on the box.
    EXPECT_EQ(scene.host.texturesDisposed, (std::multiset<uint32_t>{21u, 23u}));
    EXPECT_EQ(material.texture, 22u);
}

TEST(History, ARemovedMeshIsFreedWhenItsStepIsDropped)
{
    CCountingHost host;
    MeshList meshes(true);
    // Room for three steps, so the three insertions fill the history and the removal already
    // pushes one out.
    CHistory history(host, 3);
    for (int i = 0; i < 3; ++i)
        Insert(history, meshes, new CBox(float(i), 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    Remove(history, meshes, 0); // drops the oldest insertion: nothing to free, it is in the scene
    EXPECT_EQ(host.meshesDisposed, 0);
    EXPECT_EQ(history.UndoCount(), 3);
    // The three moves push out the two insertions that are left and then, with the third move, the
    // removal. Its box is in no list any more, so it is the one mesh to free.
    for (int i = 0; i < 3; ++i)
    {
        history.BeginPlacement(*meshes[0]);
        meshes[0]->Move(1.0, 0.0, 0.0);
        history.EndGesture();
    }
    EXPECT_EQ(history.UndoCount(), 3);
    EXPECT_EQ(host.meshesDisposed, 1) << "the removal has gone, and the box with it";
}

TEST(History, TheByteBudgetDropsTheOldestStepsButKeepsTheNewest)
{
    CCountingHost host;
    MeshList meshes(true);
    CSphere* sphere = new CSphere(0.0f, 0.0f, 0.0f, 3.0f, 60, 60);
    meshes.Add(sphere);
    sphere->AssignPickNames(0, false);
    // The size of one geometry copy, measured so that the budget below fits this sphere whatever
    // its arrays take.
    const size_t copy = CopyGeometry(*sphere).Bytes();
    // The step limit stays at its maximum, so that only the byte budget can drop steps here.
    CHistory history(host, CHistory::kMaxSteps, 3 * copy);
    for (int i = 0; i < 6; ++i)
    {
        history.BeginGeometry(*sphere);
        sphere->MoveVertex(i, 0.1f, 0.0f, 0.0f);
        history.EndGesture();
        EXPECT_LE(history.Bytes(), 3 * copy);
    }
    // Two, not three: a step costs its copy and a little more for its own record, so three steps
    // go just over three copies.
    EXPECT_EQ(history.UndoCount(), 2);

    // A second history on the same sphere with a budget of one byte, which any step exceeds.
    CHistory tiny(host, CHistory::kMaxSteps, 1);
    tiny.BeginGeometry(*sphere);
    sphere->MoveVertex(0, 0.1f, 0.0f, 0.0f);
    tiny.EndGesture();
    EXPECT_EQ(tiny.UndoCount(), 1) << "the newest step stays, whatever it costs";
}

// A step counts what it holds in the state it is in: an extrusion taken back keeps the grown
// arrays, a removal taken back and a creation or an import not taken back keep no mesh.
TEST(History, EachStepCountsWhatItHoldsNow)
{
    Scene scene;
    CMesh& box = scene.Box();
    const size_t before = GeometryBytes(box);
    scene.history.BeginGeometry(box);
    // Six extrusions make the arrays more than three times as large, so the bounds below can tell
    // whether the step holds the old arrays or the grown ones.
    for (int i = 0; i < 6; ++i)
        box.ExtrudeQuad(2);
    scene.history.EndGesture();
    const size_t grown = GeometryBytes(box);
    ASSERT_GT(grown, 3 * before);
    EXPECT_GE(scene.history.Bytes(), before);
    EXPECT_LT(scene.history.Bytes(), grown);
    scene.history.Undo();
    EXPECT_GE(scene.history.Bytes(), grown) << "the grown arrays are the step's now";
    scene.history.Redo();
    EXPECT_LT(scene.history.Bytes(), grown);
    // Brings the count back to nothing, so that each part of this test measures its own step
    // alone.
    scene.history.Clear();

    // Measured before the removal, while the list still has the box. The last call was a redo, so
    // this is the box with its grown arrays.
    const size_t removed = MeshBytes(scene.Box());
    Remove(scene.history, scene.meshes, 0);
    EXPECT_GE(scene.history.Bytes(), removed);
    scene.history.Undo();
    EXPECT_LT(scene.history.Bytes(), removed) << "the box is the scene's again";
    scene.history.Clear();

    // A finely divided sphere, so that the mesh far outweighs the record of the step and the
    // comparison shows whether the mesh is counted.
    Insert(scene.history, scene.meshes, new CSphere(0.0f, 0.0f, 0.0f, 5.0f, 40, 40));
    const size_t created = MeshBytes(*scene.meshes[scene.meshes.count - 1]);
    EXPECT_LT(scene.history.Bytes(), created) << "a done creation holds nothing";
    scene.history.Undo();
    EXPECT_GE(scene.history.Bytes(), created);
    scene.history.Clear();

    std::vector<CMesh*> imported;
    for (float x : {5.0f, 7.0f})
    {
        imported.push_back(new CSphere(x, 0.0f, 0.0f, 1.0f, 40, 40));
        imported.back()->AssignPickNames(scene.meshes.Add(imported.back()), false);
    }
    scene.history.RecordInsertedAll(scene.meshes, imported);
    const size_t both = MeshBytes(*imported[0]) + MeshBytes(*imported[1]);
    // The limit is one mesh, not both, so that counting even a single one would fail.
    EXPECT_LT(scene.history.Bytes(), MeshBytes(*imported[0])) << "a done import holds nothing";
    scene.history.Undo();
    EXPECT_GE(scene.history.Bytes(), both) << "taken back, the import holds all its meshes";
    scene.history.Redo();
    EXPECT_LT(scene.history.Bytes(), MeshBytes(*imported[0]));
}

TEST(History, AtMostAHundredSteps)
{
    Scene scene;
    for (int i = 0; i < 150; ++i)
    {
        scene.history.BeginPlacement(scene.Box());
        scene.Box().Move(0.01, 0.0, 0.0);
        scene.history.EndGesture();
    }
    EXPECT_EQ(scene.history.UndoCount(), 100);
    // Undo returns false once no step is left, which ends the loop with the 50 oldest moves still
    // in place.
    while (scene.history.Undo())
    {
    }
    // 50 moves could not be taken back.
    EXPECT_DOUBLE_EQ(scene.Box().m_Transform.m[3], 50 * 0.01);
}

TEST(History, ARestoredMeshCarriesNoStaleFlags)
{
    Scene scene;
    // Set before the gesture opens, so the geometry kept for the undo is taken from a quad that is
    // selected.
    scene.Box().m_Quads->items[2].pick.selected = true;
    scene.history.BeginGeometry(scene.Box());
    scene.Box().ExtrudeQuad(2);
    scene.history.EndGesture();
    scene.Parent().m_PickName.selected = true;
    Remove(scene.history, scene.meshes, 1);
    // The removal is undone first, which puts the parent back at index 1 for Parent() below; the
    // second undo takes back the extrusion.
    ASSERT_TRUE(scene.history.Undo());
    ASSERT_TRUE(scene.history.Undo());
    EXPECT_FALSE(scene.Parent().m_PickName.selected);
    for (int32_t k = 0; k < scene.Box().m_Quads->count; ++k)
        EXPECT_FALSE(scene.Box().m_Quads->items[k].pick.selected);
}

} // namespace

namespace
{

// The state serial names a scene state: the same after stepping back to it, another for a new
// state, also one reached by an edit after an undo, and unchanged by dropping old steps.
TEST(HistoryStateSerial, NamesEachStateTheSceneReachesAgain)
{
    CCountingHost host;
    MeshList meshes{true};
    CHistory history{host, 2};
    const uint64_t start = history.StateSerial();
    Insert(history, meshes, new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    const uint64_t one = history.StateSerial();
    EXPECT_NE(one, start);
    history.Undo();
    EXPECT_EQ(history.StateSerial(), start);
    history.Redo();
    EXPECT_EQ(history.StateSerial(), one);
    history.Undo();
    // Again one step from the start, but with another box: a serial that merely counted steps
    // would give the same value as before.
    Insert(history, meshes, new CBox(1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    const uint64_t other = history.StateSerial();
    EXPECT_NE(other, one);
    EXPECT_NE(other, start);
    Insert(history, meshes, new CBox(2.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    Insert(history, meshes, new CBox(3.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f)); // drops the oldest
    const uint64_t three = history.StateSerial();
    history.Undo();
    history.Redo();
    EXPECT_EQ(history.StateSerial(), three);
    history.Undo();
    history.Undo(); // as far back as two steps go: the state after the first box
    EXPECT_EQ(history.StateSerial(), other);
    // Clearing leaves the meshes as they are, yet the serial must move on to a value that is
    // neither of these earlier ones.
    history.Clear();
    EXPECT_NE(history.StateSerial(), other);
    EXPECT_NE(history.StateSerial(), start);
}

} // namespace
