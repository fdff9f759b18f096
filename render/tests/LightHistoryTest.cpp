// Undo and redo of the steps that involve lights and textures, with a real OpenGL context:
// a light's placement and what OpenGL was told of its light come back exactly, and what the
// history gives up is released.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "geometry/Box.h"
#include "geometry/History.h"
#include "render/Light.h"
#include "render/MeshTextures.h"
#include "render/SceneHistoryHost.h"
#include "render/tests/LightDump.h"
#include "render/tests/OffscreenGL.h"

namespace
{

std::array<GLfloat, 4> GLPosition(GLenum light)
{
    std::array<GLfloat, 4> position{};
    glGetLightfv(light, GL_POSITION, position.data());
    return position;
}

// The camera of another frame: lights sent now are turned by it.
void TurnCamera(double degrees)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(degrees, 0.3, 0.2, 1.0);
    glTranslated(0.0, 0.0, -10.0);
}

class LightHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsCurrent());
        TurnCamera(0.0);
        AddLight(lights, 5.0f, 5.0f, 5.0f, 0.0f); // the first frame's light: no edit
    }

    CLight& Light(int32_t i) { return static_cast<CLight&>(*lights[i]); }

    // A light made the way the Create Light command makes one, recorded as a step.
    CLight& CreateLight()
    {
        const LightGLState before = ReadGLLightNumber(GLenum(GL_LIGHT0 + lights.count));
        CLight* light = AddLight(lights, 1.0f, 1.0f, 1.0f, 0.0f);
        history.RecordInserted(lights, *light, &before);
        return *light;
    }

    OffscreenGL gl;
    MeshList lights{true, 8};
    CSceneHistoryHost host;
    CHistory history{host};
};

TEST_F(LightHistory, AMovedLightComesBackWithWhatOpenGLWasToldOfIt)
{
    const std::string before = DumpLights(lights);
    const auto glBefore = GLPosition(GL_LIGHT0);

    TurnCamera(30.0);
    history.BeginPlacement(Light(0));
    for (int step = 0; step < 5; ++step)
        Light(0).Move(0.0, -0.02 * step, 0.0);
    history.EndGesture();
    const std::string after = DumpLights(lights);
    const auto glAfter = GLPosition(GL_LIGHT0);
    ASSERT_NE(before, after);
    ASSERT_NE(glBefore, glAfter);

    TurnCamera(75.0); // the user turns the camera before taking the move back
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(DumpLights(lights), before);
    EXPECT_EQ(GLPosition(GL_LIGHT0), glBefore);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(DumpLights(lights), after);
    EXPECT_EQ(GLPosition(GL_LIGHT0), glAfter);
}

TEST_F(LightHistory, ACreatedLightGoesAndComesBackWithItsNumber)
{
    const std::string before = DumpLights(lights);
    CLight& created = CreateLight();
    EXPECT_EQ(created.m_GLLight, GLenum(GL_LIGHT1));
    const std::string after = DumpLights(lights);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(DumpLights(lights), before);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1)) << "as it was before the light was made";
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(DumpLights(lights), after);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
}

TEST_F(LightHistory, ALightMadeAfterTheFirstWasDeletedGivesLightZeroItsOldDirectionBack)
{
    // The default light is deleted; its OpenGL light keeps shining from its direction.
    CMesh* deleted = lights.RemoveAt(0);
    history.RecordRemoved(lights, *deleted, 0);
    const auto glBefore = GLPosition(GL_LIGHT0);
    TurnCamera(40.0);
    CLight& created = CreateLight(); // numbered from the shorter list: GL_LIGHT0 again
    ASSERT_EQ(created.m_GLLight, GLenum(GL_LIGHT0));
    ASSERT_NE(GLPosition(GL_LIGHT0), glBefore);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(GLPosition(GL_LIGHT0), glBefore);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    ASSERT_TRUE(history.Undo()); // the deleted light is back in its place
    ASSERT_EQ(lights.count, 1);
    EXPECT_EQ(lights[0], deleted);
    EXPECT_EQ(deleted->m_PickName.kind, PickLight);
    EXPECT_EQ(deleted->m_PickName.index, 0);
}

TEST_F(LightHistory, WhatTheHistoryGivesUpIsReleased)
{
    GLuint names[3] = {};
    glGenTextures(3, names);
    for (GLuint name : names)
    {
        glBindTexture(GL_TEXTURE_2D, name); // a name becomes a texture when first bound
        ASSERT_TRUE(glIsTexture(name));
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    auto* box = new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    auto* child = new CBox(0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    box->AddChild(child);
    MeshList meshes(true);
    meshes.Add(box);
    box->AssignPickNames(0, false);
    box->m_Material.texture = names[0];
    child->m_Material.texture = names[1];
    history.RecordTextureReplaced(*box, 0, "");
    box->m_Material.texture = names[2];
    history.RecordTextureReplaced(*box, names[0], "first.bmp");
    meshes.RemoveAt(0);
    history.RecordRemoved(meshes, *box, 0);

    history.Clear();
    // The replaced texture went with its step, the box's own and its child's with the box.
    for (GLuint name : names)
        EXPECT_FALSE(glIsTexture(name)) << name;
}

// A texture of `side` x `side` texels, as a texture load makes one.
GLuint MakeTexture(GLsizei side)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const std::vector<unsigned char> texels(size_t(side) * size_t(side) * 3, 128);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// Replaced textures are what a history step can hold most of: they count in its budget, so a
// run of texture loads cannot keep a hundred large pictures alive.
TEST(TextureHistory, KeptTexturesCountInTheByteBudget)
{
    OffscreenGL gl;
    ASSERT_TRUE(gl.IsCurrent());
    CSceneHistoryHost host;
    const GLuint probe = MakeTexture(512);
    EXPECT_EQ(host.TextureBytes(probe), size_t(512) * 512 * 4);
    EXPECT_EQ(host.TextureBytes(probe + 1000), 0u);
    EXPECT_FALSE(glIsTexture(probe + 1000)) << "asking made a texture of an unused name";

    CHistory history(host, CHistory::kMaxSteps, size_t(3) << 20); // three such textures
    MeshList meshes(true);
    auto* box = new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    meshes.Add(box);
    box->AssignPickNames(0, false);
    std::vector<GLuint> loaded = {probe};
    box->m_Material.texture = probe;
    for (int i = 0; i < 6; ++i)
    {
        const GLuint old = box->m_Material.texture;
        box->m_Material.texture = MakeTexture(512);
        loaded.push_back(box->m_Material.texture);
        history.RecordTextureReplaced(*box, old, "");
        EXPECT_LE(history.Bytes(), size_t(3) << 20);
    }
    EXPECT_EQ(history.UndoCount(), 2);
    for (size_t i = 0; i + 3 < loaded.size(); ++i)
        EXPECT_FALSE(glIsTexture(loaded[i])) << "texture " << i << " was kept";
    for (size_t i = loaded.size() - 3; i < loaded.size(); ++i)
        EXPECT_TRUE(glIsTexture(loaded[i])) << "texture " << i << " was released";
    history.Clear();
    ReleaseMeshTextures(meshes);
}

// Every texture a step keeps alive counts in the budget, whichever way it is kept and whether
// the step is applied or taken back, and the textures kept never add up to more than the budget.
// Nothing is counted that the scene holds: a textured mesh just created costs its step nothing.
class TextureBudget : public ::testing::Test
{
protected:
    static constexpr GLsizei kSide = 256;
    static constexpr size_t kTexture = size_t(kSide) * kSide * 4;
    static constexpr size_t kBudget = 3 * kTexture + kTexture / 2;

    void SetUp() override { ASSERT_TRUE(gl.IsCurrent()); }
    void TearDown() override
    {
        history.Clear();
        ReleaseMeshTextures(meshes);
    }

    GLuint NewTexture()
    {
        made.push_back(MakeTexture(kSide));
        return made.back();
    }

    // A textured box in the scene, as a creation with a texture already on it would bring one.
    CMesh& AddTexturedBox()
    {
        auto* box = new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        box->m_Material.texture = NewTexture();
        box->AssignPickNames(meshes.Add(box), false);
        return *box;
    }

    void LoadOnto(CMesh& mesh)
    {
        const GLuint old = mesh.m_Material.texture;
        const std::string oldPath = mesh.m_Material.texturePath;
        mesh.m_Material.texture = NewTexture();
        mesh.m_Material.texturePath = "picture.bmp";
        history.RecordTextureReplaced(mesh, old, oldPath);
    }

    bool InScene(GLuint name) const
    {
        for (int32_t i = 0; i < meshes.count; ++i)
            if (meshes[i]->m_Material.texture == name)
                return true;
        return false;
    }

    // The texture memory alive that no mesh of the scene uses: what the history keeps.
    size_t KeptOutsideTheScene() const
    {
        size_t bytes = 0;
        for (GLuint name : made)
            if (glIsTexture(name) && !InScene(name))
                bytes += kTexture;
        return bytes;
    }

    OffscreenGL gl;
    CSceneHistoryHost host;
    CHistory history{host, CHistory::kMaxSteps, kBudget};
    MeshList meshes{true};
    std::vector<GLuint> made;
};

TEST_F(TextureBudget, EveryKeptTextureCountsAndTheBudgetHolds)
{
    CMesh& kept = AddTexturedBox();
    const struct
    {
        const char* name;
        std::function<void()> act;
    } ways[] = {
        {"a texture replaced", [&] { LoadOnto(kept); }},
        {"a textured box deleted",
         [&]
         {
             CMesh& box = AddTexturedBox();
             const int32_t index = box.m_PickName.index;
             meshes.RemoveAt(index);
             history.RecordRemoved(meshes, box, index);
         }},
        {"a texture load taken back",
         [&]
         {
             LoadOnto(kept);
             history.Undo();
         }},
        {"a textured box's creation taken back",
         [&]
         {
             const size_t before = history.Bytes();
             CMesh& box = AddTexturedBox();
             history.RecordInserted(meshes, box);
             EXPECT_LT(history.Bytes(), before + kTexture) << "the scene holds the new box";
             history.Undo();
         }},
    };
    for (int round = 0; round < 12; ++round)
    {
        for (const auto& way : ways)
        {
            SCOPED_TRACE(std::string(way.name) + ", round " + std::to_string(round));
            way.act();
            EXPECT_LE(KeptOutsideTheScene(), history.Bytes());
            EXPECT_LE(KeptOutsideTheScene(), kBudget + kTexture)
                << "at most the budget and the step just taken back";
        }
    }
}

} // namespace
