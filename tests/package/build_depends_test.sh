#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A clean chroot holds only what Build-Depends name: every program the
# build-time tests run, and every file the build reads, must come from a
# package named there.
# usage: build_depends_test.sh DEBIAN_CONTROL PROGRAM_LIST
set -eu
control=$1
programs=$2
# The source stanza's Build-Depends, one package name a line.
depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$control" | sed '$d' | sed 's/^Build-Depends://' |
    tr ',' '\n' | sed 's/[[(<].*//; s/^ *//; s/ *$//' | grep -v '^$')
failures=0
while read -r program; do
    [ -n "$program" ] || continue
    package=$(dpkg -S "$(readlink -f "$program")" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    if [ -z "$package" ]; then
        package=$(dpkg -S "$program" 2>/dev/null | head -n 1 | cut -d: -f1) || true
    fi
    if [ -z "$package" ]; then
        echo "FAIL: no package holds $program"
        failures=$((failures + 1))
    elif ! printf '%s\n' "$depends" | grep -qx "$package"; then
        echo "FAIL: $program comes from $package, which Build-Depends does not name"
        failures=$((failures + 1))
    fi
done <"$programs"
[ "$failures" -eq 0 ] && echo "Build-Depends names the package of every test program"
exit "$failures"
