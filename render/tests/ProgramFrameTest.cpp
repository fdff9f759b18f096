#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/App.h"
#include "framework/tests/MessagePump.h"
#include "geometry/Box.h"
#include "geometry/Sphere.h"
#include "geometry/ToolMode.h"
#include "render/tests/TestTexture.h"

// The real program under Wine: the frames its idle loop draws are the same to the byte whether
// drawn plainly (the whole scene into the selection pass, every corner of the picture an
// immediate-mode call) or the program's way, in every tool, filled and outlined, with the
// cursor on objects and beside them. Wine's OpenGL keeps the back buffer through the swap, so
// the frame just drawn is read back after it. The cursor is the real pointer of the display.

namespace
{

struct Frame
{
    std::vector<uint8_t> pixels;
    PickName* hovered;
    float cursorColour[3];
};

Frame DrawFrame(CApp& app, bool plainly)
{
    CGLView& view = app.m_MainFrame.m_View;
    view.m_PickCulling = !plainly;
    view.m_FaceArrays = !plainly;
    app.m_MainFrame.OnIdle();
    Frame frame;
    frame.pixels.resize(size_t(view.m_ClientWidth) * size_t(view.m_ClientHeight) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, view.m_ClientWidth, view.m_ClientHeight, GL_RGB, GL_UNSIGNED_BYTE,
                 frame.pixels.data());
    frame.hovered = view.m_Hovered;
    for (int c = 0; c < 3; ++c)
        frame.cursorColour[c] = view.m_CursorColor[c];
    return frame;
}

POINT Cursor()
{
    POINT point = {0, 0};
    GetCursorPos(&point);
    return point;
}

size_t LitBytes(const std::vector<uint8_t>& pixels)
{
    size_t lit = 0;
    for (uint8_t byte : pixels)
        lit += byte != 0;
    return lit;
}

CMesh* Add(CGLView& view, CMesh* mesh)
{
    mesh->AssignPickNames(view.m_Meshes->Add(mesh), false);
    return mesh;
}

} // namespace

TEST(ProgramFrame, PlainAndProgramFramesAreTheSameToTheByte)
{
    CApp app(GetModuleHandleA(nullptr));
    ASSERT_TRUE(app.m_MainFrame.HasWindow());
    PumpMessages();
    CGLView& view = app.m_MainFrame.m_View;
    ASSERT_TRUE(view.HasRenderingContext());

    CMesh* box = Add(view, new CBox(-3, -3, 0, 2, 2, 2));
    box->AddChild(new CSphere(1, 1, 3, 0.8f));
    Add(view, new CSphere(2, 1, 1, 1.5f));
    CMesh* turned = Add(view, new CBox(-1, 3, 0, 3, 1, 1));
    turned->RotateObject(AxisZ, 0.5);
    Add(view, new CBox(-40, 6, 0, 60, 1, 1)); // reaches out of the view: its quads are clipped
    CMesh* textured = Add(view, new CSphere(-2, 2, 2, 1.2f));
    app.m_MainFrame.OnIdle(); // the default light, and the camera for what follows
    const CTestTexture texture;
    textured->m_Material.texture = texture.m_Name;
    view.SetSelection(&box->m_Quads->items[2].pick);

    const int w = view.m_ClientWidth, h = view.m_ClientHeight;
    const POINT onScreen[] = {{w / 2, h / 2}, {w / 3, h / 2}, {w / 2, h / 3}, {5, 5}};
    int compared = 0;
    for (const POINT& client : onScreen)
    {
        POINT screen = client;
        ClientToScreen(view.m_hWnd, &screen);
        SetCursorPos(screen.x, screen.y);
        PumpMessages();
        for (GLenum shading : {GLenum(GL_SMOOTH), GLenum(GL_FLAT)})
            for (bool wireframe : {false, true})
                for (int tool = ToolSelectObject; tool <= ToolScale; ++tool)
                {
                    view.SetToolKeepingPhase(tool);
                    view.m_Wireframe = wireframe;
                    view.m_ShadeModel = shading;
                    // Another program on the display may move the pointer: compare only frames
                    // drawn with it in one place.
                    for (int attempt = 0; attempt < 3; ++attempt)
                    {
                        const POINT before = Cursor();
                        app.m_MainFrame.OnIdle(); // leaves this tool's polygon mode and camera
                        const Frame plain = DrawFrame(app, true);
                        const Frame drawn = DrawFrame(app, false);
                        const POINT after = Cursor();
                        if (before.x != after.x || before.y != after.y)
                            continue;
                        SCOPED_TRACE(testing::Message()
                                     << "tool " << tool << (wireframe ? ", wireframe" : "")
                                     << (shading == GL_FLAT ? ", flat" : "") << ", cursor ("
                                     << client.x << ", " << client.y << ")");
                        EXPECT_TRUE(drawn.pixels == plain.pixels);
                        EXPECT_GT(LitBytes(drawn.pixels), drawn.pixels.size() / 50);
                        EXPECT_EQ(drawn.hovered, plain.hovered);
                        for (int c = 0; c < 3; ++c)
                            EXPECT_EQ(drawn.cursorColour[c], plain.cursorColour[c]);
                        ++compared;
                        break;
                    }
                }
    }
    view.m_ShadeModel = GL_SMOOTH;
    EXPECT_EQ(compared, 4 * 2 * 2 * (ToolScale + 1));
}
