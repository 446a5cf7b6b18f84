#!/usr/bin/env bash
# Builds everything and runs every test:
#   1. the normal build and the whole suite;
#   2. the concurrency stress tests under ThreadSanitizer (label "threads", and the DAE one);
#   3. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. short runs of the fuzzers (value texts, controls chunk, VST dispatcher and stored state of
#      each effect).
# ZK_FUZZ_SECONDS sets the length of each fuzz run (default 10; 0 skips them).
# The builds here carry no debug information beyond line tables: it halves the build time of a
# 2-core machine, and sanitizer reports still name files and lines.
set -eu
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
fuzz_seconds=${ZK_FUZZ_SECONDS:-10}

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== ThreadSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-tsan -DZK_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-tsan -j "$jobs" --target zk_threads_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
ctest --test-dir build-tsan --output-on-failure -L threads -j "$jobs"
ctest --test-dir build-tsan --output-on-failure -R '^dae\.ProcessThreads' -j "$jobs"
unset TSAN_OPTIONS

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-asan -DZK_ASAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS="abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/platform/gui/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -LE threads -j "$jobs"

if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzzers, ${fuzz_seconds} s each"
  ZK_FUZZ_BUILD=$PWD/build-fuzz bash tests/fuzz/run-fuzz.sh "$fuzz_seconds"
fi
echo "== all tests passed"
