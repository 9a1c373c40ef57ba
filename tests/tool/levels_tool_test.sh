#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The level tool's command line, through the real binary: exit statuses,
# which stream says what, and the lines a user reads.
# usage: levels_tool_test.sh TOOL BUILTIN_TEXT [VERSION]
# VERSION is the version the tool was built with, where the caller knows it
# (the build does; an installed package's test does not).
set -u
tool=$1
builtin=$2
version=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# run NAME STATUS STREAM PATTERN [STDIN_FILE] -- ARGS...: the tool must exit
# with STATUS and STREAM (out or err) must hold a line matching PATTERN.
# Where CLI11 refuses a command line, the rows check the status, our prefix
# and the option or word named, not CLI11's own wording, which changes
# between its releases.
run() {
    name=$1 status=$2 stream=$3 pattern=$4 input=/dev/null
    shift 4
    if [ "$1" != "--" ]; then input=$1; shift; fi
    shift
    "$tool" "$@" <"$input" >"$work/out" 2>"$work/err"
    got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $name: exit status $got, not $status"; failures=$((failures + 1)); return
    fi
    if ! grep -Eq -- "$pattern" "$work/$stream"; then
        echo "FAIL $name: no line matching '$pattern' on std$stream:"; sed 's/^/  /' "$work/$stream" | head -5
        failures=$((failures + 1)); return
    fi
    passed=$((passed + 1))
}

printf '\357\273\277Case,Marked\n1,3,r,2,red,r\n' >"$work/bom.txt"
printf 'Case,A\n1,3,r,2,red,r\nCase,B\n1,3,r,2,red,r\n4,1,d,3,gray\n' >"$work/few.txt"
printf 'Case,TruckLeaves\n1,3,r,2,red,r\n3,3,r,3,blue\nCase,Walled\n1,3,r,2,red,r\n4,1,d,3,gray\n4,4,d,3,gray\n' >"$work/two.txt"
: >"$work/empty.txt"
head -c 2000000 /dev/zero | tr '\0' '\n' >"$work/large.txt"

printf 'Case,Bad\033]0;owned\007Name\r\b\302\233\n1,3,r,2,red,r\n' >"$work/control.txt"
printf 'Case,Twelve\n1,3,r,2,red,r\n' >"$work/12"

run "built-in text" 0 out '^cases=48$' -- check
run "help" 0 out '^usage: stellhof-levels check' -- --help
run "short help" 0 out '^usage: stellhof-levels check' -- -h
# A command's own help, laid out by CLI11, holds our words for its options.
run "help after a command" 0 out 'a line for each vehicle too' -- check --help
run "short help after a command" 0 out 'the seed of every climb' -- generate -h
if [ -n "$version" ]; then
    run "version" 0 out "^stellhof-levels $(printf '%s' "$version" | sed 's/[.+]/\\&/g')\$" -- --version
else
    # Any upstream version Debian's policy allows: 1.0, 1.1~rc1, 1.0+nmu1, 1.0-beta.
    run "version" 0 out '^stellhof-levels [0-9][A-Za-z0-9.+~-]*$' -- --version
fi
run "no command" 2 err '^stellhof-levels: ' --
run "unknown command" 2 err '^stellhof-levels: unknown command: bogus$' -- bogus
run "unknown option" 2 err '^stellhof-levels: .*-x$' -- check -x
run "points to the help" 2 err "^Try 'stellhof-levels --help' for more information.$" -- check -x
run "two files" 2 err '^stellhof-levels: .*b$' -- check a b
run "-- ends the options" 0 out '^cases=2$' "$work/few.txt" -- check -- -
run "name=value" 2 err 'no planned case Bogus' -- generate --seed=3 --rounds=10 --only=Bogus
run "option without its value" 2 err '^stellhof-levels: .*--seed' -- generate --seed
run "bad value" 2 err '^stellhof-levels: .*--seed.*x' -- generate --seed x
run "threads beyond the limit" 2 err '^stellhof-levels: --threads: .*1000000000.*256' -- \
    generate --threads 1000000000
run "rounds beyond the limit" 2 err '^stellhof-levels: --rounds: .*536870912.*100000000' -- \
    generate --rounds 536870912
run "seed below zero" 2 err '^stellhof-levels: --seed: .*: -1$' -- generate --seed=-1 --rounds 10 --only Anfänger-2
run "seed beyond 64 bits" 2 err '^stellhof-levels: --seed: .*: 18446744073709551616$' -- \
    generate --seed 18446744073709551616 --rounds 10 --only Anfänger-2
run "empty seed" 2 err '^stellhof-levels: --seed: .*: $' -- generate --seed "" --rounds 10 --only Anfänger-2
run "largest seed" 2 err '^stellhof-levels: no planned case Bogus$' -- generate --seed 18446744073709551615 --only Bogus
run "rounds 0" 2 err '^stellhof-levels: --rounds: .*0' -- generate --rounds 0 --only Anfänger-2
run "solve, stray word" 2 err '^stellhof-levels: solve: not a case number: x$' -- solve "$work/few.txt" 1 x
run "new, a puzzle" 0 out '^Case,Anfänger-Nr\.1$' -- new Anfänger 1
run "new, group by its name in any case" 0 out '^Case,Schüler-Nr\.6$' -- new schüler 6
run "new, no group" 2 err '^stellhof-levels: new: not a group \(Anfänger, Schüler, Lehrling, Meister, Experte\): Bogus$' -- new Bogus 1
run "new, number 0" 2 err '^stellhof-levels: new: not a puzzle number from 1 to 999999999: 0$' -- new Meister 0
run "new, the largest number" 0 out '^Case,Anfänger-Nr\.999999999$' -- new Anfänger 999999999
run "new, number too large" 2 err '^stellhof-levels: new: not a puzzle number from 1 to 999999999: 1000000000$' -- new Meister 1000000000
run "new, not a number" 2 err '^stellhof-levels: new: not a puzzle number from 1 to 999999999: -3$' -- new Meister -3
run "new, number missing" 2 err '^stellhof-levels: .*NUMBER' -- new Meister
run "new, no threads" 2 err '^stellhof-levels: new: --jobs: not a number of threads from 1 to 64: 0$' -- new --jobs 0 Meister 1
run "new, threads below zero" 2 err '^stellhof-levels: new: --jobs: not a number of threads from 1 to 64: -2$' -- new -j -2 Meister 1
run "new, threads not a number" 2 err '^stellhof-levels: new: --jobs: not a number of threads from 1 to 64: many$' -- new --jobs many Meister 1
run "new, threads beyond the limit" 2 err '^stellhof-levels: new: --jobs: not a number of threads from 1 to 64: 65$' -- new --jobs=65 Meister 1
run "new, threads said in the help" 0 out '--jobs' -- new --help
run "solve, leading zeros" 0 out '^07 Anfänger-7 found=1 ' -- solve 007
run "solve, one past the last case" 2 err "^stellhof-levels: no case 3 in $work/few.txt, which holds 2$" -- \
    solve "$work/few.txt" 3
run "solve, a number beyond any" 2 err '^stellhof-levels: no case 99999999999999999999999 in the built-in text' -- \
    solve 99999999999999999999999
run "control characters, check" 0 out '^01 Bad\\x1b]0;owned\\x07Name\\x0d\\x08\\xc2\\x9b vehicles=1 ' -- check "$work/control.txt"
run "control characters, solve" 0 out '^01 Bad\\x1b]0;owned\\x07Name\\x0d\\x08\\xc2\\x9b found=1 ' -- solve "$work/control.txt"
run "control characters, stats" 0 out '^group=Bad\\x1b]0;owned\\x07Name\\x0d\\x08\\xc2\\x9b cases=1 ' -- stats "$work/control.txt"
run "control characters, generate" 2 err '^stellhof-levels: no planned case X\\x1bY$' -- generate --only "$(printf 'X\033Y')"
run "control characters, a file name" 2 err '^stellhof-levels: cannot read /nonexistent/\\x1b\[2J: No such file' -- \
    check "$(printf '/nonexistent/\033[2J')"
run "empty base" 2 err '^stellhof-levels: the base text has no case ' -- generate --rounds 10 --only Anfänger-2 --base /dev/null
run "missing file" 2 err '^stellhof-levels: cannot read /nonexistent/l.txt: No such file or directory$' -- check /nonexistent/l.txt
run "directory" 2 err '^stellhof-levels: cannot read /: Is a directory$' -- check /
run "read error" 2 err '^stellhof-levels: cannot read /proc/self/mem: Input/output error$' -- stats /proc/self/mem
run "endless file" 2 err 'cannot read /dev/zero: larger than 1024 KiB' -- check /dev/zero
run "large file" 2 err 'larger than 1024 KiB' -- check "$work/large.txt"
run "large input" 2 err 'cannot read standard input: larger than' "$work/large.txt" -- check -
run "byte order mark" 0 out '^01 Marked vehicles=1 ' "$work/bom.txt" -- check -
run "no such case" 2 err "^stellhof-levels: no case 100 in $work/few.txt, which holds 2$" -- solve "$work/few.txt" 100
run "no case at all" 2 err "holds no case" -- solve "$work/empty.txt"
run "solve one" 0 out '^02 B found=1 steps=7 ' -- solve "$work/few.txt" 2
run "solve from the built-in text" 0 out '^05 Anfänger-5 found=1 steps=7 ' -- solve 5
run "stats, leaving" 0 out '^01 TruckLeaves moves=2 steps=5 reachable=' -- stats "$work/two.txt"
run "stats, no way" 0 out '^02 Walled moves=none steps=none reachable=' -- stats "$work/two.txt"
run "stats, median" 0 out '^group=TruckLeaves cases=1 median=2$' -- stats "$work/two.txt"
run "stats, no median" 0 out '^group=Walled cases=1 median=none$' -- stats "$work/two.txt"
run "generate, unplanned case" 2 err '^stellhof-levels: no planned case Bogus$' -- generate --only Anfänger-2,Bogus
run "generate, base alone" 2 err '^stellhof-levels: --base requires --only$' -- generate --base "$work/few.txt"
run "generate, missing base" 2 err '^stellhof-levels: cannot read /nonexistent/b.txt: No such file or directory$' -- \
    generate --only Anfänger-2 --base /nonexistent/b.txt
run "generate, base without the case" 2 err '^stellhof-levels: the base text has no case Anfänger-3$' -- \
    generate --rounds 10 --only Anfänger-2 --base "$work/few.txt"
# Refused before the climb, which with the most rounds would take minutes.
# (Experte-10 climbs all its rounds: it has no wanted difficulty.)
timeout 20 "$tool" generate --rounds 100000000 --only Experte-10 --base "$work/few.txt" >/dev/null 2>"$work/err"
got=$?
if [ "$got" -eq 2 ] && grep -q '^stellhof-levels: the base text has no case ' "$work/err"; then
    passed=$((passed + 1))
else
    echo "FAIL generate, base checked first: status $got"; failures=$((failures + 1))
fi

# A number is a case's number even where a file has that name; ./NAME is the file.
cd "$work"
run "a number is no file" 0 out '^12 Schüler-4 found=1 ' -- solve 12
run "a file named like a number" 0 out '^01 Twelve found=1 ' -- solve ./12 1
cd - >/dev/null

# A write error on standard output is reported once, with the system's
# reason, by every command, which stops there.
for command in "check" "check -v" "solve 1 2 3" "stats" "generate --seed 1 --rounds 30000 --only Anfänger-2"; do
    # shellcheck disable=SC2086
    "$tool" $command >/dev/full 2>"$work/err"
    got=$?
    if [ "$got" -eq 1 ] && grep -qx 'stellhof-levels: cannot write standard output: No space left on device' "$work/err" &&
        [ "$(grep -c 'cannot write' "$work/err")" -eq 1 ]; then
        passed=$((passed + 1))
    else
        echo "FAIL write error, $command: status $got"; sed 's/^/  /' "$work/err"; failures=$((failures + 1))
    fi
done

# --only makes the named cases again and copies the others from the base:
# a changed line of a case not named stays, one of a named case is made anew.
same() {
    name=$1
    if cmp -s "$2" "$3"; then passed=$((passed + 1)); else
        echo "FAIL $name:"; diff "$2" "$3" | head -5; failures=$((failures + 1))
    fi
}
# A new puzzle's text is a level text of one case, its fewest moves in its group's band.
"$tool" new Lehrling 2 >"$work/new.txt" 2>/dev/null
run "new, read back" 0 out '^cases=1$' "$work/new.txt" -- check -
run "new, in its band" 0 out '^01 Lehrling-Nr\.2 moves=(1[4-9]|2[0-8]) .* maxsteps=([0-9]|1[0-4])$' "$work/new.txt" -- stats -
# The threads change how fast, not what.
"$tool" new -j 1 Lehrling 3 >"$work/one.txt" 2>/dev/null
"$tool" new --jobs 4 Lehrling 3 >"$work/four.txt" 2>/dev/null
run "new, one thread" 0 out '^01 Lehrling-Nr\.3 vehicles=' "$work/one.txt" -- check -
same "new, one thread or four" "$work/one.txt" "$work/four.txt"
"$tool" generate --seed 1 --rounds 30000 --only Anfänger-2 >"$work/made.txt" 2>/dev/null
same "generate, the built-in text again" "$builtin" "$work/made.txt"
sed -e '/^Case,Anfänger-2$/,/^$/s/,red,r$/,lime,r/' \
    -e '/^CASE,Schüler-3$/,/^$/s/,RED,R$/,BLUE,R/' "$work/made.txt" >"$work/changed.txt"
"$tool" generate --seed 1 --rounds 30000 --only Anfänger-2,Schüler-1 --base "$work/changed.txt" >"$work/remade.txt" 2>/dev/null
sed -e '/^CASE,Schüler-3$/,/^$/s/,RED,R$/,BLUE,R/' "$work/made.txt" >"$work/expected.txt"
if cmp -s "$work/made.txt" "$work/changed.txt"; then
    echo "FAIL generate, only some cases: the fixture changed nothing"; failures=$((failures + 1))
fi
same "generate, only some cases" "$work/expected.txt" "$work/remade.txt"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
