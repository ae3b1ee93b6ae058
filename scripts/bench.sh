#!/usr/bin/env bash
# Builds the bench preset, runs the benchmarks and the terminal harness (foundry against
# dialog --rangebox in an 80 by 25 pseudo-terminal), then the start of foundry FILE with a
# long history, and names the machine they ran on.
# Arguments go to the harness, e.g. scripts/bench.sh --runs 50
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh libbenchmark-dev dialog whiptail enscript ghostscript
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target foundry_bench foundry_batch_bench term_harness \
    start_harness
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo
build/bench/foundry_bench
echo
build/bench/foundry_batch_bench
echo
build/bench/term_harness "$@"
echo
build/bench/start_harness
