#!/usr/bin/env bash
# The bash completion of lirand-batch, called as bash calls it, on a table of
# command lines.
# Usage: completion.sh <completion file> <lirand-batch>
set -u
source "$1"
programme=$(realpath "$2")
aide=$("$programme" --help) || { echo "$programme --help a échoué"; exit 1; }

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
touch "$dossier/clients.csv" "$dossier/liste perso.txt" "$dossier/-tiret.csv"
cd "$dossier"

echecs=0
# verifie NAME EXPECTED WORD... : completes the last word; EXPECTED is the
# sorted candidates joined by "|".
verifie() {
  local nom=$1 attendu=$2
  shift 2
  COMP_WORDS=(lirand-batch "$@")
  COMP_CWORD=$(($# ))
  COMPREPLY=()
  _lirand_batch
  local obtenu
  obtenu=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
  if [[ $obtenu != "$attendu" ]]; then
    echo "ÉCHEC $nom : attendu « $attendu », obtenu « $obtenu »"
    echecs=$((echecs + 1))
  fi
}

verifie option_longue '--non-trouves' -p 3 --n
verifie options_toutes '--|--aide|--en-tete|--encodage|--encodage-source|--fin-de-ligne|--help|--liste|--liste-etendue|--majuscules-accentuees|--non-trouves|--position|--separateur|--silencieux|--sortie|--une-ligne-par-enregistrement|--version|-h|-l|-o|-p|-q|-s' -
verifie separateurs ',|\;|auto|tab' -s ''
verifie separateur_auto 'auto' -s a
verifie separateur_tab 'tab' --separateur t
verifie separateur_inconnu '' -s x
verifie encodages 'ansi|utf-16|utf-8|utf-8-sans-marque' --encodage ''
verifie encodages_utf 'utf-16|utf-8|utf-8-sans-marque' -p 2 --encodage utf
verifie encodage_apres_egal 'ansi|utf-16|utf-8|utf-8-sans-marque' --encodage =
verifie encodage_egal_debut 'utf-16|utf-8|utf-8-sans-marque' --encodage = u
verifie encodages_source 'ansi|auto|utf-16be|utf-16le|utf-8' --encodage-source ''
verifie fins_de_ligne 'crlf|lf' --fin-de-ligne ''
verifie position_sans_proposition '' -p ''
verifie liste_fichier 'liste perso.txt' -l li
verifie sortie_fichier 'clients.csv' -s tab -o cl
verifie non_trouves_fichier 'clients.csv' --non-trouves c
verifie source_fichier 'clients.csv' -p 3 c
verifie source_apres_double_tiret '-tiret.csv' -- -
verifie aide_seule '' --help ''
verifie version_seule '' --version ''
verifie apres_silencieux 'clients.csv' -q c

# Every option that the program's help names is offered.
COMP_WORDS=(lirand-batch -)
COMP_CWORD=1
_lirand_batch
offertes=" ${COMPREPLY[*]} "
options_aide=$(grep -oE '(^|[[:space:],[])--?[a-z][a-z-]*' <<<"$aide" | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
[[ -n $options_aide ]] || { echo "aucune option trouvée dans l'aide"; exit 1; }
for option in $options_aide; do
  if [[ $offertes != *" $option "* ]]; then
    echo "ÉCHEC l'option $option de l'aide n'est pas proposée"
    echecs=$((echecs + 1))
  fi
done

if ((echecs > 0)); then
  echo "$echecs cas en échec"
  exit 1
fi
echo "complétion : tous les cas passent"
