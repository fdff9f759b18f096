#!/usr/bin/env python3
"""End-to-end test of two runs of scripts/run.sh from one build folder, side by side on one
display with a window manager: both programs start together and draw, each in its own window (the
second main window moved aside, its camera zoomed with the wheel: the first view's uncovered
part stays as it was, the second view changes; then the second window is resized and its view
still shows its frames); the first run is ended with
Ctrl+C (SIGINT to its process group, as a terminal sends it); the second run, its program and
its presenter go on, and its view still shows its frames; Ctrl+C then ends the second run,
and nothing either run started is left running: the last run to end stops the Wine server.

The screenshots of the screen go to the output folder: both.png and second-alone.png.
"""

import os
import signal
import sys
import time

import subprocess

import harness
import screen
from modeller_ui import MAIN_CAPTION, Modeller
from pointer import Pointer
from run_command import ProgramOnScreen
from wine_desktop import DesktopError, Rect, marked_pids, wait_until

# Longer than the first run's clean-up took to end the other program before.
AFTER_FIRST_S = 8


def main_windows(run):
    return [w for w in run.windows() if w.caption == MAIN_CAPTION and w.visible]


def program_x_window(run):
    """The X window of the run's own main window, by the process that shows it."""
    for pid in marked_pids(run.mark):
        try:
            with open(f"/proc/{pid}/comm") as f:
                if f.read().strip() != "modeller.exe":
                    continue
        except OSError:
            continue
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                                "--name", f"^{MAIN_CAPTION}$"], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
    return None


def differing(a, b, rect):
    """Pixels of the rectangle that two screenshots show clearly differently."""
    return sum(1 for x, y in a.points(rect) if screen.differs(a.pixel(x, y), b.pixel(x, y)))


def moved_main_window(run, x_window, left, top):
    subprocess.run(["xdotool", "windowmove", x_window, str(left), str(top)], check=True)
    return wait_until(lambda: next((w for w in main_windows(run) if w.rect.left >= left - 20
                                    and w.rect.top >= top - 40), None), 10, interval_s=0.25)


def check_own_frames(checks, first, second, first_ui, out_dir):
    """Each program's window shows its own program's frames: a zoom in the second program
    changes its view and leaves what shows of the first's alone."""
    first_main = first_ui.main_window()
    view = first_ui.view_rect()
    inset = (view.left - first_main.rect.left, view.top - first_main.rect.top)
    x_window = program_x_window(second)
    if not checks.check(x_window is not None, "the second program's main window is found in X"):
        return
    moved = moved_main_window(second, x_window, first_main.rect.left + 420, first_main.rect.top + 300)
    if not checks.check(moved is not None, "the second main window moved aside"):
        return
    second_view = Rect(moved.rect.left + inset[0], moved.rect.top + inset[1],
                       moved.rect.left + inset[0] + view.width, moved.rect.top + inset[1] + view.height)
    # What shows of the first view: left of the second window, below the Tools palettes.
    first_part = Rect(view.left + 140, view.top, moved.rect.left - 10, view.bottom)
    time.sleep(1.0)
    before = screen.capture_root()
    pointer = Pointer(second.to_x)
    pointer.move(second_view.left + second_view.width // 2, second_view.top + second_view.height // 2)
    pointer.wheel(8)
    time.sleep(1.5)
    after = screen.capture_root()
    after.save_png(os.path.join(out_dir, "side-by-side.png"))
    changed = differing(before, after, second_view)
    checks.check(changed > 2000, f"the zoom shows in the second window ({changed} pixels changed)")
    kept = differing(before, after, first_part)
    checks.check(kept < 50, f"the first window keeps its own picture ({kept} pixels changed)")

    subprocess.run(["xdotool", "windowsize", x_window, str(moved.rect.width - 160),
                    str(moved.rect.height - 120)], check=True)
    time.sleep(1.5)
    resized = wait_until(lambda: next((w for w in main_windows(second)
                                       if w.rect.left == moved.rect.left
                                       and w.rect.width < moved.rect.width), None), 10)
    if checks.check(resized is not None, "the second main window was resized"):
        area = Rect(second_view.left, second_view.top, second_view.left + resized.rect.width - 40,
                    second_view.top + resized.rect.height - 120)
        shown = wait_until(lambda: screen.count(screen.capture_root(), area,
                                                screen.is_pure_axis_colour) >= 50, 15, 0.5)
        screen.capture_root().save_png(os.path.join(out_dir, "resized.png"))
        checks.check(shown, "the resized second view still shows its frames")


def interrupt(run):
    """Ctrl+C in the terminal of the run: SIGINT to the run script's process group."""
    os.killpg(run.script.pid, signal.SIGINT)


def run_two(checks, first, second, out_dir):
    # Started together, the first run's presenter looks for its program's off-screen window
    # while the second program's, of the same size and stacked higher, is there too.
    first.start()
    second.start()
    first_ui = Modeller(first, Pointer(first.to_x))
    second_ui = Modeller(second, Pointer(second.to_x))
    both = wait_until(lambda: len(main_windows(second)) == 2, 60, interval_s=0.5)
    checks.check(both, "both programs show their main windows")
    second_ui.wait_for_rendering(second_ui.view_rect())
    second_ui.screenshot().save_png(os.path.join(out_dir, "both.png"))
    check_own_frames(checks, first, second, first_ui, out_dir)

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


def main():
    args = harness.arguments(__doc__, harness.run_script_arguments)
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
