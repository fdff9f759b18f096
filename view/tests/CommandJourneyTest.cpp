// The View and Window menu commands with their check marks, the tool windows' close boxes, and
// the view's own window messages.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "view/PixelFormat.h"
#include "view/ToolsDialog.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

class CommandJourney : public ::testing::Test
{
protected:
    bool Checked(UINT command) { return IsMenuChecked(program.Frame().m_hWnd, command); }

    // Takes all three marks, so a caller also states which ones must be off; a mark left over from
    // the previous command fails here.
    void ExpectShadingMarks(bool wireframe, bool flat, bool smooth)
    {
        EXPECT_EQ(Checked(ID_VIEW_WIREFRAME), wireframe);
        EXPECT_EQ(Checked(ID_VIEW_FLATSHADED), flat);
        EXPECT_EQ(Checked(ID_VIEW_SMOOTHSHADED), smooth);
    }

    // Opens the Window menu with real key strokes and closes it again: Alt, Right twice to
    // "Window", Down opens it, Escape twice leaves the menu. A Shift stroke after them returns
    // once the menu's own loop has taken them all.
    void OpenWindowMenu()
    {
        SetFocus(program.ViewWindow());
        std::vector<INPUT> strokes;
        for (WORD key : {VK_MENU, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_ESCAPE, VK_ESCAPE})
            for (DWORD flags : {DWORD(0), DWORD(KEYEVENTF_KEYUP)})
            {
                INPUT stroke = {};
                stroke.type = INPUT_KEYBOARD;
                stroke.ki.wVk = key;
                stroke.ki.dwFlags = flags;
                strokes.push_back(stroke);
            }
        ASSERT_EQ(SendInput(UINT(strokes.size()), strokes.data(), sizeof(INPUT)), strokes.size());
        program.TypeKeys({VK_SHIFT});
    }

    // In screen coordinates, as GetWindowRect gives them, so positions of different windows can be
    // compared directly.
    static POINT TopLeft(HWND window)
    {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return {rect.left, rect.top};
    }

    // Must stay declared before `view`, whose initialiser calls it: members are initialised in
    // declaration order.
    CProgramDriver program;
    CGLView& view = program.View();
};

TEST_F(CommandJourney, ShadingCommandsSetTheViewAndExactlyOneMark)
{
    // At the start no mark is set although the view already shades smoothly; the first mark comes
    // with the first command.
    ExpectShadingMarks(false, false, false);
    EXPECT_EQ(view.m_ShadeModel, GLenum(GL_SMOOTH));
    EXPECT_FALSE(view.m_Wireframe);

    program.Menu(ID_VIEW_FLATSHADED);
    EXPECT_EQ(view.m_ShadeModel, GLenum(GL_FLAT));
    ExpectShadingMarks(false, true, false);

    // Chosen twice to show that the command sets wireframe and does not toggle it: a toggle would
    // end with m_Wireframe false.
    program.Menu(ID_VIEW_WIREFRAME);
    program.Menu(ID_VIEW_WIREFRAME);
    EXPECT_TRUE(view.m_Wireframe);
    EXPECT_EQ(view.m_ShadeModel, GLenum(GL_FLAT)) << "kept for when wireframe ends";
    ExpectShadingMarks(true, false, false);
    // The polygon mode is read back from OpenGL only after a frame has been drawn with the new
    // setting.
    program.Idle();
    // OpenGL may return two values here, one for front and one for back faces, so the array needs
    // room for both.
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_LINE);

    program.Menu(ID_VIEW_SMOOTHSHADED);
    EXPECT_FALSE(view.m_Wireframe);
    EXPECT_EQ(view.m_ShadeModel, GLenum(GL_SMOOTH));
    ExpectShadingMarks(false, false, true);
    program.Idle();
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
}

TEST_F(CommandJourney, ToolWindowsStartAsTheMenuSaysAndToggle)
{
    EXPECT_TRUE(view.m_ToolsDialog->IsVisible());
    EXPECT_FALSE(view.m_MaterialsDialog->IsVisible());
    EXPECT_FALSE(view.m_TextureDialog->IsVisible());
    EXPECT_TRUE(Checked(ID_WINDOW_TOOLS));
    EXPECT_FALSE(Checked(ID_WINDOW_MATERIALS));
    EXPECT_FALSE(Checked(ID_WINDOW_TEXTURE));

    program.Menu(ID_WINDOW_MATERIALS);
    EXPECT_TRUE(view.m_MaterialsDialog->IsVisible());
    EXPECT_TRUE(Checked(ID_WINDOW_MATERIALS));
    // First shown, beside the palette at its top (PropertiesJourneyTest has the rest).
    RECT palette = {};
    GetWindowRect(view.m_ToolsDialog->m_hWnd, &palette);
    const POINT materials = TopLeft(view.m_MaterialsDialog->m_hWnd);
    EXPECT_EQ(materials.x, palette.right);
    EXPECT_EQ(materials.y, palette.top);
    program.Menu(ID_WINDOW_MATERIALS);
    EXPECT_FALSE(view.m_MaterialsDialog->IsVisible());
    EXPECT_FALSE(Checked(ID_WINDOW_MATERIALS));

    program.Menu(ID_WINDOW_TEXTURE);
    EXPECT_TRUE(view.m_TextureDialog->IsVisible());
    EXPECT_TRUE(Checked(ID_WINDOW_TEXTURE));
    // The Materials window is hidden again: its place is free.
    const POINT texture = TopLeft(view.m_TextureDialog->m_hWnd);
    EXPECT_EQ(texture.x, palette.right);
    EXPECT_EQ(texture.y, palette.top);

    program.Menu(ID_WINDOW_TOOLS);
    EXPECT_FALSE(view.m_ToolsDialog->IsVisible());
    EXPECT_FALSE(Checked(ID_WINDOW_TOOLS));
    program.Menu(ID_WINDOW_TOOLS);
    EXPECT_TRUE(view.m_ToolsDialog->IsVisible());
    EXPECT_TRUE(Checked(ID_WINDOW_TOOLS));
}

// A tool window closed with its close box comes back from the Window menu where it stood when
// it was closed, each time; the menu's mark follows it as soon as the menu opens.
TEST_F(CommandJourney, AToolWindowClosedByItsCloseBoxComesBackWhereItWas)
{
    struct Case
    {
        const char* name;
        Windows::CDialog* window;
        UINT command;
    };
    const Case cases[] = {{"Tools", view.m_ToolsDialog, ID_WINDOW_TOOLS},
                          {"Materials", view.m_MaterialsDialog, ID_WINDOW_MATERIALS},
                          {"Texture", view.m_TextureDialog, ID_WINDOW_TEXTURE}};
    const POINT places[] = {{310, 170}, {420, 260}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.window->IsVisible())
            program.Menu(c.command);
        for (const POINT place : places)
        {
            c.window->SetPosition(place.x, place.y); // where the user moved it
            HWND closed = c.window->m_hWnd;
            SendMessageA(closed, WM_SYSCOMMAND, SC_CLOSE, 0);
            program.Idle();
            EXPECT_FALSE(IsWindow(closed));
            EXPECT_FALSE(c.window->HasWindow());
            EXPECT_TRUE(Checked(c.command)) << "the mark is left until the menu opens";
            OpenWindowMenu();
            EXPECT_FALSE(Checked(c.command));

            program.Menu(c.command);
            ASSERT_TRUE(c.window->HasWindow());
            EXPECT_TRUE(c.window->IsVisible());
            EXPECT_TRUE(Checked(c.command));
            const POINT at = TopLeft(c.window->m_hWnd);
            EXPECT_EQ(at.x, place.x);
            EXPECT_EQ(at.y, place.y);
        }
    }
    // And the palette's buttons work.
    program.Palette(IDC_CREATEBOX);
    EXPECT_EQ(view.m_Tool, 3);
    // A window hidden through the menu keeps its place too.
    program.Menu(ID_WINDOW_TOOLS);
    OpenWindowMenu();
    EXPECT_FALSE(Checked(ID_WINDOW_TOOLS));
    program.Menu(ID_WINDOW_TOOLS);
    EXPECT_EQ(TopLeft(view.m_ToolsDialog->m_hWnd).x, places[1].x);
}

TEST_F(CommandJourney, AMaterialsWindowMadeAnewShowsTheMaterialItEdits)
{
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    // Set before the selection, and different from the red the box started with, so the slider can
    // only show 25 if the new window read this box.
    box->m_Material.diffuse[0] = 0.25f;
    view.SetSelection(&box->m_PickName);
    program.Menu(ID_WINDOW_MATERIALS);
    SendMessageA(view.m_MaterialsDialog->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    program.Idle();
    ASSERT_FALSE(view.m_MaterialsDialog->HasWindow());

    program.Menu(ID_WINDOW_MATERIALS);
    ASSERT_TRUE(view.m_MaterialsDialog->IsVisible());
    HWND window = view.m_MaterialsDialog->m_hWnd;
    // Sliders count in hundredths: 0.25 is shown as 25.
    EXPECT_EQ(SendDlgItemMessageA(window, IDC_DIFFUSE_RED, TBM_GETPOS, 0, 0), 25);
    // A slider moved now writes the other values unchanged.
    SendMessageA(window, WM_HSCROLL, TB_THUMBPOSITION, 0);
    // The green value was never set by this test. A new window whose sliders had not been filled
    // from the material would write their starting positions over it; filled ones give back 60 /
    // 100 = 0.6 and 25 / 100 = 0.25.
    EXPECT_FLOAT_EQ(box->m_Material.diffuse[1], 0.6f);
    EXPECT_FLOAT_EQ(box->m_Material.diffuse[0], 0.25f);
}

TEST_F(CommandJourney, TheViewKeepsItsSizeAndAPixelFormatWithDepthAndTwoBuffers)
{
    RECT client = {};
    GetClientRect(program.ViewWindow(), &client);
    EXPECT_EQ(view.m_ClientWidth, client.right);
    EXPECT_EQ(view.m_ClientHeight, client.bottom);

    // Hiding the status bar gives the view the whole client height.
    program.Menu(ID_VIEW_STATUSBAR);
    RECT frameClient = {};
    GetClientRect(program.Frame().m_hWnd, &frameClient);
    RECT viewRect = {};
    GetWindowRect(program.ViewWindow(), &viewRect);
    EXPECT_EQ(viewRect.bottom - viewRect.top, frameClient.bottom);
    EXPECT_GT(view.m_ClientHeight, client.bottom);
    program.Menu(ID_VIEW_STATUSBAR);
    EXPECT_EQ(view.m_ClientHeight, client.bottom);

    // A height of 0 counts as 1.
    SendMessageA(program.ViewWindow(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 0));
    EXPECT_EQ(view.m_ClientHeight, 1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 1);
    program.Idle();

    PIXELFORMATDESCRIPTOR format = {};
    ASSERT_NE(DescribePixelFormat(view.m_hDC, GetPixelFormat(view.m_hDC), sizeof(format), &format),
              0);
    EXPECT_TRUE(format.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_TRUE(format.dwFlags & PFD_SUPPORT_OPENGL);
    EXPECT_EQ(format.iPixelType, PFD_TYPE_RGBA);
    EXPECT_GE(format.cDepthBits, 16);
    const PIXELFORMATDESCRIPTOR asked = PixelFormatDescriptor(kViewPixelFormat);
    EXPECT_EQ(asked.nSize, sizeof(PIXELFORMATDESCRIPTOR));
    EXPECT_EQ(asked.cColorBits, 16);
    EXPECT_EQ(asked.cDepthBits, 24);
    EXPECT_EQ(asked.cAlphaBits + asked.cAccumBits + asked.cStencilBits, 0);
}

TEST_F(CommandJourney, KeysReachTheFrameAndTheViewHasTheFocusAtStart)
{
    // Checked before any input, since a click could move the focus.
    EXPECT_EQ(GetFocus(), program.ViewWindow());
    CBox* box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
    view.SetSelection(&box->m_Vertices->items[0].pick);
    program.PressKey('A'); // any other key deletes nothing
    EXPECT_EQ(view.m_Selected, &box->m_Vertices->items[0].pick);
    // The object is the stronger case: a vertex would survive even the Delete key, but a selected
    // object would be gone and the count would be 0.
    view.SetSelection(&box->m_PickName);
    program.PressKey('A');
    EXPECT_EQ(view.m_Meshes->count, 1);
}

} // namespace
