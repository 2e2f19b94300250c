#!/usr/bin/env bash
# Saving and loading in a real window: a few cells saved with F3 land on disk
# byte for byte, come back with F2 after Home, and a missing name shows the
# error page, which Esc leaves for the field. Each picture is compared pixel
# for pixel with the headless rendering of the same keys.
#   load_save_e2e.sh SPREDIT SPREDIT_PICTURE
source "$(dirname "$0")/harness.sh"
spredit=$1
picture=$2
# The headless runs save and load too: in a directory of their own.
E2E_HEADLESS_APART=1

e2e_begin
e2e_start "$spredit"

e2e_keys_kept space Return KP_6 Return F3 S H I P Return
e2e_settle 1
expected=$(printf '2,0\r\n/\r\n \r\n/\r\n' | od -An -tx1)
written=$(od -An -tx1 SHIP.SPT 2>/dev/null) || e2e_fail "F3 wrote no SHIP.SPT"
e2e_check "SHIP.SPT holds [$written], expected [$expected]" test "$written" == "$expected"

e2e_expect_after "$picture" loaded Home F2 S H I P Return
e2e_expect_after "$picture" error-page F2 N O P E Return
e2e_expect_after "$picture" error-left Escape

e2e_keys alt+x
_e2e_within_timeout eval '! _e2e_running' || e2e_fail "Alt+X did not end spredit"
echo "load and save e2e passed"
