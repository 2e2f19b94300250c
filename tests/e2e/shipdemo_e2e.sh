#!/usr/bin/env bash
# The two programs meet only through SHIP.SPT: spredit paints a small ship and
# saves it, then shipdemo flies it in a real window. Each picture the window
# shows must be the one the headless run of the same keys shows.
#   shipdemo_e2e.sh SPREDIT SHIPDEMO DEMO_PICTURE
source "$(dirname "$0")/harness.sh"
spredit=$1
shipdemo=$2
demo_picture=$3

e2e_begin

# Three white cells in the top row, then a light red one (colour 12, saved as
# a comma) below the third: Enter paints and advances, F4 1 2 picks the colour.
e2e_start "$spredit"
e2e_keys space
e2e_settle
e2e_keys Return Return Return F4 1 2
e2e_settle 1
e2e_keys 2 4 Return F3
e2e_settle
e2e_type SHIP
e2e_keys Return
e2e_settle
e2e_keys alt+x
_e2e_within_timeout eval '! kill -0 "$E2E_PID" 2>/dev/null' || e2e_fail "spredit did not end on Alt+X"
e2e_check "spredit saved no SHIP.SPT" test -f SHIP.SPT
printf '2,1\r\n/\r\n \r\n/\r\n \r\n/\r\n,\r\n' >expected.spt
e2e_check "SHIP.SPT holds $(od -c SHIP.SPT | head -n 3 | tr '\n' '|')" cmp -s SHIP.SPT expected.spt

e2e_check "no headless picture" "$demo_picture" first.png
e2e_check "no headless picture after z" "$demo_picture" zoomed.png z
e2e_check "no headless picture after z d" "$demo_picture" turned.png z d
e2e_check "no headless picture after z d 6 6 8" "$demo_picture" moved.png z d 6 6 8

e2e_start "$shipdemo"
e2e_keys space
e2e_settle
e2e_screenshot window-first.png
e2e_expect_picture window-first.png first.png

e2e_keys z
e2e_settle
e2e_screenshot window-zoomed.png
e2e_expect_picture window-zoomed.png zoomed.png

e2e_keys d
e2e_settle
e2e_screenshot window-turned.png
e2e_expect_picture window-turned.png turned.png

e2e_keys 6 6 8
e2e_settle
e2e_screenshot window-moved.png
e2e_expect_picture window-moved.png moved.png

# Upper case does nothing.
e2e_keys Z D
e2e_settle
e2e_screenshot window-upper.png
e2e_expect_picture window-upper.png moved.png

e2e_keys Escape
_e2e_within_timeout eval '! kill -0 "$E2E_PID" 2>/dev/null' || e2e_fail "shipdemo did not end on Esc"
exit_code=0
wait "$E2E_PID" || exit_code=$?
e2e_check "shipdemo ended with $exit_code after Esc" test "$exit_code" -eq 0
echo "shipdemo e2e passed"
