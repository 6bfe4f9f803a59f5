#!/usr/bin/env bash
# tesuna-render end to end: a PNG of the size asked for, and its errors.
set -u
render=$1
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL $*"; fails=$((fails + 1)); }

# The PNG header holds the width and the height as 4 big-endian bytes each.
"$render" --builtin "$tmp/b.png" 320 200 2>"$tmp/err" || fail "builtin: $(cat "$tmp/err")"
[ "$(od -An -tx1 -j16 -N8 "$tmp/b.png" | tr -d ' \n')" = 00000140000000c8 ] || fail "size of b.png"
"$render" - "$tmp/s.png" 100 80 5 <<<"$(printf '   3   3\r\n000000\r\n00GG..\r\n0G....\r\n')" 2>"$tmp/err" ||
  fail "stdin: $(cat "$tmp/err")"
[ -s "$tmp/s.png" ] || fail "no s.png"

"$render" "$tmp/missing.txt" "$tmp/m.png" 100 100 2>"$tmp/err"
[ $? = 1 ] && grep -q "^error: $tmp/missing.txt: cannot open" "$tmp/err" || fail "missing file"
[ ! -e "$tmp/m.png" ] || fail "m.png written for a missing puzzle"
"$render" --builtin "$tmp/x.png" 100 2>/dev/null
[ $? = 2 ] || fail "usage"
"$render" --builtin "$tmp/x.png" 0 100 2>/dev/null
[ $? = 2 ] || fail "zero width"

# Asked for, the usage and the version are output and need no display.
out=$(env -u QT_QPA_PLATFORM "$render" --help 2>"$tmp/err")
[ $? = 0 ] && [ "$(head -1 <<<"$out")" = "usage: tesuna-render FILE OUT.png WIDTH HEIGHT [UNIT]" ] && [ ! -s "$tmp/err" ] ||
  fail "--help: $out $(cat "$tmp/err")"
"$render" 2>"$tmp/err"
[ $? = 2 ] && [ "$(cat "$tmp/err")" = "$out" ] || fail "usage error: not the usage on stderr"
out=$(env -u QT_QPA_PLATFORM "$render" --version 2>&1)
[ $? = 0 ] && [[ $out =~ ^tesuna-render\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version: $out"

[ "$fails" = 0 ] && echo "render: all passed"
exit "$fails"
