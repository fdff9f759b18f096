// The OpenGL texture of an object goes with the object: when a deleted object is finally freed,
// when the object under construction is rebuilt, with its children, and when the program ends.

#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/tests/TestProgramFolder.h"
#include "geometry/Box.h"
#include "geometry/History.h"
#include "render/Light.h"
#include "render/GL.h"
#include "view/PixelFormat.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

// A 512 x 512 picture, a megabyte of texture memory, made by ImageMagick for the build.
std::string LargePicture()
{
    return TestProgramFolder() + "..\\app\\textures\\512x512.bmp";
}

// The memory committed to the process (Wine reports no private bytes, but this).
SIZE_T CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// How much the committed memory grew since `before`: negative when it fell, as it may when the
// heaps give pages back.
int64_t GrowthSince(SIZE_T before)
{
    return static_cast<int64_t>(CommittedBytes()) - static_cast<int64_t>(before);
}

bool IsTexture(GLuint name)
{
    return name != 0 && glIsTexture(name) == GL_TRUE;
}

class TextureReleaseJourney : public ::testing::Test
{
protected:
    POINT Ground(float x, float y) { return program.Project({x, y, 0.0f}); }

    // The box tool's three gestures: base from (x0, y0) to (x1, y1), 40 pixels of height.
    CMesh* CreateBox(float x0, float y0, float x1, float y1)
    {
        program.Palette(IDC_CREATEBOX);
        program.Drag(Ground(x0, y0), Ground(x1, y1));
        program.MoveBy(0, -40);
        const int32_t before = view.m_Meshes->count;
        program.Press();
        program.Release();
        program.Idle();
        if (view.m_Meshes->count != before + 1)
            return nullptr;
        return (*view.m_Meshes)[before];
    }

    // Selects the object with a click in Select Object on its top face.
    bool Select(CMesh& mesh)
    {
        program.Palette(IDC_SELECTOBJECT);
        Quad* top = QuadFacing(mesh, {0.0f, 0.0f, 1.0f});
        if (top == nullptr ||
            !program.FindHovered(program.Project(Centre(mesh, *top), mesh.m_Transform),
                                 &mesh.m_PickName))
            return false;
        program.Press();
        program.Release();
        return view.m_Selected == &mesh.m_PickName;
    }

    // The Texture window's path box and its "Load Texture" button.
    void LoadTexture(const std::string& path)
    {
        HWND window = view.m_TextureDialog->m_hWnd;
        SetDlgItemTextA(window, IDC_TEXTUREPATH, path.c_str());
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_LOADTEXTURE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_LOADTEXTURE)));
        program.Idle();
    }

    CProgramDriver program;
    CGLView& view = program.View();
};

// The deleted box is freed, with its texture, once nothing can bring it back: here the undo
// history is emptied after each deletion, so it goes at once, and the memory of fifty megabyte
// textures must not pile up.
TEST_F(TextureReleaseJourney, FiftyTexturedBoxesCreatedAndDeletedLeaveNoTexturesBehind)
{
    const std::string picture = LargePicture();
    ASSERT_NE(GetFileAttributesA(picture.c_str()), INVALID_FILE_ATTRIBUTES) << picture;
    constexpr int kRounds = 50, kSettled = 10;
    SIZE_T settled = 0;
    GLuint previous = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        CMesh* box = CreateBox(-1.0f, -1.0f, 1.0f, 1.0f);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Select(*box));
        EXPECT_FALSE(IsTexture(previous)) << "the freed box's texture " << previous;

        LoadTexture(picture);
        const GLuint texture = box->m_Material.texture;
        ASSERT_TRUE(IsTexture(texture));
        program.PressKey(VK_DELETE);
        ASSERT_EQ(view.m_Meshes->count, 0);
        EXPECT_TRUE(IsTexture(texture)) << "kept by the history";
        view.m_History.Clear();
        EXPECT_FALSE(IsTexture(texture));
        previous = texture;
        if (round == kSettled)
            settled = CommittedBytes();
    }
    // Forty more megabyte textures kept would show plainly; some slack for the heaps.
    const int64_t grown = GrowthSince(settled);
    EXPECT_LT(grown, int64_t(12) << 20) << "committed memory grew by " << grown / 1024 << " KiB";
}

// A deleted box stays in the undo history, texture and all, until its steps are dropped: the
// history holds at most kMaxSteps steps, three a round here (create, texture, delete), so once it
// is full every round frees the box of some thirty rounds before, and the memory stays where it
// was (textures freed oldest first once left holes in the C library's heap that it kept; the
// Wine session of the run and test scripts maps such blocks on their own).
TEST_F(TextureReleaseJourney, TheUndoHistoryKeepsTexturesOnlyWhileItCanBringThemBack)
{
    const std::string picture = LargePicture();
    ASSERT_NE(GetFileAttributesA(picture.c_str()), INVALID_FILE_ATTRIBUTES) << picture;
    constexpr int kStepsPerRound = 3;
    constexpr int kRoundsHeld = CHistory::kMaxSteps / kStepsPerRound + 1;
    constexpr int kRounds = kRoundsHeld + 40, kFull = kRoundsHeld + 5;
    std::vector<GLuint> textures;
    SIZE_T full = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE(round);
        CMesh* box = CreateBox(-1.0f, -1.0f, 1.0f, 1.0f);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(Select(*box));
        LoadTexture(picture);
        const GLuint texture = box->m_Material.texture;
        ASSERT_TRUE(IsTexture(texture));
        program.PressKey(VK_DELETE);
        ASSERT_EQ(view.m_Meshes->count, 0);
        // Undo can still bring it back: its texture is kept.
        EXPECT_TRUE(IsTexture(texture));
        textures.push_back(texture);
        if (round == kFull)
            full = CommittedBytes();
    }
    // Thirty-five more megabyte textures made and freed; a fifth of a megabyte each would show.
    const int64_t grown = GrowthSince(full);
    EXPECT_LT(grown, int64_t(2) << 20) << "committed memory grew by " << grown / 1024 << " KiB";
    // Names may be handed out again once freed; what counts is how many are alive.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    const auto alive = std::count_if(textures.begin(), textures.end(), IsTexture);
    EXPECT_LE(alive, kRoundsHeld + 1) << "textures alive of " << textures.size();
    // The last one deleted comes back with its texture.
    program.TypeKeys({VK_CONTROL, 'Z'});
    ASSERT_EQ(view.m_Meshes->count, 1);
    EXPECT_TRUE(IsTexture((*view.m_Meshes)[0]->m_Material.texture));
}

TEST_F(TextureReleaseJourney, ADeletedParentTakesItsChildrensTexturesAndLeavesTheOthers)
{
    const std::string picture = LargePicture();
    CMesh* parent = CreateBox(-3.0f, -1.0f, -1.0f, 1.0f);
    CMesh* other = CreateBox(2.0f, -1.0f, 4.0f, 1.0f);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Select(*other));
    LoadTexture(picture);
    ASSERT_TRUE(Select(*parent));
    LoadTexture(picture);
    // A child on the parent's top face, with a texture of its own.
    auto* child = new CBox(0.0f, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f);
    parent->AddChild(child);
    child->LoadTexture(picture.c_str());
    const GLuint textures[2] = {parent->m_Material.texture, child->m_Material.texture};
    const GLuint kept = other->m_Material.texture;
    for (GLuint name : textures)
        ASSERT_TRUE(IsTexture(name));

    ASSERT_TRUE(Select(*parent));
    program.PressKey(VK_DELETE);
    ASSERT_TRUE(Select(*other));
    // The undo history keeps it until its step is dropped; dropping it frees the parent.
    ASSERT_TRUE(view.m_History.Holds(parent));
    for (GLuint name : textures)
        EXPECT_TRUE(IsTexture(name)) << "texture " << name;
    view.m_History.Clear();
    for (GLuint name : textures)
        EXPECT_FALSE(IsTexture(name)) << "texture " << name;
    EXPECT_TRUE(IsTexture(kept));
    EXPECT_EQ(other->m_Material.texture, kept);
    program.Idle(2);
}

TEST_F(TextureReleaseJourney, TheObjectUnderConstructionTakesItsTextureWhenItIsRebuilt)
{
    program.Palette(IDC_CREATEBOX);
    program.PointAt(Ground(0.0f, 0.0f));
    program.Idle();
    program.Press();
    ASSERT_NE(view.m_Preview, nullptr);
    // The windows never texture it, but whatever it holds goes when the next one replaces it.
    view.m_Preview->LoadTexture(LargePicture().c_str());
    const GLuint texture = view.m_Preview->m_Material.texture;
    ASSERT_TRUE(IsTexture(texture));
    program.MoveBy(30, 10); // a new preview replaces the old one
    EXPECT_FALSE(IsTexture(texture));
    program.Release();
}

// A context of its own on a hidden window that shares the view's texture names: they outlive
// the view's context there, unless the view deletes them.
class CSharingContext
{
public:
    explicit CSharingContext(HGLRC viewContext)
    {
        WNDCLASSA windowClass = {};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "SharingContextWindow";
        RegisterClassA(&windowClass); // fails harmlessly when already registered
        m_Window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 16, 16,
                                   nullptr, nullptr, windowClass.hInstance, nullptr);
        m_DC = GetDC(m_Window);
        SetupPixelFormat(m_DC);
        m_Context = wglCreateContext(m_DC);
        m_Shared = m_Context != nullptr && wglShareLists(viewContext, m_Context);
    }
    ~CSharingContext()
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_Context);
        ReleaseDC(m_Window, m_DC);
        DestroyWindow(m_Window);
    }
    CSharingContext(const CSharingContext&) = delete;
    CSharingContext& operator=(const CSharingContext&) = delete;

    bool Shares() const { return m_Shared; }
    // How many of `names` are textures, seen from this context.
    int CountTextures(const std::vector<GLuint>& names)
    {
        HGLRC previousContext = wglGetCurrentContext();
        HDC previousDC = wglGetCurrentDC();
        wglMakeCurrent(m_DC, m_Context);
        int textures = 0;
        for (GLuint name : names)
            textures += IsTexture(name) ? 1 : 0;
        wglMakeCurrent(previousDC, previousContext);
        return textures;
    }

private:
    HWND m_Window = nullptr;
    HDC m_DC = nullptr;
    HGLRC m_Context = nullptr;
    bool m_Shared = false;
};

TEST(TextureReleaseAtTeardown, TheViewDeletesEveryTextureItHoldsBeforeItsContextGoes)
{
    const std::string picture = LargePicture();
    auto program = std::make_unique<CProgramDriver>();
    CGLView& view = program->View();
    CSharingContext sharing(view.m_hRC);
    ASSERT_TRUE(sharing.Shares());

    // Textures on a scene object and its child, on a light, on the object under construction,
    // and on a deleted object the undo history holds.
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    auto* child = new CBox(0.0f, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f);
    box->AddChild(child);
    CBox* deleted = AddBox(view, 3.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    view.m_Preview = new CBox(-5.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    CMesh* light = (*view.m_Lights)[0];
    std::vector<GLuint> names;
    for (CMesh* mesh : {static_cast<CMesh*>(box), static_cast<CMesh*>(child),
                        static_cast<CMesh*>(deleted), view.m_Preview, light})
    {
        mesh->LoadTexture(picture.c_str());
        names.push_back(mesh->m_Material.texture);
    }
    view.SetSelection(&deleted->m_PickName);
    view.DeleteSelection();
    ASSERT_TRUE(view.m_History.Holds(deleted));
    program->Idle(2);
    ASSERT_EQ(sharing.CountTextures(names), 5);

    program.reset(); // the program ends: its windows go, then its objects
    EXPECT_EQ(sharing.CountTextures(names), 0);
}

} // namespace
