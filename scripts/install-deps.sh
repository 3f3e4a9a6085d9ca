#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests (GNU parallel cuts a
# base into pieces in one of them), the screenshots and the Debian package
# need. With the argument "fuzz", also clang and its run-time
# libraries for the fuzz targets (make fuzz). Idempotent: only packages that
# are missing are installed.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev libgl-dev
  libicu-dev libgtest-dev libbenchmark-dev
  xvfb xauth fonts-liberation time
  qt6-translations-l10n
  librsvg2-bin dpkg-dev
  desktop-file-utils appstream man-db groff-base
  parallel
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

# A package counts as installed when dpkg has unpacked and configured it,
# including when it only awaits triggers (triggers-pending, triggers-awaited,
# as right after another installation) or is held.
installe() {
  local etat
  etat=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  case $etat in
    "install ok installed" | "install ok triggers-pending" | "install ok triggers-awaited" | \
      "hold ok installed" | "hold ok triggers-pending" | "hold ok triggers-awaited") return 0 ;;
  esac
  return 1
}

missing=()
for p in "${packages[@]}"; do
  installe "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# apt-get, waiting while another apt or dpkg holds its lock (an unattended
# upgrade, another installation): dpkg's lock is waited for by apt itself,
# the package lists' lock by trying again, for ten minutes at most.
journal=$(mktemp)
trap 'rm -f "$journal"' EXIT
apt_get() {
  local essai
  for essai in $(seq 1 60); do
    if $SUDO apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$journal"; then
      cat "$journal" >&2
      return 0
    fi
    if ! grep -qiE 'lock|verrou' "$journal"; then
      cat "$journal" >&2
      return 1
    fi
    echo "apt est occupé par un autre programme, nouvel essai dans 10 s ($essai/60)" >&2
    sleep 10
  done
  cat "$journal" >&2
  return 1
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
