#!/usr/bin/env python3
"""End-to-end smoke test of Modeller as a user starts and sees it: scripts/run.sh starts it
(on a display with a window manager, on one without, or with no display at all), and every
picture is taken from the real screen. At start the view shows the ground grid's coloured axis
lines, the Tools palette lies above the main window with all its buttons in reach, its top-left
corner on the view's, and the menu bar's titles "File", "Edit", "View" and "Window" are shown;
"Create Box" is pressed and a box dragged out with real pointer events shows on the screen; "Select
Object", a click on the box and the Delete key remove it, and Ctrl+Z brings it back; a key
press reaches the program; with a window manager, the main window is dragged by its caption
and the picture follows; Window, Tools hides and shows the palette, which is again above the
main window; closed with Alt+F4, the palette comes back from Window, Tools where it stood;
File, Exit asks about the unsaved box, and No ends the run script with the program's exit code
0; nothing the run started is left running.

The screenshots of the screen go to the output folder: start.png, drag.png (right after the
drag), deleted.png, box.png once Ctrl+Z has brought the box back (the README's picture;
scripts/screenshot.sh copies it to docs/screenshot.png), and moved.png.
"""

import os
import re
import subprocess
import sys

import harness
import screen
from modeller_ui import (BASE_DRAG_PX, HEIGHT_PX, MENU_BAR, MIN_LIT_BOX_PIXELS, TOOLS_CAPTION,
                         drag_out_box)
from run_command import MODES
from wine_desktop import Rect, wait_until

MIN_AXIS_PIXELS = 50
# How far the main window is dragged, and how close to that it must land.
MOVE_BY = (120, 60)
PALETTE_MOVE_BY = (300, 150)


def is_button_face(rgb):
    """A push button's face: light and grey, nothing the dark 3D view shows over wide areas."""
    return min(rgb) >= 150 and max(rgb) - min(rgb) <= 30


def palette_on_screen(ui, shot, buttons):
    """The buttons whose faces the screen shows (most of their inner pixels button-coloured)."""
    shown = []
    for name, rect in buttons.items():
        inner = Rect(rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3)
        total = max(1, inner.width * inner.height)
        if screen.count(shot, inner, is_button_face) >= total // 2:
            shown.append(name)
    return shown


def check_palette(checks, ui, when):
    """The palette lies above the main window, for Windows (each button is where a click
    reaches it) and for the X server (its window stacked above the main window's), and its
    buttons are drawn, in its own window and on the screen."""
    buttons = ui.tool_buttons()  # raises unless every button is where a click reaches it
    checks.check(True, f"{when}: the Tools palette's buttons are all above the main window")
    tools_x, main_x = screen.x_window_named("Tools"), screen.x_window_named("Main Window")
    checks.check(tools_x and main_x and screen.stacked_above(tools_x, main_x),
                 f"{when}: the X server stacks the palette above the main window")
    tools = ui.tools_window()
    own = screen.capture(tools_x) if tools_x else None
    drawn = []
    if own is not None:
        origin = (tools.client.left, tools.client.top)
        local = {name: Rect(r.left - origin[0], r.top - origin[1], r.right - origin[0],
                            r.bottom - origin[1]) for name, r in buttons.items()}
        drawn = palette_on_screen(ui, own, local)
    checks.check(len(drawn) == len(buttons),
                 f"{when}: the palette's window shows {len(drawn)} of the {len(buttons)} buttons")
    on_root = palette_on_screen(ui, ui.screenshot(), buttons)
    checks.check(len(on_root) == len(buttons),
                 f"{when}: the screen shows {len(on_root)} of the {len(buttons)} buttons")
    return buttons


def check_start_places(checks, ui, main, tools):
    """At start the palette's top-left corner lies on the view's, and nothing covers the menu
    bar: the screen shows its four titles, "File", "Edit", "View" and "Window"."""
    view = ui.view_rect()
    checks.check((tools.rect.left, tools.rect.top) == (view.left, view.top),
                 f"the palette's top-left corner is the view's ({tools.rect} on {view})")
    strip = ui.menu_bar_titles_rect(main)
    windows = ui.run.windows()
    on_top = [ui.window_at(windows, x, strip.center[1]) for x in range(strip.left, strip.right, 4)]
    covering = sorted({w.caption if w else "nothing" for w in on_top
                       if w is None or w.caption != main.caption})
    checks.check(not covering, f"nothing covers the menu bar's titles at {strip} "
                 f"({', '.join(covering) or 'nothing'})")
    words = [run for run in screen.dark_column_runs(ui.screenshot(), strip)
             if run[1] - run[0] >= 8]
    checks.check(len(words) == len(MENU_BAR),
                 f"the screen shows the menu bar's {len(MENU_BAR)} titles "
                 f"({len(words)} written words at {words})")


def save_stacking(checks, out_dir):
    """Keeps the X server's stacking of the top-level windows, for the one who reads a failure."""
    path = os.path.join(out_dir, "stacking.txt")
    with open(path, "w") as f:
        subprocess.run(["xwininfo", "-root", "-tree"], stdout=f, stderr=subprocess.STDOUT)
    checks.log(f"the X stacking then: {path}")


def app_rect(main, tools):
    return Rect(min(main.rect.left, tools.rect.left), min(main.rect.top, tools.rect.top),
                max(main.rect.right, tools.rect.right), max(main.rect.bottom, tools.rect.bottom))


def check_key_reaches_program(checks, run, ui, main):
    """Caps Lock, pressed while the main window has the focus, shows "CAP" in the status bar:
    the keyboard reaches the program."""
    bar = next((c.rect for c in run.controls("Main Window")
                if c.class_name.lower() == "msctls_statusbar32"), None)
    if bar is None:
        checks.check(False, "the main window has a status bar")
        return
    width = main.client.width if main.client.width >= 300 else 300
    indicator = Rect(bar.left + width - 110 + 3, bar.top + 3, bar.left + width - 80 - 3,
                     bar.bottom - 3)
    before = ui.screenshot().crop(indicator)
    ui.pointer.key("Caps_Lock")
    changed = wait_until(lambda: ui.screenshot().crop(indicator).rgb != before.rgb, 5,
                         interval_s=0.25)
    ui.pointer.key("Caps_Lock")  # as it was
    checks.check(changed, f"Caps Lock lights the status bar's CAP indicator ({indicator})")


def run_smoke(checks, run, ui, out_dir):
    main = ui.wait_for_main_window()
    checks.check(True, f'"Main Window" is shown at {main.rect}')
    tools = ui.tools_window()
    buttons = check_palette(checks, ui, "at start")
    check_start_places(checks, ui, main, tools)
    view = ui.view_rect()
    area = ui.free_view_area(view, tools.rect)
    checks.log(f"main window {main.rect}, view {view}, Tools {tools.rect}, free area {area}")
    checks.check(area.width >= 2 * BASE_DRAG_PX and area.height >= 3 * HEIGHT_PX,
                 f"the view leaves room for the box beside the palette ({area})")

    before = ui.wait_for_rendering(area)
    checks.check(True, "the screen shows the ground grid's axis lines in the view")
    before.save_png(os.path.join(out_dir, "start.png"))

    ui.press_tool_button("Create Box", buttons)
    region, face = drag_out_box(ui.pointer, area)
    ui.pointer.move(area.right - 20, area.bottom - 20)  # away, so no outline sits on the box
    ui.settle()
    after = ui.screenshot()
    after.crop(app_rect(main, tools)).save_png(os.path.join(out_dir, "drag.png"))
    lit = screen.count_new_lit_grey(before, after, region)
    lit_before = screen.count(before, region, lambda p: screen.is_lit_grey(p, min_level=60)
                              and screen.differs(p, (128, 128, 128), 40))
    checks.check(lit >= MIN_LIT_BOX_PIXELS,
                 f"the box shows on the screen: {lit} new lit grey pixels around the drag "
                 f"(at least {MIN_LIT_BOX_PIXELS}; region {region})")
    checks.check(lit_before < MIN_LIT_BOX_PIXELS // 4,
                 f"before the drag that region held no such surface ({lit_before} pixels)")

    check_delete_and_undo(checks, ui, buttons, area, before, region, face, out_dir)
    # The picture of docs/testing.md: the program as it starts, with the box.
    ui.screenshot().crop(app_rect(main, tools)).save_png(os.path.join(out_dir, "box.png"))
    check_key_reaches_program(checks, run, ui, main)

    if run.mode != "bare-display":  # without a window manager nothing can move a window
        main = check_window_follows(checks, ui, main, region, lit, out_dir)

    for _ in range(2):  # hidden, then shown again
        ui.choose_first_item(main, "Window")  # "Tools"
        ui.settle(1.0)
    ui.tools_window(10)
    check_palette(checks, ui, "after Window, Tools twice")
    main = ui.main_window() or main
    check_closed_palette_comes_back(checks, ui, main)

    checks.check(run.answers("Main Window"), "the main window answers messages")
    ui.exit_discarding(checks, main)
    code = run.wait_for_exit(30)
    checks.check(code == 0, f"File, Exit and No end the run script with exit code 0 (got {code})")


def check_delete_and_undo(checks, ui, buttons, area, before, region, face, out_dir):
    """A palette click, a click on the box, the Delete key: the box is gone, so the keys reach
    the view after a palette click. Ctrl+Z then brings the box back for the steps that follow."""
    ui.press_tool_button("Select Object", buttons)
    # As a user does: point at the box, and click once the view shows it hovered.
    ui.pointer.move(*face)
    ui.settle()
    ui.pointer.click(*face)
    ui.settle()
    ui.pointer.key("Delete")
    ui.pointer.move(area.right - 20, area.bottom - 20)
    ui.settle()
    deleted = ui.screenshot()
    deleted.save_png(os.path.join(out_dir, "deleted.png"))
    left = screen.count_new_lit_grey(before, deleted, region)
    checks.check(left < MIN_LIT_BOX_PIXELS // 4,
                 f"a palette click, a click on the box and the Delete key remove it "
                 f"({left} lit grey pixels left around the drag)")
    ui.pointer.key("ctrl+z")
    ui.settle()
    back = screen.count_new_lit_grey(before, ui.screenshot(), region)
    checks.check(back >= MIN_LIT_BOX_PIXELS,
                 f"Ctrl+Z brings the deleted box back ({back} lit grey pixels around the drag)")


def check_closed_palette_comes_back(checks, ui, main):
    """The palette, moved by its title bar where a window manager drew one, then closed with
    Alt+F4 (its window destroyed, as by its close box), comes back from Window, Tools where it
    stood."""
    tools = ui.tools_window()
    tools_x = screen.x_window_named(TOOLS_CAPTION)
    title = screen.title_bar_point(tools_x) if tools_x else None
    if title:
        ui.pointer.drag([title, (title[0] + PALETTE_MOVE_BY[0], title[1] + PALETTE_MOVE_BY[1])])
        moved = wait_until(lambda: _palette_left_at(ui, tools.rect.left + PALETTE_MOVE_BY[0]), 10,
                           interval_s=0.25)
        if not checks.check(moved is not None, f"the palette was dragged by {PALETTE_MOVE_BY}"):
            return
        tools = moved
    ui.pointer.click(tools.client.left + 4, tools.client.bottom - 4)  # beside its buttons
    ui.settle()
    ui.pointer.key("alt+F4")
    closed = wait_until(lambda: ui.run.window(TOOLS_CAPTION) is None, 10, interval_s=0.25)
    if not checks.check(closed, "Alt+F4 on the palette closes it"):
        return
    ui.choose_first_item(main, "Window")  # "Tools"
    back = ui.tools_window(10)
    checks.check(back.handle != tools.handle and (back.rect.left, back.rect.top) ==
                 (tools.rect.left, tools.rect.top),
                 f"Window, Tools makes the palette anew where it stood ({back.rect}, "
                 f"before {tools.rect})")
    check_palette(checks, ui, "after the palette was closed and made anew")


def _palette_left_at(ui, left):
    window = ui.run.window(TOOLS_CAPTION)
    return window if window and window.rect.left == left else None


def check_window_follows(checks, ui, main, box_region, lit, out_dir):
    """Drags the main window by its caption; the view's picture, box included, moves with it."""
    main_x = screen.x_window_named("Main Window")
    title = screen.title_bar_point(main_x) if main_x else None
    grip = title or (main.rect.left + main.rect.width // 2, main.rect.top + 10)
    checks.log(f"dragging the main window from {grip} (window manager's title bar: {title})")
    target = (grip[0] + MOVE_BY[0], grip[1] + MOVE_BY[1])
    ui.pointer.drag([grip, target])
    moved = wait_until(lambda: ui._moved(main.rect.left + MOVE_BY[0]), 10, interval_s=0.25)
    if not checks.check(moved is not None, f"the main window was dragged by {MOVE_BY}"):
        return main
    ui.settle(1.0)
    shot = ui.screenshot()
    shot.save_png(os.path.join(out_dir, "moved.png"))
    dx, dy = moved.rect.left - main.rect.left, moved.rect.top - main.rect.top
    region = Rect(box_region.left + dx, box_region.top + dy, box_region.right + dx,
                  box_region.bottom + dy)
    lit_now = screen.count(shot, region, lambda p: screen.is_lit_grey(p, min_level=60))
    checks.check(lit_now >= MIN_LIT_BOX_PIXELS,
                 f"the box moved with the window: {lit_now} lit grey pixels at {region}")
    view = ui.view_rect()
    axes = screen.count(shot, view, screen.is_pure_axis_colour)
    checks.check(axes >= MIN_AXIS_PIXELS, f"the axis lines moved with the view ({axes} pixels)")
    return moved


def extra_arguments(parser):
    parser.add_argument("--mode", choices=MODES, required=True)
    harness.run_script_arguments(parser)


def main():
    args = harness.arguments(__doc__, extra_arguments)
    checks = harness.Checks()
    run = harness.run_through_script(args, checks, args.mode,
                                     lambda run, ui: run_smoke(checks, run, ui, args.out_dir))
    if run.mode == "no-display":
        said = run.said()
        checks.check("No X display found" in said and "virtual display" in said,
                     "the run script says it starts a virtual display")
        shot = re.search(r"after the first frame: (\S+)", said)
        checks.check(shot is not None and os.path.isfile(shot.group(1)),
                     "the run script names its screenshot of the virtual display, and it is "
                     f"there ({shot.group(1) if shot else 'no path'})")
    checks.log(f"the run script's output: {run.log_path}")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
