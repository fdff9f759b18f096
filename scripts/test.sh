#!/usr/bin/env bash
# Builds both configurations and runs every test: the native tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows tests under Wine on a private Xvfb display.
# Exits non-zero when any test fails; ctest's summary is the last thing it prints.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_BUILD_DIR:-$root/build}"
jobs="$(nproc)"

"$root/scripts/deps.sh"

cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMODELLER_SANITIZE=ON \
    -DMODELLER_BENCHMARKS=OFF >/dev/null
cmake --build "$build/native" -j "$jobs"

cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/windows" -j "$jobs"

# The presenter that the run script starts under Wine 8, with its test against real X windows;
# the end-to-end tests start the program through the run script.
source "$root/scripts/presenter.sh"
presenter_build "$root" "$build"

# One ctest run over the three trees, so that one summary line closes the output.
printf 'subdirs("native" "windows" "presenter")\n' >"$build/CTestTestfile.cmake"

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"
cd "$build"
ctest --output-on-failure --no-label-summary -j "$jobs" "$@"
