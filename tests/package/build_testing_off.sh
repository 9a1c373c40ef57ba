#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A packager's build without tests: BUILD_TESTING=OFF configures without
# GoogleTest and Google Benchmark and defines no test (so it looks for no
# validator either). With the tests on, a missing test tool stops the
# configuration with words of ours: which package holds it, and how to
# build without it.
# usage: build_testing_off.sh SOURCE_DIR
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake -S "$source" -B "$work" -G Ninja -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/log" 2>&1; then
    cat "$work/log"
    echo "FAIL: BUILD_TESTING=OFF does not configure without the test tools"
    exit 1
fi
tests=$(cd "$work" && ctest -N | sed -n 's/^Total Tests: //p')
if [ "$tests" != 0 ]; then
    echo "FAIL: BUILD_TESTING=OFF defines $tests tests"
    exit 1
fi
# the package hidden | the Debian package the message names
while IFS='|' read -r hidden package; do
    rm -rf "$work/on"
    if cmake -S "$source" -B "$work/on" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_"$hidden"=ON >"$work/log" 2>&1; then
        echo "FAIL: configured with the tests on without $hidden"
        exit 1
    fi
    # CMake breaks its messages' lines where it likes.
    words=$(tr -s ' \n' '  ' <"$work/log")
    if ! printf '%s' "$words" | grep -q "Debian's $package" ||
        ! printf '%s' "$words" | grep -q -- "-DBUILD_TESTING=OFF builds the game"; then
        cat "$work/log"
        echo "FAIL: without $hidden, no word of $package and of -DBUILD_TESTING=OFF"
        exit 1
    fi
done <<'TABLE'
GTest|libgtest-dev
benchmark|libbenchmark-dev
TABLE
echo "BUILD_TESTING=OFF: configured without the test tools, no test; with the tests on, a missing one named"
