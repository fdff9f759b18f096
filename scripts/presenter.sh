#!/usr/bin/env bash
# Sourced by run.sh: the presenter that shows the 3D view's frames on the screen under Wine 8
# (tools/presenter). Wine 8 renders a child window's OpenGL frames into an off-screen X window
# and never copies them to the screen; Wine 10 does, and there the presenter is not started.
#   presenter_wanted                  true when the installed Wine needs the presenter
#   presenter_build ROOT BUILD_DIR    builds BUILD_DIR/presenter/modeller-presenter
#   presenter_start BUILD_DIR PID     finds the program's main window and starts the presenter
#   presenter_stop                    stops it
# The view's place inside the main window comes from Windows itself (wininfo.exe, the
# end-to-end tests' helper): X alone does not know where Wine draws the menu bar and edges.

PRESENTER_PID=""
PRESENTER_READY_FILE=""

presenter_wanted() {
    local version major
    version="$(wine --version 2>/dev/null)" || return 1
    major="${version#wine-}"
    major="${major%%.*}"
    [[ "$major" =~ ^[0-9]+$ ]] && ((major <= 8))
}

presenter_build() {
    local root="$1" build_dir="$2"
    cmake -S "$root/tools/presenter" -B "$build_dir/presenter" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build_dir/presenter" >/dev/null
}

# The X extensions the presenter needs and the display lacks, by name; nothing when it has all.
presenter_missing_extensions() {
    local extensions missing="" name
    extensions="$(xdpyinfo -queryExtensions 2>/dev/null | sed -n 's/^    \([A-Za-z-]*\).*/\1/p')"
    for name in Composite DAMAGE; do
        grep -qx "$name" <<<"$extensions" || missing="$missing $name"
    done
    echo "${missing# }"
}

# The X window of the program's visible "Main Window", once it is there: its id, or nothing.
presenter_main_x_window() {
    local pid="$1"
    xdotool search --all --onlyvisible --pid "$pid" --name '^Main Window$' 2>/dev/null | head -n1
}

# Prints "X Y W H": the view's client origin inside the main X window and its client size,
# from the rectangles Windows reports and where the X server has the main window.
presenter_view_geometry() {
    local build_dir="$1" x_window="$2"
    local wininfo="$build_dir/windows/tests/e2e/wininfo.exe"
    local view origin
    view="$(wine "$wininfo" controls Default "Main Window" </dev/null 2>/dev/null |
        awk -F'\t' '$13 == "RightView" && $4 == "1" { print $9, $10, $11 - $9, $12 - $10; exit }')"
    [ -n "$view" ] || return 1
    origin="$(xwininfo -id "$x_window" 2>/dev/null |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')"
    [ -n "$origin" ] || return 1
    local vx vy vw vh ox oy
    read -r vx vy vw vh <<<"$view"
    read -r ox oy <<<"$origin"
    echo "$((vx - ox)) $((vy - oy)) $vw $vh"
}

# Waits (up to 60 s) for the program's main window and a view geometry that holds still for a
# moment (a window manager may still be placing the window), then starts the presenter.
presenter_start() {
    local build_dir="$1" pid="$2"
    local deadline=$((SECONDS + 60)) x_window="" geometry="" previous=""
    while ((SECONDS < deadline)) && kill -0 "$pid" 2>/dev/null; do
        x_window="${x_window:-$(presenter_main_x_window "$pid")}"
        if [ -n "$x_window" ]; then
            geometry="$(presenter_view_geometry "$build_dir" "$x_window")" || geometry=""
            if [ -n "$geometry" ] && [ "$geometry" = "$previous" ]; then
                break
            fi
            previous="$geometry"
        fi
        sleep 0.3
        geometry=""
    done
    if [ -z "$geometry" ]; then
        echo "The 3D view's frames cannot be shown: no main window of the program was found." >&2
        return 1
    fi
    local x y width height
    read -r x y width height <<<"$geometry"
    PRESENTER_READY_FILE="$(mktemp)"
    rm -f "$PRESENTER_READY_FILE"
    "$build_dir/presenter/modeller-presenter" --window "$x_window" --offset "$x" "$y" \
        --size "$width" "$height" --ready-file "$PRESENTER_READY_FILE" \
        ${MODELLER_PRESENTER_OPTIONS:-} </dev/null &
    PRESENTER_PID=$!
}

# Waits (up to the given seconds) until the presenter has copied its first frame.
presenter_wait_ready() {
    local seconds="$1" tries=0
    while [ -n "$PRESENTER_READY_FILE" ] && [ ! -s "$PRESENTER_READY_FILE" ] &&
        ((tries < seconds * 10)); do
        sleep 0.1
        tries=$((tries + 1))
    done
    [ -n "$PRESENTER_READY_FILE" ] && [ -s "$PRESENTER_READY_FILE" ]
}

presenter_stop() {
    if [ -n "$PRESENTER_PID" ]; then
        kill "$PRESENTER_PID" 2>/dev/null || true
        wait "$PRESENTER_PID" 2>/dev/null || true
        PRESENTER_PID=""
    fi
    if [ -n "$PRESENTER_READY_FILE" ]; then
        rm -f "$PRESENTER_READY_FILE"
        PRESENTER_READY_FILE=""
    fi
}
