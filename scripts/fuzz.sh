#!/usr/bin/env bash
# Runs each fuzz target of a fuzz build for a set time, one after the other,
# from a fresh copy of its seed corpus (the repository's corpus is never
# written to). Fails when a target finds a crash; the input that caused it
# is kept in <build>/fuzz-artefacts/<target>/.
#
# Usage: scripts/fuzz.sh BUILD_FOLDER [SECONDS_PER_TARGET] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:?build folder}
secondes=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(fuzz_decodage fuzz_conversion fuzz_liste fuzz_flux)

echecs=()
for cible in "${cibles[@]}"; do
  programme="$build/fuzz/$cible"
  if [ ! -x "$programme" ]; then
    echo "missing $programme (configure with -DLIRAND_FUZZ=ON)" >&2
    exit 2
  fi
  corpus="$build/fuzz-corpus/$cible"
  artefacts="$build/fuzz-artefacts/$cible"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artefacts"
  cp fuzz/corpus/"$cible"/* "$corpus"/
  journal="$build/fuzz-$cible.log"
  echo "== $cible: ${secondes} s (log: $journal)"
  "$programme" -max_total_time="$secondes" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artefacts/" "$corpus" >"$journal" 2>&1
  code=$?
  # The last coverage line and the totals.
  grep -E '^#[0-9]+' "$journal" | tail -n 1
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$journal"
  if [ $code -ne 0 ]; then
    echo "!! $cible failed (exit $code); see $journal and $artefacts" >&2
    grep -E -A 30 '==== check failed|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' "$journal" | head -n 40 >&2
    echecs+=("$cible")
  fi
done

if [ ${#echecs[@]} -ne 0 ]; then
  echo "fuzzing found failures in: ${echecs[*]}" >&2
  exit 1
fi
echo "fuzzing: no failure"
