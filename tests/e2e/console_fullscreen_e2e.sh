#!/usr/bin/env bash
# Under a window manager: the first window fits the desktop with its frame;
# Alt+Enter fills the screen with the picture letterboxed, ignores its own
# key repeat, and going back restores the window size the user had.
#   console_fullscreen_e2e.sh CONSOLE_PROBE
source "$(dirname "$0")/harness.sh"
probe=$1

e2e_begin
frame=8
e2e_window_manager "$frame"
e2e_check "the probe wrote no picture" "$probe" picture expected.png
e2e_start "$probe" window keys.log

# The largest 4:3 picture that fits 1280 x 1024 less the frame.
read -r width height < <(e2e_window_size)
e2e_check "first window is $width x $height, not 1264 x 948 inside its frame" \
    test "$width $height" == "1264 948"
e2e_resize 1000 900

e2e_keys alt+Return
e2e_settle
read -r width height < <(e2e_window_size)
e2e_check "fullscreen window is $width x $height, not the screen's 1280 x 1024" \
    test "$width $height" == "1280 1024"
e2e_screenshot fullscreen.png
e2e_expect_picture fullscreen.png expected.png

e2e_keys alt+Return
e2e_settle
read -r width height < <(e2e_window_size)
e2e_check "window is $width x $height after fullscreen, was 1000 x 900" \
    test "$width $height" == "1000 900"

# Holding Alt+Enter toggles once, however long the key repeats.
xdotool keydown alt keydown Return
sleep 1.2
xdotool keyup Return keyup alt
e2e_settle
read -r width height < <(e2e_window_size)
e2e_check "held Alt+Enter left the window $width x $height" test "$width $height" == "1280 1024"
e2e_check "Alt+Enter gave keys: $(tr '\n' '|' <keys.log)" test ! -s keys.log

e2e_close
e2e_check "closing the window ended the probe with $E2E_EXIT" test "$E2E_EXIT" -eq 0
echo "fullscreen e2e passed"
