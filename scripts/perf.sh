#!/usr/bin/env bash
# Measures the real program under Wine on a private Xvfb display: frames per second of the idle
# loop with 1 to 1,000 spheres in an 800 x 600 view, and the time of one mouse-move step of a
# Move drag on a 20,000-face mesh (tests/e2e/perf). Not part of the test command.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"

cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/windows" -j "$(nproc)" --target modeller_perf

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build"
wine "$build/windows/tests/e2e/modeller_perf.exe" </dev/null
