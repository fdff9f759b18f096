#!/usr/bin/env python3
"""End-to-end test of two runs of scripts/run.sh from one build folder, side by side on one
display with a window manager: both programs start and draw; the first run is ended with
Ctrl+C (SIGINT to its process group, as a terminal sends it); the second run, its program and
its presenter go on, and its view still shows its frames; Ctrl+C then ends the second run,
and nothing either run started is left running: the last run to end stops the Wine server.

The screenshots of the screen go to the output folder: both.png and second-alone.png.
"""

import os
import signal
import sys
import time

import harness
from modeller_ui import MAIN_CAPTION, Modeller
from pointer import Pointer
from run_command import ProgramOnScreen, add_run_script_arguments
from wine_desktop import DesktopError, marked_pids, wait_until

# Longer than the first run's clean-up took to end the other program before.
AFTER_FIRST_S = 8


def main_windows(run):
    return [w for w in run.windows() if w.caption == MAIN_CAPTION and w.visible]


def interrupt(run):
    """Ctrl+C in the terminal of the run: SIGINT to the run script's process group."""
    os.killpg(run.script.pid, signal.SIGINT)


def run_two(checks, first, second, out_dir):
    first.start()
    first_ui = Modeller(first, Pointer(first.to_x))
    first_ui.wait_for_main_window()
    first_ui.wait_for_rendering(first_ui.view_rect())
    checks.check(True, "the first run's program shows its view")

    second.start()
    second_ui = Modeller(second, Pointer(second.to_x))
    both = wait_until(lambda: len(main_windows(second)) == 2, 60, interval_s=0.5)
    checks.check(both, "both programs show their main windows")
    second_ui.wait_for_rendering(second_ui.view_rect())
    second_ui.screenshot().save_png(os.path.join(out_dir, "both.png"))

    interrupt(first)
    code = first.wait_for_exit(30)
    checks.check(code is not None, f"Ctrl+C ends the first run (code {code})")
    first.stop(keep_server=True)
    time.sleep(AFTER_FIRST_S)

    checks.check(second.script.poll() is None, "the second run goes on")
    checks.check(len(main_windows(second)) == 1, "the second program's main window is there")
    checks.check(second.answers(MAIN_CAPTION), "the second program answers messages")
    shot = second_ui.wait_for_rendering(second_ui.view_rect(), timeout_s=15)
    shot.save_png(os.path.join(out_dir, "second-alone.png"))
    checks.check(True, "the second program's view still shows its frames")

    interrupt(second)
    code = second.wait_for_exit(30)
    checks.check(code is not None, f"Ctrl+C ends the second run (code {code})")


def extra_arguments(parser):
    add_run_script_arguments(parser)


def main():
    args = harness.arguments(__doc__, extra_arguments)
    checks = harness.Checks()

    def run(name, display):
        return ProgramOnScreen(args.run_script, args.build_dir, args.wine, args.wininfo,
                               args.prefix, os.path.join(args.out_dir, name), "window-manager",
                               display)

    display_owner = run("display", None)
    first = second = None
    try:
        display = display_owner.start_display()
        first, second = run("first", display), run("second", display)
        harness.run_steps(checks, second, args.out_dir,
                          lambda: run_two(checks, first, second, args.out_dir))
    except DesktopError as error:
        checks.check(False, str(error))
    finally:
        # The second first: what the first run started is the second's to end.
        for each in (second, first):
            if each is not None:
                each.stop()
        display_owner.stop()
    left = [name for each in (first, second) if each is not None for name in each.leftovers]
    checks.check(not left, f"nothing either run started is left running ({', '.join(left) or 'none'})")
    for each in (first, second):
        if each is not None:
            checks.log(f"the run script's output: {each.log_path}")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
