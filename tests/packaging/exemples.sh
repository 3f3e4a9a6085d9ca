#!/usr/bin/env bash
# The lirand-batch commands of the README's shell examples, run as written
# from a copy of the source folder's examples: each must succeed and write
# what it says. Usage: exemples.sh <source folder> <lirand-batch>
set -u
source=$1 programme=$2
export LC_ALL=C.UTF-8

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp -r "$source/examples" "$dossier/examples"
# The user's own start-up list plays no part.
export XDG_CONFIG_HOME=$dossier/config XDG_CONFIG_DIRS=$dossier/xdg
# The program under its own name, as an installed one is found.
mkdir "$dossier/bin"
ln -s "$(readlink -f "$programme")" "$dossier/bin/lirand-batch"

# The lines of the ```sh blocks that run lirand-batch.
commandes=()
while IFS= read -r ligne; do
  commandes+=("$ligne")
done < <(awk '/^```sh$/ { dedans = 1; next } /^```/ { dedans = 0 } dedans && /^lirand-batch / { print }' \
  "$source/README.md")
((${#commandes[@]} >= 3)) || { echo "ÉCHEC ${#commandes[@]} exemple(s) de lirand-batch trouvés dans README.md"; exit 1; }

echecs=0
for c in "${commandes[@]}"; do
  if ! (cd "$dossier" && PATH=$dossier/bin:$PATH bash -c "$c" >"$dossier/journal" 2>&1); then
    echo "ÉCHEC $c :"
    cat "$dossier/journal"
    echecs=$((echecs + 1))
  fi
done
# What the examples say they write.
for f in clients-accentues.csv sortie.txt inconnus.txt; do
  [[ -s $dossier/$f ]] || { echo "ÉCHEC $f n'a pas été écrit"; echecs=$((echecs + 1)); }
done

if ((echecs > 0)); then
  echo "$echecs exemples en échec"
  exit 1
fi
echo "exemples : ${#commandes[@]} commandes de README.md, toutes réussies"
