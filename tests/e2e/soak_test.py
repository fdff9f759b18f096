#!/usr/bin/env python3
"""Soak test of modeller.exe under Wine: thousands of seeded random pointer moves, presses,
releases, wheel turns, Delete presses and palette commands against the 3D view, in every tool,
with real X input. Afterwards the program must still run and answer, its memory must have
levelled off, and File, Exit (and No, when it asks about the unsaved scene) must still end it
with code 0.

The run is reproducible: the same seed gives the same sequence of input (what the program
makes of it can still differ with timing, since its frames and the input are not in lockstep).
"""

import os
import random
import signal
import sys
import threading
import time

import harness
from modeller_ui import Modeller
from pointer import Pointer
from wine_desktop import ProgramInDesktop

# The tools in the order the rounds visit them; "Extrude" becomes a tool only after a
# successful extrusion, so it is pressed as a command inside every segment instead.
TOOL_ORDER = ("Select Object", "Select Polygon", "Select Vertex", "Create Box", "Create Sphere",
              "Move", "Rotate", "Scale")
COMMANDS = ("Create Light", "Extrude", "Delete")

# How much the program's resident memory may still rise in the last third of the run. The
# scene itself may grow there: a segment of the sphere tool commits at most a few dozen spheres,
# and with the camera kept looking down their radii stay below some 40 units, hence at most 22
# segments and rings, some 500 vertices, about 100 KiB each; boxes, lights and extruded faces
# are smaller. That is a few MiB. A leak on every mouse move (a lost preview mesh: thousands of
# moves) or on every frame (a few KiB per frame at the loop's hundred and more frames a second)
# passes 24 MiB within the last third's 20 seconds.
MEMORY_BOUND_MIB = 24
# A runaway is stopped long before it could take the machine's memory.
MEMORY_CEILING_MIB = 1536


class MemorySampler(threading.Thread):
    """Samples the program's resident memory every interval until stopped. A program that
    passes the ceiling is killed at once: a runaway must not take the machine's memory."""

    def __init__(self, run, ceiling_kib, interval_s=0.25):
        super().__init__(daemon=True)
        self.run_ = run
        self.ceiling_kib = ceiling_kib
        self.interval_s = interval_s
        self.samples = []  # (seconds since start, KiB)
        self.exceeded = None  # the sample that passed the ceiling
        self.stopped = threading.Event()

    def run(self):
        start = time.monotonic()
        while not self.stopped.is_set():
            pid = self.run_.program_pid()
            rss = self.run_.program_rss_kib()
            if rss is not None:
                self.samples.append((time.monotonic() - start, rss))
                if rss > self.ceiling_kib and pid is not None:
                    self.exceeded = self.samples[-1]
                    os.kill(pid, signal.SIGKILL)
                    return
            self.stopped.wait(self.interval_s)

    def latest_mib(self):
        return self.samples[-1][1] // 1024 if self.samples else None

    def stop(self):
        self.stopped.set()
        self.join()


class RandomUser:
    """Seeded random input inside the free part of the view."""

    def __init__(self, rng, pointer, area, buttons):
        self.rng = rng
        self.pointer = pointer
        self.area = area
        self.buttons = buttons
        self.counts = {}

    def point(self):
        return (self.rng.randrange(self.area.left, self.area.right),
                self.rng.randrange(self.area.top, self.area.bottom))

    def nearby(self, x, y, reach=80):
        return (min(max(x + self.rng.randint(-reach, reach), self.area.left), self.area.right - 1),
                min(max(y + self.rng.randint(-reach, reach), self.area.top), self.area.bottom - 1))

    def step(self):
        actions = ((self.move, 30), (self.left_drag, 16), (self.left_click, 12),
                   (self.other_button_drag, 6), (self.alt_drag, 6), (self.wheel, 8),
                   (self.delete_key, 6), (self.press_move_press, 6), (self.command, 5),
                   (self.tool_change, 5))
        action = self.rng.choices([a for a, _ in actions], weights=[w for _, w in actions])[0]
        self.counts[action.__name__] = self.counts.get(action.__name__, 0) + 1
        action()

    def move(self):
        self.pointer.move(*self.nearby(self.pointer.x, self.pointer.y, 120))

    def left_drag(self):
        start = self.nearby(self.pointer.x, self.pointer.y, 60)
        path = [start] + [self.nearby(*start, 100) for _ in range(self.rng.randint(1, 3))]
        self.pointer.drag(path)

    def left_click(self):
        self.pointer.click(*self.point())

    def other_button_drag(self):
        button = self.rng.choice(("right", "middle"))
        self.pointer.drag([self.pointer_point(), self.nearby(*self.pointer_point(), 60)], button)

    def alt_drag(self):
        """Alt with a button turns, tracks or zooms the camera. Each drag is undone by the
        drag back, so that the camera keeps looking down at the ground: a view of the horizon
        would give ground points far away and spheres of enormous radius and detail, growth
        of the scene that the memory check could not tell from a leak."""
        button = self.rng.choice(("left", "right", "middle"))
        start = self.pointer_point()
        end = self.nearby(*start, 40)
        self.pointer.key_down("alt")
        self.pointer.drag([start, end], button)
        self.pointer.drag([end, start], button)
        self.pointer.key_up("alt")

    def wheel(self):
        self.pointer.wheel(self.rng.choice((-3, -2, -1, 1, 2, 3)))

    def delete_key(self):
        self.pointer.key("Delete")

    def press_move_press(self):
        """The box tool's gesture shape in any tool: press, drag, release, move, click."""
        start = self.pointer_point()
        self.pointer.drag([start, self.nearby(*start, 60)])
        self.pointer.move(*self.nearby(self.pointer.x, self.pointer.y, 50))
        self.pointer.click(self.pointer.x, self.pointer.y)

    def command(self):
        self.press_button(self.rng.choice(COMMANDS))

    def tool_change(self):
        self.press_button(self.rng.choice(TOOL_ORDER))

    def press_button(self, name):
        back = self.pointer_point()
        self.pointer.click(*self.buttons[name].center)
        self.pointer.move(*back)

    def pointer_point(self):
        if self.pointer.x is None or not self.area.contains(self.pointer.x, self.pointer.y):
            return self.point()
        return (self.pointer.x, self.pointer.y)


def growth_report(samples, bound_kib):
    """Splits the samples into thirds by time; the last third may rise at most bound_kib
    above the highest value of the first two."""
    if len(samples) < 9:
        return False, f"too few memory samples ({len(samples)})"
    end = samples[-1][0]
    earlier = [kib for t, kib in samples if t < end * 2 / 3]
    last = [kib for t, kib in samples if t >= end * 2 / 3]
    growth = max(last) - max(earlier)
    text = (f"resident memory: start {samples[0][1] // 1024} MiB, highest of the first two thirds "
            f"{max(earlier) // 1024} MiB, highest of the last third {max(last) // 1024} MiB: "
            f"growth {growth // 1024} MiB (bound {bound_kib // 1024} MiB)")
    return growth <= bound_kib, text


def soak(checks, run, ui, main, args):
    work = ui.ready_beside_palette(main)
    area = work.area
    checks.log(f"view {work.view}, free area {area}, seed {args.seed}, {args.rounds} rounds of "
               f"{len(TOOL_ORDER)} tools x {args.events} events")

    rng = random.Random(args.seed)
    user = RandomUser(rng, ui.pointer, area, work.buttons)
    ui.pointer.move(*area.center)
    sampler = MemorySampler(run, args.memory_ceiling_mib * 1024)
    sampler.start()
    try:
        answered = storm(checks, run, ui, user, sampler, args)
    finally:
        sampler.stop()
    checks.log(f"{ui.pointer.events} X input events in {sum(user.counts.values())} actions: "
               + ", ".join(f"{k} {v}" for k, v in sorted(user.counts.items())))
    if sampler.exceeded:
        checks.check(False, f"the program's memory passed {args.memory_ceiling_mib} MiB "
                            f"({sampler.exceeded[1] // 1024} MiB at {sampler.exceeded[0]:.0f} s); "
                            "it was killed")
        return checks.exit_code()

    alive = checks.check(run.program_pid() is not None, "the program is still running")
    checks.check(alive and answered and run.answers("Main Window", 10000),
                 "its main window still answers messages")
    checks.check(alive and ui.main_window() is not None and run.window("Tools") is not None,
                 "the main window and the Tools palette are still there")
    passed, text = growth_report(sampler.samples, args.memory_bound_mib * 1024)
    checks.check(passed, text)
    if alive:
        ui.screenshot().save_png(os.path.join(args.out_dir, "after-soak.png"))
        finish(checks, run, ui, area)
    return checks.exit_code()


def storm(checks, run, ui, user, sampler, args):
    """The rounds of random input, tool after tool. Returns whether the program kept
    answering."""
    for round_number in range(1, args.rounds + 1):
        for tool in TOOL_ORDER:
            started = time.monotonic()
            user.press_button(tool)
            with ui.pointer.batch():
                for _ in range(args.events):
                    user.step()
            if sampler.exceeded:
                return False
            answered = run.answers("Main Window", 10000)
            checks.log(f"round {round_number}, {tool}: {time.monotonic() - started:.1f} s, "
                       f"{sampler.latest_mib()} MiB")
            if not answered:
                return checks.check(False, f"the program answers after round {round_number}, "
                                           f"{tool}")
    return True


def finish(checks, run, ui, area):
    """File, Exit must still end the program cleanly."""
    main = ui.main_window()
    if not main:
        return
    ui.pointer.key("Escape")  # leave a menu that the random Alt presses may have opened
    ui.pointer.click(*area.center)
    ui.exit_discarding(checks, main, asked=False)  # the random edits may all be undone
    code = run.wait_for_exit(30)
    checks.check(code == 0, f"File, Exit still ends the program with code 0 (got {code})")


def extra_arguments(parser):
    parser.add_argument("--seed", type=int, default=20240917)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--events", type=int, default=40, help="random actions per tool")
    parser.add_argument("--memory-bound-mib", type=int, default=MEMORY_BOUND_MIB,
                        help="growth allowed in the last third of the run")
    parser.add_argument("--memory-ceiling-mib", type=int, default=MEMORY_CEILING_MIB,
                        help="the program is killed (and the test fails) above this")


def main():
    args = harness.arguments(__doc__, extra_arguments)
    checks = harness.Checks()
    with ProgramInDesktop(args.wine, args.wininfo, args.program, args.out_dir, "e2e-soak",
                          watchdog_s=args.watchdog) as run:
        # Quicker hands than the smoke test's: larger steps, shorter pauses.
        ui = Modeller(run, Pointer(run.to_x, step_px=16, pause_s=0.004))
        harness.run_steps(checks, run, args.out_dir,
                          lambda: soak(checks, run, ui, ui.wait_for_main_window(), args))
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
