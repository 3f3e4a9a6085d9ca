#!/usr/bin/env bash
# Runs every benchmark built under the build folder given as $1.
set -euo pipefail
build=${1:-build}
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
echo "== lirand-batch against awk"
bash bench/batch_contre_awk.sh "$build"
