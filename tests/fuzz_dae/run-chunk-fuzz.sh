#!/usr/bin/env bash
# Builds the controls-chunk fuzzer with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# its own build folder and runs it for a bounded time.
#   tests/fuzz_dae/run-chunk-fuzz.sh [seconds]     (default 60)
# ZK_FUZZ_DAE_BUILD chooses the build folder (default: build-fuzz-dae in the repository). New
# inputs are kept in <build>/fuzz-corpus/chunk; a crash leaves its input beside it and fails
# the script.
set -eu
seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZK_FUZZ_DAE_BUILD:-$root/build-fuzz-dae}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_FUZZ=ON -DZK_ASAN=ON -DZK_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_dae_chunk

corpus=$build/fuzz-corpus/chunk
mkdir -p "$corpus"
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/tests/fuzz_dae/fuzz_dae_chunk" -max_total_time="$seconds" -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz-corpus/chunk-" \
  "$corpus" "$root/tests/fuzz_dae/chunk-seeds"
