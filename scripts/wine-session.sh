#!/usr/bin/env bash
# Sourced by the test and run scripts: a private X display and a Wine prefix for this run.
#   wine_session_start BUILD_DIR [MODE]      starts Xvfb and a persistent wineserver; MODE:
#       private (default)  Xvfb alone, Wine drawing its windows' frames itself (the tests)
#       desktop            Xvfb with a window manager (openbox), as on a desktop
#       keep-display       the display in DISPLAY when there is one
#   wine_session_stop                        stops what start started; the Wine server only
#       when no other program of the prefix runs (another run of the same build folder)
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
    # Mesa keeps each texture's texels in one block of the C library's heap (a megabyte for
    # 512 x 512). With the library's sliding threshold such blocks come from the heap's arena
    # after the first is freed, and a history that frees its oldest textures while new ones are
    # made leaves holes there: the program grew by 0.2 MB with each textured box until well past
    # a hundred. From a fixed threshold on, blocks are mapped on their own and go back whole.
    export MALLOC_MMAP_THRESHOLD_="${MALLOC_MMAP_THRESHOLD_:-262144}"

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

# Wine's own processes, which live and end with the server.
WINE_SESSION_SERVICES=" wineserver services.exe winedevice.exe plugplay.exe explorer.exe rpcss.exe svchost.exe conhost.exe "

# PIDs of the Windows programs of this prefix still running, Wine's own services aside.
wine_session_programs() {
    local environ pid exe comm
    for environ in /proc/[0-9]*/environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        exe="$(readlink "/proc/$pid/exe" 2>/dev/null)" || continue
        case "${exe##*/}" in wine | wine64 | wine-preloader | wine64-preloader) ;; *) continue ;; esac
        tr '\0' '\n' <"$environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
        comm="$(cat "/proc/$pid/comm" 2>/dev/null)" || continue
        [[ "$WINE_SESSION_SERVICES" == *" $comm "* ]] && continue
        grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null && continue
        echo "$pid"
    done
}

wine_session_stop() {
    # Another run of the same prefix keeps the server: ending it would end that run's program.
    if [ -n "${WINEPREFIX:-}" ] && [ -z "$(wine_session_programs)" ]; then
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
