#!/usr/bin/env bash
# The manual pages render without a single warning, fit an 80-column terminal, give
# whatis and apropos their NAME line, and show every option the program's --help lists.
# Usage: man_pages_test.sh MAN_DIR FOUNDRY RECSHEET
set -uo pipefail
man_dir=$1
declare -A programs=([foundry]=$2 [recsheet]=$3)
export LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for name in "${!programs[@]}"; do
  page=$man_dir/$name.6
  if ! rendered=$(man --warnings -E UTF-8 -l "$page" 2>"$warnings"); then
    fail "$page does not render"
  fi
  if [ -s "$warnings" ]; then
    fail "$page renders with warnings:"
    cat "$warnings" >&2
  fi
  width=$(printf '%s\n' "$rendered" | wc -L)
  ((width <= 80)) || fail "$page has a line of $width columns: $(printf '%s\n' "$rendered" | awk 'length > 80')"
  lexgrog "$page" >/dev/null || fail "$page has no NAME line that whatis understands"
  synopsis=$(printf '%s\n' "$rendered" | sed -n '/^SYNOPSIS/,/^[A-Z]/p')
  options=$(timeout 20 "${programs[$name]}" --help </dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "$name --help lists no options"
  for option in $options; do
    grep -q -- "$option" <<<"$synopsis" || fail "$page does not show $option in its SYNOPSIS"
  done
done
exit $((failures > 0))
