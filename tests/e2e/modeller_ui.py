"""What a user of Modeller sees and touches: its windows, the Tools palette, the 3D view and
the menu, found by their captions, texts and window classes."""

import time
from collections import namedtuple

import screen
from wine_desktop import DesktopError, Rect, wait_until

MAIN_CAPTION = "Main Window"
TOOLS_CAPTION = "Tools"
VIEW_CLASS = "RightView"
POPUP_MENU_CLASS = "#32768"
BOX_CLASS = "#32770"  # the program's message boxes and dialogs
MENU_BAR = ("File", "Edit", "View", "Window")
MENU_BAR_HEIGHT_PX = 18
TOOL_BUTTONS = ("Select Object", "Select Polygon", "Select Vertex", "Create Box",
                "Create Sphere", "Create Light", "Extrude", "Move", "Rotate", "Scale", "Delete")


# The box's base is dragged 130 pixels to the left and its height set by moving 70 pixels up.
# From the default camera (eye at (-10, 10, 7), looking at the origin) leftwards on the screen
# is where world x and y both grow, so the base has positive sizes and its outward top and +y
# faces turn towards the camera and the default light at (5, 5, 5).
BASE_DRAG_PX = 130
HEIGHT_PX = 70
# The box covers a few thousand pixels; its lit faces alone cover well over a thousand.
MIN_LIT_BOX_PIXELS = 800

# The windows as a test finds them once the main window lies beside the palette and the view
# draws: what it clicks (the palette's buttons, the view's free area) and the first picture.
Workspace = namedtuple("Workspace", "main tools buttons view area before")


def drag_out_box(pointer, area):
    """The three gestures of the box tool. Returns the screen region the box must cover and a
    point on its front face."""
    cx, cy = area.center
    anchor = (cx + BASE_DRAG_PX // 2, cy + 40)
    corner = (anchor[0] - BASE_DRAG_PX, anchor[1])
    top = (corner[0], corner[1] - HEIGHT_PX)
    with pointer.batch():
        pointer.move(*anchor)
        pointer.pause(0.3)
        pointer.drag([anchor, corner])  # press on the ground, drag the base, release
        pointer.move(*top)              # move up: the height follows
        pointer.pause(0.3)
        pointer.press()                 # press again: the box is committed
        pointer.release()
    face = ((anchor[0] + corner[0]) // 2, anchor[1] - HEIGHT_PX // 3)
    return Rect(corner[0] - 30, top[1] - 60, anchor[0] + 30, anchor[1] + 50), face


class Modeller:
    def __init__(self, run, pointer):
        self.run = run
        self.pointer = pointer

    # --- windows --------------------------------------------------------------------------

    def main_window(self):
        return self.run.window(MAIN_CAPTION)

    def wait_for_main_window(self, timeout_s=60):
        window = self.run.wait_for_window(MAIN_CAPTION, timeout_s)
        if not window:
            raise DesktopError(f'no "{MAIN_CAPTION}" window within {timeout_s} s')
        return window

    def tools_window(self, timeout_s=30):
        window = self.run.wait_for_window(TOOLS_CAPTION, timeout_s)
        if not window:
            raise DesktopError(f'no "{TOOLS_CAPTION}" window within {timeout_s} s')
        return window

    def tool_buttons(self):
        """Screen rectangles of the palette's buttons, by their texts; each of them must be
        where a click reaches it."""
        buttons = {c.text: c.rect for c in self.run.controls(TOOLS_CAPTION)
                   if c.class_name.lower() == "button" and c.visible}
        missing = [name for name in TOOL_BUTTONS if name not in buttons]
        if missing:
            raise DesktopError(f"the Tools palette lacks the buttons {missing}")
        self._check_uncovered(buttons)
        return buttons

    @staticmethod
    def window_at(windows, x, y):
        """The window a click at the point reaches: the topmost visible one containing it
        (windows as listed, from the top of the z-order down)."""
        for window in windows:
            if window.visible and window.rect.contains(x, y):
                return window
        return None

    def _check_uncovered(self, buttons):
        windows = self.run.windows()
        for name, rect in buttons.items():
            window = self.window_at(windows, *rect.center)
            if window is None or window.caption != TOOLS_CAPTION:
                covering = f'"{window.caption}"' if window else "nothing"
                raise DesktopError(f'the Tools palette\'s "{name}" button is covered by {covering}')

    def view(self):
        """The 3D view window, as a control of the main window."""
        for control in self.run.controls(MAIN_CAPTION):
            if control.class_name == VIEW_CLASS and control.visible:
                return control
        raise DesktopError(f'the main window has no "{VIEW_CLASS}" view')

    @staticmethod
    def menu_bar_titles_rect(main):
        """The left part of the menu bar, the strip just above the client area, where its
        titles "File", "Edit", "View" and "Window" are written."""
        return Rect(main.client.left, main.client.top - MENU_BAR_HEIGHT_PX, main.client.left + 200,
                    main.client.top - 1)

    def view_rect(self):
        """The 3D view's client area on the screen: where its frames are drawn."""
        return self.view().client

    def free_view_area(self, view, tools, margin=12):
        """The part of the view right of the Tools palette, inside the view's edge."""
        left = max(view.left, tools.right) + margin
        return Rect(left, view.top + margin, view.right - margin, view.bottom - margin)

    # --- the picture ----------------------------------------------------------------------

    def screenshot(self):
        """The screen as the user sees it. Started through the run script, that is the root
        window itself; in a virtual desktop, the desktop with the view's last OpenGL frame in
        its place (see screen.offscreen_gl_windows) under whatever windows lie on top of the
        main window."""
        if getattr(self.run, "shows_view_on_screen", False):
            return screen.capture_root()
        shot = screen.capture(self.run.x_window)
        view = self.view_rect()
        frames = [w for w, width, height in screen.offscreen_gl_windows(self.run.x_window)
                  if (width, height) == (view.width, view.height)]
        if not frames:
            return shot  # drawn on the screen itself, or not at all
        windows = self.run.windows()
        main_index = next((i for i, w in enumerate(windows)
                           if w.visible and w.caption == MAIN_CAPTION), len(windows))
        above = [w.rect for w in windows[:main_index] if w.visible]
        return screen.paste(shot, screen.capture(frames[-1]), view.left, view.top, above)

    def wait_for_rendering(self, view, timeout_s=30):
        """Waits until the view shows the ground grid's coloured axis lines: the program's
        OpenGL frames reach the screen. Returns the screenshot that showed them."""
        def shot_with_axes():
            shot = self.screenshot()
            return shot if screen.count(shot, view, screen.is_pure_axis_colour) >= 50 else None

        shot = wait_until(shot_with_axes, timeout_s, interval_s=0.5)
        if not shot:
            raise DesktopError(f"the view showed no axis lines within {timeout_s} s")
        return shot

    def settle(self, seconds=0.5):
        """Gives the idle loop time to render a few frames after the last input."""
        time.sleep(seconds)

    # --- actions --------------------------------------------------------------------------

    def press_tool_button(self, name, buttons):
        self.pointer.click(*buttons[name].center)

    def choose_file_exit(self, main):
        self.choose_first_item(main, "File", last=True)  # "Exit", below the scene and OBJ commands

    def question(self):
        """The program's question about unsaved work (a box captioned as the main window), or
        None."""
        for window in self.run.windows():
            if window.visible and window.class_name == BOX_CLASS and window.caption == MAIN_CAPTION:
                return window
        return None

    def answer_question(self, key, timeout_s=20):
        """Waits for the question and answers it with a key ("y", "n" or "Escape"); returns
        whether it came."""
        if not wait_until(self.question, timeout_s, interval_s=0.25):
            return False
        self.settle(0.5)  # the box takes the focus once it is shown
        self.pointer.key(key)
        return True

    def exit_discarding(self, checks, main, asked=True):
        """File, Exit, and "No" to the question about the unsaved scene. With `asked` the
        question must come; otherwise it is answered if it comes within a few seconds."""
        self.choose_file_exit(main)
        came = self.answer_question("n", 20 if asked else 5)
        if asked:
            checks.check(came, 'File, Exit asks "Save changes to Untitled?" about the edits')

    def choose_first_item(self, main, menu, last=False):
        """Opens a drop-down menu of the menu bar and clicks its first item (its last with
        `last`). The menu bar is the strip just above the client area; a click on its first
        item, "File", opens that menu, and the Right key walks on to the others."""
        self.pointer.click(main.client.left + 12, main.client.top - 8)
        popup = wait_until(self._popup_menu, 10, interval_s=0.2)
        if not popup:
            raise DesktopError("the File menu did not open")
        for _ in range(MENU_BAR.index(menu)):
            self.pointer.key("Right")
            left = popup.rect.left
            popup = wait_until(lambda: self._popup_menu(not_at=left), 10, interval_s=0.2)
            if not popup:
                raise DesktopError(f"the {menu} menu did not open")
        # One jump onto the item: a walk from the menu bar would pass over the other titles,
        # and the menu would follow the pointer to them.
        with self.pointer.batch():
            item_y = popup.rect.bottom - 11 if last else popup.rect.top + 11
            self.pointer.jump(popup.rect.left + popup.rect.width // 2, item_y)
            self.pointer.press()
            self.pointer.release()

    def _popup_menu(self, not_at=None):
        for window in self.run.windows():
            if (window.class_name == POPUP_MENU_CLASS and window.visible
                    and window.rect.left != not_at):
                return window
        return None

    def place_beside_palette(self, main, tools, gap=8):
        """Drags the main window by its caption to the right of the palette. Inside a Wine
        virtual desktop no window manager keeps the palette above its owner, so wherever the two
        overlap a click into the main window buries the palette; side by side, both stay in
        reach, as a user would arrange them. Returns the main window where it then is."""
        dx = tools.rect.right + gap - main.rect.left
        if dx <= 0:
            return main
        grip = self.caption_grip(main)
        self.pointer.drag([grip, (grip[0] + dx, grip[1])])
        moved = wait_until(lambda: self._moved(main.rect.left + dx), 10, interval_s=0.2)
        if not moved:
            raise DesktopError("the main window could not be dragged beside the palette")
        return moved

    def caption_grip(self, main):
        """A point on the main window's caption where the screen shows it. Under a window
        manager that is the title bar it drew, found from X: Wine 10 places the window's
        rectangle by Windows' own caption metrics, 10 pixels above openbox's frame, so a point
        8 pixels below the rectangle's top lies on bare background there. In a Wine virtual
        desktop, or with no window manager, Wine draws the caption itself at the rectangle's
        top."""
        if getattr(self.run, "desktop", None) == "Default":
            main_x = screen.x_window_named(MAIN_CAPTION)
            title = screen.title_bar_point(main_x) if main_x else None
            if title:
                return title
        return (main.rect.left + main.rect.width // 2, main.rect.top + 8)

    def ready_beside_palette(self, main):
        """Puts the main window beside the palette and waits for the view's first frame on the
        screen; returns the Workspace a test works in."""
        tools = self.tools_window()
        main = self.place_beside_palette(main, tools)
        view = self.view_rect()
        area = self.free_view_area(view, tools.rect)
        return Workspace(main, tools, self.tool_buttons(), view, area,
                         self.wait_for_rendering(view))

    def _moved(self, left):
        window = self.main_window()
        return window if window and window.rect.left == left else None
