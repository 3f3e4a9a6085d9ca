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

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
