#!/usr/bin/env bash
# spredit in a real window: the editor screen after a few painting keys, the
# palette page and the help page, each pixel for pixel as the headless
# backend renders the same keys.
#   spredit_e2e.sh SPREDIT SPREDIT_PICTURE
source "$(dirname "$0")/harness.sh"
spredit=$1
picture=$2

# expect_after NAME KEY...: the window after the keys shows what the
# headless editor shows after them (keys counted from the start).
sent=()
expect_after() {
    local name=$1
    shift
    e2e_keys "$@"
    sent+=("$@")
    e2e_settle 1
    e2e_check "no headless picture for $name" "$picture" "$name-expected.png" "${sent[@]}"
    e2e_screenshot "$name.png"
    e2e_expect_picture "$name.png" "$name-expected.png"
}

e2e_begin
e2e_start "$spredit"

expect_after painting space Return KP_6 Return
expect_after palette F4
expect_after palette-chosen 0 4 Return
expect_after help F1 space
expect_after back Escape KP_2 Return
# With NumLock off (as xdotool leaves it after each call) the keypad's 4 and
# 8 do nothing and its 7 (Home) empties the field.
expect_after numlock-off KP_Left KP_Up
expect_after reset KP_Home

e2e_keys alt+x
_e2e_within_timeout eval '! _e2e_running' || e2e_fail "Alt+X did not end spredit"
echo "spredit e2e passed"
