#!/usr/bin/env bash
# The installed tree: the three programs in bin/ with their manual pages, a
# menu entry and AppStream metadata that pass their validators and agree on
# one id, and the icon the entry names in the hicolor theme.
#   install_test.sh CMAKE BUILD_DIR VERSION
set -u
cmake=$1 build=$2 version=$3
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

out=$("$cmake" --install "$build" --prefix "$prefix" 2>&1) || { echo "FAIL cmake --install: $out"; exit 1; }
for program in tesuna tesuna-cli tesuna-render; do
  [ -x "$prefix/bin/$program" ] || fail "no bin/$program"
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

[ "$fails" = 0 ] && echo "installed tree complete and valid"
exit "$fails"
