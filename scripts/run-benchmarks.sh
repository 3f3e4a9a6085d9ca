#!/usr/bin/env bash
# Runs every benchmark built under the build folder given as $1 (those whose
# name holds $2 only, when given: "fenetre" for the window's alone), then
# prints again, last, the summaries of ratios and goals, each marked OK or
# NON ATTEINT, that the window benchmark and the batch comparison end with
# (from their line "== résumé"), the window's first.
set -euo pipefail
build=${1:-build}
filtre=${2:-}
sorties=$(mktemp -d /tmp/lirand-resultats-XXXXXX)
trap 'rm -rf "$sorties"' EXIT
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  case "$(basename "$b")" in *"$filtre"*) ;; *) continue ;; esac
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 | tee "$sorties/$(basename "$b").txt"
done
case batch in
  *"$filtre"*)
    echo "== lirand-batch against awk"
    bash bench/batch_contre_awk.sh "$build" | tee "$sorties/batch.txt"
    ;;
esac

echo
echo "==== the summaries again"
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
for f in "$sorties/bench_fenetre.txt" "$sorties/batch.txt"; do
  if [ -f "$f" ]; then sed -n '/^== résumé/,$p' "$f"; fi
done
