#!/bin/sh
# The level tool's command line, through the real binary: exit statuses,
# which stream says what, and the lines a user reads.
# usage: levels_tool_test.sh TOOL BUILTIN_TEXT
set -u
tool=$1
builtin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# run NAME STATUS STREAM PATTERN [STDIN_FILE] -- ARGS...: the tool must exit
# with STATUS and STREAM (out or err) must hold a line matching PATTERN.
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

run "built-in text" 0 out '^cases=48$' -- check
run "help" 0 out '^usage: stellhof-levels check' -- --help
run "short help" 0 out '^usage: stellhof-levels check' -- -h
run "no command" 2 err '^usage:' --
run "unknown command" 2 err '^usage:' -- bogus
run "solve, stray word" 2 err '^usage:' -- solve "$work/few.txt" 1 x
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
run "generate, bad number" 2 err '^usage:' -- generate --seed x
run "generate, unplanned case" 2 err '^stellhof-levels: no planned case Bogus$' -- generate --only Anfänger-2,Bogus
run "generate, base alone" 2 err '^usage:' -- generate --base "$work/few.txt"
run "generate, missing base" 2 err '^stellhof-levels: cannot read /nonexistent/b.txt: No such file or directory$' -- \
    generate --only Anfänger-2 --base /nonexistent/b.txt
run "generate, base without the case" 2 err '^stellhof-levels: the base text has no case Anfänger-3$' -- \
    generate --rounds 10 --only Anfänger-2 --base "$work/few.txt"

# --only makes the named cases again and copies the others from the base:
# a changed line of a case not named stays, one of a named case is made anew.
same() {
    name=$1
    if cmp -s "$2" "$3"; then passed=$((passed + 1)); else
        echo "FAIL $name:"; diff "$2" "$3" | head -5; failures=$((failures + 1))
    fi
}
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
