#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# make as a user without root and without sudo: where a package a target
# needs is missing, make prints the one apt-get line that installs what is
# missing, to run as root, and stops with exit 2 before anything is built;
# where only test tools are missing, make build builds the game alone.
# dpkg-query is a stand-in that reports the table's packages missing and
# cmake a stand-in that logs what it was asked; the Makefile and the
# scripts are this checkout's, in a copy. Root runs it as the user nobody.
# usage: without_root_test.sh SOURCE_DIR
set -u
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
mkdir -p "$work/src" "$work/bin" "$work/system" "$work/home"
cp "$source/Makefile" "$work/src/"
cp -R "$source/scripts" "$work/src/"
# Every program of the system but sudo.
for dir in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
    for program in "$dir"/*; do
        name=${program##*/}
        [ "$name" != sudo ] && [ -x "$program" ] && [ ! -e "$work/system/$name" ] &&
            ln -s "$program" "$work/system/$name"
    done
done
cat >"$work/bin/dpkg-query" <<'SH'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE: installed unless the test says it is missing
for p in $(cat "$STELLHOF_TEST_MISSING"); do
    [ "$p" = "$3" ] && { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
done
printf 'install ok installed'
SH
cat >"$work/bin/cmake" <<'SH'
#!/bin/sh
echo "cmake $*" >>"$STELLHOF_TEST_CMAKE_LOG"
SH
chmod +x "$work/bin/dpkg-query" "$work/bin/cmake"
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$work"
    as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
else
    as_user() { "$@"; }
fi
make_as_user() { # TARGET MISSING: make's output in $work/out, its status in $status
    printf '%s\n' "$2" >"$work/missing"
    rm -f "$work/cmake.log"
    status=0
    as_user env -i HOME="$work/home" PATH="$work/bin:$work/system" STELLHOF_TEST_MISSING="$work/missing" \
        STELLHOF_TEST_CMAKE_LOG="$work/cmake.log" make -C "$work/src" --no-print-directory "$1" \
        >"$work/out" 2>&1 || status=$?
}
failed() { # WHAT
    echo "FAIL make $target with '$missing' missing: $1"
    sed 's/^/  /' "$work/out"
    failures=$((failures + 1))
}

# target | missing packages: make prints the line that installs them
while IFS='|' read -r target missing; do
    make_as_user "$target" "$missing"
    [ "$status" -eq 2 ] || failed "exit $status, not 2"
    lines=$(grep -c 'apt-get install' "$work/out")
    [ "$lines" -eq 1 ] || failed "$lines lines with apt-get install, not one"
    named=$(sed -n 's/.*apt-get install --no-install-recommends //p' "$work/out" | tr ' ' '\n' | sort | tr '\n' ' ')
    # shellcheck disable=SC2086 # one package a line
    wanted=$(printf '%s\n' $missing | sort | tr '\n' ' ')
    [ "$named" = "$wanted" ] || failed "the line installs '$named', not '$wanted'"
    [ ! -e "$work/cmake.log" ] || failed "it went on to cmake: $(cat "$work/cmake.log")"
done <<'TABLE'
build|qt6-base-dev
run|g++ fonts-liberation
run|unicode-data libcli11-dev qt6-svg-dev
test|libgtest-dev
test|orca xvfb lintian g++-s390x-linux-gnu
test|cmake libbenchmark-dev
asan-test|weston
package|debhelper
package|ninja-build lintian
package-chroot|mmdebstrap
TABLE

# target | missing packages | the tests built: make goes on to build
while IFS='|' read -r target missing testing; do
    make_as_user "$target" "$missing"
    [ "$status" -eq 0 ] || failed "exit $status, not 0"
    ! grep -q 'apt-get' "$work/out" || failed "it asked for packages"
    grep -q -- "--preset dev -DBUILD_TESTING=$testing" "$work/cmake.log" 2>/dev/null ||
        failed "not configured with the tests $testing: $(cat "$work/cmake.log" 2>/dev/null)"
    grep -q -- "--build --preset dev" "$work/cmake.log" 2>/dev/null || failed "not built"
done <<'TABLE'
build||ON
build|libgtest-dev orca|OFF
build|lintian mmdebstrap g++-s390x-linux-gnu clang-tidy-14|ON
TABLE
[ "$failures" -eq 0 ] && echo "without root: make named what was missing in one line and stopped, or built"
exit "$failures"
