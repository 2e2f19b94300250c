#!/usr/bin/env bash
# Compiles a file that includes one header, with the include directories a
# library's files are compiled with, and checks the outcome:
#   sees   the header compiles;
#   blind  it is not found (any other failure fails the check, so a broken
#          header does not pass for a fence).
#
#   include_check.sh COMPILER sees|blind HEADER INCLUDE_DIRECTORIES_FILE
set -uo pipefail
compiler=$1 expect=$2 header=$3 directories=$4

flags=()
while IFS= read -r directory; do
    [[ -n "$directory" ]] && flags+=("-I$directory")
done <"$directories"

# From an empty directory, so that the quoted include finds nothing beside it.
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
cd "$empty" || exit 2
output=$(printf '#include "%s"\n' "$header" | "$compiler" -std=c++17 -fsyntax-only "${flags[@]}" -x c++ - 2>&1)
compiled=$?

case $expect in
sees)
    if [[ $compiled -ne 0 ]]; then
        echo "$header does not compile with the include directories of $directories:"
        echo "$output"
        exit 1
    fi
    ;;
blind)
    if [[ $compiled -eq 0 ]]; then
        echo "$header is visible through the include directories of $directories"
        exit 1
    fi
    if ! grep -qE "$header(: No such file or directory|' file not found)" <<<"$output"; then
        echo "$header fails for another reason than not being found:"
        echo "$output"
        exit 1
    fi
    ;;
*)
    echo "usage: include_check.sh COMPILER sees|blind HEADER INCLUDE_DIRECTORIES_FILE" >&2
    exit 2
    ;;
esac
