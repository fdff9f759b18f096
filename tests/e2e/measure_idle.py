#!/usr/bin/env python3
"""Measures Modeller left alone from outside, as a user's desktop sees it: scripts/run.sh
starts it on Xvfb with openbox (under Wine 8 with the presenter), File, Open (Ctrl+O) opens a
scene file, the pointer rests over the view, and after a few seconds the processor time of the
program, the presenter, the Wine server and the X server is read from /proc over the given
time. A measuring script, not a test: it prints the figures and checks nothing.

    tests/e2e/measure_idle.py --scene build/lattice-1000.modeller [--seconds 30]
        [--run-script scripts/run.sh] [--build-dir build] [--prefix WINEPREFIX]

The scene file of 1,000 spheres: build/windows/render/bench/lattice_scene.exe PATH 1000 in a
Wine session (see docs/performance.md).
"""

import argparse
import os
import sys
import time

from modeller_ui import Modeller
from pointer import Pointer
from run_command import ProgramOnScreen
from wine_desktop import marked_pids, windows_path

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def processor_seconds(pid):
    """User and system time of a process so far (its threads included), or None."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def name_of(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


def group_of(name):
    if name == "modeller.exe":
        return "program"
    if name.startswith("modeller-presen"):
        return "presenter"
    if name.startswith("wineserver"):
        return "wineserver"
    return "other Wine processes"


def measure(run, seconds):
    """Processor time of each group of the run's processes and of the X server over the time,
    as a percentage of one core."""
    pids = {pid: group_of(name_of(pid)) for pid in marked_pids(run.mark)}
    xvfb = run.own_processes[0].pid if run.own_processes else None
    if xvfb is not None:
        pids[xvfb] = "Xvfb"
    before = {pid: processor_seconds(pid) for pid in pids}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    used = {}
    for pid, group in pids.items():
        now = processor_seconds(pid)
        if now is not None and before[pid] is not None:
            used[group] = used.get(group, 0.0) + now - before[pid]
    return {group: 100.0 * value / elapsed for group, value in used.items()}, elapsed


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--scene", required=True, help="the scene file to open")
    parser.add_argument("--seconds", type=float, default=30.0)
    parser.add_argument("--settle", type=float, default=5.0,
                        help="seconds left alone before the measurement")
    parser.add_argument("--run-script", default=os.path.join(root, "scripts", "run.sh"))
    parser.add_argument("--build-dir", default=os.path.join(root, "build"))
    parser.add_argument("--wine", default="wine")
    parser.add_argument("--prefix", help="the Wine prefix (default: the end-to-end tests' one)")
    args = parser.parse_args()
    build = os.path.abspath(args.build_dir)
    wininfo = os.path.join(build, "windows", "tests", "e2e", "wininfo.exe")
    work = os.path.join(build, "measure-idle")
    run = ProgramOnScreen(os.path.abspath(args.run_script), build, args.wine, wininfo,
                          args.prefix or os.path.join(build, "windows", "tests", "e2e", "wineprefix-run"), work, "window-manager")
    with run:
        ui = Modeller(run, Pointer(run.to_x))
        main_window = ui.wait_for_main_window()
        view = ui.view_rect()
        ui.wait_for_rendering(view)
        ui.pointer.click(view.right - 10, view.bottom - 10)  # the view's focus
        ui.pointer.key("ctrl+o")
        dialog = run.wait_for_window("Open", 30)
        if dialog is None:
            print("no Open dialog", file=sys.stderr)
            return 1
        ui.settle(1.0)
        ui.pointer.type_text(windows_path(os.path.abspath(args.scene)))
        ui.pointer.key("Return")
        # The pointer rests over the middle of the view, on the scene.
        ui.pointer.move(*view.center)
        time.sleep(args.settle)
        usage, elapsed = measure(run, args.seconds)
        ui.screenshot().save_png(os.path.join(work, "left-alone.png"))
        print(f"left alone {elapsed:.0f} s after opening {os.path.basename(args.scene)}:")
        for group in ("program", "presenter", "wineserver", "other Wine processes", "Xvfb"):
            if group in usage:
                print(f"  {group:22s} {usage[group]:7.2f} % of a core")
        print(f"  (the screen at the end: {os.path.join(work, 'left-alone.png')})")
        ui.choose_file_exit(main_window)
        run.wait_for_exit(30)
    return 0


if __name__ == "__main__":
    sys.exit(main())
