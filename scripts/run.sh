#!/usr/bin/env bash
# Builds the Windows program and starts it under Wine: on your display when there is one,
# otherwise on a fresh virtual display (Xvfb), which it says, with a screenshot of that display
# saved after the first frame. Under Wine 8 it also starts the presenter, which puts the 3D
# view's frames on the screen (scripts/presenter.sh). Exits with the program's exit code and
# leaves nothing running that it started.
#   MODELLER_BUILD_DIR   the build folder (default: build)
#   MODELLER_NO_BUILD=1  start what is built already (the end-to-end tests do)
#   MODELLER_WINEPREFIX  the Wine prefix to use (default: one in the build folder)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MODELLER_BUILD_DIR:-$root/build}"

source "$root/scripts/presenter.sh"
source "$root/scripts/wine-session.sh"

if [ "${MODELLER_NO_BUILD:-0}" != 1 ]; then
    "$root/scripts/deps.sh"
    cmake -S "$root" -B "$build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$build/windows" -j "$(nproc)" --target modeller wininfo
    if presenter_wanted; then presenter_build "$root" "$build"; fi
fi

program_pid=""
stop_everything() {
    presenter_stop
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        # Gone before the session looks for programs still running in the prefix.
        wait "$program_pid" 2>/dev/null || true
        program_pid=""
    fi
    wine_session_stop
}
trap stop_everything EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

private_display=0
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    wine_session_start "$build" keep-display
else
    echo "No X display found: starting the modeller on a virtual display (Xvfb, with openbox)."
    private_display=1
    wine_session_start "$build" desktop
fi

echo "Starting modeller.exe on display $DISPLAY"
wine "$build/windows/modeller.exe" &
program_pid=$!

if presenter_wanted; then
    wine_version="$(wine --version | sed 's/^wine-//; s/ .*//')"
    missing="$(presenter_missing_extensions)"
    if [ -n "$missing" ]; then
        echo "Wine $wine_version does not show the 3D view's frames itself, and the display $DISPLAY lacks the X extensions ($missing) that the presenter needs to show them: the view will stay black." >&2
    else
        echo "Wine $wine_version does not show the 3D view's frames itself: starting the presenter."
        presenter_start "$build" "$program_pid" || true
    fi
fi

if ((private_display)); then
    # Nobody can see a virtual display: a picture of it after the first frame shows what runs.
    screenshot="$build/virtual-display.png"
    presenter_wait_ready 20 || sleep 3
    sleep 0.5
    # import reads the screen's pixels; xwd -root, with Wine 8's off-screen OpenGL window of a
    # visual of its own mapped, pieces the picture together and shows the palette black.
    if import -window root "$screenshot" 2>/dev/null; then
        echo "The virtual display $DISPLAY after the first frame: $screenshot"
        echo "Another look: DISPLAY=$DISPLAY import -window root screen.png"
    fi
fi

code=0
wait "$program_pid" || code=$?
program_pid=""
exit "$code"
