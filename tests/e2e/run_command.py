"""Modeller started the way a user starts it: through scripts/run.sh, on a display of the
test's own (Xvfb with or without a window manager) or with no display at all, in which case
the run script makes its own. The pictures are taken from the real screen, the root window,
so they show what a user sees: under Wine 8 the 3D view's frames arrive there only through
the run script's presenter.

Every process of one run carries a marker in its environment; once the run script has ended,
none of them may be left (the run script's promise), and any that is, is killed by PID and
reported.
"""

import os
import re
import signal
import subprocess
import uuid

from wine_desktop import (MARK_VARIABLE, DesktopError, Run, WindowQueries,
                          marked_pids, wait_until)

MODES = ("window-manager", "bare-display", "no-display")


def process_names(pids):
    names = []
    for pid in pids:
        try:
            with open(f"/proc/{pid}/comm") as f:
                names.append(f"{f.read().strip()} ({pid})")
        except OSError:
            pass
    return names


def add_run_script_arguments(parser):
    """The arguments of a test that starts the program through the run script."""
    parser.add_argument("--run-script", required=True, help="scripts/run.sh")
    parser.add_argument("--build-dir", required=True, help="the build folder run.sh uses")
    parser.add_argument("--prefix", required=True, help="the Wine prefix of these runs")


class ProgramOnScreen(Run, WindowQueries):
    """One run of scripts/run.sh in the given mode; use it as a context manager."""

    shows_view_on_screen = True
    desktop = "Default"

    def __init__(self, run_script, build_dir, wine, wininfo, prefix, work_dir, mode,
                 display=None):
        """With `display`, the run goes to that display, which the caller owns, instead of one
        of its own."""
        if mode not in MODES:
            raise ValueError(f"unknown mode {mode!r}")
        self.run_script = run_script
        self.build_dir = build_dir
        self.wine = wine
        self.wininfo = wininfo
        self.prefix = prefix
        self.work_dir = work_dir
        self.mode = mode
        self.mark = uuid.uuid4().hex
        self.display = display
        self.shared_display = display is not None
        self.own_processes = []  # the test's own Xvfb and window manager
        self.script = None
        self.log_path = os.path.join(work_dir, "run.log")
        self.log = None
        self.exit_code = None
        self.leftovers = []
        self.x_window = "root"

    # --- lifetime -------------------------------------------------------------------------

    def start(self):
        os.makedirs(self.work_dir, exist_ok=True)
        environment = dict(os.environ, **{MARK_VARIABLE: self.mark})
        for name in ("DISPLAY", "WINEPREFIX", "WINESERVER"):
            environment.pop(name, None)
        if self.mode != "no-display":
            if not self.shared_display:
                self.display = self._start_display(environment)
            environment["DISPLAY"] = self.display
        environment.update(MODELLER_NO_BUILD="1", MODELLER_BUILD_DIR=self.build_dir,
                           MODELLER_WINEPREFIX=self.prefix)
        self.log = open(self.log_path, "wb")
        self.script = subprocess.Popen(["bash", self.run_script], stdin=subprocess.DEVNULL,
                                       stdout=self.log, stderr=subprocess.STDOUT,
                                       env=environment, start_new_session=True)
        if self.mode == "no-display":
            found = wait_until(lambda: self._said(r"Xvfb on display (:\d+)"), 30)
            if not found:
                raise DesktopError("the run script named no virtual display within 30 s")
            self.display = found
        # Windows queries must not start the prefix's Wine server before the run script does.
        if not wait_until(lambda: "Starting modeller.exe" in self.said(), 120, interval_s=0.2):
            raise DesktopError("the run script did not start the program within 120 s")
        # The pointer (xdotool) and the screenshots (import) go to the program's display.
        os.environ["DISPLAY"] = self.display

    def _start_display(self, environment):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=environment)
        self.own_processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise DesktopError("Xvfb did not start")
        display = f":{number}"
        if self.mode == "window-manager":
            wm_environment = dict(environment, DISPLAY=display)
            self.own_processes.append(subprocess.Popen(
                ["openbox"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, env=wm_environment))
            if not wait_until(lambda: self._window_manager_runs(display), 10):
                raise DesktopError("openbox did not start")
        return display

    def start_display(self):
        """Starts a display for runs to share (see `display`) and returns its name; it ends with
        this run's stop."""
        self.display = self._start_display(dict(os.environ))
        return self.display

    @staticmethod
    def _window_manager_runs(display):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                capture_output=True, text=True, env=dict(os.environ, DISPLAY=display))
        return "window id" in result.stdout

    def said(self):
        """What the run script has printed so far."""
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def _said(self, pattern):
        match = re.search(pattern, self.said())
        return match.group(1) if match else None

    def wait_for_exit(self, timeout_s):
        """The run script's exit code (the program's) once it has ended, or None."""
        if self.script is None:
            return self.exit_code
        try:
            self.exit_code = self.script.wait(timeout=timeout_s)
        except subprocess.TimeoutExpired:
            return None
        return self.exit_code

    def stop(self, keep_server=False):
        """Ends the run script (SIGTERM, which it answers by stopping all it started), then the
        test's own display; notes and kills whatever of the run is still alive. With
        `keep_server`, the Wine server and services this run started are left to another run of
        the same prefix that is still going."""
        if self.script is not None and self.script.poll() is None:
            self.script.send_signal(signal.SIGTERM)
            try:
                self.script.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.script.kill()
                self.script.wait()
        self.script = None
        for process in reversed(self.own_processes):
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.own_processes = []
        if keep_server:
            return self._close_log()
        # Whatever the run started must have ended with it; give the last ones a moment.
        left = wait_until(lambda: not marked_pids(self.mark), 5) is None
        if left:
            pids = marked_pids(self.mark)
            self.leftovers = process_names(pids)
            for pid in pids:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        self._close_log()

    def _close_log(self):
        if self.log is not None:
            self.log.close()
            self.log = None

    # --- windows, as wininfo.exe reports them ---------------------------------------------

    def _query_environment(self):
        return dict(os.environ, DISPLAY=self.display, WINEPREFIX=self.prefix, WINEDEBUG="-all")

    @staticmethod
    def to_x(x, y):
        """Outside a virtual desktop, Windows' screen is the X screen."""
        return (x, y)
