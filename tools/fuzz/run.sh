#!/usr/bin/env bash
# The long fuzz run for before a release: the same seeded fuzzers as the test suite, many more cases.
#   tools/fuzz/run.sh [build/release] [iterations per fuzzer, default 50000] [seed, default: random]
# A failure prints its case number and seed; run again with that seed to see it once more.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
iterations=${2:-50000}
seed=${3:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
cmake --build "$build" --target fd_fuzz_tests
echo "fuzzing with $iterations cases per fuzzer, seed $seed"
FD_FUZZ_ITERATIONS="$iterations" FD_FUZZ_SEED="$seed" "$build/tests/fuzz/fd_fuzz_tests"
