#!/usr/bin/env bash
# tesuna-cli end to end: outputs, the error line format and exit codes.
set -u
cli=$1
version=$2
history=$3  # a small history with a damaged line
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The usage text word for word: a change to it must show here.
usage=$(cat <<'END'
usage: tesuna-cli info FILE
       tesuna-cli replay FILE
       tesuna-cli write [--with-progress | --pzprv3] FILE
       tesuna-cli solve [--limit N] [--jobs N] [--write OUT] FILE
       tesuna-cli solve [--limit N] [--jobs N] FILE FILE...
       tesuna-cli url FILE
       tesuna-cli from-url URL OUT
       tesuna-cli from-image IMAGE OUT
       tesuna-cli logic FILE
       tesuna-cli hint FILE
       tesuna-cli check [--sizes RxC,RxC... | --any-size] FILE
       tesuna-cli repair [--symmetric] FILE OUT
       tesuna-cli print [--pdf OUT | --svg OUT] [--per-page N] [--paper A4|A3]
                        [--landscape] [--with-solutions] FILE...
       tesuna-cli generate ROWS COLS [--grade G] [--seed S] [--count K]
                           [--jobs N] OUTDIR
       tesuna-cli stats [--csv] [--history FILE] [--today YYYY-MM-DD]
       tesuna-cli --help | --version
FILE is a puzzle text, - for standard input, or --builtin.
FILE may also be a puzz.link (pzprv3) file; write --pzprv3 writes one, with
the digits of a position as its answers.
from-url writes to the file OUT, or to standard output for -; it reads the
player's, the editor's (kakuro_edit) and kakuro_play links, and a link
holding a whole pzprv3 file, whose answers it writes as a position.
from-image reads a PNG or JPEG picture to the file OUT or to standard output
for -, and names doubtful sums in notes; it runs tesuna-cli-image, found
as tesuna-cli-print is.
solve exits 0 for one solution, 1 for none, 3 for several, 5 when N search
nodes ran out, 4 when a file does not load; with several files, the worst
of them in the order 4, 1, 3, 5, 0.
logic and hint exit 0, 3 when stuck, 4 when the file does not load.
check lists the house rules FILE breaks and, for a unique puzzle, where
the logic solver stalls; sizes taken by default: 12x12,16x16,22x32,32x42.
It exits 0 when every rule holds, 1 when one does not, 4 when FILE does
not load. repair writes to OUT (- for standard output) the first repair
that gives FILE one solution and prints its changes; it exits 0, 1 when
none was found, 4 when FILE does not load or OUT is not written.
print draws N puzzles (1, 2, 4 or 6, default 1) to an A4 or A3 page, as PDF
on standard output, into the PDF file OUT, or into one SVG file a page (OUT,
then OUT with -2, -3... before its extension); the solutions follow on
pages of their own. OUT - is standard output (one page only for SVG).
No sum prints below 6 pt: fewer puzzles go to a page, or the page is
turned, and a note says so.
print runs tesuna-cli-print, found beside tesuna-cli or in ../lib/tesuna;
it alone loads Qt, so the other commands start in a millisecond or two.
generate writes OUTDIR/TesunaROWSxCOLSsSnN.txt for N = 1..K; exit 1 when one fails.
stats prints per grade the games, best and median times and the games of the
last 7 and 30 days up to today (UTC), then the games of each week, from the
history of finished games ($XDG_DATA_HOME/tesuna/history.txt); --csv prints
its lines as CSV instead. Exit 1 when the history cannot be read.
--jobs N works on N threads (default: every core); the output is the same.
--NAME=VALUE is read as --NAME VALUE. --help (also after a command) prints
this text, --version the version. Usage errors exit 2.
END
)

expect() {  # expect NAME WANT_STATUS WANT_STDOUT WANT_STDERR -- command...
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  "$@" >"$tmp/out" 2>"$tmp/err"
  local got=$?
  if [ "$got" != "$status" ] || [ "$(cat "$tmp/out")" != "$out" ] || [ "$(cat "$tmp/err")" != "$err" ]; then
    echo "FAIL $name: status $got, stdout:"; cat "$tmp/out"; echo "stderr:"; cat "$tmp/err"
    fails=$((fails + 1))
  fi
}

expect "info builtin" 0 $'size 22 32\nruns 248 across 123 down 125\nwhite 509' "" -- "$cli" info --builtin
expect "replay builtin" 0 $'moves 0\nsolved 0/248' "" -- "$cli" replay --builtin

# The written built-in puzzle reads back to the same text, through a file and through stdin.
"$cli" write --builtin >"$tmp/b.txt"
[ "$(head -c 10 "$tmp/b.txt" | od -c | head -1 | grep -c '\\r  \\n')" = 1 ] || { echo "FAIL: no CR LF"; fails=$((fails + 1)); }
expect "write round trip" 0 "$(cat "$tmp/b.txt")" "" -- "$cli" write "$tmp/b.txt"
expect "stdin" 0 $'size 22 32\nruns 248 across 123 down 125\nwhite 509' "" -- sh -c "\"$cli\" info - <\"$tmp/b.txt\""
# Standard input is capped like a file: an endless one is refused, not read to the end.
expect "stdin capped" 1 "" "error: -: cannot read: it is more than 67108864 bytes, more than any puzzle or record file" -- sh -c "\"$cli\" info - </dev/zero"

# A position: one move, 75 seconds.
{ cat "$tmp/b.txt"; printf '   1 75\r\n   2   2   1\r\n'; } >"$tmp/p.txt"
expect "replay position" 0 $'moves 1\nsolved 0/248' "" -- "$cli" replay "$tmp/p.txt"
expect "write position" 0 "$(cat "$tmp/p.txt")" "" -- "$cli" write "$tmp/p.txt" --with-progress
expect "write problem of a position" 0 "$(cat "$tmp/b.txt")" "" -- "$cli" write "$tmp/p.txt"
# Moves on a clue cell and past the board replay as they stand and are written back.
printf '   3   4\r\n00304050\r\n06....00\r\n00......\r\n   3 9\r\n   2   2   1\r\n   1   2   2\r\n   9   9   3\r\n' >"$tmp/black.txt"
expect "replay moves on black and far cells" 0 $'moves 3\nsolved 1/4' "" -- "$cli" replay "$tmp/black.txt"
expect "write moves on black and far cells" 0 "$(cat "$tmp/black.txt")" "" -- "$cli" write "$tmp/black.txt" --with-progress

printf '   3   4\r\n00304050\r\n0k......\r\n00......\r\n' >"$tmp/bad.txt"
expect "bad sum" 1 "" "error: $tmp/bad.txt:3: the across sum of column 1 is 46 ('k'), above 45" -- "$cli" info "$tmp/bad.txt"
expect "missing file" 1 "" "error: $tmp/none.txt: cannot open: No such file or directory" -- "$cli" info "$tmp/none.txt"
expect "version" 0 "tesuna-cli $version" "" -- "$cli" --version
# Usage asked for is output; a usage error goes to standard error.
for args in "--help" "print --help" "solve --builtin --help"; do
  # shellcheck disable=SC2086
  expect "help: $args" 0 "$usage" "" -- "$cli" $args
done
expect "usage error" 2 "" "$usage" -- "$cli" info
head -c 65664 /dev/zero | tr '\0' '\n' >"$tmp/lines.txt"
expect "too many lines" 1 "" "error: $tmp/lines.txt: cannot read: it has too many lines: 65664, more than the 65663 any puzzle or record file can use" -- "$cli" info "$tmp/lines.txt"
expect "too many lines on stdin" 1 "" "error: -: cannot read: it has too many lines: 65664, more than the 65663 any puzzle or record file can use" -- sh -c "\"$cli\" info - <\"$tmp/lines.txt\""
expect "no command" 2 "" "$usage" -- "$cli"
expect "unknown command" 2 "" "$usage" -- "$cli" frob --builtin
expect "unknown flag" 2 "" "$usage" -- "$cli" write --builtin --frob

# solve: one, several, none, the node limit, findings and the written solution.
expect "solve builtin" 0 "solutions 1" "" -- "$cli" solve --builtin
expect "solve and write" 0 "solutions 1" "" -- "$cli" solve --builtin --write "$tmp/solved.txt"
expect "written solution replays" 0 $'moves 509\nsolved 248/248' "" -- "$cli" replay "$tmp/solved.txt"
printf 'keep' >"$tmp/ro.txt"
chmod 444 "$tmp/ro.txt"
expect "solve refuses a read-only file" 4 "solutions 1" "error: $tmp/ro.txt: cannot write: Permission denied" -- "$cli" solve --builtin --write "$tmp/ro.txt"
[ "$(cat "$tmp/ro.txt")" = keep ] || { echo "FAIL: read-only file replaced"; fails=$((fails + 1)); }
printf '   3   3\r\n003030\r\n03....\r\n03....\r\n' >"$tmp/two.txt"
expect "solve two" 3 $'solutions 2+\n2,2: 1 in one solution, 2 in the other\n2,3: 2 in one solution, 1 in the other\n3,2: 2 in one solution, 1 in the other\n3,3: 1 in one solution, 2 in the other' "" -- "$cli" solve "$tmp/two.txt" --write "$tmp/not.txt"
[ ! -e "$tmp/not.txt" ] || { echo "FAIL: several solutions written"; fails=$((fails + 1)); }
printf '   3   3\r\n004040\r\n03....\r\n05....\r\n' >"$tmp/none.txt"
expect "solve none" 1 "solutions 0" "" -- "$cli" solve "$tmp/none.txt"
printf '   3   3\r\n003040\r\n03....\r\n03....\r\n' >"$tmp/totals.txt"
expect "solve totals differ" 1 $'solutions 0\n2,2: the across sums of this region add up to 6, the down sums to 7' "" -- "$cli" solve "$tmp/totals.txt"
printf '   4   4\r\n00O0O060\r\n0O......\r\n0F......\r\n0F......\r\n' >"$tmp/block.txt"
expect "solve block of rows" 1 $'solutions 0\nrow 2: the across sums within them add up to 24, the down runs crossing them only to 15 to 21' "" -- "$cli" solve "$tmp/block.txt"
printf '   3   3\r\n003040\r\n02....\r\n00....\r\n' >"$tmp/faults.txt"
expect "solve faults" 1 $'solutions 0\n2,1: no 2 distinct digits add up to the across sum 2\n3,2: no across sum covers this white cell\n3,3: no across sum covers this white cell' "" -- "$cli" solve "$tmp/faults.txt"
expect "solve limit" 5 "solutions unknown" "" -- "$cli" solve --limit 1 "$tmp/two.txt"
expect "solve bad file" 4 "" "error: $tmp/bad.txt:3: the across sum of column 1 is 46 ('k'), above 45" -- "$cli" solve "$tmp/bad.txt"
expect "solve many" 4 "--builtin: solutions 1
$tmp/two.txt: solutions 2+
$tmp/none.txt: solutions 0
$tmp/bad.txt: error" "error: $tmp/bad.txt:3: the across sum of column 1 is 46 ('k'), above 45" -- "$cli" solve --builtin "$tmp/two.txt" "$tmp/none.txt" "$tmp/bad.txt"
expect "solve many: none beats several" 1 "$tmp/two.txt: solutions 2+
$tmp/none.txt: solutions 0" "" -- "$cli" solve "$tmp/two.txt" "$tmp/none.txt"
# Two separate blocks like two.txt: two nodes settle the first, none are left for the second.
printf '   3   6\r\n003030003030\r\n03....03....\r\n03....03....\r\n' >"$tmp/double.txt"
expect "solve many: several beats unknown" 3 "$tmp/two.txt: solutions 2+
$tmp/double.txt: solutions unknown" "" -- "$cli" solve --limit 2 "$tmp/two.txt" "$tmp/double.txt"
expect "solve many: unknown beats one" 5 "$tmp/double.txt: solutions unknown
--builtin: solutions 1" "" -- "$cli" solve --limit 2 "$tmp/double.txt" --builtin
# Files solved on several threads answer as one after another: the same
# lines in the files' order, the same status, standard input read once.
many=("$tmp/two.txt" --builtin - "$tmp/none.txt" "$tmp/bad.txt" "$tmp/double.txt" - "$tmp/faults.txt" "$tmp/totals.txt")
"$cli" solve --jobs 1 --limit 50 "${many[@]}" <"$tmp/two.txt" >"$tmp/serial.out" 2>"$tmp/serial.err"
serial=$?
grep -q "^-: solutions 2+$" "$tmp/serial.out" && grep -q "^-: error$" "$tmp/serial.out" || { echo "FAIL: solve many: standard input not read once"; fails=$((fails + 1)); }
for jobs in 2 5; do
  expect "solve many on $jobs threads" "$serial" "$(cat "$tmp/serial.out")" "$(cat "$tmp/serial.err")" -- sh -c 'c=$0 j=$1 in=$2; shift 2; "$c" solve --jobs "$j" --limit 50 "$@" <"$in"' "$cli" "$jobs" "$tmp/two.txt" "${many[@]}"
done
for args in "solve" "solve --limit 0 --builtin" "solve --limit x --builtin" "solve --write" "solve --builtin --frob" "solve --write o.txt --builtin $tmp/two.txt" "solve --jobs 0 --builtin" "solve --jobs 257 --builtin" "solve --jobs x --builtin"; do
  # shellcheck disable=SC2086
  expect "usage: $args" 2 "" "$usage" -- "$cli" $args
done

# url and from-url: the published example both ways, the built-in puzzle
# through an address, left-out sums, refused addresses.
example='https://puzz.link/p?kakuro/6/5/Dclh4t9fl3-p-gl-alJeC3BgG'
printf '   6   7\r\n0000T0E000M030\r\n00NC....H4....\r\n0L............\r\n0G....9F....30\r\n0Q............\r\n000G....0A....\r\n' >"$tmp/example.txt"
expect "url" 0 "$example" "" -- "$cli" url "$tmp/example.txt"
expect "from-url to stdout" 0 "$(cat "$tmp/example.txt")" "" -- "$cli" from-url "$example" -
expect "from-url to a file" 0 "" "" -- "$cli" from-url "http://pzv.jp/p.html?kakuro/6/5/Dclh4t9fl3-p-gl-alJeC3BgG/" "$tmp/from.txt"
cmp -s "$tmp/example.txt" "$tmp/from.txt" || { echo "FAIL: from-url file differs"; fails=$((fails + 1)); }
"$cli" from-url "$("$cli" url --builtin)" "$tmp/builtin.txt"
cmp -s "$tmp/b.txt" "$tmp/builtin.txt" || { echo "FAIL: built-in puzzle through its address"; fails=$((fails + 1)); }
printf '   3   3\r\n117350\r\n0400..\r\n06....\r\n' >"$tmp/lost.txt"
expect "url with left-out sums" 0 "https://puzz.link/p?kakuro/2/2/.m56" "note: 5 sums in the clue row or column head no white cell and are left out" -- "$cli" url "$tmp/lost.txt"
expect "url of a bad file" 1 "" "error: $tmp/bad.txt:3: the across sum of column 1 is 46 ('k'), above 45" -- "$cli" url "$tmp/bad.txt"
expect "from-url: another puzzle" 1 "" "error: the address holds a 'nurikabe' puzzle, not a cross-sum (kakuro) one" -- "$cli" from-url "https://puzz.link/p?nurikabe/5/5/g" -
expect "from-url: not an address" 1 "" "error: 'kakuro/1/1/k5-' is not a puzz.link or pzv.jp puzzle address" -- "$cli" from-url "kakuro/1/1/k5-" -
expect "from-url: cells short" 1 "" "error: the cells end after 2 of 4" -- "$cli" from-url "https://puzz.link/p?kakuro/2/2/l" "$tmp/short.txt"
[ ! -e "$tmp/short.txt" ] || { echo "FAIL: a refused address wrote a file"; fails=$((fails + 1)); }
expect "from-url: unwritable" 1 "" "error: $tmp/no/such.txt: cannot write: No such file or directory" -- "$cli" from-url "$example" "$tmp/no/such.txt"
# The engine's files: a position's digits go out as answers and come back
# as moves; every command reads the file; sums it has no place for are noted.
expect "write pzprv3 of a position" 0 "$(printf 'pzprv3\nkakuro\n2\n2\n0 4 3 \n4 . . \n3 . . \n3 . \n. 2 ')" "" -- sh -c "printf '   3   3\r\n004030\r\n04....\r\n03....\r\n   3 40\r\n   2   2   3\r\n   3   3   2\r\n   2   3   3\r\n' | \"$cli\" write --pzprv3 -"
"$cli" write --pzprv3 "$tmp/solved.txt" >"$tmp/solved.pzpr"
expect "replay a pzprv3 file" 0 $'moves 509\nsolved 248/248' "" -- "$cli" replay "$tmp/solved.pzpr"
expect "info of a pzprv3 file" 0 $'size 22 32\nruns 248 across 123 down 125\nwhite 509' "" -- "$cli" info "$tmp/solved.pzpr"
expect "solve a pzprv3 file" 0 "solutions 1" "" -- "$cli" solve "$tmp/solved.pzpr"
expect "write a pzprv3 file as a problem" 0 "$(cat "$tmp/b.txt")" "" -- "$cli" write "$tmp/solved.pzpr"
expect "write pzprv3 with --with-progress" 0 "$(cat "$tmp/solved.pzpr")" "" -- "$cli" write --with-progress "$tmp/solved.pzpr" --pzprv3
expect "write pzprv3 with left-out sums" 0 "$(printf 'pzprv3\nkakuro\n2\n2\n0 7 5 \n4 0,0 . \n6 . . \n. . \n. . ')" "note: 3 sums in the clue row or column have no place in a pzprv3 file" -- "$cli" write --pzprv3 "$tmp/lost.txt"
printf 'pzprv3\nslither\n5\n5\n' >"$tmp/slither.txt"
expect "pzprv3 of another puzzle" 1 "" "error: $tmp/slither.txt: the pzprv3 file holds a 'slither' puzzle, not a cross-sum (kakuro) one" -- "$cli" info "$tmp/slither.txt"
printf 'pzprv3\nkakuro\n1\n2\n0 7 0 \n7 . x \n. . \n' >"$tmp/badclue.txt"
expect "pzprv3 bad clue" 1 "" "error: $tmp/badclue.txt:6: cell (2, 3) holds 'x', which is neither '.' nor a clue" -- "$cli" info "$tmp/badclue.txt"
printf '   1   3\r\n000000\r\n' >"$tmp/flat.txt"
expect "pzprv3 of a board without cells" 1 "" "error: a 1 x 3 board has no cells besides its clue row and column, so no pzprv3 file holds it" -- "$cli" write --pzprv3 "$tmp/flat.txt"
for args in "write --pzprv3" "write --pzprv3 --pzprv3 --builtin" "write --builtin --builtin"; do
  # shellcheck disable=SC2086
  expect "usage: $args" 2 "" "$usage" -- "$cli" $args
done
# Every link form, and a link holding a whole file with its answers.
expect "from-url: editor link" 0 "$(cat "$tmp/example.txt")" "" -- "$cli" from-url "puzz.link/p.html?kakuro_edit/6/5/Dclh4t9fl3-p-gl-alJeC3BgG" -
expect "from-url: file link with answers" 0 "$(printf '   3   3\r\n004030\r\n04....\r\n03....\r\n   2 0\r\n   2   2   3\r\n   3   3   2\r')" "" -- "$cli" from-url "https://puzz.link/p?type=player&pzprv3/kakuro/2/2/0%204%203%20/4%20.%20.%20/3%20.%20.%20/3%20.%20/.%202%20/" -
expect "from-url: another puzzle's editor link" 1 "" "error: the address holds a 'slither' puzzle, not a cross-sum (kakuro) one" -- "$cli" from-url "https://puzz.link/p?slither_edit/5/5/g" -
# from-image: our own print read back, and a file that is no picture
# refused with nothing written.
"$cli" print --pdf "$tmp/builtin.pdf" --builtin 2>/dev/null && pdftoppm -r 150 -png -singlefile "$tmp/builtin.pdf" "$tmp/builtin"
"$cli" write --builtin >"$tmp/builtin-problem.txt"
expect "from-image of our print" 0 "$(cat "$tmp/builtin-problem.txt")" "" -- sh -c "\"$cli\" from-image \"$tmp/builtin.png\" - 2>/dev/null"
expect "from-image: no picture" 1 "" "error: $tmp/example.txt: cannot read the picture: it is neither PNG nor JPEG" -- "$cli" from-image "$tmp/example.txt" "$tmp/image.txt"
[ -e "$tmp/image.txt" ] && { echo "FAIL: from-image wrote after an error"; fails=$((fails + 1)); }
for args in "url" "url a b" "from-url $example" "from-url $example - x" "from-image a" "from-image a b c"; do
  # shellcheck disable=SC2086
  expect "usage: $args" 2 "" "$usage" -- "$cli" $args
done

# logic and hint: the techniques a solve needs, and the next step from a position.
expect "logic builtin" 0 $'logic solved\ngrade 2\nsteps 2578\nrun-combinations 2069\ncross-single 494\nhidden-single 15' "" -- "$cli" logic --builtin
expect "hint builtin" 0 "place 2,2 1 by cross-single" "" -- "$cli" hint --builtin
# Eight cells whose solve needs the sum of a block: rows 3 and 4 hold 22
# across and 10 in whole down runs, which leaves 12 for (3, 4) and (3, 5).
printf '   4   5\r\n0000008070\r\n003073....\r\n0G........\r\n06....0000\r\n' >"$tmp/block-sum.txt"
expect "logic block sum" 0 $'logic solved\ngrade 4\nsteps 35\nrun-combinations 18\ncross-single 8\ncombination-exclusion 3\ncombination-placement 5\nblock-sum 1' "" -- "$cli" logic "$tmp/block-sum.txt"
expect "hint removes" 0 "remove 3,4 35 by combination-exclusion" "" -- "$cli" hint "$tmp/block-sum.txt"
# A 5 x 5 inside whose solve needs a trial.
printf '   6   6\r\n0000J0500000\r\n0003....Q030\r\n00HM........\r\n0G....3A....\r\n0E........00\r\n000008....00\r\n' >"$tmp/trial.txt"
expect "logic trial" 0 $'logic solved\ngrade 5\nsteps 67\nrun-combinations 39\ncross-single 16\ncombination-exclusion 6\ncombination-placement 5\ntrial 1' "" -- "$cli" logic "$tmp/trial.txt"
expect "logic stuck" 3 $'logic stuck\ngrade -\nsteps 4\nrun-combinations 4' "" -- "$cli" logic "$tmp/two.txt"
expect "hint stuck" 3 "no step" "" -- "$cli" hint "$tmp/two.txt"
# One solution, 3 1 over 1 2: a wrong 1 at 2,2, then a right one at 2,3, then all.
printf '   3   3\r\n004030\r\n04....\r\n03....\r\n' >"$tmp/small.txt"
{ cat "$tmp/small.txt"; printf '   1 0\r\n   2   2   1\r\n'; } >"$tmp/wrong.txt"
expect "hint wrong" 0 "wrong 2,2" "" -- "$cli" hint "$tmp/wrong.txt"
{ cat "$tmp/small.txt"; printf '   1 0\r\n   2   3   1\r\n'; } >"$tmp/right.txt"
expect "hint places" 0 "place 2,2 3 by cross-single" "" -- "$cli" hint "$tmp/right.txt"
"$cli" solve "$tmp/small.txt" --write "$tmp/small_solved.txt" >/dev/null
expect "hint solved" 0 "solved" "" -- "$cli" hint "$tmp/small_solved.txt"
expect "logic bad file" 4 "" "error: $tmp/bad.txt:3: the across sum of column 1 is 46 ('k'), above 45" -- "$cli" logic "$tmp/bad.txt"
expect "hint missing file" 4 "" "error: $tmp/none_here.txt: cannot open: No such file or directory" -- "$cli" hint "$tmp/none_here.txt"
for args in "logic" "hint" "logic --builtin --builtin" "hint --builtin x"; do
  # shellcheck disable=SC2086
  expect "usage: $args" 2 "" "$usage" -- "$cli" $args
done

# check: the house rules, then where the techniques stall; the size rule
# follows the sizes taken.
expect "check size" 1 $'solutions 1\nhouse rules broken\nsize 3x3: not among the sizes taken\ngrade 1\nstalled 0' "" -- "$cli" check "$tmp/small.txt"
expect "check any size" 0 $'solutions 1\nhouse rules kept\ngrade 1\nstalled 0' "" -- "$cli" check --any-size "$tmp/small.txt"
expect "check sizes listed" 0 $'solutions 1\nhouse rules kept\ngrade 1\nstalled 0' "" -- "$cli" check --sizes 12x12,3x3 "$tmp/small.txt"
expect "check stalls" 0 "$(printf 'stalled 13\n2,3: no technique settles it without a trial\n2,3: a part of 13 cells that needs trial')" "" -- sh -c "\"$cli\" check --sizes 6x6 \"$tmp/trial.txt\" | grep -e stalled -e '^2,3'"
# A black middle cell leaves four cells alone in their rows or columns.
printf '   4   4\r\n00601060\r\n06......\r\n02..33..\r\n06......\r\n' >"$tmp/alone.txt"
expect "check rules" 1 $'solutions 0\nhouse rules broken\n2,3: a white cell alone down\n3,2: a white cell alone across\n3,4: a white cell alone across\n4,3: a white cell alone down' "" -- "$cli" check --any-size "$tmp/alone.txt"
expect "check bad file" 4 "" "error: $tmp/bad.txt:3: the across sum of column 1 is 46 ('k'), above 45" -- "$cli" check "$tmp/bad.txt"
# repair: the first repair written and named; the file it writes is unique.
expect "repair two" 0 "repair 2: 1,2: down sum 3 to 11; 2,1: across sum 3 to 11" "" -- "$cli" repair "$tmp/two.txt" "$tmp/two_fixed.txt"
expect "repaired is unique" 0 "solutions 1" "" -- sh -c "\"$cli\" solve \"$tmp/two_fixed.txt\" | head -1"
expect "repair to stdout" 0 "$(printf '   3   3\r\n00B030\r\n0B....\r\n03....\r')" "repair 2: 1,2: down sum 3 to 11; 2,1: across sum 3 to 11" -- "$cli" repair "$tmp/two.txt" -
expect "repair unique" 0 "unique already" "" -- "$cli" repair "$tmp/small.txt" "$tmp/not_written.txt"
[ ! -e "$tmp/not_written.txt" ] || { echo "FAIL: repair wrote a unique file"; fails=$((fails + 1)); }
for args in "check" "check --sizes 2x3 --builtin" "check --frob --builtin" "repair --builtin" "repair --frob a b"; do
  # shellcheck disable=SC2086
  expect "usage: $args" 2 "" "$usage" -- "$cli" $args
done

# print: PDF pages with the solutions after the puzzles, standard output,
# SVG pages, files that fail and refused arguments.
expect "print pdf" 0 "" "note: $tmp/two.txt: solutions 2+, printed without a solution" -- "$cli" print --pdf "$tmp/book.pdf" --per-page 2 --with-solutions "$tmp/small.txt" "$tmp/two.txt" "$tmp/small.txt"
[ "$(pdfinfo "$tmp/book.pdf" | sed -n 's/^Pages: *//p')" = 3 ] || { echo "FAIL: print pdf: not 2 puzzle pages and 1 of solutions"; fails=$((fails + 1)); }
# No sum below 6 pt: the built-in 22 x 32 reads only alone on a turned page;
# a 32 x 42 board not even so on A4, on A3 only turned. The print is refused
# rather than made unreadable, and the earlier file is kept.
expect "print legible" 0 "" "note: $tmp/two.txt: solutions 2+, printed without a solution
note: at 2 to a portrait A4 page the sums of --builtin would print at 5.2 pt, below 6 pt: printing 1 to a landscape A4 page" -- "$cli" print --pdf "$tmp/legible.pdf" --per-page 2 --with-solutions --builtin "$tmp/two.txt" "$tmp/small.txt"
[ "$(pdfinfo "$tmp/legible.pdf" | sed -n 's/^Pages: *//p')" = 4 ] || { echo "FAIL: print legible: not 3 puzzle pages and 1 of solutions"; fails=$((fails + 1)); }
pdfinfo "$tmp/legible.pdf" | grep -q '^Page size: *842 x 595 pts (A4)' || { echo "FAIL: print legible: page not turned"; fails=$((fails + 1)); }
python3 -c 'import sys
rows, cols = 32, 42
lines = ["%4d%4d" % (rows, cols), "004030" + "00" * (cols - 3), "04...." + "00" * (cols - 3),
         "03...." + "00" * (cols - 3)] + ["00" * cols] * (rows - 3)
sys.stdout.write("\r\n".join(lines) + "\r\n")' >"$tmp/large.txt"
expect "print too small" 1 "" "error: $tmp/large.txt: its sums would print at 5.1 pt even alone on a landscape A4 page, below 6 pt; try --paper A3" -- "$cli" print --pdf "$tmp/legible.pdf" "$tmp/large.txt"
[ "$(pdfinfo "$tmp/legible.pdf" | sed -n 's/^Pages: *//p')" = 4 ] || { echo "FAIL: print too small: the earlier file was touched"; fails=$((fails + 1)); }
expect "print a3" 0 "" "note: at 1 to a portrait A3 page the sums of $tmp/large.txt would print at 5.9 pt, below 6 pt: printing 1 to a landscape A3 page" -- "$cli" print --pdf "$tmp/a3.pdf" --paper A3 "$tmp/large.txt"
pdfinfo "$tmp/a3.pdf" | grep -q '^Page size: *1191 x 842 pts (A3)' || { echo "FAIL: print a3: not a landscape A3 page"; fails=$((fails + 1)); }
# Only printing loads Qt: tesuna-cli links none, and hands print to the
# helper beside it, without which print says so.
qt=$(ldd "$cli" | grep -i 'libQt')
[ -z "$qt" ] || { echo "FAIL: tesuna-cli links Qt: $qt"; fails=$((fails + 1)); }
mkdir "$tmp/alone" && cp "$cli" "$tmp/alone/tesuna-cli"
expect "print without its helper" 1 "" "error: cannot start tesuna-cli-print to print: No such file or directory" -- "$tmp/alone/tesuna-cli" print --svg "$tmp/none.svg" "$tmp/small.txt"
expect "solve without the print helper" 0 "solutions 1" "" -- "$tmp/alone/tesuna-cli" solve "$tmp/small.txt"
expect "print landscape" 0 "" "" -- "$cli" print --svg "$tmp/turned.svg" --landscape "$tmp/small.txt"
grep -q 'viewBox="0 0 2970 2100"' "$tmp/turned.svg" || { echo "FAIL: print landscape: SVG page not turned"; fails=$((fails + 1)); }
"$cli" print "$tmp/small.txt" "$tmp/two.txt" >"$tmp/stdout.pdf"
[ "$(pdfinfo "$tmp/stdout.pdf" | sed -n 's/^Pages: *//p')" = 2 ] || { echo "FAIL: print to standard output"; fails=$((fails + 1)); }
expect "print svg" 0 "" "" -- "$cli" print --svg "$tmp/page.svg" --per-page 1 "$tmp/small.txt" "$tmp/two.txt"
{ grep -q '>4</text>' "$tmp/page.svg" && [ -s "$tmp/page-2.svg" ] && [ ! -e "$tmp/page-3.svg" ]; } || { echo "FAIL: print svg pages"; fails=$((fails + 1)); }
expect "print bad file" 1 "" "error: $tmp/bad.txt:3: the across sum of column 1 is 46 ('k'), above 45" -- "$cli" print --pdf "$tmp/bad.pdf" --builtin "$tmp/bad.txt"
[ ! -e "$tmp/bad.pdf" ] || { echo "FAIL: print wrote a file after a failed load"; fails=$((fails + 1)); }
expect "print unwritable" 1 "" "error: $tmp/no/such.pdf: cannot write: No such file or directory" -- "$cli" print --pdf "$tmp/no/such.pdf" "$tmp/small.txt"
expect "print svg unwritable" 1 "" "error: $tmp/no/such.svg: cannot write: No such file or directory" -- "$cli" print --svg "$tmp/no/such.svg" "$tmp/small.txt"
# --NAME=VALUE is --NAME VALUE; an empty VALUE is one too.
expect "option=value" 0 "solutions 1" "" -- "$cli" solve --write="$tmp/eq.txt" "$tmp/small.txt"
expect "option=value written" 0 $'moves 4\nsolved 4/4' "" -- "$cli" replay "$tmp/eq.txt"
expect "empty option value" 2 "" "$usage" -- "$cli" solve --limit= --builtin
# "-" is standard output for both formats, never a file of that name; SVG
# there takes one page.
(cd "$tmp" && "$cli" print --pdf - "$tmp/small.txt" >"$tmp/dash.pdf" && "$cli" print --svg - "$tmp/small.txt" >"$tmp/dash.svg")
{ [ "$(pdfinfo "$tmp/dash.pdf" | sed -n 's/^Pages: *//p')" = 1 ] && grep -q '</svg>' "$tmp/dash.svg" && [ ! -e "$tmp/-" ]; } || { echo "FAIL: print to -"; fails=$((fails + 1)); }
expect "print svg pages to -" 1 "" "error: -: standard output takes one SVG page, this print has 2" -- "$cli" print --svg - "$tmp/small.txt" "$tmp/two.txt"
expect "print full stdout" 1 "" "error: -: cannot write: No space left on device" -- sh -c "\"$cli\" print \"$tmp/small.txt\" >/dev/full"
# An output that is one of the inputs (or a link to one) is refused before anything is written.
cp "$tmp/small.txt" "$tmp/keep.txt"
ln -s keep.txt "$tmp/keep-link.pdf"
expect "print over its input" 1 "" "error: $tmp/keep.txt: is one of the files to print; nothing was written" -- "$cli" print --pdf "$tmp/keep.txt" "$tmp/small.txt" "$tmp/keep.txt"
expect "print over its input by a link" 1 "" "error: $tmp/keep-link.pdf: is one of the files to print; nothing was written" -- "$cli" print --pdf "$tmp/keep-link.pdf" "$tmp/keep.txt"
expect "print svg page over its input" 1 "" "error: $tmp/keep-2.txt: is one of the files to print; nothing was written" -- sh -c "cp \"$tmp/small.txt\" \"$tmp/keep-2.txt\" && \"$cli\" print --svg \"$tmp/keep.txt\" \"$tmp/small.txt\" \"$tmp/keep-2.txt\""
cmp -s "$tmp/keep.txt" "$tmp/small.txt" || { echo "FAIL: print replaced its input"; fails=$((fails + 1)); }

# A full disk (a small tmpfs in a mount namespace of its own): each print
# fails, the earlier PDF and SVG stay whole and no temporary file is left.
mkdir "$tmp/full"
"$cli" print --pdf "$tmp/old.pdf" "$tmp/small.txt" && "$cli" print --svg "$tmp/old.svg" "$tmp/small.txt"
# shellcheck disable=SC2016
unshare -rm sh -c '
  dir=$1 cli=$2 tmp=$3
  mount -t tmpfs -o size=64k tmpfs "$dir" || exit
  cp "$tmp/old.pdf" "$dir/book.pdf" && cp "$tmp/old.svg" "$dir/page.svg" || exit
  cat /dev/zero >"$dir/filler" 2>/dev/null
  "$cli" print --pdf "$dir/book.pdf" "$tmp/small.txt" 2>"$tmp/full.err"; echo "pdf $?" >"$tmp/full.status"
  "$cli" print --svg "$dir/page.svg" "$tmp/small.txt" 2>>"$tmp/full.err"; echo "svg $?" >>"$tmp/full.status"
  cmp -s "$dir/book.pdf" "$tmp/old.pdf" && cmp -s "$dir/page.svg" "$tmp/old.svg" && echo whole >>"$tmp/full.status"
  ls -A "$dir" >>"$tmp/full.status"
' sh "$tmp/full" "$cli" "$tmp" || { echo "FAIL: no tmpfs for the full disk"; fails=$((fails + 1)); }
[ "$(cat "$tmp/full.status")" = "$(printf 'pdf 1\nsvg 1\nwhole\nbook.pdf\nfiller\npage.svg')" ] || { echo "FAIL: print on a full disk:"; cat "$tmp/full.status"; fails=$((fails + 1)); }
[ "$(cat "$tmp/full.err")" = "$(printf 'error: %s: cannot write: No space left on device\n' "$tmp/full/book.pdf" "$tmp/full/page.svg")" ] || { echo "FAIL: print on a full disk says:"; cat "$tmp/full.err"; fails=$((fails + 1)); }

for args in "print" "print --per-page 2" "print --per-page 3 --builtin" "print --per-page --builtin" "print --pdf" "print --pdf a.pdf --svg b.svg --builtin" "print --svg --builtin" "print --frob --builtin" "print --paper A5 --builtin" "print --paper --builtin"; do
  # shellcheck disable=SC2086
  expect "usage: $args" 2 "" "$("$cli" 2>&1)" -- "$cli" $args
done
# generate: the files, their line, one solution each, the same bytes for a seed.
mkdir "$tmp/gen" "$tmp/gen2"
expect "generate" 0 "$tmp/gen/Tesuna7x9s5n1.txt grade $("$cli" generate 7 9 --seed 5 "$tmp/gen2" | sed 's/.* grade //')" "" -- "$cli" generate 7 9 --seed 5 "$tmp/gen"
cmp -s "$tmp/gen/Tesuna7x9s5n1.txt" "$tmp/gen2/Tesuna7x9s5n1.txt" || { echo "FAIL: same seed, other bytes"; fails=$((fails + 1)); }
expect "generate count" 0 "$(printf '%s\n' "$tmp/gen/Tesuna7x9s5n1.txt" "$tmp/gen/Tesuna7x9s5n2.txt" | sed 's/$/ grade X/')" "" -- sh -c "\"$cli\" generate 7 9 --count 2 --seed 5 \"$tmp/gen\" | sed 's/ grade [1-5]\$/ grade X/'"
cmp -s "$tmp/gen/Tesuna7x9s5n1.txt" "$tmp/gen2/Tesuna7x9s5n1.txt" || { echo "FAIL: puzzle 1 changed with the count"; fails=$((fails + 1)); }
expect "generated are unique" 0 "$tmp/gen/Tesuna7x9s5n1.txt: solutions 1
$tmp/gen/Tesuna7x9s5n2.txt: solutions 1" "" -- "$cli" solve "$tmp/gen/Tesuna7x9s5n1.txt" "$tmp/gen/Tesuna7x9s5n2.txt"
expect "generate grade" 0 "$tmp/gen/Tesuna9x9s1n1.txt grade 2" "" -- "$cli" generate 9 9 --grade 2 "$tmp/gen"
expect "generated grade as logic says" 0 "grade 2" "" -- sh -c "\"$cli\" logic \"$tmp/gen/Tesuna9x9s1n1.txt\" | grep grade"
expect "generate too small" 2 "" "$("$cli" 2>&1)" -- "$cli" generate 2 9 "$tmp/gen"
expect "generate too large" 2 "" "$("$cli" 2>&1)" -- "$cli" generate 9 127 "$tmp/gen"
# Puzzles and their candidates on several threads: the same bytes, lines and notes.
mkdir "$tmp/jobs1"
"$cli" generate 7 7 --grade 5 --seed 3 --count 3 --jobs 1 "$tmp/jobs1" >"$tmp/jobs1.out" 2>"$tmp/jobs1.err"
for jobs in 2 5; do
  mkdir "$tmp/jobs$jobs"
  expect "generate on $jobs threads" 0 "$(sed "s|/jobs1/|/jobs$jobs/|" "$tmp/jobs1.out")" "$(sed "s|/jobs1/|/jobs$jobs/|" "$tmp/jobs1.err")" -- "$cli" generate 7 7 --grade 5 --seed 3 --count 3 --jobs "$jobs" "$tmp/jobs$jobs"
  for n in 1 2 3; do
    cmp -s "$tmp/jobs1/Tesuna7x7s3n$n.txt" "$tmp/jobs$jobs/Tesuna7x7s3n$n.txt" || { echo "FAIL: generate on $jobs threads: puzzle $n differs"; fails=$((fails + 1)); }
  done
done
# A file that cannot be written in the middle of a batch ends it there: the
# ones before it written and told of, it kept as it was, none after it.
for jobs in 1 3; do
  mkdir "$tmp/ro$jobs"
  echo keep >"$tmp/ro$jobs/Tesuna7x7s3n2.txt"
  chmod 444 "$tmp/ro$jobs/Tesuna7x7s3n2.txt"
  expect "generate unwritable on $jobs threads" 1 "$(head -1 "$tmp/jobs1.out" | sed "s|/jobs1/|/ro$jobs/|")" "$({ grep 'n1\.txt' "$tmp/jobs1.err"; echo "error: $tmp/jobs1/Tesuna7x7s3n2.txt: cannot write: Permission denied"; } | sed "s|/jobs1/|/ro$jobs/|")" -- "$cli" generate 7 7 --grade 5 --seed 3 --count 4 --jobs "$jobs" "$tmp/ro$jobs"
  [ "$(cat "$tmp/ro$jobs/Tesuna7x7s3n2.txt")" = keep ] && [ ! -e "$tmp/ro$jobs/Tesuna7x7s3n3.txt" ] && [ ! -e "$tmp/ro$jobs/Tesuna7x7s3n4.txt" ] || { echo "FAIL: generate unwritable on $jobs threads: files"; fails=$((fails + 1)); }
done
expect "generate jobs 0" 2 "" "$("$cli" 2>&1)" -- "$cli" generate 9 9 --jobs 0 "$tmp/gen"
expect "generate grade 6" 2 "" "$("$cli" 2>&1)" -- "$cli" generate 9 9 --grade 6 "$tmp/gen"
expect "generate no folder" 2 "" "$("$cli" 2>&1)" -- "$cli" generate 9 9
expect "generate missing folder" 1 "" "error: $tmp/nowhere/Tesuna9x9s1n1.txt: cannot write: No such file or directory" -- "$cli" generate 9 9 "$tmp/nowhere"

# stats: the figures of the fixture, its damaged line noted; the CSV of its
# lines, quoted as RFC 4180 asks; the file from the data folder by default.
damaged="note: $history: line 5 is damaged and skipped"
expect "stats" 0 "history: $history
games: 6
grade   games      best    median  last 7  last 30
1           3      3:20      4:00       0        3
3           2     11:40     13:20       1        2
-           1     25:00     25:00       1        1
games per week:
2026-W53 2026-12-28 3
2027-W01 2027-01-04 1
2027-W02 2027-01-11 0
2027-W03 2027-01-18 2" "$damaged" -- "$cli" stats --history "$history" --today 2027-01-21
csv=$(printf '%s\r\n' "date,name,clues,rows,cols,grade,seconds,hints,mistakes,undos" \
  "2026-12-28T20:00:00Z,TesunaA001,00000000000000a1,12,12,1,300,0,0,2" \
  "2026-12-30T08:15:00Z,TesunaA002,00000000000000a2,12,12,1,240,1,0,0" \
  "2027-01-03T23:59:59Z,TesunaB001,00000000000000b1,16,16,3,900,0,2,5" \
  "2027-01-04T10:00:00Z,TesunaA001,00000000000000a1,12,12,1,200,0,0,0" \
  '2027-01-20T12:00:00Z,"Tesuna, ""quoted""",00000000000000d1,22,32,,1500,3,1,4' \
  "2027-01-21T09:30:00Z,TesunaB001,00000000000000b1,16,16,3,700,0,0,1")
"$cli" stats --csv --history "$history" >"$tmp/csv" 2>/dev/null
[ "$(cat "$tmp/csv")" = "$csv" ] || { echo "FAIL: stats --csv:"; cat -A "$tmp/csv"; fails=$((fails + 1)); }
mkdir -p "$tmp/data/tesuna"
cp "$history" "$tmp/data/tesuna/history.txt"
expect "stats from XDG_DATA_HOME" 0 "history: $tmp/data/tesuna/history.txt
games: 6" "note: $tmp/data/tesuna/history.txt: line 5 is damaged and skipped" -- sh -c "XDG_DATA_HOME=\"$tmp/data\" \"$cli\" stats | head -2"
expect "stats of no history" 0 $'history: '"$tmp/nohistory.txt"$'\ngames: 0' "" -- "$cli" stats --history "$tmp/nohistory.txt"
expect "stats of a folder" 1 "" "error: $tmp: cannot read: it is a folder, not a file" -- "$cli" stats --history "$tmp"
expect "stats bad day" 2 "" "$("$cli" 2>&1)" -- "$cli" stats --today 2027-02-30
expect "stats unknown option" 2 "" "$("$cli" 2>&1)" -- "$cli" stats --json

[ "$fails" = 0 ] && echo "all cli cases passed"
exit "$fails"
