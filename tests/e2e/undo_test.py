#!/usr/bin/env python3
"""End-to-end test of undo and redo in modeller.exe under Wine, with real X pointer and key
events: drag out a box, take it back with Ctrl+Z and bring it again with Ctrl+Shift+Z; select
it, press the palette's "Delete" button, and with the focus still on that button bring the box
back with Ctrl+Z and delete it again with Ctrl+Y; choose File, Exit, answer No to the question
about the unsaved scene and expect exit code 0.

The screenshots go to the output folder: box.png, undone.png, deleted.png and restored.png.
"""

import os
import sys

import harness
import screen
from modeller_ui import MIN_LIT_BOX_PIXELS, Modeller, drag_out_box
from pointer import Pointer
from wine_desktop import ProgramInDesktop, Rect

class BoxWatch:
    """Counts the box's lit pixels on screenshots against the picture before it was made."""

    def __init__(self, ui, before, region, program, out_dir, away):
        self.ui, self.before, self.region = ui, before, region
        self.program, self.out_dir, self.away = program, out_dir, away

    def lit(self, name):
        self.ui.pointer.move(*self.away)  # no outline on the box
        self.ui.settle()
        shot = self.ui.screenshot()
        shot.crop(self.program).save_png(os.path.join(self.out_dir, name))
        return screen.count_new_lit_grey(self.before, shot, self.region)


def run_undo(checks, run, ui, main, out_dir):
    main, tools, buttons, _, area, before = ui.ready_beside_palette(main)
    program = Rect(min(main.rect.left, tools.rect.left), min(main.rect.top, tools.rect.top),
                   max(main.rect.right, tools.rect.right), max(main.rect.bottom, tools.rect.bottom))

    ui.press_tool_button("Create Box", buttons)
    region, face = drag_out_box(ui.pointer, area)
    watch = BoxWatch(ui, before, region, program, out_dir, (area.right - 20, area.bottom - 20))
    shown = watch.lit("box.png")
    checks.check(shown >= MIN_LIT_BOX_PIXELS, f"the box shows ({shown} new lit grey pixels)")

    ui.pointer.key("ctrl+z")
    left = watch.lit("undone.png")
    checks.check(left < MIN_LIT_BOX_PIXELS // 4, f"Ctrl+Z takes the box back ({left} left)")
    ui.pointer.key("ctrl+shift+z")
    again = watch.lit("redone.png")
    checks.check(again >= MIN_LIT_BOX_PIXELS, f"Ctrl+Shift+Z brings it again ({again})")

    ui.press_tool_button("Select Object", buttons)
    ui.pointer.click(*face)
    ui.settle()
    ui.press_tool_button("Delete", buttons)
    left = watch.lit("deleted.png")
    checks.check(left < MIN_LIT_BOX_PIXELS // 4,
                 f'the palette\'s "Delete" removes the selected box ({left} left)')
    ui.pointer.key("ctrl+z")  # the focus is on the button just pressed
    back = watch.lit("restored.png")
    checks.check(back >= MIN_LIT_BOX_PIXELS,
                 f"Ctrl+Z right after the palette click brings the box back ({back})")
    ui.pointer.key("ctrl+y")
    left = watch.lit("deleted-again.png")
    checks.check(left < MIN_LIT_BOX_PIXELS // 4, f"Ctrl+Y deletes it again ({left} left)")

    checks.check(run.answers("Main Window"), "the main window answers messages")
    ui.exit_discarding(checks, main)
    code = run.wait_for_exit(20)
    checks.check(code == 0, f"File, Exit and No end the program with exit code 0 (got {code})")
    return checks.exit_code()


def main():
    args = harness.arguments(__doc__)
    checks = harness.Checks()
    with ProgramInDesktop(args.wine, args.wininfo, args.program, args.out_dir, "e2e-undo",
                          watchdog_s=args.watchdog) as run:
        ui = Modeller(run, Pointer(run.to_x))
        harness.run_steps(checks, run, args.out_dir,
                          lambda: run_undo(checks, run, ui, ui.wait_for_main_window(),
                                           args.out_dir))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
