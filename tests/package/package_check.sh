#!/usr/bin/env bash
# The Debian package as a user meets it:   package_check.sh BUILD_DIR
# Builds it with `cpack -G DEB` in BUILD_DIR, checks it with lintian (no
# errors, and no hardening tag even among the informational ones) and its
# Depends, installs it with apt, runs the programs from /usr/bin (spredit
# --version, shipdemo --help, an sptconv round trip), checks the installed
# menu entries, manual page names, example ship and README, then purges it
# and checks that none of its files is left. Needs root (or sudo).
# A spredit package already installed on the machine is left alone: the check
# is skipped unless PACKAGE_CHECK_REPLACE=1.
set -uo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
as_root=()
if ((EUID != 0)); then
    if ! sudo -n true 2>/dev/null; then
        echo "package_check: skipped: installing a package needs root or sudo"
        exit 0
    fi
    as_root=(sudo -n)
fi
if dpkg-query -W -f='${Status}' spredit 2>/dev/null | grep -q 'install ok installed' &&
   [[ ${PACKAGE_CHECK_REPLACE:-0} != 1 ]]; then
    echo "package_check: skipped: spredit is installed on this machine (PACKAGE_CHECK_REPLACE=1 replaces and removes it)"
    exit 0
fi

work=$(mktemp -d)
installed=0
cleanup() {
    if ((installed)); then "${as_root[@]}" apt-get purge -y -q spredit >/dev/null 2>&1; fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
step() { echo "package_check: $*"; }

step "cpack -G DEB"
rm -f "$build"/spredit_*.deb
if ! (cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1); then
    cat "$work/cpack.log" >&2
    echo "package_check: cpack failed" >&2
    exit 1
fi
debs=("$build"/spredit_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || { echo "package_check: cpack made no spredit_*.deb" >&2; exit 1; }

step "lintian $(basename "$deb")"
lintian -I --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
grep -v 'root privileges' "$work/lintian.log" || true
# The programs are built with Debian's hardening flags (fortified functions,
# stack protector, relro and bindnow).
grep ' hardening-' "$work/lintian.log" >"$work/hardening.log" &&
    fail "lintian finds the programs unhardened: $(cat "$work/hardening.log")"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
    [[ $depends == *"$library ("* ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$(sed -n 's/^project(spredit VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")" ]] ||
    fail "the package's version is not the one in project()"

step "apt-get install $(basename "$deb")"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get install -y -q "$deb" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "package_check: apt could not install the package" >&2
    exit 1
fi
installed=1
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' >"$work/files"

step "the installed programs"
out=$(/usr/bin/spredit --version 2>&1) || fail "spredit --version: $out"
[[ $out == "spredit $(dpkg-deb -f "$deb" Version)" ]] || fail "spredit --version says '$out'"
out=$(DISPLAY= /usr/bin/shipdemo --help 2>&1) || fail "shipdemo --help: $out"
[[ $out == "usage: shipdemo"* ]] || fail "shipdemo --help says '${out:0:80}'"
(
    cd "$work" &&
    printf '1,0\r\n!\r\n/\r\n' >SHIP.SPT &&
    /usr/bin/sptconv SHIP.SPT ship.png --scale 4 &&
    /usr/bin/sptconv ship.png BACK.SPT --scale 4 &&
    cmp SHIP.SPT BACK.SPT
) >"$work/round.log" 2>&1 || fail "sptconv round trip from /usr/bin: $(cat "$work/round.log")"
man -w spredit >/dev/null 2>&1 || fail "man does not find spredit(1)"

step "the installed menu entries, manual page names, example and README"
for entry in /usr/share/applications/spredit.desktop /usr/share/applications/shipdemo.desktop; do
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $report"
    [[ -z $report ]] || fail "desktop-file-validate $entry says: $report"
done
# The NAME lines as apropos and whatis show them, from the pages as installed.
for name in spredit shipdemo sptconv; do
    page=$(man -w "$name" 2>/dev/null)
    written=$(zcat "$page" | sed -n '/^\.SH NAME/{n;s/\\-/-/g;p;q}')
    shown=$(lexgrog "$page" 2>&1 | sed -n 's/^[^:]*: "\(.*\)"$/\1/p')
    [[ -n $written && $shown == "$written" ]] || fail "apropos shows $name(1) as '$shown', not as written: '$written'"
done
example=/usr/share/doc/spredit/examples/SHIP.SPT
cmp -s "$example" "$source_dir/docs/SHIP.SPT" || fail "the example ship is not installed as $example"
(
    cd "$work" && cp "$example" SHIP.SPT && /usr/bin/sptconv SHIP.SPT example.png
) >"$work/example.log" 2>&1 || fail "the installed example ship does not convert: $(cat "$work/example.log")"
readme=/usr/share/doc/spredit/README.md
grep -q '^## The first five minutes' "$readme" || fail "$readme is not the user's README"
grep -q '^## Building by hand' "$readme" && fail "$readme is the developers' text"
for picture in $(grep -o 'docs/[a-z_]*\.png' "$readme" | sort -u); do
    [[ -f /usr/share/doc/spredit/$picture ]] || fail "the README's picture $picture is not installed"
done

step "apt-get purge spredit"
if ! "${as_root[@]}" apt-get purge -y -q spredit >"$work/purge.log" 2>&1; then
    cat "$work/purge.log" >&2
    fail "apt could not remove the package"
fi
installed=0
if dpkg-query -W -f='${Status}' spredit 2>/dev/null | grep -q installed; then
    fail "dpkg still lists spredit: $(dpkg-query -W -f='${Status}' spredit)"
fi
while read -r file; do
    [[ -e $file ]] && fail "left behind: $file"
done <"$work/files"
[[ ! -e /usr/share/doc/spredit ]] || fail "left behind: /usr/share/doc/spredit"

if ((failures)); then
    echo "package_check: $failures failures" >&2
    exit 1
fi
echo "package_check: all passed"
