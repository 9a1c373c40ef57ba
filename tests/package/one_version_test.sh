#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# One version, from the newest changelog entry: after a new entry, the level
# tool, the AppStream data and both man pages name its version and date.
# usage: one_version_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$work/src"
{
    printf 'stellhof (9.8.7) unstable; urgency=medium\n\n  * A release for this test.\n\n'
    printf ' -- The Stellhof developers <stellhof@stellhof.de>  Fri, 01 Jan 2027 10:00:00 +0000\n\n'
    cat "$source/debian/changelog"
} >"$work/src/debian/changelog"
if ! cmake -S "$work/src" -B "$work/build" -G Ninja -DSTELLHOF_GUI=OFF -DSTELLHOF_BENCH=OFF -DBUILD_TESTING=OFF \
    >"$work/log" 2>&1 || ! cmake --build "$work/build" --target stellhof-levels >>"$work/log" 2>&1; then
    tail -20 "$work/log"
    echo "FAIL: the sources with a new changelog entry do not build"
    exit 1
fi
failures=0
expect() { # WHAT FILE PATTERN
    if ! grep -Eq -- "$3" "$2"; then
        echo "FAIL $1: no line matching '$3':"; grep -m 3 -E "$4" "$2" | sed 's/^/  /'
        failures=$((failures + 1))
    fi
}
"$work/build/tools/stellhof-levels" --version >"$work/version"
expect "the level tool's version" "$work/version" '^stellhof-levels 9\.8\.7$' .
expect "the AppStream release" "$work/build/data/de.stellhof.Stellhof.metainfo.xml" \
    '<release version="9\.8\.7" date="2027-01-01"/>' '<release '
for page in stellhof stellhof-levels; do
    expect "the man page $page" "$work/build/data/man/$page.6" '^\.TH [A-Z-]+ 6 2027-01-01 "Stellhof 9\.8\.7"' '^\.TH'
done
[ "$failures" -eq 0 ] && echo "a new changelog entry is the version everywhere"
exit "$failures"
