// Several things selected at once: the selection model, the transforms of a group about its
// centre along the world's axes, the history's group steps with their names, and the copies
// Duplicate makes.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "geometry/Box.h"
#include "geometry/Duplicate.h"
#include "geometry/GroupTransform.h"
#include "geometry/History.h"
#include "geometry/MeshState.h"
#include "geometry/Selection.h"
#include "geometry/Sphere.h"
#include "geometry/tests/HistoryFixtures.h"
#include "geometry/tests/SceneDump.h"

namespace
{

// Four legs of a table and a top with a textured child, as the user would make them.
struct Table
{
    // Fills the scene through the history, as edits would, then clears the history so that each
    // test counts its steps from zero.
    Table()
    {
        // The nested loops fix the order that Leg relies on: (0, 0), (0, 2), (4, 0), (4, 2). The
        // top follows at index 4, as Top expects.
        for (float x : {0.0f, 4.0f})
            for (float y : {0.0f, 2.0f})
                Insert(history, meshes, new CBox(x, y, 0.0f, 0.5f, 0.5f, 2.0f));
        auto* top = new CBox(0.0f, 0.0f, 2.0f, 4.5f, 2.5f, 0.3f);
        top->m_Material.texture = 11;
        top->m_Material.texturePath = "C:\\wood.bmp";
        auto* cup = new CSphere(1.0f, 1.0f, 2.6f, 0.3f);
        cup->m_Material.texture = 12;
        cup->m_Material.diffuse[1] = 0.2f;
        top->AddChild(cup);
        Insert(history, meshes, top);
        history.Clear();
    }

    CMesh& Leg(int i) { return *meshes[i]; }
    CMesh& Top() { return *meshes[4]; }

    // The order of these members matters: the history is built with the host, and since members
    // are destroyed in reverse, it goes first, while the meshes and the host still exist.
    CCountingHost host;
    MeshList meshes{true};
    CHistory history{host};
};

// Takes the mesh's local origin through its own transform and then the frames of its parents, so
// children and top-level meshes can be compared in world coordinates.
Vector3 WorldOrigin(const MeshList& meshes, const CMesh& mesh)
{
    Matrix4 frame;
    EXPECT_TRUE(ParentFrame(meshes, &mesh, frame));
    return ChangedPoint(frame * mesh.m_Transform, {0.0f, 0.0f, 0.0f});
}

void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

} // namespace

TEST(Selection, ShiftClicksAddAndTakeOutAndTheFlagsFollow)
{
    Table table;
    CSelection selection;
    PickName* a = &table.Leg(0).m_PickName;
    PickName* b = &table.Leg(1).m_PickName;
    selection.SelectOnly(a);
    selection.Toggle(b);
    EXPECT_EQ(selection.Count(), 2u);
    EXPECT_EQ(selection.Last(), b);
    EXPECT_TRUE(a->selected && b->selected);
    // Toggling a record that is already selected takes it out and clears its flag, leaving b as
    // the whole selection.
    selection.Toggle(a);
    EXPECT_FALSE(a->selected);
    EXPECT_EQ(selection.Records(), std::vector<PickName*>{b});
    selection.Add(b); // already there
    EXPECT_EQ(selection.Count(), 1u);
    selection.Clear();
    EXPECT_FALSE(b->selected);
    EXPECT_TRUE(selection.Empty());
}

TEST(Selection, OnlyRecordsOfOneSortGoTogether)
{
    Table table;
    CMesh& leg = table.Leg(0);
    CMesh& other = table.Leg(1);
    // A light's record, built by hand. It must outlive each selection that points to it, since the
    // selection keeps pointers and writes the selected flag through them.
    PickName light = {0, PickLight, &other, false, false};
    struct Case
    {
        PickName* a;
        PickName* b;
        bool together;
    } cases[] = {
        {&leg.m_PickName, &other.m_PickName, true},
        {&leg.m_PickName, &light, true},
        {&leg.m_Vertices->items[0].pick, &leg.m_Vertices->items[5].pick, true},
        {&leg.m_Quads->items[0].pick, &leg.m_Quads->items[3].pick, true},
        {&leg.m_Vertices->items[0].pick, &other.m_Vertices->items[0].pick, false},
        {&leg.m_Vertices->items[0].pick, &leg.m_Quads->items[0].pick, false},
        {&leg.m_PickName, &leg.m_Quads->items[0].pick, false},
    };
    // Whole objects and lights mix freely, even across meshes. Vertices join vertices and quads
    // join quads, but the fifth case shows that two vertices of different meshes do not go
    // together.
    for (const Case& c : cases)
    {
        EXPECT_EQ(CSelection::GoTogether(*c.a, *c.b), c.together);
        CSelection selection;
        selection.SelectOnly(c.a);
        selection.Toggle(c.b);
        // One that cannot join starts a new selection, and the old record's flag is cleared.
        EXPECT_EQ(selection.Count(), c.together ? 2u : 1u);
        EXPECT_EQ(c.a->selected, c.together);
        // The cases share records, so flags left set here would carry over into the next case.
        selection.Clear();
    }
}

TEST(GroupTransform, InverseUndoesTurnsScalesAndMoves)
{
    // Uneven scaling between two turns rules out shortcuts such as transposing the rotation part.
    // The product must come back to the identity in all 16 elements.
    const Matrix4 m = Matrix4::Translation(1, -2, 3) * Matrix4::RotationZ(0.7) *
                      Matrix4::Scaling(2, 0.5, 3) * Matrix4::RotationX(-0.3);
    const Matrix4 product = Inverse(m) * m;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Matrix4::Identity().m[i], 1e-12) << i;
    // A scale of 0 along x flattens space and has no inverse. The result then has 1 in its first
    // element, as the identity does, and not an infinity from 1/0.
    const Matrix4 none = Inverse(Matrix4::Scaling(0, 1, 1));
    EXPECT_EQ(none.m[0], 1.0);
}

TEST(GroupTransform, ATurnAboutTheCentreMovesEveryObjectRoundIt)
{
    Table table;
    // The middle of the four legs, which span 0 to 4.5 in x and 0 to 2.5 in y.
    const Vector3 centre = {2.25f, 1.25f, 0.0f};
    const Matrix4 turn = AboutPoint(Matrix4::RotationZ(std::acos(-1.0) / 2), centre);
    std::vector<Vector3> before;
    for (int i = 0; i < 4; ++i)
        before.push_back(WorldOrigin(table.meshes, table.Leg(i)));
    for (int i = 0; i < 4; ++i)
        ApplyWorldChange(table.Leg(i), Matrix4::Identity(), turn);
    for (int i = 0; i < 4; ++i)
    {
        // A quarter turn takes an offset (x, y) to (-y, x). Leg 0 starts at (0, 0), offset (-2.25,
        // -1.25), and must land at (2.25 + 1.25, 1.25 - 2.25) = (3.5, -1).
        const Vector3 d = {before[i].x - centre.x, before[i].y - centre.y, 0.0f};
        ExpectNear(WorldOrigin(table.meshes, table.Leg(i)),
                   {centre.x - d.y, centre.y + d.x, before[i].z});
    }
}

TEST(GroupTransform, AChildUnderATurnedParentFollowsTheWorldsAxes)
{
    Table table;
    // The parent is turned and stretched first, so that the child's local axes no longer match the
    // world's in direction or length.
    table.Top().RotateObject(AxisZ, 0.5);
    table.Top().ScaleObject(2.0, 1.0, 1.0);
    CMesh& cup = *(*table.Top().m_Children)[0];
    const Vector3 before = WorldOrigin(table.meshes, cup);
    Matrix4 parents;
    ASSERT_TRUE(ParentFrame(table.meshes, &cup, parents));
    // The change is given in world terms, so the frame above the cup is passed along to carry it
    // over into the cup's own transform. Passing the identity here would treat the cup as a
    // top-level mesh.
    ApplyWorldChange(cup, parents, Matrix4::Translation(0.0, 0.0, 1.5));
    ExpectNear(WorldOrigin(table.meshes, cup), {before.x, before.y, before.z + 1.5f});
    // A scaling about a point leaves that point where it is.
    const Vector3 centre = {1.0f, 2.0f, 3.0f};
    ExpectNear(ChangedPoint(AboutPoint(Matrix4::Scaling(3, 2, 0.5), centre), centre), centre);
}

TEST(HistoryGroups, AGroupDragIsOneStepUndoneExactly)
{
    Table table;
    // Without names the dump holds addresses, so undo has to restore the same mesh objects and not
    // equal copies, bit for bit.
    const std::string before = DumpMeshes(table.meshes);
    std::vector<CMesh*> group = {&table.Leg(0), &table.Leg(2), &table.Top()};
    table.history.BeginPlacements(group, "Rotate");
    // The five small turns stand for the mouse moves of one drag. They fall between
    // BeginPlacements and EndGesture, so they make one step and not five or fifteen.
    for (int step = 0; step < 5; ++step)
        for (CMesh* mesh : group)
            ApplyWorldChange(*mesh, Matrix4::Identity(),
                             AboutPoint(Matrix4::RotationZ(0.13), {1.0f, 1.0f, 0.0f}));
    table.history.EndGesture();
    const std::string after = DumpMeshes(table.meshes);
    ASSERT_NE(before, after);
    EXPECT_EQ(table.history.UndoCount(), 1);
    EXPECT_EQ(table.history.UndoName(), "Rotate");
    ASSERT_TRUE(table.history.Undo());
    EXPECT_EQ(DumpMeshes(table.meshes), before);
    EXPECT_EQ(table.history.RedoName(), "Rotate");
    // With its single step undone the history has nothing left to undo, and the name is then
    // empty.
    EXPECT_EQ(table.history.UndoName(), "");
    ASSERT_TRUE(table.history.Redo());
    EXPECT_EQ(DumpMeshes(table.meshes), after);
}

TEST(HistoryGroups, OnlyTheMeshesThatChangedTakePartAndNoChangeIsNoStep)
{
    Table table;
    // A gesture that ends with every mesh as it began leaves no step, so a click without a drag
    // does not fill the history.
    table.history.BeginPlacements({&table.Leg(0), &table.Leg(1)}, "Move");
    table.history.EndGesture();
    EXPECT_EQ(table.history.UndoCount(), 0);
    table.history.BeginColoursAll({&table.Leg(0), &table.Leg(1)}, "Material");
    // The colour is written straight into the material, without telling the history, so the change
    // has to be found by comparing the state when the gesture ends.
    table.Leg(1).m_Material.diffuse[0] = 0.9f;
    table.history.EndGesture();
    EXPECT_EQ(table.history.UndoCount(), 1);
    EXPECT_EQ(table.history.UndoName(), "Material");
    table.history.Undo();
    EXPECT_EQ(table.Leg(1).m_Material.diffuse[0], 0.6f);
}

TEST(HistoryGroups, DeletingSeveralIsOneStepThatOwnsThemAll)
{
    Table table;
    const std::string before = DumpMeshes(table.meshes);
    table.history.BeginGroup("Delete");
    // The highest index goes first, because each removal shifts the meshes after it. Removing 0
    // first would make 3 mean the top and not the last leg.
    Remove(table.history, table.meshes, 3);
    Remove(table.history, table.meshes, 1);
    Remove(table.history, table.meshes, 0);
    table.history.EndGroup();
    ASSERT_EQ(table.meshes.count, 2);
    EXPECT_EQ(table.history.UndoCount(), 1);
    EXPECT_EQ(table.history.UndoName(), "Delete");
    const std::string after = DumpMeshes(table.meshes);
    ASSERT_TRUE(table.history.Undo());
    EXPECT_EQ(DumpMeshes(table.meshes), before);
    ASSERT_TRUE(table.history.Redo());
    EXPECT_EQ(DumpMeshes(table.meshes), after);
    // A deleted mesh lives on inside the step, so the step's size has to count all three boxes.
    EXPECT_TRUE(table.history.Bytes() > 3 * sizeof(CBox));
    // Dropped, the step frees all three.
    table.history.Clear();
    // After the redo the step owns the three boxes again, so clearing the history disposes of
    // exactly these. The leg and the top still in the scene are not counted.
    EXPECT_EQ(table.host.meshesDisposed, 3);
}

TEST(HistoryGroups, AnEmptyGroupIsNoStepAndOneOfOnePartKeepsTheGroupsName)
{
    Table table;
    table.history.BeginGroup("Duplicate");
    table.history.EndGroup();
    EXPECT_EQ(table.history.UndoCount(), 0);
    table.history.BeginGroup("Duplicate");
    // A group of one insertion must carry the group's name, and not the name of the insertion
    // inside it.
    Insert(table.history, table.meshes, new CBox(9.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
    table.history.EndGroup();
    EXPECT_EQ(table.history.UndoName(), "Duplicate");
    // Steps recorded without a name are named by their kind.
    Remove(table.history, table.meshes, 0);
    EXPECT_EQ(table.history.UndoName(), "Delete");
}

TEST(Duplicate, ACopyHasTheChildrenMaterialTransformAndTexturesOfItsOwn)
{
    Table table;
    table.Top().RotateObject(AxisZ, 0.25);
    // The callback stands in for copying an OpenGL texture: it notes which names were asked for
    // and hands out new ones from 100, so no graphics context is needed.
    std::set<uint32_t> copied;
    uint32_t next = 100;
    CMesh* copy = DuplicateMesh(table.Top(),
                                [&](uint32_t texture)
                                {
                                    copied.insert(texture);
                                    return next++;
                                });
    // Add takes over the copy, which is a bare pointer until then, and its result serves as the
    // copy's index in the scene.
    copy->AssignPickNames(table.meshes.Add(copy), false);
    // The casts check that parent and child keep their concrete types and do not come back as
    // plain CMesh objects.
    EXPECT_NE(dynamic_cast<CBox*>(copy), nullptr);
    ASSERT_EQ(copy->m_Children->count, 1);
    CMesh& cup = *(*copy->m_Children)[0];
    EXPECT_NE(dynamic_cast<CSphere*>(&cup), nullptr);
    EXPECT_EQ(copied, (std::set<uint32_t>{11, 12}));
    // The numbers also show the order of copying: the parent's texture 11 is handled first and
    // becomes 100, then the child's 12 becomes 101.
    EXPECT_EQ(copy->m_Material.texture, 100u);
    EXPECT_EQ(cup.m_Material.texture, 101u);
    EXPECT_EQ(copy->m_Material.texturePath, "C:\\wood.bmp");
    EXPECT_EQ(cup.m_Material.diffuse[1], 0.2f);
    // The same records, corner for corner, and the same placement and colours.
    const auto expectSame = [](const CMesh& a, const CMesh& b)
    {
        // Equal counts are asserted before the loop, because it indexes both arrays with one
        // counter and could otherwise run past the end of the shorter one.
        ASSERT_EQ(a.m_Vertices->count, b.m_Vertices->count);
        for (int32_t i = 0; i < a.m_Vertices->count; ++i)
        {
            EXPECT_TRUE(a.m_Vertices->items[i].pos == b.m_Vertices->items[i].pos);
            EXPECT_TRUE(a.m_Vertices->items[i].normal == b.m_Vertices->items[i].normal);
            EXPECT_EQ(a.m_Vertices->items[i].pick.index, b.m_Vertices->items[i].pick.index);
        }
        ASSERT_EQ(a.m_Quads->count, b.m_Quads->count);
        ASSERT_EQ(a.m_Triangles->count, b.m_Triangles->count);
        for (int32_t k = 0; k < a.m_Quads->count; ++k)
            for (int c = 0; c < 4; ++c)
            {
                EXPECT_EQ(a.m_Quads->items[k].v[c], b.m_Quads->items[k].v[c]);
                EXPECT_EQ(a.m_Quads->items[k].tex[c].s, b.m_Quads->items[k].tex[c].s);
            }
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(a.m_Transform.m[i], b.m_Transform.m[i]);
        EXPECT_TRUE(SameColours(ReadColours(a), ReadColours(b)));
        EXPECT_EQ(a.m_Extent, b.m_Extent);
    };
    expectSame(*copy, table.Top());
    expectSame(cup, *(*table.Top().m_Children)[0]);
    // Every record of the copy names the copy, none the original.
    EXPECT_EQ(copy->m_PickName.owner, copy);
    EXPECT_EQ(cup.m_PickName.owner, &cup);
    for (int32_t i = 0; i < cup.m_Vertices->count; ++i)
        EXPECT_EQ(cup.m_Vertices->items[i].pick.owner, &cup);
    copy->AssignPickNames(5, false);
}
