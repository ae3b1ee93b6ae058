#!/usr/bin/env bash
# Builds everything and runs every test: the whole suite, then the unit tests under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
