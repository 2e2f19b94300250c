#!/usr/bin/env bash
# The window after a resize: Alt+Enter shows the whole picture on the whole
# screen, also where no window manager makes the window fullscreen (no EWMH,
# here none at all), and under evilwm; going back restores the size. The
# window carries the program's icon.
#   window_e2e.sh CONSOLE_PROBE SPREDIT
source "$(dirname "$0")/harness.sh"
probe=$1
spredit=$2

fullscreen_after_resize() {   # fullscreen_after_resize NAME
    e2e_start "$probe" window keys.log
    e2e_resize 900 400
    e2e_keys alt+Return
    _e2e_within_timeout eval 'test "$(e2e_window_size)" == "1280 1024"' ||
        e2e_fail "$1: fullscreen window is $(e2e_window_size), not the screen's 1280 x 1024"
    e2e_screenshot "$1-fullscreen.png"
    e2e_expect_picture "$1-fullscreen.png" expected.png
    e2e_keys alt+Return
    _e2e_within_timeout eval 'test "$(e2e_window_size)" == "900 400"' ||
        e2e_fail "$1: window is $(e2e_window_size) after fullscreen, was 900 x 400"
    e2e_close
}

e2e_begin
e2e_check "the probe wrote no picture" "$probe" picture expected.png
fullscreen_after_resize "no window manager"
e2e_window_manager
fullscreen_after_resize "evilwm"

e2e_start "$spredit"
icon=$(xprop -id "$E2E_WINDOW" _NET_WM_ICON)
e2e_check "spredit's window has no 64 x 64 icon: ${icon:0:80}" grep -q "Icon (64 x 64)" <<<"$icon"
echo "window e2e passed"
