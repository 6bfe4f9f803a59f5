#!/usr/bin/env bash
# tesuna-render end to end: a PNG of the size asked for, a position's digits,
# marks and cursor, a screen's scale, and the errors.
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

# Pixels of a PNG counted by colour in a rectangle of picture pixels:
# count FILE X0 Y0 X1 Y1 RRGGBB (both corners included; the whole picture
# when X1 is -1), or the share of sample points where two PNGs agree:
# agree SMALL LARGE STEP FACTOR, SMALL's pixel (x, y) against LARGE's
# (FACTOR x, FACTOR y) every STEP pixels, in per cent.
png() {
  python3 - "$@" <<'PY'
import struct, sys, zlib
def read(name):
    data = open(name, 'rb').read()
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
            bpp = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, lambda x, y: '%02x%02x%02x' % tuple(rows[y][x * bpp:x * bpp + 3])
if sys.argv[1] == 'count':
    w, h, at = read(sys.argv[2])
    x0, y0, x1, y1 = map(int, sys.argv[3:7])
    if x1 < 0: x0, y0, x1, y1 = 0, 0, w - 1, h - 1
    print(sum(at(x, y) == sys.argv[7] for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)))
else:
    w, h, small = read(sys.argv[2])
    _, _, large = read(sys.argv[3])
    step, k = int(sys.argv[4]), int(sys.argv[5])
    points = [(x, y) for y in range(0, h, step) for x in range(0, w, step)]
    print(100 * sum(small(x, y) == large(k * x, k * y) for x, y in points) // len(points))
PY
}
size() { od -An -tx1 -j16 -N8 "$1" | tr -d ' \n'; }

# The small problem of the other tests as a position: a 2 in (2, 2), marks
# 1 and 3 in (2, 3) and 9 in (3, 4). At 300 x 260 and unit 30 cell (r, c)
# is centred on the pixel (150 + 30 (2c - 4), 130 + 30 (2r - 3)).
problem='   3   4\r\n00304050\r\n06......\r\n00......\r\n'
printf "$problem"'   1 0\r\n   2   2   2\r\nmarks 2\r\n   2   3 13\r\n   3   4 9\r\n' >"$tmp/marked.txt"
printf "$problem"'   1 0\r\n   2   2   2\r\n' >"$tmp/plain.txt"
"$render" "$tmp/marked.txt" "$tmp/marked.png" 300 260 30 2>"$tmp/err" || fail "marked: $(cat "$tmp/err")"
"$render" "$tmp/plain.txt" "$tmp/plain.png" 300 260 30 2>"$tmp/err" || fail "plain: $(cat "$tmp/err")"
[ "$(png count "$tmp/marked.png" 182 132 238 188 808080)" -gt 0 ] || fail "no marks in (2, 3)"
[ "$(png count "$tmp/marked.png" 242 192 298 248 808080)" -gt 0 ] || fail "no mark in (3, 4)"
[ "$(png count "$tmp/plain.png" 0 0 -1 0 808080)" = 0 ] || fail "marks without a marks section"
[ "$(png count "$tmp/marked.png" 130 140 170 180 000000)" -gt 0 ] || fail "no digit in (2, 2)"

# The cursor: a green frame in its cell and nowhere else; none without it.
"$render" --cursor 3,3 "$tmp/marked.txt" "$tmp/cursor.png" 300 260 30 2>"$tmp/err" ||
  fail "cursor: $(cat "$tmp/err")"
inside=$(png count "$tmp/cursor.png" 180 190 240 250 008000)
[ "$inside" -gt 0 ] || fail "no cursor frame in (3, 3)"
[ "$(png count "$tmp/cursor.png" 0 0 -1 0 008000)" = "$inside" ] || fail "cursor frame outside (3, 3)"
[ "$(png count "$tmp/marked.png" 0 0 -1 0 008000)" = 0 ] || fail "cursor frame without --cursor"

# A screen's scale: F times the pixels, the same layout, marks and cursor
# where they were; a part of a pixel left over at the edge is drawn.
"$render" "$tmp/marked.txt" "$tmp/x2.png" 300 260 30 --scale 2 --cursor 3,3 2>"$tmp/err" ||
  fail "scale 2: $(cat "$tmp/err")"
[ "$(size "$tmp/x2.png")" = 0000025800000208 ] ||
  fail "size at scale 2: $(size "$tmp/x2.png")"
[ "$(png agree "$tmp/cursor.png" "$tmp/x2.png" 5 2)" -ge 95 ] || fail "layout at scale 2"
[ "$(png count "$tmp/x2.png" 364 264 476 376 808080)" -gt 0 ] || fail "no marks at scale 2"
inside=$(png count "$tmp/x2.png" 360 380 480 500 008000)
[ "$inside" -gt 0 ] && [ "$(png count "$tmp/x2.png" 0 0 -1 0 008000)" = "$inside" ] ||
  fail "cursor at scale 2"
"$render" --scale=1.5 --builtin "$tmp/x15.png" 101 81 2>"$tmp/err" || fail "scale 1.5: $(cat "$tmp/err")"
[ "$(size "$tmp/x15.png")" = 000000980000007a ] || fail "size at scale 1.5: $(size "$tmp/x15.png")"

for bad in "--scale 0" "--scale 9" "--scale x" "--scale" "--scale 3 --builtin x.png 6000 100" \
  "--cursor 2" "--cursor 2,x" "--cursor 200,2"; do
  # shellcheck disable=SC2086 # the options are split on purpose
  case $bad in *builtin*) "$render" $bad ;; *) "$render" $bad "$tmp/marked.txt" "$tmp/x.png" 300 260 ;; esac 2>/dev/null
  [ $? = 2 ] || fail "usage: $bad"
done
"$render" --cursor 2,1 "$tmp/marked.txt" "$tmp/k.png" 300 260 2>"$tmp/err"
[ $? = 2 ] && grep -q "^error: --cursor 2,1: no white cell" "$tmp/err" || fail "cursor on a clue cell"
[ ! -e "$tmp/k.png" ] || fail "k.png written for a cursor on a clue cell"

[ "$fails" = 0 ] && echo "render: all passed"
exit "$fails"
