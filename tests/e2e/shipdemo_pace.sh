#!/usr/bin/env bash
# Measures shipdemo animating in a real window under Xvfb: passes per second
# and CPU. Not part of the tests; run it by hand from the build tree:
#   E2E_TOOLS=build-release/tests/e2e bash tests/e2e/shipdemo_pace.sh \
#       build-release/tests/e2e/shipdemo_pace [SECONDS [moving]]
source "$(dirname "$0")/harness.sh"
pace=$(realpath "$1")
seconds=${2:-10}

e2e_begin
# The editor's largest sprite, every cell painted.
{
    printf '49,42\r\n'
    for ((cell = 0; cell < 50 * 43; cell++)); do printf '%s\r\n' "$(printf "\\x$(printf %x $((33 + cell % 15)))")"; done
} >SHIP.SPT
timeout $((seconds + 20)) "$pace" "$seconds" "${3:-}"
