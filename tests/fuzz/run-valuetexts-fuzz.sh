#!/usr/bin/env bash
# Builds the value-text fuzzer with clang, AddressSanitizer and UndefinedBehaviorSanitizer in its
# own build folder and runs it for a bounded time.
#   tests/fuzz/run-valuetexts-fuzz.sh [seconds]     (default 60)
# ZK_FUZZ_BUILD chooses the build folder (default: build-fuzz in the repository). New inputs are
# kept in <build>/fuzz-corpus/valuetexts; a crash leaves its input beside it and fails the script.
set -eu
seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZK_FUZZ_BUILD:-$root/build-fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_FUZZ=ON -DZK_ASAN=ON -DZK_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_valuetexts

corpus=$build/fuzz-corpus/valuetexts
mkdir -p "$corpus"
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/tests/fuzz/fuzz_valuetexts" -max_total_time="$seconds" -max_len=600 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz-corpus/valuetexts-" \
  "$corpus" "$root/tests/fuzz/valuetexts-seeds"
