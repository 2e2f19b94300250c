#!/usr/bin/env bash
# e2e_picture itself, on made-up screenshots: a letterboxed picture scaled
# up unevenly agrees with its source; one wrong pixel in the picture, or a
# lit pixel in the bars, does not.
#   picture_tool_check.sh E2E_PICTURE CONSOLE_PROBE WORK_DIRECTORY
set -euo pipefail
tool=$1 probe=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$probe" picture expected.png
# 1400 x 1050 is 4:3; in a 1400 x 1200 window it has bars above and below.
convert expected.png -filter point -resize '1400x1050!' \
    -background black -gravity center -extent 1400x1200 shot.png
"$tool" compare shot.png expected.png seen.png >/dev/null || fail "the scaled picture does not agree"
cmp -s <(convert seen.png rgb:-) <(convert expected.png rgb:-) || fail "seen.png is not the source"

convert shot.png -fill '#FF55FF' -draw 'point 703,412' one-wrong.png
if "$tool" compare one-wrong.png expected.png >/dev/null; then
    fail "a wrong pixel in the picture went unnoticed"
fi
convert shot.png -fill white -draw 'point 5,5' lit-bar.png
if "$tool" compare lit-bar.png expected.png >/dev/null; then
    fail "a lit pixel in the bars went unnoticed"
fi
[[ $("$tool" sample shot.png 620 150) == FFFFFF ]] || fail "sample of colour 15 is not FFFFFF"
echo "picture tool check passed"
