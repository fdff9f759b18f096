#!/usr/bin/env bash
# Builds the Windows program and starts it under Wine: on your display when there is one,
# otherwise on a fresh virtual display (Xvfb), which it says.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"

cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/windows" -j "$(nproc)" --target modeller

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    wine_session_start "$build" keep-display
else
    echo "No X display found: starting the modeller on a virtual display (Xvfb)."
    wine_session_start "$build"
fi
echo "Starting modeller.exe on display $DISPLAY"
wine "$build/windows/modeller.exe"
