#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as make package does (its own tests skipped:
# make test runs them), then checks it as Debian would: lintian, the
# hardening of both programs, where every file lands, the package's fields;
# and unpacks it into a scratch root to start both programs from there.
# usage: package_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0
check() { # NAME COMMAND...: the command must succeed
    name=$1
    shift
    if "$@" >"$work/out" 2>&1; then
        passed=$((passed + 1))
    else
        echo "FAIL $name:"; sed 's/^/  /' "$work/out" | head -12
        failures=$((failures + 1))
    fi
}

# From a release tarball of the sources, on a machine without git; twice,
# from sources of different times, older than the changelog's entry.
mkdir -p "$work/src" "$work/nogit"
"$source/scripts/copy-sources" "$work/src"
printf '#!/bin/sh\necho "git: not installed" >&2\nexit 127\n' >"$work/nogit/git"
chmod +x "$work/nogit/git"
build() { # SOURCE_TIME OUT
    find "$work/src" -exec touch --no-dereference --date="$1" {} +
    if ! PATH="$work/nogit:$PATH" DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
        "$work/src/scripts/build-package" "$2" >"$work/build.log" 2>&1; then
        cat "$work/build.log"
        echo "0 passed, 1 failed"
        exit 1
    fi
}
build '2020-01-01 00:00 UTC' "$work/pkg"
build '2021-06-15 12:34 UTC' "$work/pkg-again"
deb=$(ls "$work"/pkg/stellhof_*_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

# The changelog's version without its epoch, whatever its form (1.1~rc1-1, 1.0+nmu1).
package_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -SVersion)
check "file name" test "$(basename "$deb")" = "stellhof_${package_version#*:}_$(dpkg --print-architecture).deb"
check "debug symbols apart" sh -c "ls '$work'/pkg/stellhof-dbgsym_*_*.deb"
for f in games/stellhof games/stellhof-levels share/applications/de.stellhof.Stellhof.desktop \
    share/icons/hicolor/scalable/apps/de.stellhof.Stellhof.svg share/metainfo/de.stellhof.Stellhof.metainfo.xml \
    share/man/man6/stellhof.6.gz share/man/man6/stellhof-levels.6.gz \
    share/doc/stellhof/copyright share/doc/stellhof/changelog.gz; do
    check "contains /usr/$f" test -s "$root/usr/$f"
done
for side in 16 22 24 32 48 64 128 256; do
    check "icon of $side pixels" sh -c "file '$root/usr/share/icons/hicolor/${side}x$side/apps/de.stellhof.Stellhof.png' | grep -q 'PNG image data, $side x $side'"
done
check "nothing in /usr/bin" test ! -e "$root/usr/bin"
check "machine-readable copyright" sh -c "head -n 1 '$root/usr/share/doc/stellhof/copyright' | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'"
changelog_time=$(date -u -d "@$(dpkg-parsechangelog -l "$source/debian/changelog" -STimestamp)" '+%Y-%m-%d %H:%M:%S')
check "files dated as the changelog's entry" sh -c "test \"\$(dpkg-deb --fsys-tarfile '$deb' | tar -tv --full-time | awk '{print \$4, \$5}' | sort -u)\" = '$changelog_time'"
check "same bytes whatever the sources' times" cmp "$deb" "$(ls "$work"/pkg-again/stellhof_*_*.deb)"
check "section games" sh -c "dpkg-deb -f '$deb' Section | grep -qx games"
check "depends on Qt" sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
# The icon is rendered when the package is built, not at every start.
check "no SVG library at run time" sh -c "! dpkg-deb -f '$deb' Depends | grep -q libqt6svg6"
check "depends on the fonts the window was laid out with" sh -c "dpkg-deb -f '$deb' Depends | grep -q 'fonts-dejavu-core, fonts-liberation'"
check "recommends Qt's texts" sh -c "dpkg-deb -f '$deb' Recommends | grep -qx 'qt6-translations-l10n'"
check "English description" sh -c "dpkg-deb -f '$deb' Description | grep -q 'get the red car out of the garage' && ! dpkg-deb -f '$deb' Description | grep -q '[äöüß]'"
# Every error and warning of lintian, pedantic and informational tags too,
# but those tests/package/lintian-tolerated lets pass.
lint() { # FILE: lintian ran, and found no tag but the tolerated ones
    lintian --fail-on none -EvIL +pedantic "$1" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; return 1; }
    "$source/scripts/lintian-tags" <"$work/lintian.log"
}
check "lintian" lint "$deb"
# The source package as a distribution uploads it, from the same tarball.
check "source package" sh -c "cd '$work' && dpkg-source -b src >'$work/source.log' 2>&1 || { cat '$work/source.log'; exit 1; }"
check "lintian on the source" lint "$(ls "$work"/stellhof_*.dsc)"
# Debian 12's own start-up files carry no CET marking, so no program built
# on it gets control flow protection; the game's own code makes no call
# whose buffer size the compiler knows, so fortify has nothing to replace in
# it (the level tool shows that the flag is there).
# Debian 13's hardening-check asks every program for AArch64's branch
# protection (BTI and PAC), which only an arm64 program can carry; Debian
# 12's knows no such check.
branch=""
if [ "$(dpkg --print-architecture)" != arm64 ] && hardening-check --help 2>&1 | grep -q -- --nobranchprotection; then
    branch=--nobranchprotection
fi
check "stellhof hardened" hardening-check --nocfprotection --nofortify $branch "$root/usr/games/stellhof"
check "stellhof-levels hardened" hardening-check --nocfprotection $branch "$root/usr/games/stellhof-levels"
check "installed desktop entry" desktop-file-validate "$root/usr/share/applications/de.stellhof.Stellhof.desktop"
check "installed metainfo" appstreamcli validate --no-net "$root/usr/share/metainfo/de.stellhof.Stellhof.metainfo.xml"
check "level tool answers" sh -c "'$root/usr/games/stellhof-levels' check | grep -qx cases=48"
# The game runs until it is closed: still running after two seconds means it
# started; a crash or a missing library ends it before.
check "game starts" sh -c "QT_QPA_PLATFORM=offscreen timeout 2 '$root/usr/games/stellhof'; test \$? -eq 124"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
