#!/usr/bin/env bash
# The Debian package as Debian's own checker sees it: no error and no
# warning from lintian (copyright, changelog, stripped programs, section,
# the menu entry and the file type), everything under /usr, the collection
# in /usr/share/tesuna/puzzles, and a changelog
# whose latest entry is this version.
#   package_test.sh BUILD_DIR VERSION
set -u
build=$1 version=$2
fails=0
fail() { echo "FAIL $*"; fails=$((fails + 1)); }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v lintian >/dev/null || { echo "FAIL: lintian is missing"; exit 1; }

log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || { echo "FAIL cpack: $log"; exit 1; }
deb=$(ls "$out"/*.deb)
[ "$(basename "$deb")" = "tesuna_${version}_amd64.deb" ] || fail "package $(basename "$deb")"

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$files")
[ -z "$outside" ] || fail "outside /usr: $outside"
grep -q '^\./usr/local' <<<"$files" && fail "under /usr/local: $(grep '^\./usr/local' <<<"$files")"
for doc in copyright changelog.gz; do
  grep -qx "\./usr/share/doc/tesuna/$doc" <<<"$files" || fail "no usr/share/doc/tesuna/$doc"
done
for file in INDEX Tesuna101.txt; do
  grep -qx "\./usr/share/tesuna/puzzles/$file" <<<"$files" || fail "no usr/share/tesuna/puzzles/$file"
done
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tesuna/changelog.gz | gzip -dc | head -1)
[[ $entry == "tesuna ($version) "* ]] || fail "latest changelog entry: $entry"

lintian --fail-on error,warning "$deb" >"$out/lintian" 2>&1
status=$?
report=$(grep -v 'running with root privileges' "$out/lintian")
[ "$status" = 0 ] && [ -z "$report" ] || fail "lintian ($status): $report"

[ "$fails" = 0 ] && echo "package clean"
exit "$fails"
