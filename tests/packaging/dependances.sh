#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in dpkg and apt: a package that only
# awaits its triggers counts as installed, and an apt lock held by another
# program is waited for. Usage: dependances.sh <install-deps.sh>
set -u
script=$1
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
bin=$dossier/bin
mkdir "$bin"

# dpkg-query: the state written in etats for the package, else one awaiting
# its triggers.
cat >"$bin/dpkg-query" <<'FIN'
#!/usr/bin/env bash
paquet=${!#}
etat=$(awk -v p="$paquet" '$1 == p { $1 = ""; sub(/^ /, ""); print }' "$DOSSIER/etats" 2>/dev/null)
printf '%s' "${etat:-install ok triggers-pending}"
FIN
# apt-get: records its arguments; the first install meets a lock.
cat >"$bin/apt-get" <<'FIN'
#!/usr/bin/env bash
echo "$*" >>"$DOSSIER/apt"
if [[ " $* " == *" install "* && ! -e $DOSSIER/verrou-vu ]]; then
  touch "$DOSSIER/verrou-vu"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
  exit 100
fi
FIN
printf '#!/bin/sh\necho 0\n' >"$bin/id"
printf '#!/bin/sh\nexit 0\n' >"$bin/sleep"
chmod +x "$bin"/*
export DOSSIER=$dossier PATH=$bin:$PATH

echecs=0
echec() {
  echo "ÉCHEC $*"
  echecs=$((echecs + 1))
}

# Everything installed or awaiting triggers: apt is not called.
printf 'cmake install ok installed\ng++ hold ok installed\nmake install ok triggers-awaited\n' >"$dossier/etats"
bash "$script" >"$dossier/sortie" 2>&1 || echec "install-deps.sh échoue quand tout est installé : $(cat "$dossier/sortie")"
[[ -e $dossier/apt ]] && echec "apt-get appelé alors que tout est installé : $(cat "$dossier/apt")"

# One package removed (its configuration left): installed alone, once the lock
# is free.
printf 'cmake deinstall ok config-files\n' >"$dossier/etats"
bash "$script" >"$dossier/sortie" 2>&1 || echec "install-deps.sh échoue sur le verrou d'apt : $(cat "$dossier/sortie")"
installs=$(grep -c ' install ' "$dossier/apt")
((installs == 2)) || echec "apt-get install appelé $installs fois au lieu de 2 (verrou, puis installation)"
grep ' install ' "$dossier/apt" | tail -n 1 | grep -q -- '--no-install-recommends cmake$' ||
  echec "apt-get n'installe pas cmake seul : $(cat "$dossier/apt")"

if ((echecs > 0)); then
  exit 1
fi
echo "dépendances : paquets en attente de déclencheurs comptés installés, verrou d'apt attendu"
