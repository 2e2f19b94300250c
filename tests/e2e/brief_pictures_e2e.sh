#!/usr/bin/env bash
# The brief pictures of a screen that is memory, seen in a real window: "1"
# on the error page puts the field back and opens the name dialog at once,
# "2" shows page 0 and fails again at once, yet the restored field and
# page 0 each stand on the window for at least one refresh (1/70 s) before
# the next picture replaces them. spredit_frames logs every picture the
# window was given, with its time; the field is compared pixel for pixel
# with the headless rendering of the same keys.
#   brief_pictures_e2e.sh SPREDIT_FRAMES SPREDIT_PICTURE
source "$(dirname "$0")/harness.sh"
frames=$1
picture=$2
refresh=$(awk 'BEGIN { printf "%.6f", 1 / 70 }')

e2e_begin
mkdir log
e2e_start "$frames" "$E2E_DIR/log"

e2e_expect_after "$picture" field space Return
e2e_expect_after "$picture" error-page F2 N O P E Return
e2e_expect_after "$picture" dialog 1
# The dialog offers NOPE again: the load fails again, and 2 repeats it.
e2e_expect_after "$picture" error-again Return
e2e_expect_after "$picture" error-repeated 2
e2e_expect_after "$picture" field-again Escape
e2e_keys alt+x
_e2e_within_timeout eval '! _e2e_running' || e2e_fail "Alt+X did not end spredit"
wait "$E2E_PID" || e2e_fail "spredit_frames ended with status $?"
e2e_check "spredit_frames wrote no frame log" test -s log/frames.log
cat log/frames.log

# The log: frame number, seconds, text or graphics.
mapfile -t seconds < <(awk '{ print $2 }' log/frames.log)
mapfile -t kinds < <(awk '{ print $3 }' log/frames.log)
count=${#seconds[@]}
# The field with the cell painted, as the file dialog leaves it: without
# the cursor's marker on cell (1, 0); and page 0 as a failed load leaves it:
# the bar and the title alone, without the cell and its preview pixel.
convert field-expected.png -fill black -draw 'rectangle 8,0 15,7' unmarked-field.png
convert field-expected.png -fill black -draw 'rectangle 0,0 15,7' -draw 'point 500,150' empty-field.png

shows() {   # shows N PICTURE.png: frame N has every pixel of the picture
    compare -metric AE "log/frame-$1.png" "$2" null: 2>/dev/null
}
is_error_page() { [[ ${kinds[$1]} == graphics ]] && shows "$1" error-page-expected.png; }
next_frame() {   # next_frame FROM TEST: the first frame from FROM on that passes TEST
    local n
    for ((n = $1; n < count; n++)); do
        if $2 "$n"; then
            echo "$n"
            return
        fi
    done
    echo "$count"
}
is_text() { [[ ${kinds[$1]} == text ]]; }
is_not_error_page() { ! is_error_page "$1"; }
stood_ms() { awk -v a="${seconds[$1]}" -v b="${seconds[$1 + 1]}" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }
stood_a_refresh() {
    awk -v a="${seconds[$1]}" -v b="${seconds[$1 + 1]}" -v r="$refresh" 'BEGIN { exit !(b - a >= r) }'
}

# "1": the last picture between the error page and the dialog is the field.
error_page=$(next_frame 0 is_error_page)
((error_page < count)) || e2e_fail "the window never showed the error page"
dialog=$(next_frame "$error_page" is_text)
((dialog < count)) || e2e_fail "the window never showed the dialog after 1"
restored=$((dialog - 1))
((restored > error_page)) && [[ ${kinds[$restored]} == graphics ]] && shows "$restored" unmarked-field.png ||
    e2e_fail "after 1 the window went from the error page (frame $error_page) to the dialog (frame $dialog) without the field"
stood_a_refresh "$restored" ||
    e2e_fail "the restored field (frame $restored) stood $(stood_ms "$restored") ms, less than a refresh"
echo "after 1: the restored field stood $(stood_ms "$restored") ms before the dialog"

# "2": from the error page after the next dialog, page 0, then the error page again.
error_again=$(next_frame "$(next_frame "$dialog" is_not_error_page)" is_error_page)
page_zero=$(next_frame "$error_again" is_not_error_page)
((page_zero + 1 < count)) && [[ ${kinds[$page_zero]} == graphics ]] && shows "$page_zero" empty-field.png ||
    e2e_fail "after 2 the window did not show page 0 (frames from $error_again on)"
is_error_page $((page_zero + 1)) || e2e_fail "after page 0 (frame $page_zero) the error page did not come back"
stood_a_refresh "$page_zero" ||
    e2e_fail "page 0 (frame $page_zero) stood $(stood_ms "$page_zero") ms, less than a refresh"
echo "after 2: page 0 stood $(stood_ms "$page_zero") ms before the error page"
echo "brief pictures e2e passed"
