"""What the end-to-end tests share: their command line, their verdicts and their exit codes."""

import argparse
import os
import sys
import time

# ctest counts a test that exits with this code as skipped (SKIP_RETURN_CODE).
EXIT_SKIPPED = 77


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


def skip(checks, reason):
    checks.log(f"SKIPPED: {reason}")
    sys.stdout.flush()
    return EXIT_SKIPPED
