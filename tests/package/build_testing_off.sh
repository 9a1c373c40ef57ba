#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A packager's build without tests: BUILD_TESTING=OFF configures without
# GoogleTest and Google Benchmark and defines no test (so it looks for no
# validator either).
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
echo "BUILD_TESTING=OFF: configured without the test tools, no test"
