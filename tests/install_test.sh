#!/usr/bin/env bash
# The installed tree: the three programs in bin/ with their manual pages
# (and tesuna-cli's print helper in lib/tesuna), a menu entry and AppStream
# metadata that pass their validators and agree on one id, the screenshots
# the metadata names, the icon the entry names in the hicolor theme, the
# type of our puzzle files, the bundled collection, and the wrapper that
# starts the program from the menu in ~/Tesuna.
#   install_test.sh CMAKE BUILD_DIR VERSION MIME_TYPE_OF SOURCE_DIR
set -u
cmake=$1 build=$2 version=$3 mime_type_of=$4 source=$5
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

out=$("$cmake" --install "$build" --prefix "$prefix" 2>&1) || { echo "FAIL cmake --install: $out"; exit 1; }
for program in tesuna tesuna-cli tesuna-render; do
  [ -x "$prefix/bin/$program" ] || fail "no bin/$program"
done

# tesuna-cli prints through its helper in lib/tesuna, and links no Qt itself.
[ -x "$prefix/lib/tesuna/tesuna-cli-print" ] || fail "no lib/tesuna/tesuna-cli-print"
[ -x "$prefix/lib/tesuna/tesuna-cli-image" ] || fail "no lib/tesuna/tesuna-cli-image"
out=$("$prefix/bin/tesuna-cli" print --svg "$prefix/page.svg" --per-page 6 --builtin 2>&1)
[ $? = 0 ] && [ -s "$prefix/page.svg" ] || fail "installed tesuna-cli print: $out"
qt=$(ldd "$prefix/bin/tesuna-cli" | grep -i 'libQt')
[ -z "$qt" ] || fail "installed tesuna-cli links Qt: $qt"

# The collection, whole, where the window looks for it beside its program.
for file in "$source"/puzzles/*; do
  cmp -s "$file" "$prefix/share/tesuna/puzzles/$(basename "$file")" ||
    fail "share/tesuna/puzzles/$(basename "$file") is not the collection's"
done

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (desktop-file-utils, appstream)"; exit 1; }
done
entries=("$prefix"/share/applications/*.desktop)
metainfos=("$prefix"/share/metainfo/*.metainfo.xml)
[ ${#entries[@]} = 1 ] && [ -f "${entries[0]}" ] || fail "not one menu entry: ${entries[*]}"
[ ${#metainfos[@]} = 1 ] && [ -f "${metainfos[0]}" ] || fail "not one metainfo file: ${metainfos[*]}"
entry=${entries[0]} metainfo=${metainfos[0]}

out=$(desktop-file-validate "$entry" 2>&1) && ! grep -q -e error -e warning <<<"$out" ||
  fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"

# One id throughout: the metadata's id launches the entry, whose icon is ours.
id=$(basename "$metainfo" .metainfo.xml)
[ "$(basename "$entry")" = "$id.desktop" ] || fail "menu entry $(basename "$entry") for id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metadata does not launch $id.desktop"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"

# The version comes from the project, and the window program answers without
# a display: a window it tried to open would end it on the xcb platform.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/tesuna" --version 2>&1)
[ $? = 0 ] && [ "$out" = "tesuna $version" ] || fail "tesuna --version: $out"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metadata has no release $version"
# So does --help, on standard output; an option of none of ours is a
# usage error that opens no window.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/tesuna" --help 2>&1)
[ $? = 0 ] && [ "$(head -1 <<<"$out")" = "usage: tesuna [QT-OPTION...] [FILE]" ] || fail "tesuna --help: $out"
QT_QPA_PLATFORM=offscreen "$prefix/bin/tesuna" --frob >/dev/null 2>"$prefix/err"
[ $? = 2 ] && grep -q "^usage: tesuna " "$prefix/err" || fail "tesuna --frob: $(cat "$prefix/err")"

# Each program's manual page, gzipped, written from its own usage: it
# reads without a warning and shows every line of --help.
command -v man >/dev/null || { echo "FAIL: man is missing (man-db)"; exit 1; }
for program in tesuna tesuna-cli tesuna-render; do
  page=$prefix/share/man/man1/$program.1.gz
  gzip -t "$page" 2>/dev/null || { fail "no gzipped man1/$program.1.gz"; continue; }
  text=$(MANWIDTH=200 man --warnings -l "$page" 2>"$prefix/warnings")
  [ ! -s "$prefix/warnings" ] || fail "$program.1: $(cat "$prefix/warnings")"
  grep -qx "       $program - .*" <<<"$text" || fail "$program.1 has no name line"
  while IFS= read -r line; do
    line=${line#usage: }
    line=${line#"${line%%[! ]*}"}
    grep -qxF "       $line" <<<"$text" || fail "$program.1 lacks \"$line\""
  done < <(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --help)
done

# Each screenshot the metadata names is a picture in the repository, of the
# size the metadata gives (a PNG's header holds it at bytes 16 to 23).
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ -n "$shots" ] || fail "metadata has no screenshots"
while read -r width height url; do
  file=$source/${url#*/v"$version"/}
  if [ ! -f "$file" ]; then
    fail "screenshot $url is no file of the repository"
    continue
  fi
  size=$(od -An -tu1 -j16 -N8 "$file" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$size" = "$width $height" ] || fail "screenshot $file is $size, not $width $height"
done <<<"$shots"

# Our puzzle files have a type of their own, by any case of their names, and
# the menu entry claims that alone: never every text file. The record file
# is no puzzle and stays plain text.
grep -qx 'MimeType=text/x-tesuna;' "$entry" || fail "menu entry claims $(grep '^MimeType=' "$entry")"
command -v update-mime-database >/dev/null ||
  { echo "FAIL: update-mime-database is missing (shared-mime-info)"; exit 1; }
out=$(update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database: $out"
while read -r name want; do
  got=$(XDG_DATA_HOME="$prefix/nothing" XDG_DATA_DIRS="$prefix/share:/usr/share" "$mime_type_of" "$name")
  [ "$got" = "$name $want" ] || fail "type of $name: $got, not $want"
done <<'EOF'
Tesuna001.txt text/x-tesuna text
TesunaG012.txt text/x-tesuna text
tesunas7.TXT text/x-tesuna text
Tesuna001_.txt text/x-tesuna text
Tesuna13x13s1n1.txt text/x-tesuna text
my_Kotae.txt text/x-tesuna text
Tesuna001_kotae.TXT text/x-tesuna text
RecTesuna.txt text/plain text
notes.txt text/plain text
EOF

# The menu entry starts the program in ~/Tesuna (made if missing) through a
# wrapper, which hands on a file named relative to the folder it was started
# in by its absolute path. A stand-in for the program says where it started
# and with what; without ~/Tesuna it starts all the same.
wrapper=$(sed -n 's/^Exec=\(.*\) %f$/\1/p' "$entry")
menu_start() { (cd "$prefix/here" && HOME=$1 && shift && "$wrapper" "$@" 2>/dev/null); }
expect_start() {  # WANT HOME [FILE]
  local want=$1 got
  shift
  got=$(menu_start "$@")
  [ "$got" = "$want" ] || fail "menu start with HOME=$1 and (${*:2}): $got, not $want"
}
if [ "${wrapper#"$prefix"/}" = "$wrapper" ] || [ ! -x "$wrapper" ]; then
  fail "menu entry starts no installed wrapper: $(grep '^Exec=' "$entry")"
else
  printf '#!/bin/sh\necho "$PWD|$*|$#"\n' >"$prefix/bin/tesuna"
  mkdir -p "$prefix/here/sub dir" "$prefix/home" "$prefix/full"
  touch "$prefix/full/Tesuna"
  expect_start "$prefix/home/Tesuna||0" "$prefix/home"
  expect_start "$prefix/home/Tesuna|$prefix/here/Tesuna001.txt|1" "$prefix/home" Tesuna001.txt
  expect_start "$prefix/home/Tesuna|$prefix/here/sub dir/a b.txt|1" "$prefix/home" "sub dir/a b.txt"
  expect_start "$prefix/home/Tesuna|/tmp/x_Kotae.txt|1" "$prefix/home" /tmp/x_Kotae.txt
  expect_start "$prefix/here|$prefix/here/Tesuna001.txt|1" "$prefix/full" Tesuna001.txt
fi

[ "$fails" = 0 ] && echo "installed tree complete and valid"
exit "$fails"
