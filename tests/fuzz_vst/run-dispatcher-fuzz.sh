#!/usr/bin/env bash
# Builds the VST dispatcher fuzzers (stereo and mono effect) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in their own build folder and runs each for a bounded time.
#   tests/fuzz_vst/run-dispatcher-fuzz.sh [seconds per effect]     (default 60)
# ZK_FUZZ_VST_BUILD chooses the build folder (default: build-fuzz-vst in the repository).
set -eu
seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZK_FUZZ_VST_BUILD:-$root/build-fuzz-vst}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_FUZZ=ON -DZK_ASAN=ON -DZK_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_vst_stereo fuzz_vst_mono

export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for variant in stereo mono; do
  corpus=$build/fuzz-corpus/vst-$variant
  mkdir -p "$corpus"
  "$build/tests/fuzz_vst/fuzz_vst_$variant" -max_total_time="$seconds" -max_len=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-corpus/vst-$variant-" \
    "$corpus" "$root/tests/fuzz_vst/seeds"
done
