#!/usr/bin/env bash
# `cmake --install` into a staging directory, checked as a desktop and man
# would see it:   install_check.sh BUILD_DIR
# The staged tree holds exactly the expected files; the menu entries pass
# desktop-file-validate, speak German too and show icons of their own; the
# manual pages render without a warning from groff (-ww) or man -l, and
# their NAME lines, which apropos shows, are plain ASCII; the icons are PNGs
# of their directory's size; the staged programs run.
set -uo pipefail

build=$1
stage=$(mktemp -d)
# cmake --install writes what it installed to BUILD_DIR/install_manifest.txt,
# which the README's removal line reads: the staging leaves it as it was.
manifest=$build/install_manifest.txt
if [[ -f $manifest ]]; then cp -p "$manifest" "$stage.manifest"; fi
restore_manifest() {
    if [[ -f $stage.manifest ]]; then mv -f "$stage.manifest" "$manifest"; else rm -f "$manifest"; fi
}
trap 'restore_manifest; rm -rf "$stage"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1; then
    cat "$stage.log" >&2
    rm -f "$stage.log"
    echo "install_check: cmake --install failed" >&2
    exit 1
fi
rm -f "$stage.log"

sizes=(16 22 24 32 48 64 128 256)
expected=(
    usr/bin/shipdemo usr/bin/spredit usr/bin/sptconv
    usr/share/applications/shipdemo.desktop usr/share/applications/spredit.desktop
    usr/share/doc/spredit/README.md usr/share/doc/spredit/changelog.gz
    usr/share/doc/spredit/copyright usr/share/doc/spredit/examples/SHIP.SPT
    usr/share/man/man1/shipdemo.1.gz usr/share/man/man1/spredit.1.gz
    usr/share/man/man1/sptconv.1.gz
)
for picture in demo editor error help palette ship; do
    expected+=("usr/share/doc/spredit/docs/$picture.png")
done
for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/spredit.png")
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/shipdemo.png")
done
listed=$(cd "$stage" && find . -mindepth 1 \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [[ $listed != "$wanted" ]]; then
    fail "staged files differ from the expected list:"
    diff <(echo "$wanted") <(echo "$listed") >&2
fi

for entry in "$stage"/usr/share/applications/*.desktop; do
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $(basename "$entry"): $report"
    [[ -z $report ]] || fail "desktop-file-validate $(basename "$entry") says: $report"
    program=$(sed -n 's/^Exec=//p' "$entry")
    [[ -x $stage/usr/bin/$program ]] || fail "$(basename "$entry") starts '$program', which is not installed"
    [[ -f $stage/usr/share/icons/hicolor/48x48/apps/$(sed -n 's/^Icon=//p' "$entry").png ]] ||
        fail "$(basename "$entry") names an icon that is not installed"
    grep -q '^Comment=.*home directory' "$entry" || fail "$(basename "$entry"): the comment does not say where files go"
    for key in 'Name\[de\]=' 'GenericName\[de\]=' 'Comment\[de\]=.*Home-Verzeichnis'; do
        grep -q "^$key" "$entry" || fail "$(basename "$entry") has no German ${key%%\\[*}"
    done
done
icons=$(sed -n 's/^Icon=//p' "$stage"/usr/share/applications/*.desktop | sort -u | wc -l)
((icons == 2)) || fail "the two menu entries do not have an icon each"
cmp -s "$stage"/usr/share/icons/hicolor/48x48/apps/{spredit,shipdemo}.png &&
    fail "spredit and shipdemo have the same icon"
cmp -s "$stage/usr/share/doc/spredit/examples/SHIP.SPT" "$(dirname "${BASH_SOURCE[0]}")/../../docs/SHIP.SPT" ||
    fail "the example ship is not docs/SHIP.SPT"

for page in "$stage"/usr/share/man/man1/*.1.gz; do
    name=$(basename "$page" .1.gz)
    warnings=$(zcat "$page" | groff -ww -man -Tutf8 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "groff -ww on $name(1): $warnings"
    rendered=$(MANWIDTH=80 man --warnings -l "$page" 2>"$stage/man.err")
    [[ ! -s $stage/man.err ]] || fail "man -l $name(1): $(cat "$stage/man.err")"
    for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
        grep -q "^$section" <<<"$rendered" || fail "$name(1) has no section $section"
    done
    grep -q "$name - " <<<"$rendered" || fail "$name(1) does not name itself"
    # What mandb stores for apropos and whatis: a character outside ASCII or
    # a groff escape there is lost or garbled (50 \(mu 43 became "50  43").
    whatis_line=$(lexgrog "$page" 2>&1 | sed -n 's/^[^:]*: "\(.*\)"$/\1/p')
    [[ $whatis_line == "$name - "* ]] || fail "lexgrog $name(1): '$(lexgrog "$page" 2>&1)'"
    written=$(zcat "$page" | sed -n '/^\.SH NAME/{n;s/\\-/-/g;p;q}')
    [[ $whatis_line == "$written" ]] || fail "apropos shows $name(1) as '$whatis_line', not as written: '$written'"
    LC_ALL=C grep -q '[^ -~]' <<<"$whatis_line" && fail "$name(1)'s NAME line is not plain ASCII: $whatis_line"
done
rm -f "$stage/man.err"
for page in spredit shipdemo; do
    for section in KEYS FILES; do
        zcat "$stage/usr/share/man/man1/$page.1.gz" | grep -q "^\.SH $section" || fail "$page(1) has no section $section"
    done
done

# Width and height from the PNG header (bytes 16 to 23).
for icon in "$stage"/usr/share/icons/hicolor/*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    size=${size%%x*}
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
    width=$((16#${header:32:8}))
    height=$((16#${header:40:8}))
    ((width == size && height == size)) || fail "the ${size}x${size} icon is ${width}x${height}"
done

# The staged programs are the real ones.
"$stage/usr/bin/sptconv" --version | grep -q '^sptconv ' || fail "the staged sptconv does not run"

if ((failures)); then
    echo "install_check: $failures failures" >&2
    exit 1
fi
echo "install_check: all passed"
