#!/usr/bin/env bash
# Builds the benchmarks in Release for this tree and for the sources of an earlier commit
# (default: the engine before its block kernels) and runs both, one after the other, so that
# the figures before and after come from the same machine and the same benchmark programs.
#   bash bench/before-after.sh [commit] [repetitions]
set -eu
cd "$(dirname "$0")/.."
base=${1:-6b6d19f}
reps=${2:-5}
jobs=$(nproc)
old=build-bench-$base

rm -rf "$old" && mkdir -p "$old/src"
git archive "$base" | tar -x -C "$old/src"
# Today's benchmark programs over the old engine; its reference checks itself with the
# portable kernels alone.
cp bench/engine/* "$old/src/bench/engine/"
cp bench/vst/bench_vst.cpp "$old/src/bench/vst/"
cp engine/SectionKernels.h engine/SectionKernels.cpp engine/SectionKernelTables.h "$old/src/engine/"
cat > "$old/src/engine/SectionKernelStubs.cpp" <<'STUB'
#include "SectionKernelTables.h"
const SectionKernels::Table* Sse2KernelTable() { return nullptr; }
const SectionKernels::Table* Avx2KernelTable() { return nullptr; }
const SectionKernels::Table* Avx512KernelTable() { return nullptr; }
STUB

for tree in "$old/src:$old/build" ".:build-release"; do
  src=${tree%%:*}
  bin=${tree##*:}
  # The main job configures build-release without benchmarks: switch them on again.
  cmake -S "$src" -B "$bin" -DCMAKE_BUILD_TYPE=Release -DZK_BENCH=ON >/dev/null
  cmake --build "$bin" -j "$jobs" --target bench_engine bench_vst >/dev/null
done

for bin in "$old/build" build-release; do
  echo "== $bin"
  "$bin/bench/engine/bench_engine" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    2>/dev/null | sed -n '/^configuration/,$p'
  "$bin/bench/vst/bench_vst" --benchmark_repetitions="$reps" --benchmark_filter='(single|double)' \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_(median|mean) '
done
