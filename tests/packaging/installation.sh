#!/usr/bin/env bash
# What `cmake --install` puts in a prefix: every file a desktop, man and bash
# look for, nothing else, and files that agree with one another.
# Usage: installation.sh <build folder> <source folder> <version> <ON|OFF: window built>
set -u
construction=$1 source=$2 version=$3 fenetre=$4
export LC_ALL=C.UTF-8

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
prefixe=$dossier/usr
if ! "${CMAKE:-cmake}" --install "$construction" --prefix "$prefixe" >"$dossier/journal" 2>&1; then
  cat "$dossier/journal"
  echo "ÉCHEC cmake --install"
  exit 1
fi

echecs=0
echec() {
  echo "ÉCHEC $*"
  echecs=$((echecs + 1))
}

id=fr.orvy_developpement.lirand
attendus=(
  bin/lirand-batch
  share/man/man1/lirand-batch.1.gz
  share/bash-completion/completions/lirand-batch
  share/doc/orvy-lirand/copyright
  share/doc/orvy-lirand/changelog.gz
)
if [[ $fenetre == ON ]]; then
  attendus+=(
    bin/orvy-lirand
    share/man/man1/orvy-lirand.1.gz
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/orvy-lirand.svg
  )
fi
for f in LirandEtendue.txt LirandModeleAccents.txt LICENCE-MPL-2.0.txt; do
  if [[ -f $source/namelist/etendue/$f ]]; then
    attendus+=("share/orvy-lirand/$f")
    cmp -s "$source/namelist/etendue/$f" "$prefixe/share/orvy-lirand/$f" ||
      echec "share/orvy-lirand/$f n'est pas la copie de namelist/etendue/$f"
  fi
done

for f in "${attendus[@]}"; do
  [[ -f $prefixe/$f ]] || echec "$f n'est pas installé"
done
for f in bin/lirand-batch bin/orvy-lirand; do
  [[ -e $prefixe/$f && ! -x $prefixe/$f ]] && echec "$f n'est pas exécutable"
done

# Nothing else: no test, benchmark or capture program, no stray file. The
# bitmap icons are optional (rendered when rsvg-convert is there).
while IFS= read -r f; do
  f=${f#"$prefixe"/}
  case " ${attendus[*]} " in *" $f "*) continue ;; esac
  if [[ $fenetre == ON && $f =~ ^share/icons/hicolor/([0-9]+)x([0-9]+)/apps/orvy-lirand\.png$ &&
        ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]]; then
    continue
  fi
  echec "$f est installé sans être attendu"
done < <(find "$prefixe" -type f -o -type l)

"$prefixe/bin/lirand-batch" --help >/dev/null || echec "lirand-batch --help installé ne répond pas 0"

# The changelog's last entry is this version, in Debian's format.
changelog=$prefixe/share/doc/orvy-lirand/changelog.gz
if [[ -f $changelog ]]; then
  zcat "$changelog" | head -n 1 | grep -q "^orvy-lirand ($version) [a-z]*; urgency=" ||
    echec "changelog.gz ne commence pas par l'entrée de la version $version"
  zcat "$changelog" | grep -q '^ -- .* <.*@.*>  [A-Z][a-z][a-z], [0-9]' ||
    echec "changelog.gz n'a pas de ligne de signature"
fi

# The version of the manual pages and of the last AppStream release.
for page in "$prefixe"/share/man/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH .*\"Orvy Lirand $version\"" ||
    echec "$(basename "$page") ne porte pas la version $version dans .TH"
done

if [[ $fenetre == ON ]]; then
  bureau=$prefixe/share/applications/$id.desktop
  meta=$prefixe/share/metainfo/$id.metainfo.xml
  programme=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$bureau")
  [[ -n $programme && -x $prefixe/bin/$programme ]] ||
    echec "Exec=$programme du fichier .desktop n'est pas un programme installé"
  # Not the default program of every text file; the window found by the
  # desktop that launched it.
  grep -q '^MimeType=.*text/plain' "$bureau" && echec "le fichier .desktop revendique text/plain"
  grep -q '<mediatype>text/plain</mediatype>' "$meta" && echec "AppStream revendique text/plain"
  grep -qx 'StartupWMClass=Orvy Lirand' "$bureau" || echec "StartupWMClass=Orvy Lirand absent du fichier .desktop"
  icone=$(sed -n 's/^Icon=//p' "$bureau")
  [[ -n $icone && -f $prefixe/share/icons/hicolor/scalable/apps/$icone.svg ]] ||
    echec "Icon=$icone du fichier .desktop n'a pas d'image installée"
  grep -q "<id>$id</id>" "$meta" || echec "l'identifiant AppStream n'est pas $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
    echec "le lanceur AppStream ne nomme pas $id.desktop"
  for b in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$meta"); do
    [[ -x $prefixe/bin/$b ]] || echec "le programme $b annoncé par AppStream n'est pas installé"
  done
  premiere=$(grep -o '<release version="[^"]*"' "$meta" | head -n 1)
  [[ $premiere == "<release version=\"$version\"" ]] ||
    echec "la dernière version AppStream ($premiere) n'est pas $version"
fi

# The copyright file: machine-readable, every licence it names is spelled out.
copyright=$prefixe/share/doc/orvy-lirand/copyright
if [[ -f $copyright ]]; then
  head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    echec "copyright : première ligne Format: absente"
  nommees=$(awk '/^Files:/ { f = 1 } /^$/ { f = 0 } f && /^License:/ { print $2 }' "$copyright" | sort -u)
  for l in $nommees; do
    awk -v l="$l" 'BEGIN { RS = ""; FS = "\n" } $1 == "License: " l { t = 1 } END { exit !t }' "$copyright" ||
      echec "copyright : la licence $l n'a pas de paragraphe"
  done
  grep -q '^Files: namelist/etendue/\*' "$copyright" || echec "copyright : la liste étendue n'est pas nommée"
fi

if ((echecs > 0)); then
  echo "$echecs vérifications en échec"
  exit 1
fi
echo "installation : ${#attendus[@]} fichiers attendus, tous en place"
