// Where the Materials, Texture and Properties windows first show, in the real program under
// Wine: beside the Tools palette, below one another, at the screen's bottom edge when there is
// no room; and where they come back.

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "view/ToolsDialog.h"
#include "view/tests/PropertiesJourney.h"

namespace
{

// Each of the three windows, first shown, touches the palette's right edge, below those
// already standing there, and comes back where it stood.
TEST_F(PropertiesJourney, ToolWindowsFirstShowBesideThePaletteBelowOneAnother)
{
    // This fixture showed the Properties window already: it stands level with the palette.
    RECT palette, properties, materials, texture;
    GetWindowRect(view.m_ToolsDialog->m_hWnd, &palette);
    GetWindowRect(Window(), &properties);
    EXPECT_EQ(properties.left, palette.right);
    EXPECT_EQ(properties.top, palette.top);

    program.Menu(ID_WINDOW_MATERIALS);
    GetWindowRect(view.m_MaterialsDialog->m_hWnd, &materials);
    EXPECT_EQ(materials.left, palette.right);
    EXPECT_EQ(materials.top, properties.bottom);

    program.Menu(ID_WINDOW_TEXTURE);
    GetWindowRect(view.m_TextureDialog->m_hWnd, &texture);
    EXPECT_EQ(texture.left, palette.right);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(Window(), MONITOR_DEFAULTTONEAREST), &monitor);
    const LONG below = materials.bottom;
    const LONG height = texture.bottom - texture.top;
    if (below + height <= monitor.rcWork.bottom)
        EXPECT_EQ(texture.top, below);
    else
        EXPECT_EQ(texture.bottom, monitor.rcWork.bottom) << "no room below: the bottom edge";

    // Hidden and shown again, each stays where it is; moved, closed and shown, where it was.
    view.m_TextureDialog->SetPosition(500, 90);
    program.Menu(ID_WINDOW_TEXTURE);
    program.Menu(ID_WINDOW_TEXTURE);
    GetWindowRect(view.m_TextureDialog->m_hWnd, &texture);
    EXPECT_EQ(texture.left, 500);
    EXPECT_EQ(texture.top, 90);
    SendMessageA(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    program.Idle();
    EXPECT_FALSE(view.m_PropertiesDialog->HasWindow());
    program.Menu(ID_WINDOW_PROPERTIES);
    RECT again;
    GetWindowRect(Window(), &again);
    EXPECT_EQ(again.left, properties.left);
    EXPECT_EQ(again.top, properties.top);
}
} // namespace
