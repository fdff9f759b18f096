"""What the end-to-end tests share: their command line and their verdicts."""

import argparse
import os
import signal
import time

import screen
from modeller_ui import Modeller
from pointer import Pointer
from run_command import ProgramOnScreen
from wine_desktop import DesktopError


def stop_on_signals():
    """Turns SIGTERM (ctest stopping a test, a user's kill) into an exception, so that the run's
    clean-up still kills the program before the driver goes."""
    def stop(signum, _frame):
        raise SystemExit(f"stopped by signal {signum}")
    signal.signal(signal.SIGTERM, stop)


def arguments(description, extra=None):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--wine", default="wine", help="the wine program")
    parser.add_argument("--wininfo", required=True, help="wininfo.exe")
    parser.add_argument("--program", required=True, help="modeller.exe")
    parser.add_argument("--out-dir", required=True, help="where screenshots and logs go")
    parser.add_argument("--watchdog", type=int, default=150,
                        help="seconds after which the program is terminated in any case")
    if extra:
        extra(parser)
    args = parser.parse_args()
    stop_on_signals()
    for name in ("DISPLAY", "WINEPREFIX"):
        if not os.environ.get(name):
            parser.error(f"{name} is not set: run the test inside a Wine session "
                         "(scripts/test.sh provides one)")
    return args


class Checks:
    """Collects the outcome of each check, prints it at once and gives the exit code."""

    def __init__(self):
        self.failures = []
        self.started = time.monotonic()

    def log(self, text):
        print(f"[{time.monotonic() - self.started:6.1f} s] {text}", flush=True)

    def check(self, passed, text):
        self.log(("ok      " if passed else "FAILED  ") + text)
        if not passed:
            self.failures.append(text)
        return passed

    def exit_code(self):
        if self.failures:
            self.log(f"{len(self.failures)} check(s) failed")
            return 1
        self.log("all checks passed")
        return 0


def run_steps(checks, run, out_dir, steps):
    """Runs the test's steps; a DesktopError ends them as a failed check, and the screen at
    that moment is kept."""
    try:
        steps()
    except DesktopError as error:
        checks.check(False, str(error))
        save_failure_screenshot(checks, run, out_dir)


def save_failure_screenshot(checks, run, out_dir):
    """Keeps what the desktop showed when a check could not go on, for the one who reads the
    failure."""
    try:
        path = os.path.join(out_dir, "failure.png")
        if getattr(run, "shows_view_on_screen", False):
            screen.capture_root().save_png(path)
        else:
            screen.capture(run.x_window).save_png(path)
        checks.log(f"the desktop at the failure: {path}")
    except Exception as error:  # the desktop itself may be gone
        checks.log(f"no screenshot of the failure: {error}")


def run_script_arguments(parser):
    """The command line of a test that starts the program through the run script."""
    parser.add_argument("--run-script", required=True, help="scripts/run.sh")
    parser.add_argument("--build-dir", required=True, help="the build folder run.sh uses")
    parser.add_argument("--prefix", required=True, help="the Wine prefix of these runs")


def run_through_script(args, checks, mode, steps):
    """Starts the program through the run script on a screen of the given mode, runs
    steps(run, ui), and checks that nothing the run started is left. Returns the run."""
    run = ProgramOnScreen(args.run_script, args.build_dir, args.wine, args.wininfo, args.prefix,
                          args.out_dir, mode)
    try:
        with run:
            ui = Modeller(run, Pointer(run.to_x))
            run_steps(checks, run, args.out_dir, lambda: steps(run, ui))
    except DesktopError as error:
        checks.check(False, str(error))
    checks.check(not run.leftovers,
                 f"nothing the run started is left running ({', '.join(run.leftovers) or 'none'})")
    return run
