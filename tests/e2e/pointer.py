"""Real pointer and keyboard input through the X server (xdotool's XTEST events).

Coordinates are those of a virtual desktop's screen; the pointer adds the desktop window's X
position. Moves are cut into small steps with short pauses between them, as a hand would
move, so that the program's idle loop renders frames between the events and its cursor
probes see where the pointer is.

Each action is sent to one xdotool process as a script; inside `with pointer.batch():` all
actions are collected and sent together at the end of the block.
"""

import contextlib
import subprocess

BUTTONS = {"left": 1, "middle": 2, "right": 3, "wheel_up": 4, "wheel_down": 5}


class Pointer:
    def __init__(self, to_x, step_px=6, pause_s=0.015):
        self.to_x = to_x  # desktop point -> X root point
        self.step_px = step_px
        self.pause_s = pause_s
        self.x, self.y = None, None
        self.pending = []
        self.batch_depth = 0
        self.events = 0  # pointer and key events sent so far

    @contextlib.contextmanager
    def batch(self):
        self.batch_depth += 1
        try:
            yield self
        finally:
            self.batch_depth -= 1
            if self.batch_depth == 0:
                self._send()

    def _send(self):
        if not self.pending:
            return
        script = "\n".join(self.pending) + "\n"
        self.pending = []
        subprocess.run(["xdotool", "-"], input=script, text=True, check=True, timeout=600)

    def _command(self, text, pause_s):
        self.pending.append(text)
        self.events += 1
        if pause_s > 0:
            self.pending.append(f"sleep {pause_s:.3f}")

    # --- pointer --------------------------------------------------------------------------

    def jump(self, x, y):
        """Puts the pointer at the point in one move."""
        with self.batch():
            rx, ry = self.to_x(x, y)
            self._command(f"mousemove {rx} {ry}", self.pause_s)
            self.x, self.y = x, y

    def move(self, x, y):
        """Moves the pointer to the point in small steps."""
        with self.batch():
            if self.x is None:
                self.jump(x, y)
                return
            x0, y0 = self.x, self.y
            steps = max(1, int(max(abs(x - x0), abs(y - y0)) / self.step_px))
            for i in range(1, steps + 1):
                self.jump(round(x0 + (x - x0) * i / steps), round(y0 + (y - y0) * i / steps))

    def press(self, button="left"):
        with self.batch():
            self._command(f"mousedown {BUTTONS[button]}", self.pause_s * 3)

    def release(self, button="left"):
        with self.batch():
            self._command(f"mouseup {BUTTONS[button]}", self.pause_s * 3)

    def click(self, x, y, button="left"):
        with self.batch():
            self.move(x, y)
            self.press(button)
            self.release(button)

    def drag(self, points, button="left"):
        """Presses at the first point, moves through the others and releases at the last."""
        with self.batch():
            self.move(*points[0])
            self.press(button)
            for point in points[1:]:
                self.move(*point)
            self.release(button)

    def wheel(self, notches):
        """Turns the wheel: positive notches forward (away from the user)."""
        with self.batch():
            button = "wheel_up" if notches > 0 else "wheel_down"
            for _ in range(abs(notches)):
                self._command(f"click {BUTTONS[button]}", self.pause_s)

    def pause(self, seconds):
        with self.batch():
            self.pending.append(f"sleep {seconds:.3f}")

    # --- keyboard -------------------------------------------------------------------------

    def key(self, name):
        with self.batch():
            self._command(f"key {name}", self.pause_s * 2)

    def type_text(self, text):
        """Types the text key by key, as it stands (xdotool's own command line, not a script,
        so that no character of it is read as a separator)."""
        self._send()
        subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=True, timeout=60)
        self.events += len(text)

    def key_down(self, name):
        with self.batch():
            self._command(f"keydown {name}", self.pause_s)

    def key_up(self, name):
        with self.batch():
            self._command(f"keyup {name}", self.pause_s)
