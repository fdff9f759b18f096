// Textures shared by several meshes (an import loads each picture once): a step that is
// dropped disposes of a texture only when neither the scene nor another step still uses it,
// and a step counts each texture it keeps once in the history's budget.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "geometry/Box.h"
#include "geometry/History.h"
#include "geometry/SceneTree.h"
#include "geometry/tests/HistoryFixtures.h"

namespace
{

// Tells the history which textures the scene's meshes use, as the view does, and knows a
// texture's size.
class CSceneCountingHost : public CCountingHost
{
public:
    void AddSceneTextures(std::vector<uint32_t>& names) override
    {
        for (int32_t i = 0; scene != nullptr && i < scene->count; ++i)
            AddTexturesInTree(*(*scene)[i], names);
    }
    size_t TextureBytes(uint32_t texture) override { return texture != 0 ? kTextureBytes : 0; }

    static constexpr size_t kTextureBytes = size_t(4) << 20;
    const MeshList* scene = nullptr;
};

struct SharedScene
{
    SharedScene() { host.scene = &meshes; }

    CMesh* AddTextured(uint32_t texture)
    {
        auto* box = new CBox(float(meshes.count), 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        box->m_Material.texture = texture;
        box->AssignPickNames(meshes.Add(box), false);
        return box;
    }

    // An import of `count` meshes that all use `texture`, as one step.
    std::vector<CMesh*> Import(int count, uint32_t texture)
    {
        std::vector<CMesh*> added;
        for (int i = 0; i < count; ++i)
            added.push_back(AddTextured(texture));
        history.RecordInsertedAll(meshes, added);
        return added;
    }

    CSceneCountingHost host;
    MeshList meshes{true};
    CHistory history{host};
};

TEST(HistorySharedTextures, AnUndoneImportGoesWithoutTheTexturesTheSceneStillShows)
{
    SharedScene s;
    s.AddTextured(7); // loaded before the import, which shares it
    s.Import(3, 7);
    s.Import(2, 9);
    ASSERT_TRUE(s.history.Undo());
    ASSERT_TRUE(s.history.Undo());
    EXPECT_EQ(s.meshes.count, 1);
    s.history.Clear();
    EXPECT_EQ(s.host.meshesDisposed, 5);
    // 9 was the second import's alone; 7 still shows on the first box.
    EXPECT_EQ(s.host.texturesDisposed, (std::multiset<uint32_t>{9u}));
    EXPECT_EQ(s.meshes[0]->m_Material.texture, 7u);
}

TEST(HistorySharedTextures, ADeletionThatDropsAnUndoneImportKeepsTheTexturesItTakesAlong)
{
    SharedScene s;
    s.AddTextured(7);
    s.Import(2, 7);
    ASSERT_TRUE(s.history.Undo());
    // Deleting the box drops the undone import: 7 goes on with the deleted box.
    Remove(s.history, s.meshes, 0);
    EXPECT_EQ(s.host.meshesDisposed, 2);
    EXPECT_TRUE(s.host.texturesDisposed.empty());
    ASSERT_TRUE(s.history.Undo());
    ASSERT_EQ(s.meshes.count, 1);
    EXPECT_EQ(s.meshes[0]->m_Material.texture, 7u);
}

TEST(HistorySharedTextures, ATextureGoesWithItsLastUser)
{
    SharedScene s;
    s.Import(3, 7);
    s.history.Clear();
    // Deleted one by one, each deletion dropped at once by the next: 7 goes with the last.
    for (int i = 0; i < 3; ++i)
    {
        Remove(s.history, s.meshes, 0);
        if (i < 2)
        {
            EXPECT_TRUE(s.host.texturesDisposed.empty()) << "after deletion " << i;
        }
        s.history.Clear();
    }
    EXPECT_EQ(s.host.texturesDisposed, (std::multiset<uint32_t>{7u}));
}

TEST(HistorySharedTextures, ATextureKeptByThreeStepsGoesWithTheLast)
{
    SharedScene s;
    s.Import(3, 7);
    s.history.Clear();
    Remove(s.history, s.meshes, 0);
    Remove(s.history, s.meshes, 0);
    // The last user of 7 in the scene gets a new picture; its step keeps 7.
    CMesh& last = *s.meshes[0];
    last.m_Material.texture = 12;
    s.history.RecordTextureReplaced(last, 7, "shared.bmp");
    s.history.Clear();
    EXPECT_EQ(s.host.texturesDisposed, (std::multiset<uint32_t>{7u}));
    EXPECT_EQ(last.m_Material.texture, 12u);
}

TEST(HistorySharedTextures, AReplacedTextureThatOthersShowIsKept)
{
    SharedScene s;
    s.Import(2, 7);
    s.history.Clear();
    CMesh& first = *s.meshes[0];
    first.m_Material.texture = 11; // a new picture from the Texture window
    s.history.RecordTextureReplaced(first, 7, "shared.bmp");
    s.history.Clear();
    EXPECT_TRUE(s.host.texturesDisposed.empty()) << "the second mesh still shows 7";
}

TEST(HistorySharedTextures, AStepCountsEachSharedTextureOnce)
{
    SharedScene s;
    s.Import(300, 7);
    const size_t done = s.history.Bytes();
    ASSERT_TRUE(s.history.Undo());
    const size_t undone = s.history.Bytes() - done;
    // 300 boxes' records and one picture, not 300 pictures (1.2 GB).
    EXPECT_GT(undone, CSceneCountingHost::kTextureBytes);
    EXPECT_LT(undone, 2 * CSceneCountingHost::kTextureBytes);
    EXPECT_EQ(s.history.UndoCount(), 0);
    ASSERT_TRUE(s.history.Redo());
    EXPECT_EQ(s.meshes.count, 300);
}

} // namespace
