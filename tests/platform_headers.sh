#!/usr/bin/env bash
# Fails when a source file outside its backend includes a platform's headers:
# SDL only in backends/sdl/ (and the tests of that backend, tests/backends/sdl/), the
# browser's emscripten headers only in backends/web/. Build trees (build*/),
# hidden directories and installed node modules are not looked at.
#
#   platform_headers.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2

status=0
# check <what> <header name prefix> <allowed directory>...
check() {
    local what=$1 prefix=$2
    shift 2
    local prune=(-path './build*' -o -path './.*' -o -name node_modules)
    for dir in "$@"; do prune+=(-o -path "./$dir"); done
    local found
    found=$(find . \( "${prune[@]}" \) -prune -o -type f \
                 \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 |
            xargs -0 -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$prefix")
    if [[ -n "$found" ]]; then
        echo "$what included outside $*:"
        echo "$found"
        status=1
    fi
}

check SDL SDL backends/sdl tests/backends/sdl
check emscripten emscripten backends/web
exit "$status"
