#!/usr/bin/env bash
# How soon spredit's window appears, against another build of it: both run
# in turn in one X server (Xvfb with evilwm, as the e2e tests run), RUNS
# times each, timed by bench/window_clock from the start of the program to
# its window being mapped and to its first picture. Not a test; run it by
# hand after a build:
#   bash bench/window_start.sh [BUILD_DIR [OTHER_SPREDIT [RUNS]]]
# OTHER_SPREDIT defaults to BUILD_DIR's own spredit (the runs then show the
# spread alone). Prints one line per run, then per build the median and the
# range of both times.
build=$(realpath "${1:-build-release}")
other=$(realpath "${2:-$build/spredit}")
runs=${3:-7}
export E2E_TOOLS=$build/tests/e2e E2E_RUNS=$build/bench-runs
source "$(dirname "$(realpath "$0")")/../tests/e2e/harness.sh"

clock=$build/bench/window_clock
[[ -x $clock ]] || e2e_fail "no $clock: build the benchmarks first"

e2e_begin
e2e_window_manager 1
programs=("$build/spredit" "$other")
: >times
for ((run = 1; run <= runs; run++)); do
    for which in 0 1; do
        result=$("$clock" "${programs[$which]}") || e2e_fail "run $run of ${programs[$which]} failed"
        echo "run $run build $which $result" | tee -a times
    done
done

summary() {   # summary BUILD FIELD: median and range of one time
    awk -v b="$1" -v f="$2" '$4 == b { for (i = 5; i < NF; i += 2) if ($i == f) print $(i + 1) }' times |
        sort -n | awk '{ v[NR] = $1 } END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "median %.3f s (%.3f-%.3f)", m, v[1], v[NR] }'
}
for which in 0 1; do
    echo "build $which ${programs[$which]}: mapped $(summary $which mapped_s), picture $(summary $which picture_s)"
done
