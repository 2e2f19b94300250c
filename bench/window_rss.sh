#!/usr/bin/env bash
# Resident memory and thread count of spredit in painting mode, in a real
# window filling a 1440 x 1080 screen under Xvfb. Not a test; run it by hand
# after a build:
#   bash bench/window_rss.sh [BUILD_DIR]
# Prints "rss_kb <KB> threads <N> opengl_libraries <N>".
build=$(realpath "${1:-build-release}")
export E2E_TOOLS=$build/tests/e2e E2E_RUNS=$build/bench-runs E2E_SCREEN=1440x1080x24
source "$(dirname "$(realpath "$0")")/../tests/e2e/harness.sh"

e2e_begin
e2e_start "$build/spredit"
e2e_keys space
e2e_settle 2
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_PID/status")
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$E2E_PID/status")
gl=$(grep -cE 'libGL|libGLX|libgallium|_dri\.so|libLLVM' "/proc/$E2E_PID/maps" || true)
echo "rss_kb $rss threads $threads opengl_libraries $gl"
