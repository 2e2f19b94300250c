#!/usr/bin/env bash
# Keys with Shift, Ctrl or Alt in a real window: a function or navigation key
# with a modifier is a key of its own, which the editor ignores (Ctrl+Home
# keeps the field, Shift+F2 opens no load dialog, Alt+F4 no palette, Ctrl+Left
# leaves the line editor's cursor where it is), and on a US layout the right
# Alt is Alt: Right-Alt+X ends spredit.
#   modified_keys_e2e.sh SPREDIT SPREDIT_PICTURE
source "$(dirname "$0")/harness.sh"
spredit=$1
picture=$2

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

expect_after painted space Return KP_6 Return
# Each would change the picture as the plain key: empty the field, open the
# load dialog, the palette, the help page, move the cursor.
expect_after ignored ctrl+Home shift+F2 alt+F4 ctrl+F1 shift+F11 ctrl+End ctrl+Left
e2e_check "Ctrl+Home emptied the field" \
    "$picture" home-expected.png space Return KP_6 Return Home
e2e_check "the plain Home would have shown another picture" \
    bash -c '! "$1" compare ignored.png home-expected.png /dev/null >/dev/null' _ "$E2E_TOOLS/e2e_picture"
# The save dialog's line editor: Ctrl+Left and Ctrl+Right move nothing.
expect_after line-editor F3 A B ctrl+Left ctrl+Right C
expect_after back Escape

xdotool key --delay "$E2E_KEY_DELAY_MS" Alt_R+x
_e2e_within_timeout eval '! _e2e_running' || e2e_fail "Right-Alt+X did not end spredit"
wait "$E2E_PID" || e2e_fail "spredit ended with status $? after Right-Alt+X"
echo "modified keys e2e passed"
