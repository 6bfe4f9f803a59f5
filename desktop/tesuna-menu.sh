#!/bin/sh
# Started by the menu entry: runs the program in the user's puzzle folder,
# ~/Tesuna (made if missing), so that the record file and the answer files
# land there and not in the home folder the desktop starts programs in.
# A file passed along (the entry's %f) is made absolute first, because the
# folder it was named in stops being the current one.
if [ $# -gt 0 ]; then
  case $1 in
    /*) ;;
    *)
      file=$PWD/$1
      shift
      set -- "$file" "$@"
      ;;
  esac
fi
# Without the folder the program still starts, where it was started.
if [ -z "${HOME:-}" ] || ! mkdir -p "$HOME/Tesuna" || ! cd "$HOME/Tesuna"; then
  echo "tesuna: no folder ~/Tesuna, starting in $PWD" >&2
fi
exec "$(dirname "$0")/@TESUNA_MENU_TO_BIN@/tesuna" "$@"
