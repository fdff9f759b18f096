// Texture names belong to the OpenGL context: a mesh tree that goes releases its own, and only
// its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "render/Light.h"
#include "render/MeshTextures.h"
#include "render/TextureCopy.h"
#include "render/tests/TestSceneView.h"

namespace
{

// A real 2 x 2 texture on the mesh, made and bound the way texture loading does it.
GLuint Texture(CMesh& mesh)
{
    const GLubyte pixels[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    GLuint name = 0;
    glGenTextures(1, &name);
    // A generated name counts as a texture for glIsTexture only once it has been bound, so the
    // checks in the tests rest on this call.
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are 6 bytes here, 2 texels of 3. At the default alignment of 4 the second row would be
    // read from byte 8 to 14, past the end of the 12-byte array.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    mesh.m_Material.texture = name;
    mesh.m_Material.texturePath = "picture.bmp";
    return name;
}

bool IsTexture(GLuint name)
{
    return glIsTexture(name) == GL_TRUE;
}

// The context is a member, so it is created before SetUp and destroyed after the test body: meshes
// and views local to a test go while it still exists.
class MeshTexturesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(gl.IsCurrent()); }
    OffscreenGL gl;
};

TEST_F(MeshTexturesTest, ATreeReleasesEveryTextureInItAndNoOther)
{
    // Three levels, parent, child and grandchild, show whether the release goes below direct
    // children; the untextured child puts a mesh without a texture on the way.
    auto parent = std::make_unique<CBox>(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    auto* child = new CSphere(0.0f, 0.0f, 2.0f, 1.0f);
    auto* untexturedChild = new CBox(2.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    auto* grandchild = new CBox(0.0f, 0.0f, 3.0f, 1.0f, 1.0f, 1.0f);
    parent->AddChild(child);
    parent->AddChild(untexturedChild);
    child->AddChild(grandchild);
    CBox inUse(5.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);

    const GLuint tree[3] = {Texture(*parent), Texture(*child), Texture(*grandchild)};
    const GLuint other = Texture(inUse);
    for (GLuint name : tree)
        ASSERT_TRUE(IsTexture(name));

    ReleaseMeshTextures(*parent);
    for (GLuint name : tree)
        EXPECT_FALSE(IsTexture(name)) << "texture " << name;
    // The number has to be cleared along with the texture, or a second release would delete
    // whatever texture holds that number by then. The untextured child is expected at 0 as well.
    for (const CMesh* mesh :
         {static_cast<CMesh*>(parent.get()), static_cast<CMesh*>(child),
          static_cast<CMesh*>(untexturedChild), static_cast<CMesh*>(grandchild)})
        EXPECT_EQ(mesh->m_Material.texture, 0u);
    EXPECT_EQ(parent->m_Material.texturePath, "picture.bmp") << "the path is kept";
    EXPECT_TRUE(IsTexture(other));
    EXPECT_EQ(inUse.m_Material.texture, other);

    // Released again (the tree is then freed): a name made since for another mesh, possibly the
    // same number, stays.
    CBox later(0.0f, 5.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    // If the parent had name 1, say, and glGenTextures gives 1 out again here, a parent still
    // holding 1 would take this mesh's texture with it in the next release.
    const GLuint reused = Texture(later);
    ReleaseMeshTextures(*parent);
    parent.reset();
    EXPECT_TRUE(IsTexture(reused));
    EXPECT_TRUE(IsTexture(other));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MeshTexturesTest, AListReleasesTheTreesOfAllItsMeshes)
{
    MeshList list(true);
    auto* first = new CBox(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    auto* second = new CBox(3.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    auto* child = new CSphere(0.0f, 0.0f, 2.0f, 1.0f);
    second->AddChild(child);
    list.Add(first);
    list.Add(second);
    // Only the second mesh has a child, and it is textured too, so releasing the listed meshes
    // alone would leave names[2] alive.
    const GLuint names[3] = {Texture(*first), Texture(*second), Texture(*child)};

    ReleaseMeshTextures(list);
    for (GLuint name : names)
        EXPECT_FALSE(IsTexture(name)) << "texture " << name;
    EXPECT_EQ(list.count, 2) << "the meshes themselves stay";
}

TEST_F(MeshTexturesTest, TheSceneViewReleasesItsMeshesPreviewAndLightsWhenItGoes)
{
    CBox outside(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    const GLuint kept = Texture(outside);
    // Declared outside the block because the names are checked after the view has gone.
    std::vector<GLuint> scene;
    {
        TestSceneView view;
        view.Resize(OffscreenGL::kWidth, OffscreenGL::kHeight);
        auto* box = new CBox(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f);
        auto* child = new CSphere(0.0f, 0.0f, 3.0f, 1.0f);
        box->AddChild(child);
        box->AssignPickNames(view.m_Meshes->Add(box), false);
        // Assigned directly rather than added to m_Meshes, so a release of that list alone would
        // miss its texture.
        view.m_Preview = new CBox(4.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        CLight* light = view.AddLight(1.0f, 1.0f, 1.0f, 0.0f);
        scene = {Texture(*box), Texture(*child), Texture(*view.m_Preview), Texture(*light)};
        view.RenderFrame(); // the textures are bound and drawn
        for (GLuint name : scene)
            ASSERT_TRUE(IsTexture(name));
    }
    for (GLuint name : scene)
        EXPECT_FALSE(IsTexture(name)) << "texture " << name;
    EXPECT_TRUE(IsTexture(kept));
}

} // namespace

// A copied object gets a texture of its own with the same texels, so that either can go and
// release its texture without taking the other's.
TEST_F(MeshTexturesTest, ACopyOfATextureIsANewNameWithTheSameTexels)
{
    CBox box(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    const GLuint original = Texture(box);
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLuint copy = CopyTexture(original);
    ASSERT_NE(copy, 0u);
    EXPECT_NE(copy, original);
    // Starts at a value no binding has, so a query that writes nothing cannot pass for 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "the binding is left as it was";
    GLubyte texels[2][12] = {};
    for (int i = 0; i < 2; ++i)
    {
        glBindTexture(GL_TEXTURE_2D, i == 0 ? original : copy);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels[i]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // Compares the two textures as read back, not with the uploaded bytes, which the stored format
    // may have rounded.
    EXPECT_TRUE(std::equal(texels[0], texels[0] + 12, texels[1]));
    ReleaseMeshTextures(box);
    EXPECT_FALSE(IsTexture(original));
    EXPECT_TRUE(IsTexture(copy));
    // No mesh holds the copy, so ReleaseMeshTextures cannot reach it.
    glDeleteTextures(1, &copy);
    EXPECT_EQ(CopyTexture(original), 0u) << "a name that is no texture copies to nothing";
}
