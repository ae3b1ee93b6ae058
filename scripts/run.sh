#!/usr/bin/env bash
# Builds foundry and starts it in a working directory of its own, so PRINT.FIL,
# ERROR.DAT and the printer file land there and not in the source tree.
# Says what it is doing while it builds, and shows a failed step's messages.
set -euo pipefail
cd "$(dirname "$0")/.."

say() { printf 'run.sh: %s\n' "$*" >&2; }

# The build's own output goes to the log; the terminal sees one line of how far it is.
log=$(mktemp "${TMPDIR:-/tmp}/foundry-build.XXXXXX")
trap 'rm -f "$log"' EXIT

# Reads the build's output of target $1 and shows how far it is: make's "[ 45%]" or
# ninja's "[12/80]".
show_progress() {
  local line shown="" percent
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] && ((BASH_REMATCH[2] > 0)); then
      percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    [[ $percent == "$shown" ]] && continue
    shown=$percent
    if [[ -t 2 ]]; then
      printf '\rrun.sh: building %s: %3d%%' "$1" "$percent" >&2
    else
      say "building $1: $percent%"
    fi
  done
  if [[ -t 2 && -n $shown ]]; then printf '\n' >&2; fi
}

# Shows what a failed step wrote, without the progress lines, and stops.
failed() {
  grep -Ev '^\[ *[0-9]+%\]|^\[[0-9]+/[0-9]+\]' "$log" >&2 || true
  say "$1 failed (exit status $2)"
  exit "$2"
}

say "checking the packages building and running need"
scripts/setup.sh
say "configuring the build in build/default"
cmake --preset default >"$log" 2>&1 || failed "configuring" "$?"
: >"$log"
# One target at a time, so that each one's share counts up from the start.
for target in foundry recsheet; do
  if ! cmake --build --preset default -j "$(nproc)" --target "$target" 2>&1 |
    show_progress "$target"; then
    failed "building $target" "${PIPESTATUS[0]}"
  fi
done

work="${FOUNDRY_WORKDIR:-$PWD/run}"
mkdir -p "$work"
cp build/default/*.DAT build/default/CREDIT.CLP "$work"/
cd "$work"
rm -f "$log"
say "starting foundry in $work"
exec "$OLDPWD/build/default/foundry"
