#!/usr/bin/env bash
# Fails when a source file includes what its layer must not know:
# - a header of the tree ("<folder>/...") from a folder its layer may not use:
#   machine knows nothing; host knows machine; console knows machine and host;
#   each backend knows console (and what console knows), no other backend;
#   sprite knows machine; the programs know console and sprite, and their
#   main.cpp the SDL backend they run on; sptconv knows sprite, host and
#   machine, no console; the page knows the programs, the web backend and
#   sptconv;
# - a platform's headers outside its backend: SDL only in backends/sdl/ (and
#   the tests of that backend, tests/backends/sdl/), the browser's emscripten
#   headers only in backends/web/;
# - the stream headers (iostream, sstream, fstream) in code the web page is
#   built from, but for the programs' main.cpp.
# Build trees (build*/), hidden directories and installed node modules are
# not looked at; the tests, tools other than sptconv, benchmarks and fuzz
# targets may include any layer.
#
#   include_rules.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2

status=0
sources() {
    find "$@" \( -path './build*' -o -path './.*' -o -name node_modules \) -prune -o -type f \
         \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0
}

# platform <what> <header name prefix> <allowed directory>...
platform() {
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

# The folders whose headers are layers: a quoted include naming one of them
# is checked; any other ("project_version.h", a system header) is not.
layers='machine|host|console|backends/sdl|backends/web|backends/headless|sprite|editor|demo|tools/sptconv|web'

# layer <folder> <folders it may include>... (its own is always allowed)
layer() {
    local folder=$1
    shift
    local allowed="$folder"
    for known in "$@"; do allowed+="|$known"; done
    local found
    found=$(sources "$folder" | xargs -0 -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($layers)/" |
            grep -vE "#[[:space:]]*include[[:space:]]*\"($allowed)/" |
            grep -vE "^[^:]*/main\.cpp:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*\"($main_may)/")
    if [[ -n "$found" ]]; then
        echo "$folder includes a layer it must not know (it may include $allowed):"
        echo "$found"
        status=1
    fi
}

main_may='^$'
layer machine
layer host machine
layer console host machine
layer backends/sdl console host machine
layer backends/web console host machine
layer backends/headless console host machine
layer sprite machine
layer tools/sptconv sprite host machine
main_may='backends/sdl'
layer editor console sprite host machine
layer demo console sprite host machine
main_may='backends/web'
layer web editor demo tools/sptconv console sprite host machine

platform SDL SDL backends/sdl tests/backends/sdl
platform emscripten emscripten backends/web

# The streams bring the locale and all its facets into the web page's
# program (a third of its bytes): the code it is built from writes with
# stdio; only the programs' main.cpp (not built for the page) may use them.
found=$(sources machine host console backends/web sprite editor demo web |
        xargs -0 -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<(iostream|sstream|fstream)>" |
        grep -vE "^[^:]*/main\.cpp:")
if [[ -n "$found" ]]; then
    echo "a stream header included in code the web page is built from:"
    echo "$found"
    status=1
fi
exit "$status"
