#!/usr/bin/env bash
# lirand-batch against a plain awk re-casing of the same base, file to file,
# side by side in one run, on three bases: the generated million-record base,
# a million distinct first names the built-in list does not know, and a
# one-line file. Both programs run the same way (through sh -c, writing a
# file), one after the other in each round; the medians of the rounds are
# compared; then the batch's processor time on the first base in UTF-8
# against the same in Windows-1252, and awk on it. The peak memory of each
# is the highest of 3 more runs under
# /usr/bin/time, kept out of the timed rounds. Then the batch program's peak
# memory on a base of about 1 GB (set LIRAND_GRANDE_BASE=0 to skip that
# part). The report of parts not found, with and without the model's
# suggestions, on the base of distinct names. A summary of the ratios and
# their goals comes last, from a line starting "== résumé".
set -euo pipefail
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and in awk's numbers
build=${1:-build}
awk_=$(command -v mawk || command -v awk)
dossier=$(mktemp -d /tmp/lirand-bench-XXXXXX)
trap 'rm -rf "$dossier"' EXIT
resume="$dossier/resume"
: > "$resume"

charge() { cut -d' ' -f1-3 /proc/loadavg; }
charge_debut=$(charge)
echo "load average at start: $charge_debut"
echo "awk: $awk_"

mediane() {  # file of numbers, one a line
  sort -g "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

une_mesure() {  # label, command: appends its wall time in seconds
  local debut fin
  debut=$EPOCHREALTIME
  sh -c "$2"
  fin=$EPOCHREALTIME
  awk "BEGIN { printf \"%.6f\n\", $fin - $debut }" >> "$dossier/$1.t"
}

pic() {  # command: the highest peak memory (KiB) of 3 runs under /usr/bin/time
  local m max=0
  for _ in 1 2 3; do
    /usr/bin/time -f "%M" -o "$dossier/temps" sh -c "$1"
    m=$(cat "$dossier/temps")
    [ "$m" -gt "$max" ] && max=$m
  done
  echo "$max"
}

pic_batch=0        # KiB, highest over every measured run of the batch
pic_batch_ou=""

compare() {  # case name, base, rounds, goal of the ratio
  local cas=$1 base=$2 tours=$3 objectif=$4
  local cmd_awk="$awk_ -F';' '{print \$0\";\"toupper(substr(\$3,1,1)) tolower(substr(\$3,2))}' '$base' > '$dossier/awk.out'"
  local cmd_batch="'$build/batch/lirand-batch' -p 3 -o '$dossier/lirand.out' '$base' 2>/dev/null"
  rm -f "$dossier"/awk.t "$dossier"/batch.t
  # Timed bare, so that the few milliseconds of a one-line file carry no
  # measuring program; the peak memory is taken in runs of its own.
  for ((i = 0; i < tours; i++)); do
    une_mesure awk "$cmd_awk"
    une_mesure batch "$cmd_batch"
  done
  local ta tb pa pb ratio
  ta=$(mediane "$dossier/awk.t")
  tb=$(mediane "$dossier/batch.t")
  pa=$(pic "$cmd_awk")
  pb=$(pic "$cmd_batch")
  ratio=$(awk "BEGIN { printf \"%.2f\", $tb / $ta }")
  printf '%s: %s bytes, median of %d rounds\n' "$cas" "$(stat -c %s "$base")" "$tours"
  printf '  awk           %9.4f s  peak %7d KiB\n' "$ta" "$pa"
  printf '  lirand-batch  %9.4f s  peak %7d KiB\n' "$tb" "$pb"
  printf '  ratio lirand-batch / awk: %s (goal <= %s)\n' "$ratio" "$objectif"
  printf 'lirand-batch/awk, %s: %s (objectif ≤ %s)\n' "$cas" "$ratio" "$objectif" >> "$resume"
  if [ "$pb" -gt "$pic_batch" ]; then pic_batch=$pb; pic_batch_ou=$cas; fi
}

base="$dossier/base.csv"
distincts="$dossier/distincts.csv"
une_ligne="$dossier/une-ligne.csv"
"$build/bench/genere-base" "$base" 1000000 >/dev/null
"$build/bench/genere-base" --distincts "$distincts" 1000000 >/dev/null
"$build/bench/genere-base" "$une_ligne" 1 >/dev/null

compare "base 1M" "$base" 5 0.5
compare "1M prénoms distincts inconnus" "$distincts" 5 1.0
compare "une ligne" "$une_ligne" 21 2

# The same base in UTF-8 without a mark against Windows-1252: the batch's
# processor time (user + system) on each, alternated round by round, and
# mawk's wall time on the UTF-8 base beside the batch's.
base8="$dossier/base-utf8.csv"
iconv -f WINDOWS-1252 -t UTF-8 "$base" > "$base8"
cpu() {  # label, command: appends its processor time in seconds
  /usr/bin/time -f "%U %S" -o "$dossier/temps" sh -c "$2"
  awk '{ printf "%.3f\n", $1 + $2 }' "$dossier/temps" >> "$dossier/$1.t"
}
rm -f "$dossier"/cpu1252.t "$dossier"/cpu8.t "$dossier"/awk8.t "$dossier"/batch8.t
cmd_awk8="$awk_ -F';' '{print \$0\";\"toupper(substr(\$3,1,1)) tolower(substr(\$3,2))}' '$base8' > '$dossier/awk.out'"
cmd_batch1252="'$build/batch/lirand-batch' -q -p 3 -o '$dossier/lirand.out' '$base'"
cmd_batch8="'$build/batch/lirand-batch' -q -p 3 -o '$dossier/lirand.out' '$base8'"
for ((i = 0; i < 7; i++)); do
  cpu cpu1252 "$cmd_batch1252"
  cpu cpu8 "$cmd_batch8"
  une_mesure awk8 "$cmd_awk8"
  une_mesure batch8 "$cmd_batch8"
done
c1=$(mediane "$dossier/cpu1252.t")
c8=$(mediane "$dossier/cpu8.t")
ta8=$(mediane "$dossier/awk8.t")
tb8=$(mediane "$dossier/batch8.t")
ratio_cpu=$(awk "BEGIN { printf \"%.2f\", $c8 / $c1 }")
ratio_awk8=$(awk "BEGIN { printf \"%.2f\", $tb8 / $ta8 }")
printf 'base 1M in UTF-8 without a mark: %s bytes, median of 7 rounds\n' "$(stat -c %s "$base8")"
printf '  processor time lirand-batch: Windows-1252 %s s, UTF-8 %s s, ratio %s (goal <= 1.1)\n' "$c1" "$c8" "$ratio_cpu"
printf '  wall time: awk %.4f s, lirand-batch %.4f s, ratio %s (goal <= 0.5)\n' "$ta8" "$tb8" "$ratio_awk8"
printf 'processeur lirand-batch UTF-8/Windows-1252, base 1M: %s (objectif ≤ 1.1)\n' "$ratio_cpu" >> "$resume"
printf 'lirand-batch/awk, base 1M en UTF-8: %s (objectif ≤ 0.5)\n' "$ratio_awk8" >> "$resume"

rm -f "$base8"
# The report of parts not found on the million distinct unknown names, with
# the model's suggestions and without them: the same program copied where it
# finds no model (it then leaves the two columns empty). Times are medians of
# rounds, interleaved; the memory of a part is the peak with the report less
# the peak without it, over the report's lines.
rapport() {  # rounds
  local tours=$1 sans="$dossier/sans-modele"
  mkdir -p "$sans"
  cp "$build/batch/lirand-batch" "$sans/"
  local cmd_avec="'$build/batch/lirand-batch' -q -p 3 -o '$dossier/r.out' --non-trouves '$dossier/avec.nt' '$distincts'"
  local cmd_sans="'$sans/lirand-batch' -q -p 3 -o '$dossier/r.out' --non-trouves '$dossier/sans.nt' '$distincts' 2>/dev/null"
  local cmd_nu="'$build/batch/lirand-batch' -q -p 3 -o '$dossier/r.out' '$distincts'"
  rm -f "$dossier"/avec.t "$dossier"/sans.t
  for ((i = 0; i < tours; i++)); do
    une_mesure sans "$cmd_sans"
    une_mesure avec "$cmd_avec"
  done
  local ts ta ps pa pn parties proposees ratio octets modele
  ts=$(mediane "$dossier/sans.t")
  ta=$(mediane "$dossier/avec.t")
  ps=$(pic "$cmd_sans")
  pa=$(pic "$cmd_avec")
  pn=$(pic "$cmd_nu")
  parties=$(($(wc -l < "$dossier/avec.nt")))
  proposees=$(grep -c '[0-9];[^;]' "$dossier/avec.nt" || true)
  modele=$(stat -c %s "$build/share/orvy-lirand/LirandModeleAccents.txt" 2>/dev/null || echo 0)
  ratio=$(awk "BEGIN { printf \"%.2f\", $ta / $ts }")
  octets=$(awk "BEGIN { printf \"%.0f\", ($pa - $pn) * 1024 / $parties }")
  printf -- '--non-trouves on 1M distinct unknown names: %d parts, %d suggestions, median of %d rounds\n' \
    "$parties" "$proposees" "$tours"
  printf '  without suggestions  %9.4f s  peak %7d KiB\n' "$ts" "$ps"
  printf '  with suggestions     %9.4f s  peak %7d KiB (model file %d bytes)\n' "$ta" "$pa" "$modele"
  printf '  without the report              peak %7d KiB\n' "$pn"
  printf '  ratio with / without suggestions: %s (goal <= 1.2); %s bytes a part, model included\n' "$ratio" "$octets"
  printf 'suggestions / sans, rapport de 1M parties: %s (objectif ≤ 1.2)\n' "$ratio" >> "$resume"
  printf 'mémoire par partie du rapport, modèle compris: %s octets (README: ~130 + le modèle)\n' "$octets" >> "$resume"
  rm -f "$dossier"/avec.nt "$dossier"/sans.nt
}
rapport 3

rm -f "$base" "$distincts" "$une_ligne" "$dossier"/*.out
ligne_grande=""
if [ "${LIRAND_GRANDE_BASE:-1}" != 0 ]; then
  grande="$dossier/grande.csv"
  "$build/bench/genere-base" "$grande" 20000000 >/dev/null
  /usr/bin/time -f "%e %M" -o "$dossier/temps" "$build/batch/lirand-batch" -p 3 -o "$dossier/grande.out" "$grande" 2>/dev/null
  read -r t m < "$dossier/temps"
  echo "1 GB base: $(stat -c %s "$grande") bytes in $t s, peak $m KiB"
  rm -f "$grande" "$dossier/grande.out"
  if [ "$m" -gt "$pic_batch" ]; then pic_batch=$m; pic_batch_ou="base de 1 Go"; fi
fi

charge_fin=$(charge)
echo "load average at end: $charge_fin"
echo "== résumé lirand-batch (médianes; charge de la machine au début $charge_debut, à la fin $charge_fin)"
cat "$resume"
awk "BEGIN { printf \"pic mémoire lirand-batch: %.1f Mo, sur %s (objectif < 16 Mo)\n\", $pic_batch * 1024 / 1e6, \"$pic_batch_ou\" }"
