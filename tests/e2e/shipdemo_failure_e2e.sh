#!/usr/bin/env bash
# shipdemo started where there is no SHIP.SPT, as from a desktop menu: the
# window keeps the failure report, with why in words, until a key is
# pressed, and shows it as the headless run does; then the demo ends.
#   shipdemo_failure_e2e.sh SHIPDEMO DEMO_PICTURE
source "$(dirname "$0")/harness.sh"
shipdemo=$1
demo_picture=$2

e2e_begin
e2e_window_manager
e2e_check "SHIP.SPT in the fresh directory" test ! -e SHIP.SPT
e2e_check "no headless picture of the report" "$demo_picture" --failure report.png

e2e_start "$shipdemo"
e2e_keys space
e2e_screenshot window-report.png
e2e_expect_picture window-report.png report.png
e2e_check "shipdemo closed the report before a key" kill -0 "$E2E_PID"

e2e_keys space
_e2e_within_timeout eval '! kill -0 "$E2E_PID" 2>/dev/null' || e2e_fail "shipdemo did not end on a key"
exit_code=0
wait "$E2E_PID" || exit_code=$?
e2e_check "shipdemo ended with $exit_code after the report" test "$exit_code" -eq 1
said=$(cat shipdemo.out)
shown="C:${E2E_DIR//\//\\}"
e2e_check "stderr said: $said" test "$said" = "Error 53: file not found: SHIP.SPT in $shown"
echo "shipdemo failure e2e passed"
