#!/bin/sh
# Builds the Debian package of a build folder, unpacks it into a scratch root
# and checks that every file lands where the package promises, that the
# installed game starts and that the installed level tool answers.
# usage: package_test.sh BUILD_DIR
set -u
build=$1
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
        echo "FAIL $name:"; sed 's/^/  /' "$work/out" | head -8
        failures=$((failures + 1))
    fi
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "0 passed, 1 failed"
    exit 1
fi
deb=$(ls "$work"/pkg/stellhof_*_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

check "file name" sh -c "basename '$deb' | grep -Eq '^stellhof_[0-9.]+_[a-z0-9]+\.deb$'"
for f in bin/stellhof bin/stellhof-levels share/applications/de.stellhof.Stellhof.desktop \
    share/icons/hicolor/scalable/apps/de.stellhof.Stellhof.svg share/metainfo/de.stellhof.Stellhof.metainfo.xml \
    share/man/man6/stellhof.6 share/man/man6/stellhof-levels.6; do
    check "contains /usr/$f" test -s "$root/usr/$f"
done
check "section games" sh -c "dpkg-deb -f '$deb' Section | grep -qx games"
check "depends on Qt" sh -c "dpkg-deb -f '$deb' Depends | grep -q libqt6widgets6"
check "German summary" sh -c "dpkg-deb -f '$deb' Description | grep -q 'Das rote Auto soll zur Ausfahrt'"
check "installed desktop entry" desktop-file-validate "$root/usr/share/applications/de.stellhof.Stellhof.desktop"
check "installed metainfo" appstreamcli validate --no-net "$root/usr/share/metainfo/de.stellhof.Stellhof.metainfo.xml"
check "level tool answers" sh -c "'$root/usr/bin/stellhof-levels' check | grep -qx cases=48"
# The game runs until it is closed: still running after two seconds means it
# started; a crash or a missing library ends it before.
check "game starts" sh -c "QT_QPA_PLATFORM=offscreen timeout 2 '$root/usr/bin/stellhof'; test \$? -eq 124"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
