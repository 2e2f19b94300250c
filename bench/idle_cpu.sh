#!/usr/bin/env bash
# Processor time of the programs while they wait, in a real window under
# Xvfb: spredit on its title screen, in painting mode and in the file dialog
# (text mode with the blinking cursor), shipdemo on its title screen and
# animating with the ship still and moving. Not a test; run it by hand after
# a build:
#   bash bench/idle_cpu.sh [BUILD_DIR [SECONDS]]
# Prints one line per state: "<state> cpu_percent <P>" (of one core), from
# the kernel's run time of all threads (/proc/PID/task/*/schedstat, in
# nanoseconds, where /proc/PID/stat counts 10 ms ticks).
build=$(realpath "${1:-build-release}")
seconds=${2:-10}
export E2E_TOOLS=$build/tests/e2e E2E_RUNS=$build/bench-runs
source "$(dirname "$(realpath "$0")")/../tests/e2e/harness.sh"

cpu_ns() {   # processor time of process $1, all its threads, in nanoseconds
    local total=0 run _
    for stat in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$stat" || continue
        total=$((total + run))
    done
    echo "$total"
}

measure() {   # measure NAME: CPU of $E2E_PID over $seconds
    local before after
    before=$(cpu_ns "$E2E_PID")
    sleep "$seconds"
    after=$(cpu_ns "$E2E_PID")
    _e2e_running || e2e_fail "$1: the program ended"
    awk -v n="$1" -v t=$((after - before)) -v s="$seconds" \
        'BEGIN { printf "%s cpu_percent %.3f\n", n, 100 * t / 1e9 / s }'
}

e2e_begin
e2e_start "$build/spredit"
e2e_settle 1
measure "spredit title"
e2e_keys space
e2e_settle 1
measure "spredit painting mode"
e2e_keys F2
e2e_settle 1
measure "spredit file dialog (text cursor)"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true

e2e_start "$build/shipdemo"
e2e_settle 1
measure "shipdemo title"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true

# The demo animates 18.2 passes a second; its pace tool reports its CPU.
{
    printf '9,9\r\n'
    for ((cell = 0; cell < 100; cell++)); do printf '%s\r\n' "$(printf "\\x$(printf %x $((33 + cell % 15)))")"; done
} >SHIP.SPT
for mode in still moving; do
    result=$("$build/tests/e2e/shipdemo_pace" "$seconds" "$([[ $mode == moving ]] && echo moving)")
    echo "shipdemo ship $mode: $result"
done
