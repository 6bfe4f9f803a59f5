#!/usr/bin/env bash
# Our pzprv3 files and links against the puzz.link engine (tests/pzpr),
# under CTest: skipped only when node is missing, which scripts/test installs.
#   pzpr_test.sh TESUNA_CLI PUZZLES_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)/pzpr
if ! command -v node >/dev/null 2>&1; then
  echo "skipped: node is not installed (scripts/test installs nodejs and npm)"
  exit 77
fi
if [ ! -f "$here/node_modules/pzpr/package.json" ]; then
  echo "the puzz.link engine is not installed in $here: run 'npm ci' there (scripts/test does)"
  exit 1
fi
exec node "$here/engine_test.js" "$@"
