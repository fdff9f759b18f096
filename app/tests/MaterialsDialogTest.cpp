/*
 * Drives the materials dialog through real window messages and checks how its ten sliders and a
 * mesh's material follow each other. Selecting a mesh turns its values into positions from 0 to
 * 100, and any slider message writes the positions of all ten back as hundredths. The tests share
 * a fixture that creates the window first; they read positions with TBM_GETPOS and imitate the
 * user with Drag. Results are compared as exact floats, so the rounding of both directions is part
 * of what is tested.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "app/MaterialsDialog.h"
#include "framework/tests/MessagePump.h"
#include "geometry/Mesh.h"

namespace
{
constexpr UINT MaterialsTemplate = 106;

// Slider ids top to bottom: each colour group runs red, blue, green.
constexpr int AmbientRed = 1010, AmbientBlue = 1011, AmbientGreen = 1012;
constexpr int DiffuseRed = 1013, DiffuseBlue = 1014, DiffuseGreen = 1015;
constexpr int SpecularRed = 1016, SpecularBlue = 1017, SpecularGreen = 1018;
constexpr int Shiny = 1019;

class MaterialsDialogTest : public ::testing::Test
{
protected:
    // Registers the common control classes; a dialog template that holds trackbars cannot be
    // created without them.
    static void SetUpTestSuite() { InitCommonControls(); }

    void SetUp() override { ASSERT_NE(m_Window.Create(), nullptr); }

    HWND Slider(int id) { return GetDlgItem(m_Window.m_hWnd, id); }
    int Position(int id) { return static_cast<int>(SendMessageA(Slider(id), TBM_GETPOS, 0, 0)); }

    // What a trackbar does when the user drags it: it takes the new position and tells its
    // dialog with WM_HSCROLL.
    void Drag(int id, int position)
    {
        // TBM_SETPOS moves the thumb without notifying the parent, so WM_HSCROLL has to be sent
        // separately.
        SendMessageA(Slider(id), TBM_SETPOS, TRUE, position);
        SendMessageA(m_Window.m_hWnd, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                     reinterpret_cast<LPARAM>(Slider(id)));
    }

    CMaterialsDialog m_Window{GetModuleHandleA(nullptr), MaterialsTemplate, nullptr, nullptr};
    CMesh m_Mesh;
};

float Step(int position)
{
    // The multiplication is done in double on the widened float 0.01f and rounded to float once at
    // the end. The tests compare with EXPECT_EQ, so this order of rounding has to match the
    // dialog's.
    return static_cast<float>(position * static_cast<double>(0.01f));
}
} // namespace

TEST_F(MaterialsDialogTest, NewWindowHasTenSlidersFromZeroToHundredAtZero)
{
    // The ids run without a gap from 1010 to 1019, so this loop visits the ten sliders.
    for (int id = AmbientRed; id <= Shiny; ++id)
    {
        SCOPED_TRACE(id);
        ASSERT_NE(Slider(id), nullptr);
        EXPECT_EQ(SendMessageA(Slider(id), TBM_GETRANGEMIN, 0, 0), 0);
        EXPECT_EQ(SendMessageA(Slider(id), TBM_GETRANGEMAX, 0, 0), 100);
        EXPECT_EQ(Position(id), 0);
    }
    EXPECT_EQ(m_Window.m_TargetMesh, nullptr);
}

TEST_F(MaterialsDialogTest, DefaultMaterialShowsAmbientFiveDiffuseSixtySpecularZero)
{
    m_Window.SetTarget(&m_Mesh);
    EXPECT_EQ(m_Window.m_TargetMesh, &m_Mesh);
    for (int id : {AmbientRed, AmbientBlue, AmbientGreen})
        EXPECT_EQ(Position(id), 5) << id;
    for (int id : {DiffuseRed, DiffuseBlue, DiffuseGreen})
        EXPECT_EQ(Position(id), 60) << id;
    for (int id : {SpecularRed, SpecularBlue, SpecularGreen, Shiny})
        EXPECT_EQ(Position(id), 0) << id;
}

TEST_F(MaterialsDialogTest, EachSliderShowsItsOwnComponent)
{
    Material& material = m_Mesh.m_Material;
    // Clear of the truncation edge: each shows as its first two decimals.
    const float ambient[] = {0.114f, 0.124f, 0.134f};
    // For example, 0.214 times 100 is 21.4, shown as 21. A value such as 0.21 could land on either
    // side of the whole number.
    const float diffuse[] = {0.214f, 0.224f, 0.234f};
    const float specular[] = {0.314f, 0.324f, 0.334f};
    for (int c = 0; c < 3; ++c)
    {
        material.ambient[c] = ambient[c];
        material.diffuse[c] = diffuse[c];
        material.specular[c] = specular[c];
    }
    material.shininess = 0.474f;
    m_Window.SetTarget(&m_Mesh);

    struct
    {
        int id;
        int position;
    } const expected[] = {
        {AmbientRed, 11},   {AmbientGreen, 12}, {AmbientBlue, 13}, {DiffuseRed, 21},
        {DiffuseGreen, 22}, {DiffuseBlue, 23},  {SpecularRed, 31}, {SpecularGreen, 32},
        {SpecularBlue, 33}, {Shiny, 47},
    };
    // Ids run red, blue, green but the material's arrays run red, green, blue. AmbientBlue is the
    // second slider yet shows component 2: 0.134 gives 13.
    for (const auto& slider : expected)
        EXPECT_EQ(Position(slider.id), slider.position) << slider.id;
}

TEST_F(MaterialsDialogTest, AnySliderMovementWritesAllTenFields)
{
    m_Window.SetTarget(&m_Mesh);
    // Give every slider its own position, then let the trackbar report only the last one.
    const int positions[] = {11, 13, 12, 21, 23, 22, 31, 33, 32};
    // Walks the sliders in id order, so position 13 at i = 1 goes to AmbientBlue. No WM_HSCROLL is
    // sent here, so the mesh is still unchanged after the loop.
    for (int i = 0; i < 9; ++i)
        SendMessageA(Slider(AmbientRed + i), TBM_SETPOS, TRUE, positions[i]);
    Drag(Shiny, 47);

    const Material& material = m_Mesh.m_Material;
    const float* groups[] = {material.ambient, material.diffuse, material.specular};
    for (int g = 0; g < 3; ++g)
    {
        SCOPED_TRACE(g);
        // The groups lie ten steps apart: for g = 1 the expected diffuse positions are 21, 22 and
        // 23.
        EXPECT_EQ(groups[g][0], Step(10 * g + 11)); // red
        EXPECT_EQ(groups[g][1], Step(10 * g + 12)); // green
        EXPECT_EQ(groups[g][2], Step(10 * g + 13)); // blue
        EXPECT_EQ(groups[g][3], 1.0f);              // alpha is never edited
    }
    EXPECT_EQ(material.shininess, Step(47));
}

TEST_F(MaterialsDialogTest, ShownPositionsAreTruncatedAndWrittenBackOnTheNextMovement)
{
    m_Window.SetTarget(&m_Mesh);
    Drag(AmbientRed, 29);
    Drag(DiffuseRed, 50);
    EXPECT_EQ(m_Mesh.m_Material.ambient[0], 29 * 0.01f);
    EXPECT_LT(m_Mesh.m_Material.ambient[0], 0.29); // just below, in double precision

    CMesh other;
    // Selecting another mesh and coming back makes the dialog compute the positions from the
    // stored floats again.
    m_Window.SetTarget(&other);
    m_Window.SetTarget(&m_Mesh);
    // 29 steps are stored as about 0.28999999, which truncates to 28. 50 steps round to exactly
    // 0.5 as a float, so that slider comes back unchanged.
    EXPECT_EQ(Position(AmbientRed), 28);
    EXPECT_EQ(Position(DiffuseRed), 50);

    // Moving an unrelated slider writes the shown 28 over the stored 29 steps, so ambient red
    // loses a hundredth without being touched.
    Drag(Shiny, 0);
    EXPECT_EQ(m_Mesh.m_Material.ambient[0], Step(28));
    EXPECT_EQ(m_Mesh.m_Material.diffuse[0], Step(50));
    EXPECT_EQ(other.m_Material.ambient[0], 0.05f) << "the earlier target is left alone";
}

TEST_F(MaterialsDialogTest, MovementWithoutTargetWritesNothing)
{
    Drag(AmbientRed, 80);
    Drag(Shiny, 90);
    EXPECT_EQ(m_Window.m_TargetMesh, nullptr);

    // Selecting a mesh replaces whatever the sliders were left at: the 80 dragged before gives way
    // to the default 5.
    m_Window.SetTarget(&m_Mesh);
    EXPECT_EQ(m_Mesh.m_Material.ambient[0], 0.05f);
    EXPECT_EQ(Position(AmbientRed), 5);
}

TEST_F(MaterialsDialogTest, AClearedTargetShowsZerosAndIsWrittenNoMore)
{
    m_Window.SetTarget(&m_Mesh);
    Drag(DiffuseRed, 90);
    ASSERT_EQ(m_Mesh.m_Material.diffuse[0], Step(90));
    m_Window.ClearTarget();
    EXPECT_EQ(m_Window.m_TargetMesh, nullptr);
    for (int id = AmbientRed; id <= Shiny; ++id)
        EXPECT_EQ(Position(id), 0) << id;
    // The mesh has to keep the 90 written before the target was cleared, not take this 30.
    Drag(DiffuseRed, 30);
    EXPECT_EQ(m_Mesh.m_Material.diffuse[0], Step(90));
    EXPECT_EQ(m_Mesh.m_Material.ambient[0], Step(5));
}

TEST_F(MaterialsDialogTest, ReCreatedWindowStartsAtZeroAndKeepsItsTarget)
{
    m_Window.SetTarget(&m_Mesh);
    HWND first = m_Window.m_hWnd;
    SendMessageA(first, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(m_Window.HasWindow());
    EXPECT_EQ(m_Window.m_TargetMesh, &m_Mesh);

    // The same dialog object makes a second window. It still points at the mesh, but its sliders
    // are not loaded from it.
    ASSERT_NE(m_Window.Create(), nullptr);
    for (int id = AmbientRed; id <= Shiny; ++id)
        EXPECT_EQ(Position(id), 0) << id;

    // Until the next selection, a movement writes zero into every field still at zero.
    Drag(DiffuseGreen, 40);
    const Material& material = m_Mesh.m_Material;
    EXPECT_EQ(material.ambient[0], 0.0f);
    EXPECT_EQ(material.diffuse[0], 0.0f);
    EXPECT_EQ(material.diffuse[1], Step(40));
    EXPECT_EQ(material.shininess, 0.0f);
}
