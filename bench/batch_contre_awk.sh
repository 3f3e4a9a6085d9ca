#!/usr/bin/env bash
# lirand-batch against a plain awk re-casing of the same base, file to file,
# side by side in one run; then the batch program's peak memory on a base of
# about 1 GB (set LIRAND_GRANDE_BASE=0 to skip that part).
set -euo pipefail
build=${1:-build}
dossier=$(mktemp -d /tmp/lirand-bench-XXXXXX)
trap 'rm -rf "$dossier"' EXIT
base="$dossier/base.csv"
"$build/bench/genere-base" "$base" 1000000 >/dev/null
taille=$(stat -c %s "$base")

mesure() {  # label, command...: best wall time of 3 runs and peak memory
  local label=$1; shift
  local meilleur="" rss=0
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %M" -o "$dossier/temps" "$@"
    read -r t m < "$dossier/temps"
    if [ -z "$meilleur" ] || awk "BEGIN{exit !($t < $meilleur)}"; then meilleur=$t; fi
    [ "$m" -gt "$rss" ] && rss=$m
  done
  printf '%-14s %6.2f s  peak %6d KiB\n' "$label" "$meilleur" "$rss"
  echo "$meilleur" > "$dossier/$label.t"
}

echo "base: 1,000,000 records, $taille bytes"
mesure awk sh -c "awk -F';' '{print \$0\";\"toupper(substr(\$3,1,1)) tolower(substr(\$3,2))}' '$base' > '$dossier/awk.out'"
mesure lirand-batch sh -c "'$build/batch/lirand-batch' -p 3 -o '$dossier/lirand.out' '$base' 2>/dev/null"
awk "BEGIN{printf \"ratio lirand-batch / awk: %.2f\n\", $(cat "$dossier/lirand-batch.t") / $(cat "$dossier/awk.t")}"

if [ "${LIRAND_GRANDE_BASE:-1}" != 0 ]; then
  grande="$dossier/grande.csv"
  "$build/bench/genere-base" "$grande" 20000000 >/dev/null
  rm -f "$base" "$dossier"/*.out
  /usr/bin/time -f "%e %M" -o "$dossier/temps" "$build/batch/lirand-batch" -p 3 -o "$dossier/grande.out" "$grande" 2>/dev/null
  read -r t m < "$dossier/temps"
  echo "1 GB base: $(stat -c %s "$grande") bytes in $t s, peak $m KiB"
fi
