#!/usr/bin/env bash
# The programs' command lines as a user meets them in a terminal:
#   command_line_check.sh VERSION SPREDIT SHIPDEMO SPTCONV
# --help and --version answer on stdout with exit 0 before any window opens
# (DISPLAY names a server that does not answer, so a window would fail);
# any other argument is a usage error (exit 2, no window, on stderr the
# fault in one line and a pointer to --help);
# without arguments and without a display, the one line on stderr says why.
set -uo pipefail

version=$1
spredit=$2
shipdemo=$3
sptconv=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A display number no X server listens on, by file or abstract socket.
display=$((700 + $$ % 200))
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] ||
      grep -q "@/tmp/.X11-unix/X$display\$" /proc/net/unix 2>/dev/null; do
    display=$((display + 1))
done
dead_display=:$display

# run NAME EXPECTED_STATUS ENV... -- PROGRAM ARGS...: output in $work/NAME.{out,err}
run() {
    local name=$1 expected=$2
    shift 2
    local environment=()
    while [[ $1 != -- ]]; do
        environment+=("$1")
        shift
    done
    shift
    local status=0
    env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${environment[@]}" \
        LSAN_OPTIONS="suppressions=$here/../sanitizer/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" timeout 20 "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
    if ((status != expected)); then
        fail "$name: exit $status, expected $expected; stderr: $(head -c 300 "$work/$name.err")"
    fi
}

expect_text() {   # NAME STREAM EXPECTED: the whole stream is exactly EXPECTED
    local got
    got=$(cat "$work/$1.$2")
    [[ $got == "$3" ]] || fail "$1: $2 is '$got', expected '$3'"
}

expect_start() {   # NAME STREAM PREFIX
    local got
    got=$(head -n 1 "$work/$1.$2")
    [[ $got == "$3"* ]] || fail "$1: $2 starts '$got', expected '$3...'"
}

expect_contains() {   # NAME STREAM TEXT
    grep -qF -- "$3" "$work/$1.$2" || fail "$1: $2 lacks '$3'"
}

for program in "$spredit" "$shipdemo" "$sptconv"; do
    name=$(basename "$program")
    for help in --help -h; do
        run "$name$help" 0 DISPLAY=$dead_display -- "$program" "$help"
        expect_start "$name$help" out "usage: $name"
        expect_text "$name$help" err ""
    done
    expect_contains "$name--help" out "Exit status"
    expect_contains "$name--help" out "--version"
    run "$name-version" 0 DISPLAY=$dead_display -- "$program" --version
    expect_text "$name-version" out "$name $version"
    expect_text "$name-version" err ""
done

for program in "$spredit" "$shipdemo"; do
    name=$(basename "$program")
    expect_contains "$name--help" out "Alt+Enter"
    expect_contains "$name--help" out "SPT"
    for argument in SHIP.SPT --fullscreen -x; do
        run "$name-bad$argument" 2 DISPLAY=$dead_display -- "$program" "$argument"
        expect_text "$name-bad$argument" out ""
        expect_start "$name-bad$argument" err "$name: "
        expect_contains "$name-bad$argument" err "$argument"
        expect_text "$name-bad$argument" err "$(head -n 1 "$work/$name-bad$argument.err")
see '$name --help'"
    done
    # No arguments: the program runs as always, and says why no window opened.
    run "$name-dead-display" 1 DISPLAY=$dead_display -- "$program"
    expect_text "$name-dead-display" err "$name: cannot open display $dead_display"
    expect_text "$name-dead-display" out ""
    run "$name-no-display" 1 -u DISPLAY -- "$program"
    expect_text "$name-no-display" err "$name: no display to open a window on: DISPLAY is not set"
done

if ((failures)); then
    echo "command_line_check: $failures failures" >&2
    exit 1
fi
echo "command_line_check: all passed"
