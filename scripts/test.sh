#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests under the sanitizers, built with clang
# and cross-built for aarch64 (run under qemu), the fuzzers, then the whole suite on a build
# where any compiler warning is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

scripts/setup.sh clang
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"
ctest --preset clang -j "$jobs"

# The cross build takes its libraries from Debian's arm64 packages, through multiarch.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo dpkg --add-architecture arm64
fi
scripts/setup.sh g++-aarch64-linux-gnu qemu-user libncurses-dev:arm64 libcairo2-dev:arm64 \
  libpaper-dev:arm64 libgtest-dev:arm64
cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64 -j "$jobs"
ctest --preset aarch64 -j "$jobs"

if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi
cmake --preset strict >/dev/null
cmake --build --preset strict -j "$jobs"
ctest --preset strict -j "$jobs"
