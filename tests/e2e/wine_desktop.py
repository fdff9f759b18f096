"""A Windows program started under Wine inside its own virtual desktop, seen from outside.

The desktop is one X window of its own, so the program's windows can be found, photographed
and driven with real pointer events without touching anything else on the display. The
program is started by wininfo.exe ("launch"), which records its exit code in a status file:
the desktop's shell, which starts it, reports only its own code.

Every process of one run carries a marker in its environment (Wine hands the environment on
to the processes it starts), and stopping a run kills exactly those processes by PID: the
program, its launcher, the desktop's shell, and anything they started. The shared wineserver
and the session's services are left alone.
"""

import os
import signal
import subprocess
import time
import uuid

MARK_VARIABLE = "MODELLER_E2E_RUN"
QUERY_TIMEOUT_S = 20


class DesktopError(Exception):
    """The run cannot go on: something it waited for did not happen."""


def windows_path(path):
    """The Wine name of a Unix path: drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_until(condition, timeout_s, interval_s=0.1):
    """Polls until condition() gives something true and returns it; None when time runs out."""
    deadline = time.monotonic() + timeout_s
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval_s)


def marked_pids(mark):
    """Unix PIDs of the live (not zombie) processes that carry the marker."""
    needle = f"{MARK_VARIABLE}={mark}".encode()
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if needle not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/stat") as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue
        except OSError:
            continue
        pids.append(int(entry))
    return pids


class Rect:
    """A rectangle in the desktop's screen coordinates; right and bottom are exclusive."""

    def __init__(self, left, top, right, bottom):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    @property
    def center(self):
        return ((self.left + self.right) // 2, (self.top + self.bottom) // 2)

    def contains(self, x, y, margin=0):
        return (self.left - margin <= x < self.right + margin
                and self.top - margin <= y < self.bottom + margin)

    def __repr__(self):
        return f"Rect({self.left}, {self.top}, {self.right}, {self.bottom})"


class Window:
    """A top-level window as wininfo reports it."""

    def __init__(self, fields):
        self.handle = fields[0]
        self.pid = int(fields[1])
        self.visible = fields[2] == "1"
        self.rect = Rect(*map(int, fields[3:7]))
        self.client = Rect(*map(int, fields[7:11]))
        self.has_menu = fields[11] == "1"
        self.owner = fields[12]
        self.class_name = fields[13]
        self.caption = fields[14]


class Control:
    """A child window (control) as wininfo reports it."""

    def __init__(self, fields):
        self.handle = fields[0]
        self.id = int(fields[1])
        self.visible = fields[2] == "1"
        self.rect = Rect(*map(int, fields[3:7]))
        self.client = Rect(*map(int, fields[7:11]))
        self.class_name = fields[11]
        self.text = fields[12]


class WindowQueries:
    """The windows and controls of a run's desktop as wininfo.exe reports them; a run
    supplies `desktop`, `wine`, `wininfo` and `_query_environment()`, the environment the
    queries run in (None: this process's own)."""

    def _query(self, *args):
        """wininfo's exit code and output lines."""
        result = subprocess.run([self.wine, self.wininfo, *args], stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=QUERY_TIMEOUT_S,
                                env=self._query_environment())
        return result.returncode, result.stdout.splitlines()

    def windows(self):
        """The top-level windows of the desktop, in z-order from the top."""
        code, lines = self._query("windows", self.desktop)
        if code != 0:
            return []
        return [Window(line.split("\t")[1:]) for line in lines if line.startswith("window\t")]

    def window(self, caption):
        """The visible top-level window with this caption, or None."""
        for window in self.windows():
            if window.visible and window.caption == caption:
                return window
        return None

    def wait_for_window(self, caption, timeout_s):
        return wait_until(lambda: self.window(caption), timeout_s, interval_s=0.25)

    def controls(self, caption):
        """The controls of the visible top-level window with this caption."""
        code, lines = self._query("controls", self.desktop, caption)
        if code != 0:
            return []
        return [Control(line.split("\t")[1:]) for line in lines if line.startswith("control\t")]

    def answers(self, caption, timeout_ms=5000):
        """Whether the window with this caption handles a message within the time."""
        code, _ = self._query("ping", self.desktop, caption, str(timeout_ms))
        return code == 0


class Run:
    """A run of the program as a context manager: start() on entry, stop() on every way out,
    also when start() fails half-way."""

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False


class ProgramInDesktop(Run, WindowQueries):
    """One run of a program in a fresh virtual desktop; use it as a context manager."""

    def __init__(self, wine, wininfo, program, work_dir, name, size=(1024, 768), watchdog_s=120):
        self.wine = wine
        self.wininfo = wininfo
        self.program = program
        self.work_dir = work_dir
        self.size = size
        self.watchdog_s = watchdog_s
        self.mark = uuid.uuid4().hex
        # A fresh name for every run: a desktop left over from an earlier run is never reused.
        self.desktop = f"{name}-{os.getpid()}"
        self.status_path = os.path.join(work_dir, f"{name}.status")
        self.shell = None
        self.shell_log = None
        self.x_window = None
        self.x_origin = (0, 0)

    # --- lifetime ---------------------------------------------------------------------

    def start(self):
        os.makedirs(self.work_dir, exist_ok=True)
        if os.path.exists(self.status_path):
            os.remove(self.status_path)
        width, height = self.size
        self.shell_log = open(os.path.join(self.work_dir, "wine-desktop.log"), "wb")
        self.shell = subprocess.Popen(
            [self.wine, "explorer", f"/desktop={self.desktop},{width}x{height}",
             windows_path(self.wininfo), "launch", windows_path(self.status_path),
             str(self.watchdog_s), windows_path(self.program)],
            stdin=subprocess.DEVNULL, stdout=self.shell_log, stderr=subprocess.STDOUT,
            env=self._environment(), start_new_session=True)
        if not wait_until(lambda: "pid" in self.status() or "failed" in self.status(), 60):
            raise DesktopError("the program was not started within 60 s")
        if "failed" in self.status():
            raise DesktopError(f"the program could not be started: {self.status()['failed']}")
        self.x_window = wait_until(self._find_x_window, 30)
        if not self.x_window:
            raise DesktopError(f"no X window for the desktop {self.desktop!r}")
        self.x_origin = self._x_position(self.x_window)

    def stop(self):
        """Kills what is left of the run, by PID, and waits for the desktop's shell."""
        for pid in self.marked_pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self.shell is not None:
            try:
                self.shell.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.shell.kill()
                self.shell.wait()
            self.shell = None
        if self.shell_log is not None:
            self.shell_log.close()
            self.shell_log = None

    def _environment(self):
        return dict(os.environ, **{MARK_VARIABLE: self.mark})

    # --- processes ------------------------------------------------------------------------

    def marked_pids(self):
        """Unix PIDs of the live processes of this run."""
        return marked_pids(self.mark)

    def program_pid(self):
        """Unix PID of the program itself, or None once it has ended."""
        name = os.path.basename(self.program)[:15]  # the kernel keeps 15 characters
        for pid in self.marked_pids():
            try:
                with open(f"/proc/{pid}/comm") as f:
                    comm = f.read().strip()
                with open(f"/proc/{pid}/stat") as f:
                    state = f.read().rsplit(")", 1)[1].split()[0]
            except OSError:
                continue
            if comm == name and state != "Z":
                return pid
        return None

    def program_rss_kib(self):
        """Resident memory of the program in KiB, or None once it has ended."""
        pid = self.program_pid()
        if pid is None:
            return None
        try:
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            return None
        return None

    def status(self):
        """What the launcher has recorded: {"pid": ..., "exit": ..., "timeout": ...}."""
        try:
            with open(self.status_path) as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return {}
        status = {}
        for line in lines:
            key, _, value = line.partition(" ")
            status[key] = value
        return status

    def wait_for_exit(self, timeout_s):
        """The program's exit code once it has ended, or None if it is still running."""
        status = wait_until(lambda: self._ended(self.status()), timeout_s)
        if not status:
            return None
        if "timeout" in status:
            raise DesktopError("the launcher's watchdog had to terminate the program")
        return int(status["exit"])

    @staticmethod
    def _ended(status):
        return status if ("exit" in status or "timeout" in status) else None

    # --- windows --------------------------------------------------------------------------

    def _query_environment(self):
        # Unmarked: a query may be the first program on the session's default desktop and
        # start that desktop's shell, which belongs to the session, not to this run.
        return None

    def to_x(self, x, y):
        """X root coordinates of a point of the desktop's screen."""
        return (self.x_origin[0] + x, self.x_origin[1] + y)

    def _find_x_window(self):
        result = subprocess.run(
            ["xdotool", "search", "--name", f"^{self.desktop} - Wine desktop$"],
            capture_output=True, text=True)
        ids = result.stdout.split()
        return ids[0] if ids else None

    @staticmethod
    def _x_position(x_window):
        result = subprocess.run(["xdotool", "getwindowgeometry", "--shell", x_window],
                                capture_output=True, text=True, check=True)
        values = dict(line.split("=", 1) for line in result.stdout.split())
        return (int(values["X"]), int(values["Y"]))
