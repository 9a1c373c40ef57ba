#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The package is built for every architecture Debian releases: the C++
# flags debian/rules gives each of them must be accepted by that
# architecture's compiler (the cross compilers of install-deps).
# usage: arch_flags_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'int main() { return 0; }\n' >"$work/empty.cpp"
failures=0
for arch in amd64 arm64 armhf i386 ppc64el s390x riscv64; do
    flags=$(cd "$source" && dpkg-architecture -a "$arch" -c make -s -f debian/rules \
        --eval 'stellhof-print-cxxflags: ; @dpkg-buildflags --get CXXFLAGS' stellhof-print-cxxflags 2>/dev/null)
    compiler=$(dpkg-architecture -a "$arch" -q DEB_HOST_GNU_TYPE 2>/dev/null)-g++
    if ! command -v "$compiler" >/dev/null; then
        echo "FAIL $arch: no $compiler"
        failures=$((failures + 1))
        continue
    fi
    # shellcheck disable=SC2086
    if ! "$compiler" $flags -Werror -c "$work/empty.cpp" -o "$work/empty.o" >"$work/out" 2>&1; then
        echo "FAIL $arch: $compiler refuses: $flags"
        sed 's/^/  /' "$work/out" | head -5
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "every architecture's compiler takes its flags"
exit "$failures"
