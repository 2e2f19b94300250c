# End-to-end harness: a real program in a real window under Xvfb, typed at
# with xdotool, its window photographed and read back as colour numbers.
#
# A test is a bash script in tests/e2e/ that sources this file, registered in
# tests/e2e/CMakeLists.txt with
#     add_e2e_test(<name> <script>.sh $<TARGET_FILE:<program>> ...)
# (label e2e, run serially; its arguments are the programs it needs). Every
# helper stops the test with a message naming what failed.
#
#   source "$(dirname "$0")/harness.sh"
#   e2e_begin                    Xvfb on a free display; cd into a fresh work
#                                directory $E2E_DIR ($E2E_RUNS/<script>);
#                                everything started is stopped on exit
#   e2e_window_manager [BORDER]  starts a small window manager (evilwm) that
#                                frames windows with BORDER pixels (default
#                                0), for what only a window manager does:
#                                fullscreen, frames
#   e2e_start PROGRAM [ARGS]     starts it in $E2E_DIR, waits for its window
#                                ($E2E_WINDOW) and focuses it ($E2E_PID)
#   e2e_keys KEY...              xdotool key names, one after another:
#                                F1 alt+x Return BackSpace adiaeresis KP_Home
#                                (xdotool presses NumLock around KP_7 itself,
#                                so KP_7 types "7"; with NumLock off send the
#                                navigation names KP_Home, KP_Left ...)
#   e2e_type TEXT                types the characters of TEXT
#   e2e_keys_kept KEY...         e2e_keys, and the keys are kept in $E2E_SENT,
#                                the history the headless runs below replay
#   e2e_expect_after PICTURE NAME KEY...
#                                e2e_keys_kept, then the window shows what the
#                                headless program PICTURE (spredit_picture)
#                                renders after all of $E2E_SENT: NAME.png
#                                against NAME-expected.png. With
#                                E2E_HEADLESS_APART=1 the headless runs work in
#                                a directory of their own, so that their files
#                                never stand in for the window's
#   e2e_settle [SECONDS]         lets the program take the keys and show
#   e2e_screenshot FILE.png      the window as it is now
#   e2e_expect_picture SHOT.png EXPECTED.png
#                                every one of the 640 x 350 pixels read from
#                                the screenshot has the colour of EXPECTED.png
#                                (as console::write_png writes it from the
#                                headless backend); photographs the window
#                                again into SHOT.png for up to
#                                E2E_PICTURE_WAIT seconds until it does;
#                                writes SHOT-seen.png
#   e2e_colour_at SHOT.png X Y   RRGGBB shown for screen pixel (X, Y)
#   e2e_window_size              prints "WIDTH HEIGHT" of the window
#   e2e_resize WIDTH HEIGHT
#   e2e_close                    the window's close button; waits for the end
#                                and sets $E2E_EXIT to the exit code
#   e2e_wait_for_lines FILE N    until FILE has at least N lines
#   e2e_check "MESSAGE" COMMAND...   fails with MESSAGE unless COMMAND succeeds
#   e2e_fail MESSAGE
#
# The expected picture comes from the same program run on the headless
# backend with the same keys: give the program (or a small tool here, as
# console_probe's "picture" mode) a way to write it with console::write_png.
# Environment: E2E_TOOLS (set by CTest: the directory of e2e_picture and
# e2e_close_window), E2E_SCREEN (default 1280x1024x24), E2E_TIMEOUT (seconds,
# default 20), E2E_KEY_DELAY_MS (default 40), E2E_PICTURE_WAIT (seconds,
# default 5).

set -euo pipefail

E2E_SCREEN=${E2E_SCREEN:-1280x1024x24}
E2E_TIMEOUT=${E2E_TIMEOUT:-20}
E2E_KEY_DELAY_MS=${E2E_KEY_DELAY_MS:-40}
E2E_PICTURE_WAIT=${E2E_PICTURE_WAIT:-5}
E2E_TOOLS=${E2E_TOOLS:?E2E_TOOLS must name the directory of e2e_picture}
_e2e_pids=()

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_check() {
    local message=$1
    shift
    "$@" || e2e_fail "$message"
}

_e2e_stop_all() {
    local pid
    for pid in "${_e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${_e2e_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

_e2e_within_timeout() {   # _e2e_within_timeout COMMAND...: retries until it succeeds
    local tries=$((E2E_TIMEOUT * 10))
    until "$@"; do
        ((--tries > 0)) || return 1
        sleep 0.1
    done
}

e2e_begin() {
    E2E_DIR=${E2E_RUNS:-$PWD/e2e-runs}/$(basename "$0" .sh)
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR"
    cd "$E2E_DIR"
    trap _e2e_stop_all EXIT
    # Xvfb picks a free display itself and writes its number when ready.
    Xvfb -displayfd 3 -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset \
        3>display 2>xvfb.log &
    _e2e_pids+=("$!")
    _e2e_within_timeout test -s display || e2e_fail "Xvfb did not start (see $E2E_DIR/xvfb.log)"
    export DISPLAY=":$(head -n 1 display)"
    # Tests make no sound, even on a machine that has a speaker.
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    # Nothing of the user's home is read or written: a home that is missing
    # or not writable (a driver's shader cache) must not change the result.
    export HOME=$E2E_DIR/home XDG_CACHE_HOME=$E2E_DIR/home/.cache
    export XDG_CONFIG_HOME=$E2E_DIR/home/.config MESA_SHADER_CACHE_DIR=$E2E_DIR/home/.cache/mesa
    mkdir -p "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"
    e2e_check "display $DISPLAY does not answer" xdpyinfo >/dev/null
}

e2e_window_manager() {
    # "fixed" is built into every X server; evilwm's default font comes from
    # packages a minimal system does not have.
    evilwm -fn fixed -bw "${1:-0}" >evilwm.out 2>&1 &
    _e2e_pids+=("$!")
    sleep 0.3
    kill -0 "$!" 2>/dev/null || e2e_fail "the window manager did not start (see evilwm.out)"
}

e2e_start() {
    local name
    name=$(basename "$1")
    "$@" >"$name.out" 2>&1 &
    E2E_PID=$!
    _e2e_pids+=("$E2E_PID")
    E2E_WINDOW=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --pid "$E2E_PID" |
        head -n 1) || true
    [[ -n "$E2E_WINDOW" ]] || e2e_fail "$name opened no window (see $E2E_DIR/$name.out)"
    # Without a window manager the keyboard focus only comes this way.
    xdotool windowfocus --sync "$E2E_WINDOW"
    e2e_settle
}

_e2e_running() {
    kill -0 "$E2E_PID" 2>/dev/null
}

e2e_settle() {
    sleep "${1:-0.5}"
    _e2e_running || e2e_fail "the program ended early (see its .out file in $E2E_DIR)"
}

e2e_keys() {
    xdotool key --delay "$E2E_KEY_DELAY_MS" "$@"
}

e2e_type() {
    xdotool type --delay "$E2E_KEY_DELAY_MS" -- "$1"
}

E2E_SENT=()
e2e_keys_kept() {
    e2e_keys "$@"
    E2E_SENT+=("$@")
}

e2e_expect_after() {
    local picture=$1 name=$2
    shift 2
    e2e_keys_kept "$@"
    e2e_settle 1
    local where=.
    if [[ ${E2E_HEADLESS_APART:-0} == 1 ]]; then
        where=headless
        rm -rf headless && mkdir headless
    fi
    (cd "$where" && "$picture" "$E2E_DIR/$name-expected.png" "${E2E_SENT[@]}") ||
        e2e_fail "no headless picture for $name"
    e2e_screenshot "$name.png"
    e2e_expect_picture "$name.png" "$name-expected.png"
}

e2e_screenshot() {
    import -silent -window "$E2E_WINDOW" "png:$1" || e2e_fail "no screenshot of the window"
}

e2e_expect_picture() {
    # A slow machine may still be drawing, and a blinking text cursor is
    # not in the headless picture: photograph again until it agrees.
    local tries=$((E2E_PICTURE_WAIT * 4)) report
    until report=$("$E2E_TOOLS/e2e_picture" compare "$1" "$2" "${1%.png}-seen.png"); do
        if ((--tries <= 0)); then
            echo "$report"
            e2e_fail "$1 does not show $2 (pictures in $E2E_DIR)"
        fi
        sleep 0.25
        e2e_screenshot "$1"
    done
    echo "$report"
}

e2e_colour_at() {
    "$E2E_TOOLS/e2e_picture" sample "$1" "$2" "$3"
}

e2e_window_size() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    echo "$WIDTH $HEIGHT"
}

e2e_resize() {
    xdotool windowsize "$E2E_WINDOW" "$1" "$2"
    e2e_settle
}

e2e_close() {
    "$E2E_TOOLS/e2e_close_window" "$E2E_WINDOW" || e2e_fail "could not ask the window to close"
    _e2e_within_timeout eval '! _e2e_running' || e2e_fail "the program did not end when closed"
    E2E_EXIT=0
    wait "$E2E_PID" || E2E_EXIT=$?
}

_e2e_has_lines() {
    [[ -f "$1" ]] && (($(wc -l <"$1") >= $2))
}

e2e_wait_for_lines() {
    _e2e_within_timeout _e2e_has_lines "$1" "$2" ||
        e2e_fail "$1 has fewer than $2 lines: $(tr '\n' '|' <"$1" 2>/dev/null)"
}
