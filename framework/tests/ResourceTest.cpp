// The program's resource script as the windows see it: menu, tool-window layouts, strings,
// icon sizes and manifest.
#include "framework/Dialog.h"
#include "framework/Frame.h"

#include "app/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using namespace Windows;

namespace
{

// A null name gives the module of the running program, so the resources are looked up in the test
// executable itself.
HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

// One control of a dialog: window class, text, number and rectangle in dialog units.
struct Control
{
    std::string className;
    std::string text;
    int id;
    RECT units;
    DWORD style; // style bits that must be set (beyond WS_CHILD and WS_VISIBLE)
};

// Not symmetric: `a` is the control found and `b` the one expected. The style passes when `a` has
// at least the bits of `b`, so a found WS_CHILD | WS_VISIBLE | WS_TABSTOP matches an expected
// WS_TABSTOP, but not the other way round. Window class names ignore case in Windows, hence
// _stricmp.
bool operator==(const Control& a, const Control& b)
{
    return _stricmp(a.className.c_str(), b.className.c_str()) == 0 && a.text == b.text &&
           a.id == b.id && EqualRect(&a.units, &b.units) && (a.style & b.style) == b.style;
}

// Used by GoogleTest to print both controls when a comparison fails. It gives width and height, as
// the arguments of Expect do, and leaves the style out, so two controls that differ only in style
// print alike.
std::ostream& operator<<(std::ostream& out, const Control& c)
{
    return out << c.className << " \"" << c.text << "\" " << c.id << " at " << c.units.left << ","
               << c.units.top << " " << c.units.right - c.units.left << "x"
               << c.units.bottom - c.units.top;
}

// Takes position and size but stores edges: x 42, y 5, width 40, height 8 become the rectangle 42,
// 5, 82, 13.
Control Expect(const char* className, const char* text, int id, int x, int y, int width, int height,
               DWORD style = 0)
{
    return Control{className, text, id, RECT{x, y, x + width, y + height}, style};
}

// A rectangle in dialog units turned into pixels the way the dialog manager places controls:
// position and size each converted on their own.
RECT ToPixels(HWND dialog, const RECT& units)
{
    // For the call, `right` and `bottom` hold width and height. Converting the edges instead could
    // land a pixel off through rounding: with a base unit 6 pixels wide, x 7 and width 7 are 10.5
    // pixels each and are rounded separately, while the edge at 14 is exactly 21.
    RECT pixels = {units.left, units.top, units.right - units.left, units.bottom - units.top};
    MapDialogRect(dialog, &pixels);
    return RECT{pixels.left, pixels.top, pixels.left + pixels.right, pixels.top + pixels.bottom};
}

// The controls of an open dialog in template order. A control whose pixel rectangle is the
// expected one is reported with the expected dialog units, any other with its pixels.
std::vector<Control> ControlsOf(HWND dialog, const std::vector<Control>& expected)
{
    std::vector<Control> found;
    // Walks the direct children from the top of the z-order down, which is the order in which the
    // dialog manager made them.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        char className[64] = "";
        char text[64] = "";
        GetClassNameA(child, className, sizeof className);
        GetWindowTextA(child, text, sizeof text);
        RECT pixels = {};
        GetWindowRect(child, &pixels);
        // A RECT is read as two points, its top left and bottom right corners, and taken from
        // screen to client coordinates of the dialog, where the template places its controls.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&pixels), 2);

        RECT units = pixels;
        // Controls are paired by position: the number found so far is the index of this one. A
        // control beyond the expected list keeps its pixels, and the caller's size check reports
        // it.
        size_t index = found.size();
        if (index < expected.size())
        {
            RECT wanted = ToPixels(dialog, expected[index].units);
            if (EqualRect(&wanted, &pixels))
                units = expected[index].units;
        }
        auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
        found.push_back(Control{className, text, GetDlgCtrlID(child), units, style});
    }
    return found;
}

struct DialogCase
{
    int resourceId;
    const char* caption;
    int width, height; // dialog units
    std::vector<Control> controls;
};

// The column labels, then each row's label and its three boxes, in their tab order; the boxes
// start read-only, as with nothing selected.
DialogCase PropertiesCase()
{
    DialogCase properties = {IDD_PROPERTIES, "Properties", 176, 66, {}};
    auto& controls = properties.controls;
    const char* columns[] = {"X", "Y", "Z"};
    // Column labels start at x 42, 86 and 130, the same places as the boxes beneath them.
    for (int column = 0; column < 3; ++column)
        controls.push_back(
            Expect("Static", columns[column], IDC_STATIC, 42 + 44 * column, 5, 40, 8, SS_CENTER));
    const char* rows[] = {"Position", "Size", "Rotation"};
    for (int row = 0; row < 3; ++row)
    {
        // The label lies 2 units below the top of its boxes (17 against 15 in the first row),
        // which centres its 8 units of height on their 12.
        controls.push_back(Expect("Static", rows[row], IDC_STATIC, 7, 17 + 16 * row, 33, 8));
        // The nine box numbers must run on without a gap, row by row: the second box of the "Size"
        // row is IDC_POSITION_X + 3 * 1 + 1, that is IDC_POSITION_X + 4.
        for (int column = 0; column < 3; ++column)
            controls.push_back(Expect("Edit", "", IDC_POSITION_X + 3 * row + column,
                                      42 + 44 * column, 15 + 16 * row, 40, 12,
                                      WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY));
    }
    return properties;
}

std::vector<DialogCase> DialogCases()
{
    const DWORD slider = WS_TABSTOP | TBS_BOTH | TBS_NOTICKS;
    auto track = [&](int id, int y)
    { return Expect("msctls_trackbar32", "", id, 8, y, 100, 16, slider); };
    // Callers pass a `y` 4 units below that of the slider beside it (16 and 20, 33 and 37), which
    // centres 8 units of text on a slider 16 high. At x 111 the label starts 3 units after the
    // slider's right edge at 108.
    auto label = [](const char* text, int y)
    { return Expect("Static", text, IDC_STATIC, 111, y, 22, 8); };
    auto button = [](const char* text, int id, int x, int y, int width)
    { return Expect("Button", text, id, x, y, width, 14, WS_TABSTOP); };
    // Each list must keep the order of the template, not that of the screen, because ControlsOf
    // pairs by index. "Create Light" at y 97 therefore follows "Scale" at y 172.
    return {
        {IDD_TOOLS,
         "Tools",
         70,
         217,
         {button("Select Object", IDC_SELECTOBJECT, 7, 7, 56),
          button("Select Polygon", IDC_SELECTPOLYGON, 7, 25, 56),
          button("Select Vertex", IDC_SELECTVERTEX, 7, 44, 56),
          button("Create Box", IDC_CREATEBOX, 7, 62, 56),
          button("Create Sphere", IDC_CREATESPHERE, 7, 80, 56),
          button("Extrude", IDC_EXTRUDE, 7, 116, 56), button("Move", IDC_MOVE, 7, 135, 56),
          button("Rotate", IDC_ROTATE, 7, 154, 56), button("Scale", IDC_SCALE, 7, 172, 56),
          button("Create Light", IDC_CREATELIGHT, 7, 97, 56),
          button("Delete", IDC_DELETE, 7, 191, 56)}},
        {IDD_MATERIALS,
         "Materials",
         143,
         228,
         {Expect("Button", "Ambient", IDC_STATIC, 7, 7, 129, 63, BS_GROUPBOX),
          track(IDC_AMBIENT_RED, 16),
          label("Red", 20),
          track(IDC_AMBIENT_BLUE, 33),
          label("Blue", 37),
          track(IDC_AMBIENT_GREEN, 50),
          label("Green", 54),
          Expect("Button", "Diffuse", IDC_STATIC, 7, 71, 129, 63, BS_GROUPBOX),
          track(IDC_DIFFUSE_RED, 81),
          label("Red", 85),
          track(IDC_DIFFUSE_BLUE, 98),
          label("Blue", 102),
          track(IDC_DIFFUSE_GREEN, 114),
          label("Green", 118),
          Expect("Button", "Specular", IDC_STATIC, 7, 134, 129, 87, BS_GROUPBOX),
          track(IDC_SPECULAR_RED, 143),
          label("Red", 147),
          track(IDC_SPECULAR_BLUE, 160),
          label("Blue", 164),
          track(IDC_SPECULAR_GREEN, 177),
          label("Green", 181),
          track(IDC_SHININESS, 194),
          label("Shiny", 198)}},
        {IDD_TEXTURE,
         "Texture",
         219,
         44,
         // The edit control trades WS_BORDER for a client edge of its own when it is made.
         {Expect("Edit", "", IDC_TEXTUREPATH, 7, 7, 146, 14, WS_TABSTOP | ES_AUTOHSCROLL),
          button("Browse...", IDC_BROWSE, 162, 7, 50),
          button("Load Texture", IDC_LOADTEXTURE, 89, 23, 50)}},
        PropertiesCase(),
    };
}

} // namespace

TEST(ResourceTest, ToolWindowsMatchTheirLayouts)
{
    CFrame frame; // registers the common controls, as in the program
    for (const DialogCase& c : DialogCases())
    {
        SCOPED_TRACE(c.caption);
        CDialog dialog(Instance(), c.resourceId, nullptr);
        HWND hwnd = dialog.Create();
        ASSERT_NE(hwnd, nullptr);

        char caption[32] = "";
        GetWindowTextA(hwnd, caption, sizeof caption);
        EXPECT_STREQ(caption, c.caption);
        auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
        const DWORD wanted = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        EXPECT_EQ(style & wanted, wanted);
        // A tool window must come out of Create hidden.
        EXPECT_FALSE(style & WS_VISIBLE);

        // A template's width and height describe the client area, without caption and border. The
        // origin is zero, so after the conversion `right` and `bottom` are the size in pixels.
        RECT client = {0, 0, c.width, c.height};
        MapDialogRect(hwnd, &client);
        RECT actual = {};
        GetClientRect(hwnd, &actual);
        EXPECT_EQ(actual.right, client.right);
        EXPECT_EQ(actual.bottom, client.bottom);

        std::vector<Control> found = ControlsOf(hwnd, c.controls);
        // Has to stop the test on a mismatch, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(found.size(), c.controls.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i], c.controls[i]) << "control " << i;
    }
}

TEST(ResourceTest, MainMenuHasItsItemsNumbersAndMarks)
{
    struct Item
    {
        int menu, position;
        const char* text;
        UINT id;
        bool checked;
    };
    HMENU menu = LoadMenuA(Instance(), MAKEINTRESOURCEA(IDR_MAINMENU));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    const char* titles[] = {"File", "Edit", "View", "Window"};
    for (int i = 0; i < 4; ++i)
    {
        char text[32] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, titles[i]);
    }
    // Positions count separators too, so the numbers skip where one stands: "Exit" is at 7 because
    // 6 is a separator, and the Edit menu skips 2 and 5.
    for (Item item : {Item{0, 0, "New\tCtrl+N", ID_FILE_NEW, false},
                      Item{0, 1, "Open...\tCtrl+O", ID_FILE_OPEN, false},
                      Item{0, 2, "Save\tCtrl+S", ID_FILE_SAVE, false},
                      Item{0, 3, "Save As...\tCtrl+Shift+S", ID_FILE_SAVEAS, false},
                      Item{0, 4, "Import OBJ...\tCtrl+I", ID_FILE_IMPORTOBJ, false},
                      Item{0, 5, "Export OBJ...\tCtrl+E", ID_FILE_EXPORTOBJ, false},
                      Item{0, 7, "Exit", ID_FILE_EXIT, false},
                      Item{1, 0, "Undo\tCtrl+Z", ID_EDIT_UNDO, false},
                      Item{1, 1, "Redo\tCtrl+Y", ID_EDIT_REDO, false},
                      Item{1, 3, "Duplicate\tCtrl+D", ID_EDIT_DUPLICATE, false},
                      Item{1, 4, "Delete\tDel", ID_EDIT_DELETE, false},
                      Item{1, 6, "Select All\tCtrl+A", ID_EDIT_SELECTALL, false},
                      Item{2, 0, "Status Bar", ID_VIEW_STATUSBAR, true},
                      Item{2, 2, "Wireframe", ID_VIEW_WIREFRAME, false},
                      Item{2, 3, "Flat Shaded", ID_VIEW_FLATSHADED, false},
                      Item{2, 4, "Smooth Shaded", ID_VIEW_SMOOTHSHADED, false},
                      Item{2, 6, "Snap to Grid\tCtrl+G", ID_VIEW_SNAP, false},
                      Item{3, 0, "Tools", ID_WINDOW_TOOLS, true},
                      Item{3, 1, "Materials", ID_WINDOW_MATERIALS, false},
                      Item{3, 2, "Texture", ID_WINDOW_TEXTURE, false},
                      Item{3, 3, "Properties", ID_WINDOW_PROPERTIES, false}})
    {
        SCOPED_TRACE(item.text);
        HMENU popup = GetSubMenu(menu, item.menu);
        char text[32] = "";
        GetMenuStringA(popup, item.position, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, item.text);
        EXPECT_EQ(GetMenuItemID(popup, item.position), item.id);
        EXPECT_EQ((GetMenuState(popup, item.position, MF_BYPOSITION) & MF_CHECKED) != 0,
                  item.checked);
    }
    // New, the scene's commands, the OBJ commands and a separator above Exit, which stays the
    // last item.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 8);
    // GetMenuState returns -1, with every bit set, for a position that does not exist, so the item
    // count checked just before is what proves there is an item here.
    EXPECT_TRUE(GetMenuState(GetSubMenu(menu, 0), 6, MF_BYPOSITION) & MF_SEPARATOR);
    // The Edit menu's items are grayed until it opens and finds something they can do.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 1)), 7);
    for (int separator : {2, 5})
        EXPECT_TRUE(GetMenuState(GetSubMenu(menu, 1), separator, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(GetSubMenu(menu, 1), 0, MF_BYPOSITION) & MF_GRAYED);
    // The shading items between two separators, "Snap to Grid" (an addition) below them.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 2)), 7);
    // Separators at 1 and 5 enclose the shading items at 2 to 4.
    EXPECT_TRUE(GetMenuState(GetSubMenu(menu, 2), 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(GetMenuState(GetSubMenu(menu, 2), 5, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 3)), 4); // Properties after Texture
    // The menu was never attached to a window, which would have destroyed it, so it is released
    // here together with its submenus.
    DestroyMenu(menu);
}

TEST(ResourceTest, IconHoldsTheThreeSizes)
{
    // The group is only a directory of sizes; each picture is an RT_ICON resource of its own,
    // found through the number the directory gives.
    HRSRC group = FindResourceA(Instance(), MAKEINTRESOURCEA(IDI_MAINICON), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(Instance(), group)));
    for (int size : {16, 32, 48})
    {
        SCOPED_TRACE(size);
        // The lookup returns the best fit, not necessarily an exact one. If 48 were absent,
        // another picture's number would come back, and the width check below would fail.
        int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        HRSRC image = FindResourceA(Instance(), MAKEINTRESOURCEA(id), RT_ICON);
        ASSERT_NE(image, nullptr);
        auto* header =
            static_cast<BITMAPINFOHEADER*>(LockResource(LoadResource(Instance(), image)));
        EXPECT_EQ(header->biWidth, size);
        // For size 32 the header says 64.
        EXPECT_EQ(header->biHeight, 2 * size); // colour and mask rows
        EXPECT_EQ(header->biBitCount, 32);
    }
}

TEST(ResourceTest, ManifestAsksForVersion6OfTheCommonControls)
{
    HRSRC found = FindResourceA(Instance(), MAKEINTRESOURCEA(1), RT_MANIFEST);
    ASSERT_NE(found, nullptr);
    const char* data = static_cast<const char*>(LockResource(LoadResource(Instance(), found)));
    // Resource data has no terminating zero, so the length must come from SizeofResource.
    std::string manifest(data, SizeofResource(Instance(), found));
    // A plain text search: the attributes must stand in this order with this spacing.
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
}
