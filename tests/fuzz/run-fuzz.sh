#!/usr/bin/env bash
# Builds the libFuzzer programs with clang, AddressSanitizer and UndefinedBehaviorSanitizer (the
# libraries under test instrumented too) in their own build folder and runs each for a bounded
# time:
#   fuzz_valuetexts                  the value-text parsers and formatters
#   fuzz_dae_chunk                   the controls chunk reader and restore
#   fuzz_vst_stereo, fuzz_vst_mono   each VST effect's dispatcher, parameter and process entries
#   fuzz_vst_chunk_stereo, fuzz_vst_chunk_mono   each VST effect's stored state (effSetChunk)
#
#   tests/fuzz/run-fuzz.sh [seconds [fuzzer...]]     (default: 60 s each, every fuzzer)
# ZK_FUZZ_BUILD chooses the build folder (default: build-fuzz in the repository). New inputs are
# kept in <build>/fuzz-corpus/<fuzzer>; a crash leaves its input beside it and fails the script.
set -eu
seconds=${1:-60}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds [fuzzer...]]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZK_FUZZ_BUILD:-$root/build-fuzz}

# Each fuzzer's longest input and its seeds (folders beside this script).
declare -A max_len=([fuzz_valuetexts]=600 [fuzz_dae_chunk]=4096 [fuzz_vst_stereo]=2048 [fuzz_vst_mono]=2048
                    [fuzz_vst_chunk_stereo]=1024 [fuzz_vst_chunk_mono]=1024)
declare -A seeds=([fuzz_valuetexts]=valuetexts-seeds [fuzz_dae_chunk]=chunk-seeds
                  [fuzz_vst_stereo]=dispatcher-seeds [fuzz_vst_mono]=dispatcher-seeds
                  [fuzz_vst_chunk_stereo]=state-chunk-seeds [fuzz_vst_chunk_mono]=state-chunk-seeds)
all=(fuzz_valuetexts fuzz_dae_chunk fuzz_vst_stereo fuzz_vst_mono fuzz_vst_chunk_stereo fuzz_vst_chunk_mono)
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=("${all[@]}")
for f in "${fuzzers[@]}"; do
  if [ -z "${max_len[$f]:-}" ]; then
    echo "$0: no fuzzer $f (there are ${all[*]})" >&2
    exit 2
  fi
done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_FUZZ=ON -DZK_ASAN=ON -DZK_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${fuzzers[@]}"

export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for f in "${fuzzers[@]}"; do
  corpus=$build/fuzz-corpus/$f
  mkdir -p "$corpus"
  "$build/tests/fuzz/$f" -max_total_time="$seconds" -max_len="${max_len[$f]}" \
    -print_final_stats=1 -artifact_prefix="$corpus-" "$corpus" "$root/tests/fuzz/${seeds[$f]}"
done
