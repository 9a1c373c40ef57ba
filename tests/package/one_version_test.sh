#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# One version, from the newest changelog entry: after a new entry, the level
# tool, the AppStream data and both man pages name its upstream version and
# date; sources without debian/ build with VERSION's. The sources are copied
# as from an unpacked release tarball on a machine without git.
# usage: one_version_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source/scripts/copy-sources" "$work/tarball"
mkdir -p "$work/nogit"
printf '#!/bin/sh\necho "git: not installed" >&2\nexit 127\n' >"$work/nogit/git"
chmod +x "$work/nogit/git"
if ! PATH="$work/nogit:$PATH" "$work/tarball/scripts/copy-sources" "$work/src" || [ ! -f "$work/src/VERSION" ]; then
    echo "FAIL: the sources of an unpacked tarball do not copy without git"
    exit 1
fi
cp -R "$work/src" "$work/nodebian"
rm -r "$work/nodebian/debian"
{
    printf 'stellhof (1:9.8.7~rc1-2) unstable; urgency=medium\n\n  * A release for this test.\n\n'
    printf ' -- The Stellhof developers <stellhof@stellhof.de>  Fri, 01 Jan 2027 10:00:00 +0000\n\n'
    cat "$source/debian/changelog"
} >"$work/src/debian/changelog"
build_tool() { # SOURCE BUILD
    if ! cmake -S "$1" -B "$2" -G Ninja -DSTELLHOF_GUI=OFF -DSTELLHOF_BENCH=OFF -DBUILD_TESTING=OFF \
        >"$work/log" 2>&1 || ! cmake --build "$2" --target stellhof-levels >>"$work/log" 2>&1; then
        tail -20 "$work/log"
        echo "FAIL: the sources in $1 do not build"
        exit 1
    fi
}
build_tool "$work/src" "$work/build"
build_tool "$work/nodebian" "$work/build-nodebian"
failures=0
expect() { # WHAT FILE PATTERN
    if ! grep -Eq -- "$3" "$2"; then
        echo "FAIL $1: no line matching '$3':"; grep -m 3 -E "$4" "$2" | sed 's/^/  /'
        failures=$((failures + 1))
    fi
}
"$work/build/tools/stellhof-levels" --version >"$work/version"
expect "the level tool's version" "$work/version" '^stellhof-levels 9\.8\.7~rc1$' .
expect "the AppStream release" "$work/build/data/de.stellhof.Stellhof.metainfo.xml" \
    '<release version="9\.8\.7~rc1" date="2027-01-01"/>' '<release '
for page in stellhof stellhof-levels; do
    expect "the man page $page" "$work/build/data/man/$page.6" '^\.TH [A-Z-]+ 6 2027-01-01 "Stellhof 9\.8\.7~rc1"' '^\.TH'
done
read -r version date <"$source/VERSION"
"$work/build-nodebian/tools/stellhof-levels" --version >"$work/version-nodebian"
expect "the version without debian/" "$work/version-nodebian" "^stellhof-levels $version\$" .
expect "the man page without debian/" "$work/build-nodebian/data/man/stellhof.6" "^\\.TH STELLHOF 6 $date \"Stellhof $version\"" '^\.TH'
[ "$failures" -eq 0 ] && echo "a new changelog entry is the version everywhere"
exit "$failures"
