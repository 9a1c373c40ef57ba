#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The version the build takes from the newest changelog entry, for the
# versions Debian's tools write (a revision, a non-maintainer upload, a
# backport, a release candidate, an epoch, hyphens and colons in the
# upstream version, five parts), and from VERSION when the sources come
# without debian/: VERSION takes every upstream version the changelog
# takes. CMake's project() is given a form it holds, which CMake itself
# must accept.
# usage: version_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
read_version() { # CHANGELOG [FORM]: what version.cmake reads from it
    cmake -DCHANGELOG="$1" ${2:+-DFORM="$2"} -P "$source/cmake/version.cmake" 2>&1
}
# Sources without debian/: version.cmake reads the VERSION beside it.
mkdir -p "$work/tarball/cmake"
cp "$source/cmake/version.cmake" "$work/tarball/cmake/"
read_version_file() { # LINE [FORM]: what version.cmake reads from a VERSION of LINE
    printf '%s\n' "$1" >"$work/tarball/VERSION"
    cmake -DCHANGELOG=- ${2:+-DFORM="$2"} -P "$work/tarball/cmake/version.cmake" 2>&1
}
# CMake itself is the judge of what project() holds.
takes_project_version() { # VERSION
    mkdir -p "$work/project"
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(p VERSION "%s" LANGUAGES NONE)\n' "$1" >"$work/project/CMakeLists.txt"
    rm -rf "$work/project/build"
    cmake -S "$work/project" -B "$work/project/build" >/dev/null 2>&1
}
# changelog version | upstream version | the form project() is given
while IFS='|' read -r version upstream numeric; do
    printf 'stellhof (%s) unstable; urgency=medium\n\n  * A release.\n\n -- A B <a@b.c>  Mon, 1 Feb 2027 10:00:00 +0000\n' \
        "$version" >"$work/changelog"
    got=$(read_version "$work/changelog")
    if [ "$got" != "$upstream 2027-02-01" ]; then
        echo "FAIL $version: read '$got', wanted '$upstream 2027-02-01'"
        failures=$((failures + 1))
    fi
    got=$(read_version "$work/changelog" project)
    if [ "$got" != "$numeric" ] || ! takes_project_version "$got"; then
        echo "FAIL $version: project() given '$got', wanted '$numeric', which CMake takes"
        failures=$((failures + 1))
    fi
    # The same upstream version in VERSION, as a release writes it.
    got=$(read_version_file "$upstream 2027-02-01")
    if [ "$got" != "$upstream 2027-02-01" ]; then
        echo "FAIL VERSION '$upstream 2027-02-01': read '$got'"
        failures=$((failures + 1))
    fi
    got=$(read_version_file "$upstream 2027-02-01" project)
    if [ "$got" != "$numeric" ]; then
        echo "FAIL VERSION '$upstream 2027-02-01': project() given '$got', wanted '$numeric'"
        failures=$((failures + 1))
    fi
done <<'TABLE'
1.0|1.0|1.0
1.0-1|1.0|1.0
1.0+nmu1|1.0+nmu1|1.0
1.0~bpo12+1|1.0~bpo12+1|1.0
1.0-1~bpo12+1|1.0|1.0
1.1~rc1|1.1~rc1|1.1
1:1.1|1.1|1.1
2:1.2.3~rc2-0.1|1.2.3~rc2|1.2.3
10:1.0-1|1.0|1.0
1.0-beta-2|1.0-beta|1.0
1.0.1|1.0.1|1.0.1
1.0+b1|1.0+b1|1.0
1.0+nmu1-0.1|1.0+nmu1|1.0
1.2.3.4-1|1.2.3.4|1.2.3.4
1.2.3.4.5-1|1.2.3.4.5|1.2.3.4
1.0.0.0.0.0|1.0.0.0.0.0|1.0.0.0
1:1.0:3-1|1.0:3|1.0
2:1.0-rc-1:2-3|1.0-rc-1:2|1.0
3:10.20-x.1-2|10.20-x.1|10.20
20270201|20270201|20270201
TABLE
# What is no version and a date is refused, with VERSION named.
while read -r line; do
    if read_version_file "$line" | grep -q '^[0-9]'; then
        echo "FAIL VERSION '$line' taken: $(read_version_file "$line")"
        failures=$((failures + 1))
    elif ! read_version_file "$line" | grep -q 'VERSION: not a version and a date'; then
        echo "FAIL VERSION '$line' refused without naming VERSION: $(read_version_file "$line")"
        failures=$((failures + 1))
    fi
done <<'TABLE'
1.0
v1.0 2027-02-01
1.0 2027-2-1
1.0  2027-02-01
1.0 beta 2027-02-01
TABLE
# The entry's date in UTC, as the packaged files are dated; GNU date reads
# the changelog's date as the oracle.
while read -r when; do
    printf 'stellhof (1.0-1) unstable; urgency=medium\n\n  * A release.\n\n -- A B <a@b.c>  %s\n' "$when" >"$work/changelog"
    got=$(read_version "$work/changelog")
    wanted="1.0 $(date -u -d "$when" +%F)"
    if [ "$got" != "$wanted" ]; then
        echo "FAIL $when: read '$got', wanted '$wanted'"
        failures=$((failures + 1))
    fi
done <<'TABLE'
Mon, 1 Feb 2027 10:00:00 +0000
Fri, 01 Jan 2027 00:30:00 +0100
Thu, 31 Dec 2026 22:00:00 -0900
Sun, 28 Feb 2027 23:30:00 -0100
Tue, 29 Feb 2028 23:00:00 -0200
Wed, 01 Mar 2028 08:09:00 +0930
Mon, 01 Mar 2100 01:00:00 +0200
Sat, 09 Sep 2000 23:59:59 -1400
TABLE
# Without debian/: the release's VERSION file.
if ! read_version "$work/no-such-changelog" | grep -Eqx '[0-9][A-Za-z0-9.+~]* [0-9]{4}-[0-9]{2}-[0-9]{2}'; then
    echo "FAIL without debian/: $(read_version "$work/no-such-changelog")"
    failures=$((failures + 1))
fi
# A release writes both: VERSION says what the changelog's newest entry says.
if [ "$(read_version "$source/debian/changelog")" != "$(read_version "$work/no-such-changelog")" ]; then
    echo "FAIL: VERSION ($(cat "$source/VERSION")) is not the changelog's newest entry ($(read_version "$source/debian/changelog"))"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "every changelog version read as its upstream version"
exit "$failures"
