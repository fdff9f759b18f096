/*
 * Pins down the storage rules of the two containers: a record array, which holds its records by
 * value, and a mesh list, which holds pointers and either owns the meshes or borrows them. Both
 * double their capacity from one slot. Array tests recognise records by a number stored in them,
 * and list tests watch a flag that a mesh sets when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "geometry/Mesh.h"
#include "geometry/MeshList.h"
#include "geometry/RecordArray.h"

namespace
{

// The number goes into both the position and the pick index, so a record can be recognised after a
// move by either end of its data.
Vertex VertexAt(float x)
{
    Vertex v{};
    v.pos = {x, 0, 0};
    v.pick.index = int32_t(x);
    return v;
}

bool IsZeroFilled(const Vertex& v)
{
    // Compares the whole record, so a stray value in a field the tests never name is caught too.
    const Vertex zero{};
    return std::memcmp(&v, &zero, sizeof(Vertex)) == 0;
}

// A mesh that reports its destruction.
class TracedMesh : public CMesh
{
public:
    // Holds a reference to the caller's flag, which must therefore outlive the mesh.
    explicit TracedMesh(bool& destroyed) : m_Destroyed(destroyed) {}
    ~TracedMesh() override { m_Destroyed = true; }

private:
    bool& m_Destroyed;
};

} // namespace

TEST(RecordArray, StartsEmptyAndGrowsByDoublingFromOneSlot)
{
    VertexArray array;
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.capacity, 0u);
    EXPECT_EQ(array.count, 0);
    // Append 5 finds 4 of 4 slots taken and doubles to 8; append 9 doubles to 16.
    const uint32_t capacityAfter[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(array.Add(VertexAt(float(i))), i);
        EXPECT_EQ(array.capacity, capacityAfter[i]) << "after append " << i + 1;
        EXPECT_EQ(array.count, i + 1);
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array.Get(i).pos.x, float(i)); // growth keeps the records in order
}

TEST(RecordArray, NewSlotsReadAsZeroUntilWritten)
{
    VertexArray array;
    for (int i = 0; i < 5; ++i)
        array.Add(VertexAt(float(i + 1)));
    ASSERT_EQ(array.capacity, 8u);
    for (uint32_t i = 5; i < array.capacity; ++i)
        EXPECT_TRUE(IsZeroFilled(array.items[i])) << "slot " << i;
}

TEST(RecordArray, RemoveAtShiftsLaterRecordsDown)
{
    VertexArray array;
    for (int i = 0; i < 4; ++i)
        array.Add(VertexAt(float(i)));
    // The removed record comes back by value, since its slot is overwritten by the one after it.
    EXPECT_EQ(array.RemoveAt(1).pos.x, 1.0f);
    ASSERT_EQ(array.count, 3);
    EXPECT_EQ(array.items[0].pos.x, 0.0f);
    EXPECT_EQ(array.items[1].pos.x, 2.0f);
    EXPECT_EQ(array.items[2].pos.x, 3.0f);
    EXPECT_EQ(array.capacity, 4u); // storage is not shrunk
}

TEST(RecordArray, RemoveAtOnTheLastRecordOnlyDecrementsCount)
{
    VertexArray array;
    for (int i = 0; i < 3; ++i)
        array.Add(VertexAt(float(i)));
    Vertex* before = array.items;
    EXPECT_EQ(array.RemoveAt(2).pos.x, 2.0f);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array.items, before);
    EXPECT_EQ(array.items[0].pos.x, 0.0f);
    EXPECT_EQ(array.items[1].pos.x, 1.0f);
}

TEST(RecordArray, AppendsACopyOfItsOwnRecordWhileGrowing)
{
    VertexArray array;
    for (int i = 0; i < 4; ++i)
        array.Add(VertexAt(float(i + 1)));
    ASSERT_EQ(array.count, int32_t(array.capacity)); // the next append moves the storage
    // The argument refers into the very storage that this append replaces, so the record has to be
    // copied before the old block goes.
    array.Add(array.items[2]);
    EXPECT_EQ(array.items[4].pos.x, 3.0f);
    EXPECT_EQ(array.items[4].pick.index, 3);
}

TEST(MeshList, GrowsByDoublingOrStartsWithTheGivenStorage)
{
    // Borrowing matters here: the same stack mesh is added five times, and an owning list would
    // try to delete it.
    MeshList list(false);
    CMesh mesh;
    const uint32_t capacityAfter[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(list.Add(&mesh), i);
        EXPECT_EQ(list.capacity, capacityAfter[i]);
    }
    MeshList lights(true, 8);
    EXPECT_EQ(lights.capacity, 8u);
    EXPECT_EQ(lights.count, 0);
    for (uint32_t i = 0; i < lights.capacity; ++i)
        EXPECT_EQ(lights.items[i], nullptr);
}

TEST(MeshList, RemoveAtReturnsTheMeshAliveAndShiftsTheRest)
{
    bool destroyed = false;
    MeshList list(true);
    CMesh* first = new CMesh;
    CMesh* traced = new TracedMesh(destroyed);
    CMesh* last = new CMesh;
    list.Add(first);
    list.Add(traced);
    list.Add(last);
    // Ownership passes to the caller with the pointer, so the test deletes this mesh itself, while
    // the list frees the other two.
    EXPECT_EQ(list.RemoveAt(1), traced);
    EXPECT_FALSE(destroyed);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1], last);
    delete traced;
    EXPECT_TRUE(destroyed);
}

TEST(MeshList, ClearDestroysOnlyOwnedMeshesAndReleasesStorage)
{
    bool ownedDestroyed = false, borrowedDestroyed = false;
    // Declared outside the block so that it outlives the list that borrows it.
    TracedMesh borrowed(borrowedDestroyed);
    {
        MeshList owning(true);
        owning.Add(new TracedMesh(ownedDestroyed));
        owning.Add(nullptr); // null slots are skipped
        MeshList borrowing(false);
        borrowing.Add(&borrowed);
        owning.Clear();
        borrowing.Clear();
        EXPECT_TRUE(ownedDestroyed);
        EXPECT_FALSE(borrowedDestroyed);
        // Owning or not, a cleared list is back to the state of a new one without storage.
        for (const MeshList* list : {&owning, &borrowing})
        {
            EXPECT_EQ(list->items, nullptr);
            EXPECT_EQ(list->count, 0);
            EXPECT_EQ(list->capacity, 0u);
        }
    }
    // By now the borrowing list's destructor has run as well, and it too left the mesh alone.
    EXPECT_FALSE(borrowedDestroyed);
}

TEST(MeshList, DestructorDestroysOwnedMeshes)
{
    bool destroyed = false;
    {
        MeshList list(true);
        list.Add(new TracedMesh(destroyed));
    }
    EXPECT_TRUE(destroyed);
}
