#!/usr/bin/env bash
# sptconv writing a file with a second hard link, which is written in place,
# killed by strace at each system call from the first one that names the file
# to its end: every kill must leave the old bytes or the new ones, as seen
# through the other link, and no stray file. New contents that are shorter
# than the old and not their start have one state between, the new bytes
# followed by the end of the old, which only a kill at the truncation leaves.
#
#   in_place_kill_matrix.sh SPTCONV
set -euo pipefail

sptconv=$(realpath "$1")
if ! command -v strace >/dev/null; then
    echo "strace is not installed (scripts/setup --tests installs it)" >&2
    exit 1
fi
# A sanitized sptconv: LeakSanitizer cannot run under ptrace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

new=$'0,0\r\n!\r\n'
printf '%s' "$new" >ONE.SPT
"$sptconv" ONE.SPT one.png
failures=0
kills=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A file's bytes, a final line end included.
bytes_of() {
    cat "$1"
    echo .
}

prepare() {
    printf '%s' "$1" >T.SPT
    rm -f HL
    ln T.SPT HL
}

# One case: what the file holds before; 1 when the new bytes must get there
# in one step.
check_case() {
    local old=$1 one_step=$2 name count before n status now between=0
    prepare "$old"
    strace -f -qq -o trace.log "$sptconv" one.png T.SPT
    now=$(bytes_of HL)
    [[ ${now%.} == "$new" ]] || fail "the save without a kill did not write the new bytes"
    # Calls before the first one that names the target cannot touch it.
    local first
    # (One awk, not a pipe into grep -m1: its early exit could end the writer
    # by SIGPIPE, which pipefail and set -e turn into a silent failure.)
    first=$(awk '!/execve/ && /"T\.SPT"/ { print NR; exit }' trace.log)
    while read -r count name; do
        before=$(head -n $((first - 1)) trace.log | sed -E 's/^[0-9]+ +//; s/\(.*//' | grep -cx "$name" || true)
        for ((n = before + 1; n <= count; n++)); do
            prepare "$old"
            status=0
            # In a shell of its own, which tells of the kill where no one sees it.
            (
                strace -f -qq -o /dev/null -e trace="$name" -e inject="$name":signal=SIGKILL:when=$n \
                    "$sptconv" one.png T.SPT
                exit $?
            ) 2>/dev/null || status=$?
            kills=$((kills + 1))
            now=$(bytes_of HL)
            now=${now%.}
            local entries
            entries=$(ls -A | grep -v '^trace.log$' | tr '\n' ' ')
            [[ $entries == "HL ONE.SPT T.SPT one.png " ]] || fail "$name #$n: entries $entries"
            [[ $(stat -c %h HL) == 2 ]] || fail "$name #$n: the link is broken"
            if [[ $now == "$old" || $now == "$new" ]]; then
                continue
            fi
            between=$((between + 1))
            if ((one_step)); then
                fail "killed at $name #$n (status $status): neither old nor new: $(printf '%q' "$now")"
            elif [[ $name != ftruncate || $now != "$new${old:${#new}}" ]]; then
                fail "killed at $name #$n: $(printf '%q' "$now")"
            fi
        done
    done < <(sed -E '/^[0-9]+ +(\+\+\+|---)/d; s/^[0-9]+ +//; s/\(.*//' trace.log | sort | uniq -c)
    if ((!one_step && between != 1)); then
        fail "$(printf '%q' "$old"): $between kills left a state between, not one"
    fi
}

check_case $'0\r\n' 1                        # longer new contents
check_case $'0,0\r\n/\r\n' 1                 # as long
check_case "$new"$'/\r\n' 1                  # shorter, the start of the old
check_case $'2,0\r\n/\r\n/\r\n/\r\n' 0       # shorter and different

echo "$kills kills, $failures failures"
((failures == 0))
