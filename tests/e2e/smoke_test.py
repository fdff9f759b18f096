#!/usr/bin/env python3
"""End-to-end smoke test of modeller.exe under Wine, used from outside as a person would:
start it, press "Create Box" in the Tools palette, drag out a box in the 3D view with real
pointer events, see the box on the screen, choose File, Exit and expect exit code 0.

The screenshots go to the output folder: before-box.png and box.png (the README's picture;
scripts/screenshot.sh copies it to docs/screenshot.png).
"""

import os
import sys

import harness
import screen
from modeller_ui import Modeller
from pointer import Pointer
from wine_desktop import DesktopError, ProgramInDesktop, Rect

# The box's base is dragged 130 pixels to the left and its height set by moving 70 pixels up.
# From the default camera (eye at (-10, 10, 7), looking at the origin) leftwards on the screen
# is where world x and y both grow, so the base has positive sizes and its outward top and +y
# faces turn towards the camera and the default light at (5, 5, 5).
BASE_DRAG_PX = 130
HEIGHT_PX = 70
# The box covers a few thousand pixels; its lit faces alone cover well over a thousand.
MIN_LIT_BOX_PIXELS = 800


def drag_out_box(pointer, area):
    """The three gestures of the box tool. Returns the screen region the box must cover."""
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
    return Rect(corner[0] - 30, top[1] - 60, anchor[0] + 30, anchor[1] + 50)


def run_smoke(checks, run, ui, main, out_dir):
    tools = ui.tools_window()
    main = ui.place_beside_palette(main, tools)
    buttons = ui.tool_buttons()
    view = ui.view_rect()
    area = ui.free_view_area(view, tools.rect)
    checks.log(f"main window {main.rect}, view {view}, Tools {tools.rect}, free area {area}")
    checks.check(area.width >= 2 * BASE_DRAG_PX and area.height >= 3 * HEIGHT_PX,
                 f"the view leaves room for the box beside the palette ({area})")

    before = ui.wait_for_rendering(view)
    checks.check(True, "the view renders the ground grid with its axis lines")
    before.save_png(os.path.join(out_dir, "before-box.png"))

    ui.press_tool_button("Create Box", buttons)
    region = drag_out_box(ui.pointer, area)
    ui.pointer.move(area.right - 20, area.bottom - 20)  # away, so no outline sits on the box
    ui.settle()
    after = ui.screenshot()
    program = Rect(min(main.rect.left, tools.rect.left), min(main.rect.top, tools.rect.top),
                   max(main.rect.right, tools.rect.right), max(main.rect.bottom, tools.rect.bottom))
    after.crop(program).save_png(os.path.join(out_dir, "box.png"))

    lit = screen.count_new_lit_grey(before, after, region)
    lit_before = screen.count(before, region, lambda p: screen.is_lit_grey(p, min_level=60)
                              and screen.differs(p, (128, 128, 128), 40))
    checks.check(lit >= MIN_LIT_BOX_PIXELS,
                 f"the box shows: {lit} new lit grey pixels around the drag "
                 f"(at least {MIN_LIT_BOX_PIXELS}; region {region})")
    checks.check(lit_before < MIN_LIT_BOX_PIXELS // 4,
                 f"before the drag that region held no such surface ({lit_before} pixels)")

    checks.check(run.answers("Main Window"), "the main window answers messages")
    ui.choose_file_exit(main)
    code = run.wait_for_exit(20)
    checks.check(code == 0, f"File, Exit ends the program with exit code 0 (got {code})")
    return checks.exit_code()


def main():
    args = harness.arguments(__doc__)
    checks = harness.Checks()
    with ProgramInDesktop(args.wine, args.wininfo, args.program, args.out_dir, "e2e-smoke",
                          watchdog_s=args.watchdog) as run:
        ui = Modeller(run, Pointer(run.to_x))
        try:
            main_window = ui.wait_for_main_window()
            checks.check(True, f'"Main Window" is shown at {main_window.rect}')
            return run_smoke(checks, run, ui, main_window, args.out_dir)
        except DesktopError as error:
            checks.check(False, str(error))
            harness.save_failure_screenshot(checks, run, args.out_dir)
            return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
