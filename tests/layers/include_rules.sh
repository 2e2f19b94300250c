#!/usr/bin/env bash
# Fails when a source file includes what its layer must not know:
# - a header of the tree ("<folder>/...") from a folder its layer may not
#   use, as the table of layers (layers.txt) says: each row names the layers
#   a folder's files may include, and what its main.cpp may include besides;
# - a platform's headers outside its backend: SDL only in backends/sdl/ (and
#   the tests of that backend, tests/backends/sdl/), the browser's emscripten
#   headers only in backends/web/;
# - the stream headers (iostream, sstream, fstream) in code the web page is
#   built from, but for the programs' main.cpp.
# Build trees (build*/), hidden directories and installed node modules are
# not looked at; the tests, tools other than sptconv, benchmarks and fuzz
# targets may include any layer.
#
#   include_rules.sh SOURCE_DIR LAYER_TABLE
set -uo pipefail
table=$(realpath "$2") || exit 2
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

# The table's rows without its comments: folder library header knows main.
rows=$(grep -v '^[[:space:]]*\(#\|$\)' "$table")

# The folders whose headers are layers: a quoted include naming one of them
# is checked; any other ("project_version.h", a system header) is not.
layers=$(awk '{ print $1 }' <<<"$rows" | paste -sd '|')

# layer <folder> <the folders it may include, "|" between> <what its main.cpp may include besides>
layer() {
    local folder=$1 allowed=$2 main_may=$3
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

while read -r folder _library _header knows main; do
    allowed=$folder
    [[ $knows != - ]] && allowed+="|${knows//,/|}"
    main_may='^$'
    [[ $main != - ]] && main_may=${main//,/|}
    layer "$folder" "$allowed" "$main_may"
done <<<"$rows"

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
