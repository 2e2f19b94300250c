#!/usr/bin/env bash
# spredit in a real window: the editor screen after a few painting keys, the
# palette page and the help page, each pixel for pixel as the headless
# backend renders the same keys.
#   spredit_e2e.sh SPREDIT SPREDIT_PICTURE
source "$(dirname "$0")/harness.sh"
spredit=$1
picture=$2

e2e_begin
e2e_start "$spredit"

e2e_expect_after "$picture" painting space Return KP_6 Return
e2e_expect_after "$picture" palette F4
e2e_expect_after "$picture" palette-chosen 0 4 Return
e2e_expect_after "$picture" help F1 space
e2e_expect_after "$picture" back Escape KP_2 Return
# With NumLock off (as xdotool leaves it after each call) the keypad's 4 and
# 8 do nothing and its 7 (Home) empties the field.
e2e_expect_after "$picture" numlock-off KP_Left KP_Up
e2e_expect_after "$picture" reset KP_Home

e2e_keys alt+x
_e2e_within_timeout eval '! _e2e_running' || e2e_fail "Alt+X did not end spredit"
echo "spredit e2e passed"
