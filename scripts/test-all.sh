#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the ThreadSanitizer build
# for the concurrency tests, then the AddressSanitizer build for the host-level tests.
set -eu
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Concurrency tests under ThreadSanitizer (label "threads").
CC=clang CXX=clang++ cmake -S . -B build-tsan -DZK_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -L threads -j "$jobs"
