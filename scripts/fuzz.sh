#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each over a copy of its seed corpus, all at once.
# A crash, a hang or a sanitizer report fails the script; the input that caused it is kept
# in build/fuzz/artifacts/. FUZZ_SECONDS sets the time per target (60 by default); any
# arguments are passed on to every target (for a long run: -runs=10000000).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang libclang-rt-14-dev
targets=(item_reader_fuzz print_file_fuzz forms_flow_fuzz design_file_fuzz key_decoder_fuzz
  printer_command_fuzz pdf_page_fuzz listing_fuzz shown_text_fuzz command_line_fuzz)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

seconds="${FUZZ_SECONDS:-60}"
artifacts="$PWD/build/fuzz/artifacts"
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pids=()
for target in "${targets[@]}"; do
  cp -r "fuzz/corpus/$target" "$work/$target"
  build/fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$@" "$work/$target" \
    >"$work/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    echo "fuzz $target: clean, ${runs:-?} runs"
  else
    echo "fuzz $target: FAILED (input kept in $artifacts)"
    tail -n 80 "$work/$target.log"
    failed=1
  fi
done
exit "$failed"
