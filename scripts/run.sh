#!/usr/bin/env bash
# Builds foundry and starts it in a working directory of its own, so PRINT.FIL,
# ERROR.DAT and the printer file land there and not in the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target foundry recsheet >/dev/null
work="${FOUNDRY_WORKDIR:-$PWD/run}"
mkdir -p "$work"
cp build/default/*.DAT build/default/CREDIT.CLP "$work"/
cd "$work"
exec "$OLDPWD/build/default/foundry"
