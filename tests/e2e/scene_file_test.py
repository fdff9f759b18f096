#!/usr/bin/env python3
"""End-to-end test of keeping the work, on the real screen through scripts/run.sh with real X
pointer and key events: a box is dragged out, Ctrl+N asks about it first and Cancel keeps it;
Ctrl+S brings the Save As dialog, a name typed without extension is saved as NAME.modeller;
File, Exit ends the run with code 0 and no question (the scene is saved); a second run opens
the file with Ctrl+O through the Open dialog and the screen shows the box again; Ctrl+N on the
scene just opened asks nothing and gives the empty start scene; File, Exit ends that run with
code 0 too.

The screenshots go to the output folder: saved.png (the first run with its box), opened.png
(the second run after the open) and new.png (after Ctrl+N).
"""

import os
import sys

import harness
import screen
from modeller_ui import MIN_LIT_BOX_PIXELS, Modeller, drag_out_box
from pointer import Pointer
from run_command import ProgramOnScreen
from wine_desktop import DesktopError, windows_path

SCENE_NAME = "kept"


def start(args, name):
    return ProgramOnScreen(args.run_script, args.build_dir, args.wine, args.wininfo, args.prefix,
                           os.path.join(args.out_dir, name), "window-manager")


def answer_dialog(checks, run, ui, caption, text):
    """Waits for the dialog, types the text into its focused name box and presses Enter."""
    dialog = run.wait_for_window(caption, 20)
    if not checks.check(dialog is not None, f'the "{caption}" dialog appears'):
        raise DesktopError(f'no "{caption}" dialog')
    ui.settle(1.0)
    ui.pointer.type_text(text)
    ui.pointer.key("Return")
    ui.settle(1.0)


def lit_in_view(ui, before):
    view = ui.view_rect()
    ui.pointer.move(view.right - 10, view.bottom - 10)
    ui.settle()
    shot = ui.screenshot()
    return shot, screen.count_new_lit_grey(before, shot, view)


def first_run(checks, run, ui, scene_path, out_dir):
    work = ui.ready_beside_palette(ui.wait_for_main_window())
    ui.press_tool_button("Create Box", work.buttons)
    drag_out_box(ui.pointer, work.area)
    shot, lit = lit_in_view(ui, work.before)
    shot.save_png(os.path.join(out_dir, "saved.png"))
    checks.check(lit >= MIN_LIT_BOX_PIXELS, f"the box shows ({lit} new lit grey pixels)")

    ui.pointer.key("ctrl+n")
    checks.check(ui.answer_question("Escape"), "Ctrl+N asks about the unsaved box first")
    _, kept = lit_in_view(ui, work.before)
    checks.check(kept >= MIN_LIT_BOX_PIXELS, f"Cancel keeps the box ({kept} lit grey pixels)")

    ui.pointer.key("ctrl+s")
    answer_dialog(checks, run, ui, "Save As", windows_path(scene_path[: -len(".modeller")]))
    checks.check(os.path.isfile(scene_path), f"Save As wrote {scene_path}")
    ui.choose_file_exit(work.main)
    code = run.wait_for_exit(30)
    checks.check(code == 0, f"File, Exit after the save ends the run with code 0 (got {code})")


def second_run(checks, run, ui, scene_path, out_dir):
    main = ui.wait_for_main_window()
    tools = ui.tools_window()
    main = ui.place_beside_palette(main, tools)
    before = ui.wait_for_rendering(ui.view_rect())
    ui.pointer.click(ui.view_rect().right - 10, ui.view_rect().bottom - 10)  # the view's focus
    ui.pointer.key("ctrl+o")
    answer_dialog(checks, run, ui, "Open", windows_path(scene_path))
    shot, lit = lit_in_view(ui, before)
    shot.save_png(os.path.join(out_dir, "opened.png"))
    checks.check(lit >= MIN_LIT_BOX_PIXELS,
                 f"after Ctrl+O the screen shows the saved box again ({lit} new lit grey pixels)")
    ui.pointer.key("ctrl+n")
    ui.settle(1.0)
    checks.check(ui.question() is None, "Ctrl+N on the scene just opened asks nothing")
    shot, left = lit_in_view(ui, before)
    shot.save_png(os.path.join(out_dir, "new.png"))
    checks.check(left < MIN_LIT_BOX_PIXELS // 4,
                 f"Ctrl+N gives the empty start scene ({left} new lit grey pixels)")
    ui.choose_file_exit(main)
    code = run.wait_for_exit(30)
    checks.check(code == 0, f"File, Exit after the open ends the run with code 0 (got {code})")


def main():
    args = harness.arguments(__doc__, harness.run_script_arguments)
    checks = harness.Checks()
    os.makedirs(args.out_dir, exist_ok=True)
    scene_path = os.path.join(os.path.abspath(args.out_dir), SCENE_NAME + ".modeller")
    if os.path.exists(scene_path):
        os.remove(scene_path)
    for name, steps in (("first", first_run), ("second", second_run)):
        run = start(args, name)
        try:
            with run:
                ui = Modeller(run, Pointer(run.to_x))
                harness.run_steps(checks, run, args.out_dir,
                                  lambda: steps(checks, run, ui, scene_path, args.out_dir))
        except DesktopError as error:
            checks.check(False, str(error))
        checks.check(not run.leftovers, f"the {name} run leaves nothing running "
                                        f"({', '.join(run.leftovers) or 'none'})")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
