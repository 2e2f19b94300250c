#!/usr/bin/env bash
# The console in a real window: the sixteen colours and a line of text where
# they were drawn, key strings as typed, resizing, fullscreen and closing.
#   console_e2e.sh CONSOLE_PROBE
source "$(dirname "$0")/harness.sh"
probe=$1

e2e_begin
e2e_check "the probe wrote no picture" "$probe" picture expected.png
e2e_start "$probe" window keys.log

e2e_screenshot start.png
e2e_expect_picture start.png expected.png

# Each colour exactly as the EGA shows it, in the middle of its box.
ega=(000000 0000AA 00AA00 00AAAA AA0000 AA00AA AA5500 AAAAAA
     555555 5555FF 55FF55 55FFFF FF5555 FF55FF FFFF55 FFFFFF)
for colour in "${!ega[@]}"; do
    shown=$(e2e_colour_at start.png $((colour * 40 + 20)) 150)
    [[ "$shown" == "${ega[colour]}" ]] ||
        e2e_fail "colour $colour shows as $shown, not ${ega[colour]}"
done

# Key strings in hex, one a line. xdotool toggles NumLock before every
# keypad digit it sends: from off, KP_7 comes with NumLock on (and leaves it
# on); after Num_Lock, KP_Home and KP_Left come with it off.
e2e_keys F1 F10 F11 F12 Home End Insert Delete Left Right \
    KP_7 Num_Lock KP_Home KP_Left \
    alt+x adiaeresis odiaeresis udiaeresis ssharp BackSpace Return Escape space x t
expected_keys=(
    "00 3b" "00 44" "00 85" "00 86" "00 47" "00 4f" "00 52" "00 53" "00 4b" "00 4d"
    "37" "00 47" "00 4b"
    "00 2d" "84" "94" "81" "e1" "08" "0d" "1b" "20" "78" "74"
)
e2e_wait_for_lines keys.log "${#expected_keys[@]}"
e2e_settle
mapfile -t got_keys <keys.log
[[ "${got_keys[*]}" == "${expected_keys[*]}" ]] ||
    e2e_fail "keys arrived as [$(printf '%s|' "${got_keys[@]}")]," \
        "expected [$(printf '%s|' "${expected_keys[@]}")]"

# A held key repeats as further keys.
: >keys.log
xdotool keydown 6
sleep 1.2
xdotool keyup 6
e2e_settle
repeats=$(grep -c '^36$' keys.log || true)
((repeats >= 5)) || e2e_fail "holding 6 for 1.2 s gave $repeats keys"
e2e_check "holding 6 gave other keys too" test "$repeats" -eq "$(wc -l <keys.log)"

# Resizing keeps the picture whole and letterboxed.
read -r start_width start_height < <(e2e_window_size)
e2e_resize 1000 900
read -r width height < <(e2e_window_size)
e2e_check "window is $width x $height after resizing to 1000 x 900" \
    test "$width $height" == "1000 900"
e2e_screenshot resized.png
e2e_expect_picture resized.png expected.png

# Alt+Enter toggles fullscreen and is no key; twice gives back the window
# as it was. (Without a window manager the window itself keeps its size.)
: >keys.log
e2e_keys alt+Return
e2e_settle
e2e_keys alt+Return
e2e_settle
read -r width height < <(e2e_window_size)
e2e_check "window is $width x $height after fullscreen and back, was 1000 x 900" \
    test "$width $height" == "1000 900"
e2e_check "Alt+Enter gave keys: $(tr '\n' '|' <keys.log)" test ! -s keys.log
e2e_screenshot windowed.png
e2e_expect_picture windowed.png expected.png

# Text mode: the cursor blinks at row 5, column 10 (its last scan line is
# y = 69), and nowhere else.
e2e_keys c
e2e_settle
lit=0 dark=0
for shot in {1..12}; do
    e2e_screenshot "cursor-$shot.png"
    case $(e2e_colour_at "cursor-$shot.png" 76 69) in
    AAAAAA) lit=$((lit + 1)) ;;
    000000) dark=$((dark + 1)) ;;
    *) e2e_fail "cursor-$shot.png: the cursor cell is neither lit nor dark" ;;
    esac
    e2e_check "cursor-$shot.png: the cell beside the cursor is lit" \
        test "$(e2e_colour_at "cursor-$shot.png" 84 69)" == 000000
    sleep 0.07
done
e2e_check "the cursor never blinked: lit $lit times, dark $dark times" test "$lit" -gt 0 -a "$dark" -gt 0

e2e_close
e2e_check "closing the window ended the probe with $E2E_EXIT" test "$E2E_EXIT" -eq 0
e2e_check "the probe wrote to stderr: $(head -c 300 console_probe.out)" test ! -s console_probe.out

# Without a sound card a tone is silent, quiet on stderr, and takes its time.
if [[ ! -e /dev/snd ]]; then
    unset SDL_AUDIODRIVER
    rm -f keys.log
    e2e_start "$probe" window keys.log
    e2e_keys t x
    e2e_wait_for_lines keys.log 2
    e2e_close
    e2e_check "without sound the probe wrote: $(head -c 300 console_probe.out)" \
        test ! -s console_probe.out
fi
echo "console e2e passed (window first $start_width x $start_height)"
