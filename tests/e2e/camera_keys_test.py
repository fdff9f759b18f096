#!/usr/bin/env python3
"""End-to-end test of the camera's keys on a desktop whose window manager takes Alt + drag:
scripts/run.sh starts Modeller on a display with openbox, and every picture is taken from the
real screen. A box is dragged out to look at. Alt + left drag in the view moves the main
window (openbox takes it) and the view's picture moves with it as it was; then the arrow keys
orbit the target, fifty presses of Left bring the view round to the start picture, Shift + Left
tracks, Page Up and + zoom, Home gives back the start picture pixel for pixel, F frames the
selected box in the middle of the view, the arrows go round it keeping it there and fifty
presses of Left bring back the framed picture, and A frames the whole scene. File, Exit and No
to the question about the unsaved box end the run script with code 0, and nothing the run
started is left running.

The screenshots of the screen go to the output folder: start.png, alt-drag.png, turned.png,
round.png, tracked.png, zoomed.png, home.png, framed.png, orbit-left.png, orbit-up.png,
orbit-down.png, orbit-round.png, scene.png.
"""

import os
import sys

import harness
import screen
from modeller_ui import drag_out_box
from wine_desktop import Rect, wait_until

# Far enough that the main window's menu bar comes out from under the palette.
ALT_DRAG = (150, 60)
# Pixels that differ by more than the threshold, out of the compared area, for a picture
# to count as changed, and at most for one to count as nearly the same.
CHANGED_PART = 0.02
NEARLY_SAME_PART = 0.02


def changed_part(a, b):
    """The part of the pixels that differ clearly between two pictures of the same size."""
    total = a.width * a.height
    different = sum(1 for i in range(0, len(a.rgb), 3)
                    if max(abs(a.rgb[i + k] - b.rgb[i + k]) for k in range(3)) > 40)
    return different / max(1, total)


class ViewWatch:
    """Pictures of the view on the real screen, taken with the pointer away: of its right
    half, which the palette never covers."""

    def __init__(self, ui, out_dir):
        self.ui, self.out_dir = ui, out_dir
        self.view = self.area = self.away = None
        self.locate()

    def locate(self):
        self.view = self.ui.view_rect()
        self.area = Rect(self.view.left + self.view.width // 2, self.view.top + 12,
                         self.view.right - 12, self.view.bottom - 12)
        # The view's bottom-right corner shows only ground: nothing there is hovered.
        self.away = (self.area.right - 10, self.area.bottom - 10)

    def shot(self, name):
        self.ui.pointer.move(*self.away)
        self.ui.settle(0.8)
        shot = self.ui.screenshot()
        shot.crop(self.view).save_png(os.path.join(self.out_dir, name))
        return shot

    def picture(self, name):
        return self.shot(name).crop(self.area)


def alt_drag(ui, start, by):
    with ui.pointer.batch():
        ui.pointer.move(*start)
        ui.pointer.key_down("alt")
        ui.pointer.drag([start, (start[0] + by[0], start[1] + by[1])])
        ui.pointer.key_up("alt")
    # A lone Alt press and release may open the menu bar: Escape leaves it.
    ui.pointer.key("Escape")


def check_alt_drag_taken(checks, ui, watch, start):
    """Alt + left drag in the view: the window manager moves the main window, and the view's
    picture moves with it as it was: the camera did not turn."""
    main = ui.main_window()
    alt_drag(ui, watch.area.center, ALT_DRAG)
    moved = wait_until(lambda: ui.main_window().rect.left != main.rect.left, 10, interval_s=0.25)
    checks.check(moved, "Alt + left drag in the view moves the main window: the window manager "
                        f"takes it (from {main.rect} to {ui.main_window().rect})")
    watch.locate()
    after = watch.picture("alt-drag.png")
    part = changed_part(start, after) if (after.width, after.height) == (start.width,
                                                                          start.height) else 1.0
    checks.check(part < NEARLY_SAME_PART,
                 f"the view's picture is as before: the camera did not turn ({part:.1%} changed)")


def box_in_middle(watch, shot):
    """The grey pixels of the box in the middle of the view, and the pixels looked at: its
    faces, even the one turned from the light, are grey and never black."""
    cx, cy = watch.view.center
    middle = Rect(cx - 20, cy - 20, cx + 20, cy + 20)
    grey = screen.count(shot, middle, lambda p: screen.is_lit_grey(p, min_level=12))
    return grey, middle.width * middle.height


def check_orbit_round_framed_box(checks, ui, watch, framed):
    """With the box framed (the camera's target at its middle), the arrows take the eye round
    it: the box turns in the picture and stays in its middle, and fifty presses of Left bring
    back the framed picture, the distance and the angle kept."""
    last = framed
    for name, key, presses in (("orbit-left.png", "Left", 6), ("orbit-up.png", "Up", 3),
                               ("orbit-down.png", "Down", 3)):
        for _ in range(presses):
            ui.pointer.key(key)
        shot = watch.shot(name)
        picture = shot.crop(watch.area)
        part = changed_part(last, picture)
        checks.check(part >= CHANGED_PART,
                     f"{presses} x {key} turns the box in the picture ({part:.1%} changed)")
        grey, all_pixels = box_in_middle(watch, shot)
        checks.check(grey >= all_pixels * 9 // 10,
                     f"after {presses} x {key} the box is still in the middle of the view "
                     f"({grey} grey pixels of {all_pixels})")
        last = picture
    for _ in range(50 - 6):
        ui.pointer.key("Left")
    part = changed_part(framed, watch.picture("orbit-round.png"))
    checks.check(part < NEARLY_SAME_PART,
                 f"fifty presses of Left in all go once round the box to the framed picture "
                 f"({part:.1%} differs)")


def run_camera_keys(checks, run, ui, out_dir):
    ui.wait_for_main_window()
    buttons = ui.tool_buttons()
    watch = ViewWatch(ui, out_dir)
    ui.wait_for_rendering(watch.area)

    ui.press_tool_button("Create Box", buttons)
    _, face = drag_out_box(ui.pointer, ui.free_view_area(watch.view, ui.tools_window().rect))
    ui.press_tool_button("Select Object", buttons)
    start = watch.picture("start.png")

    check_alt_drag_taken(checks, ui, watch, start)

    ui.pointer.key("Left")
    turned = watch.picture("turned.png")
    part = changed_part(start, turned)
    checks.check(part >= CHANGED_PART,
                 f"Left orbits the view ({part:.1%} of the picture changed)")
    for _ in range(49):
        ui.pointer.key("Left")
    round_trip = watch.picture("round.png")
    part = changed_part(start, round_trip)
    checks.check(part < NEARLY_SAME_PART,
                 f"fifty presses of Left go once round the target ({part:.1%} differs from the "
                 "start picture)")

    ui.pointer.key("Home")
    home = watch.picture("home.png")
    checks.check(home.rgb == start.rgb, "Home gives back the start picture, pixel for pixel")

    for name, key in (("tracked.png", "shift+Left"), ("zoomed.png", "Prior"),
                      ("zoomed-more.png", "plus")):
        before = watch.picture("before-" + name)
        ui.pointer.key(key)
        after = watch.picture(name)
        part = changed_part(before, after)
        checks.check(part >= CHANGED_PART, f"{key} moves the camera ({part:.1%} changed)")
    ui.pointer.key("Home")
    checks.check(watch.picture("home.png").rgb == start.rgb,
                 "Home gives back the start picture again")

    # Select the box and frame it: the middle of the view shows its grey faces.
    face = (face[0] + ALT_DRAG[0], face[1] + ALT_DRAG[1])  # where the window is now
    ui.pointer.move(*face)
    ui.settle()
    ui.pointer.click(*face)
    ui.settle()
    ui.pointer.key("f")
    shot = watch.shot("framed.png")
    framed = shot.crop(watch.area)
    grey, all_pixels = box_in_middle(watch, shot)
    checks.check(grey >= all_pixels * 9 // 10,
                 f"F puts the selected box in the middle of the view ({grey} grey pixels of "
                 f"{all_pixels})")
    check_orbit_round_framed_box(checks, ui, watch, framed)

    ui.pointer.key("a")
    scene = watch.picture("scene.png")
    part = changed_part(framed, scene)
    checks.check(part >= CHANGED_PART, f"A frames the whole scene ({part:.1%} changed)")

    checks.check(run.answers("Main Window"), "the main window answers messages")
    ui.exit_discarding(checks, ui.main_window())
    code = run.wait_for_exit(30)
    checks.check(code == 0, f"File, Exit and No end the run script with exit code 0 (got {code})")


def main():
    args = harness.arguments(__doc__, harness.run_script_arguments)
    checks = harness.Checks()
    run = harness.run_through_script(
        args, checks, "window-manager",
        lambda run, ui: run_camera_keys(checks, run, ui, args.out_dir))
    checks.log(f"the run script's output: {run.log_path}")
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
