#!/usr/bin/env bash
# Sourced by the test and run scripts: a private X display and a Wine prefix for this run.
#   wine_session_start BUILD_DIR [MODE]      starts Xvfb and a persistent wineserver; MODE:
#       private (default)  Xvfb alone, Wine drawing its windows' frames itself (the tests)
#       desktop            Xvfb with a window manager (openbox), as on a desktop
#       keep-display       the display in DISPLAY when there is one
#   wine_session_stop                        stops what start started
# The prefix lives in BUILD_DIR/wineprefix-xvfb (BUILD_DIR/wineprefix on your own display), or
# where MODELLER_WINEPREFIX says: made once with wineboot, reused afterwards.

WINE_SESSION_XVFB_PID=""
WINE_SESSION_WM_PID=""

wine_session_start() {
    local build_dir="$1" display_mode="${2:-private}"
    # A prefix for the private display and one for a display with a window manager (the
    # user's own, or Xvfb with openbox): on the private display Wine manages its windows
    # itself (no waits on hide, captions drawn by Wine).
    local prefix_name=wineprefix-xvfb
    if [ "$display_mode" = "desktop" ] ||
        { [ "$display_mode" = "keep-display" ] && [ -n "${DISPLAY:-}" ]; }; then
        prefix_name=wineprefix
    fi
    export WINEPREFIX="${MODELLER_WINEPREFIX:-$(cd "$build_dir" && pwd)/$prefix_name}"
    export WINEARCH=win64
    export WINEDEBUG=-all
    # No Mono or Gecko: nothing may be downloaded, and the program needs neither.
    export WINEDLLOVERRIDES="mscoree=;mshtml="

    if [ "$display_mode" != "keep-display" ] || [ -z "${DISPLAY:-}" ]; then
        local fd_file
        fd_file="$(mktemp)"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" </dev/null \
            >/dev/null 2>&1 &
        WINE_SESSION_XVFB_PID=$!
        local tries=0
        while [ ! -s "$fd_file" ] && ((tries < 100)); do
            sleep 0.1
            tries=$((tries + 1))
        done
        export DISPLAY=":$(head -n1 "$fd_file")"
        rm -f "$fd_file"
        echo "Xvfb on display $DISPLAY"
        if [ "$display_mode" = "desktop" ]; then
            openbox </dev/null >/dev/null 2>&1 &
            WINE_SESSION_WM_PID=$!
            # Windows mapped before the window manager runs would stay unmanaged.
            local wm_tries=0
            until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
                ((wm_tries >= 50)); do
                sleep 0.1
                wm_tries=$((wm_tries + 1))
            done
        fi
    fi

    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix (once; about half a minute)"
        wineboot -i </dev/null >/dev/null 2>&1 || true
        if [ "$prefix_name" = wineprefix-xvfb ]; then
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
                </dev/null >/dev/null 2>&1 || true
        fi
        wineserver -w
    fi
    # A wineserver and Wine's services started from here, with their input and output on
    # /dev/null: a Wine process started later by ctest must not hand them ctest's pipes.
    # A server of this prefix may already run (its own exit code then says so).
    wineserver -p </dev/null >/dev/null 2>&1 || true
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_session_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k </dev/null >/dev/null 2>&1 || true
    fi
    if [ -n "$WINE_SESSION_WM_PID" ]; then
        kill "$WINE_SESSION_WM_PID" 2>/dev/null || true
        wait "$WINE_SESSION_WM_PID" 2>/dev/null || true
        WINE_SESSION_WM_PID=""
    fi
    if [ -n "$WINE_SESSION_XVFB_PID" ]; then
        kill "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
        wait "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
        WINE_SESSION_XVFB_PID=""
WINE_SESSION_WM_PID=""
    fi
}
