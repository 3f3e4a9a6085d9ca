#!/usr/bin/env bash
# The installed desktop entry, AppStream metadata and manual pages, checked by
# the distribution's own validators, without network, and the Debian package
# made from the build folder, checked by lintian. Each validator must say
# nothing at all (lintian may only note the .comment section that CPack's
# strip leaves in the programs). A validator that is not installed makes the
# test skipped (exit 77) once the others have passed.
# Usage: validateurs.sh <build folder>
set -u
construction=$1
export LC_ALL=C.UTF-8 MANWIDTH=80

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
prefixe=$dossier/usr
if ! "${CMAKE:-cmake}" --install "$construction" --prefix "$prefixe" >"$dossier/journal" 2>&1; then
  cat "$dossier/journal"
  echo "ÉCHEC cmake --install"
  exit 1
fi

echecs=0 absents=()
# verifie TOOL DESCRIPTION COMMAND...: the command must succeed and print
# nothing but appstreamcli's success line.
verifie() {
  local outil=$1 quoi=$2
  shift 2
  if ! command -v "$outil" >/dev/null; then
    absents+=("$outil")
    return
  fi
  local sortie statut
  sortie=$("$@" 2>&1)
  statut=$?
  sortie=$(grep -v -e '^✔ Validation was successful\.$' -e '^running with root privileges is not recommended!$' <<<"$sortie")
  if ((statut != 0)) || [[ -n $sortie ]]; then
    echo "ÉCHEC $quoi ($outil, code $statut) :"
    echo "$sortie"
    echecs=$((echecs + 1))
  fi
}

shopt -s nullglob
bureaux=("$prefixe"/share/applications/*.desktop)
metas=("$prefixe"/share/metainfo/*.metainfo.xml)
pages=("$prefixe"/share/man/man1/*.1.gz)
((${#pages[@]} > 0)) || { echo "ÉCHEC aucune page de manuel installée"; exit 1; }

for f in "${bureaux[@]}"; do
  verifie desktop-file-validate "$(basename "$f")" desktop-file-validate "$f"
done
for f in "${metas[@]}"; do
  verifie appstreamcli "$(basename "$f")" appstreamcli validate --pedantic --no-net --no-color "$f"
done
if ((${#metas[@]} > 0)); then
  verifie appstreamcli "arborescence installée" appstreamcli validate-tree --pedantic --no-net --no-color "$prefixe"
fi
for f in "${pages[@]}"; do
  # The page itself goes away; only warnings would remain.
  verifie man "$(basename "$f")" sh -c 'man --warnings=w -l "$1" >/dev/null' man "$f"
done

# The package as `make package` makes it, in a folder of its own.
if command -v lintian >/dev/null; then
  cpack=${CPACK:-cpack}
  if "$cpack" --config "$construction/CPackConfig.cmake" -B "$dossier/paquet" >"$dossier/journal-cpack" 2>&1; then
    paquets=("$dossier"/paquet/*.deb)
    if ((${#paquets[@]} == 1)); then
      verifie lintian "$(basename "${paquets[0]}")" \
        lintian --no-cfg --suppress-tags binary-has-unneeded-section "${paquets[0]}"
    else
      echo "ÉCHEC cpack n'a pas fait un paquet unique : ${paquets[*]}"
      echecs=$((echecs + 1))
    fi
  else
    cat "$dossier/journal-cpack"
    echo "ÉCHEC cpack"
    echecs=$((echecs + 1))
  fi
else
  absents+=(lintian)
fi

if ((echecs > 0)); then
  echo "$echecs validations en échec"
  exit 1
fi
if ((${#absents[@]} > 0)); then
  echo "non vérifié, outils absents : ${absents[*]}"
  exit 77
fi
echo "validateurs : ${#bureaux[@]} entrée(s) de bureau, ${#metas[@]} fichier(s) AppStream, ${#pages[@]} page(s) de manuel, un paquet, sans remarque"
