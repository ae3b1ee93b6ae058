#!/usr/bin/env bash
# cmake --install with a DESTDIR and a prefix of its own lays out the programs, data, docs
# and manual pages, and the installed programs run from anywhere.
# Usage: install_layout_test.sh CMAKE BUILD_DIR VERSION STATIC_RUNTIME(1|0) DATA_FILE...
set -uo pipefail
cmake=$1 build_dir=$2 version=$3 static=$4
shift 4
source "$(dirname "$0")/installed_tree.sh"
destdir=$scratch/destdir
prefix=/opt/foundry

if ! log=$(DESTDIR=$destdir "$cmake" --install "$build_dir" --prefix "$prefix" 2>&1); then
  echo "$log" >&2
  fail "cmake --install fails"
fi
expect_tree "$destdir" "$prefix/bin" "$prefix" "$@" -- README LICENSE
expect_manual_by_name "$destdir$prefix/share/man"
expect_static_runtime "$destdir$prefix/bin" "$static"
expect_runs "$destdir$prefix/bin" "$version"
exit $((failures > 0))
