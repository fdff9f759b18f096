#!/usr/bin/env python3
"""End-to-end test of the view's picture when something passes over it, on the real screen
through scripts/run.sh on a display with openbox (under Wine 8 with the presenter). The program
draws frames only when something changes; what a window or a menu covered must come back all
the same. A box is dragged out to look at; the Tools palette is dragged by its title bar across
the view, over the box, and away beyond the main window's right edge: the view's picture is
whole again, where the palette passed and where it stood at start. The File menu, opened over
the view and closed with Escape, leaves it whole too. Left alone, the picture stays as it is.
File, Exit and No to the question about the unsaved box end the run script with code 0, and
nothing the run started is left running.

The screenshots go to the output folder: before.png, crossing.png, after.png, menu.png.
"""

import os
import sys

import harness
import screen
from modeller_ui import TOOLS_CAPTION, drag_out_box
from wine_desktop import Rect, wait_until

# Pixels of the compared area that may differ (the pointer's hover, rounding at edges).
NEARLY_SAME_PART = 0.01


def differing_part(a, b):
    total = a.width * a.height
    different = sum(1 for i in range(0, len(a.rgb), 3)
                    if max(abs(a.rgb[i + k] - b.rgb[i + k]) for k in range(3)) > 40)
    return different / max(1, total)


def dark_part(image):
    """The part of the pixels that are the view's black background or its grid, not a
    window's face (light grey)."""
    total = image.width * image.height
    dark = sum(1 for i in range(0, len(image.rgb), 3) if max(image.rgb[i:i + 3]) < 150)
    return dark / max(1, total)


def run_expose(checks, run, ui, out_dir):
    main = ui.wait_for_main_window()
    tools = ui.tools_window()
    buttons = ui.tool_buttons()
    view = ui.view_rect()
    ui.wait_for_rendering(view)
    area = ui.free_view_area(view, tools.rect)
    ui.press_tool_button("Create Box", buttons)
    region, _ = drag_out_box(ui.pointer, area)
    ui.press_tool_button("Select Object", buttons)
    away = (view.right - 10, view.bottom - 10)  # only ground there: nothing hovered
    ui.pointer.move(*away)
    ui.settle(1.0)
    before = ui.screenshot()
    before.crop(view).save_png(os.path.join(out_dir, "before.png"))
    # Right of where the palette stood at start: the part of the view both pictures show.
    shown = Rect(tools.rect.right + 4, view.top + 4, view.right - 4, view.bottom - 4)

    tools_x = screen.x_window_named(TOOLS_CAPTION)
    title = screen.title_bar_point(tools_x) if tools_x else None
    if not checks.check(title is not None, "the palette has a title bar to drag it by"):
        return
    # Across the view, over the box, and out beyond the main window's right edge.
    middle = (region.center[0], title[1] + (region.center[1] - tools.rect.top))
    beyond = (main.rect.right + 40 + (title[0] - tools.rect.left), title[1] + 200)
    ui.pointer.drag([title, middle])
    ui.settle(1.0)
    ui.screenshot().crop(view).save_png(os.path.join(out_dir, "crossing.png"))
    ui.pointer.drag([middle, beyond])
    moved = wait_until(lambda: ui.tools_window().rect.left > main.rect.right, 10, interval_s=0.25)
    if not checks.check(moved is not None, "the palette was dragged across the view and away"):
        return
    ui.pointer.move(*away)
    ui.settle(1.0)
    after = ui.screenshot()
    after.crop(view).save_png(os.path.join(out_dir, "after.png"))
    part = differing_part(before.crop(shown), after.crop(shown))
    checks.check(part < NEARLY_SAME_PART,
                 f"where the palette passed, the view's picture is whole again ({part:.1%} of it "
                 "differs from before)")
    where_it_stood = Rect(tools.rect.left + 4, tools.rect.top + 4, tools.rect.right - 4,
                          tools.rect.bottom - 4)
    part = dark_part(after.crop(where_it_stood))
    checks.check(part > 0.9, f"where the palette stood, the view shows ({part:.0%} of it dark)")

    ui.pointer.click(main.client.left + 12, main.client.top - 8)  # File
    ui.settle(1.0)
    ui.pointer.key("Escape")  # the menu closes,
    ui.pointer.key("Escape")  # and the menu bar lets go of the keys
    ui.pointer.move(*away)
    ui.settle(1.0)
    menu = ui.screenshot()
    menu.crop(view).save_png(os.path.join(out_dir, "menu.png"))
    full = Rect(view.left + 4, view.top + 4, view.right - 4, view.bottom - 4)
    part = differing_part(after.crop(full), menu.crop(full))
    checks.check(part < NEARLY_SAME_PART,
                 f"the File menu closed over the view leaves it whole ({part:.1%} differs)")

    ui.settle(2.0)
    later = ui.screenshot()
    checks.check(later.crop(full).rgb == menu.crop(full).rgb,
                 "left alone, the picture stays as it is, pixel for pixel")

    checks.check(run.answers("Main Window"), "the main window answers messages")
    ui.exit_discarding(checks, ui.main_window())
    code = run.wait_for_exit(30)
    checks.check(code == 0, f"File, Exit and No end the run script with exit code 0 (got {code})")


def main():
    args = harness.arguments(__doc__, harness.run_script_arguments)
    checks = harness.Checks()
    run = harness.run_through_script(
        args, checks, "window-manager", lambda run, ui: run_expose(checks, run, ui, args.out_dir))
    checks.log(f"the run script's output: {run.log_path}")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
