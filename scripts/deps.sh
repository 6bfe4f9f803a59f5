# Sourced by the other scripts: installs the Debian packages named, but only
# those that are missing, so a machine that has everything stays quiet.
need_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "missing packages: ${missing[*]}; run as root or install sudo" >&2
      return 1
    fi
  fi
  echo "installing: ${missing[*]}" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# What building the program needs.
# OpenCV reads puzzles from pictures; the fonts of Debian's URW set train its
# digit classifier beside DejaVu and Noto.
BUILD_PACKAGES=(cmake make g++ libcadical-dev qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-noto-cjk fonts-dejavu-core
  libopencv-dev fonts-urw-base35)

# What the test of our pzprv3 files against the puzz.link engine needs: node
# and npm, then the engine from tests/pzpr/package-lock.json. npm ci runs only
# when the lock changed since it last ran, and prefers npm's cache, so a
# machine that installed it once tests offline.
need_engine() {
  need_packages nodejs
  # Some builds of nodejs bring npm along; Debian's comes without it.
  command -v npm >/dev/null 2>&1 || need_packages npm
  local folder=$1/tests/pzpr
  if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.tesuna-installed-lock"; then
    (cd "$folder" && npm ci --prefer-offline --no-audit --no-fund --loglevel=error >/dev/null) &&
      cp "$folder/package-lock.json" "$folder/node_modules/.tesuna-installed-lock"
  fi
}
