#!/usr/bin/env bash
# Screenshots of the real window without a desktop: starts the program's
# window under a virtual X display (Xvfb), loads a sample base from
# examples/, runs a generation, and writes PNG images of the main window on
# each tab, of the panes' menus, of a run under way and of the About window
# to screenshots/; then starts the window program with the base on its
# command line, as a desktop's "Open with" does, and takes the display
# (fenetre-ligne-de-commande.png).
#
# Usage: scripts/screenshot.sh [build folder]   (default: build)
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$racine/$build" ;; esac
sortie="$racine/screenshots"
capture="$build/ui/lirand-capture"
fenetre="$build/ui/orvy-lirand"

if [ ! -x "$capture" ] || [ ! -x "$fenetre" ]; then
  cmake --build "$build" --target lirand-capture orvy-lirand
fi

# The sample base: clients.csv, semicolon separator, first name in field 3.
base="$racine/examples/clients.csv"
separateur=0
position=3
temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
if [ ! -f "$base" ]; then
  base="$temporaire/exemple.csv"
  printf 'Code;Nom;Prenom;Ville\r\n1001;DURAND;HELENE;Lyon\r\n1002;MARTIN;JEAN-FRANCOIS;Paris\r\n' >"$base"
fi

mkdir -p "$sortie"
rm -f "$sortie"/*.png

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$temporaire"
lance() {
  "$capture" "$sortie" "$base" "$separateur" "$position"
  # The window program alone on the display, the base on its command line.
  "$fenetre" "$base" &
  local programme=$! etat=0
  "$capture" --ecran "$sortie/fenetre-ligne-de-commande.png" || etat=$?
  kill "$programme" 2>/dev/null || true
  wait "$programme" 2>/dev/null || true
  return "$etat"
}

if command -v xvfb-run >/dev/null 2>&1; then
  export capture fenetre sortie base separateur position
  xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96 -nolisten tcp" bash -c "$(declare -f lance); lance"
else
  ecran=99
  while [ -e "/tmp/.X${ecran}-lock" ]; do ecran=$((ecran + 1)); done
  Xvfb ":$ecran" -screen 0 1280x800x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
  serveur=$!
  trap 'kill "$serveur" 2>/dev/null || true; rm -rf "$temporaire"' EXIT
  sleep 1
  DISPLAY=":$ecran" lance
fi

echo "screenshots in $sortie:"
ls -1 "$sortie"
