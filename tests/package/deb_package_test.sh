#!/usr/bin/env bash
# cpack -G DEB makes a package of the games section that depends on ncurses and holds the
# programs, data, docs and manual pages; extracted anywhere, its programs run.
# Usage: deb_package_test.sh CPACK BUILD_DIR VERSION STATIC_RUNTIME(1|0) DATA_FILE...
set -uo pipefail
cpack=$1 build_dir=$2 version=$3 static=$4
shift 4
source "$(dirname "$0")/installed_tree.sh"

if ! log=$("$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" 2>&1); then
  echo "$log" >&2
  fail "cpack -G DEB fails"
  exit 1
fi
deb=$scratch/out/foundry_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || {
  fail "no $(basename "$deb") made: $(ls "$scratch/out")"
  exit 1
}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = foundry ] || fail "package name \"$(field Package)\""
[ "$(field Version)" = "$version" ] || fail "package version \"$(field Version)\", not $version"
[ "$(field Section)" = games ] || fail "section \"$(field Section)\", not games"
# The terminal backend takes the terminal's capabilities from ncurses' terminfo library.
grep -qE 'libtinfo[0-9]|libncursesw[0-9]' <<<"$(field Depends)" ||
  fail "no dependency on ncurses: $(field Depends)"
# recsheet writes PDF sheets with cairo and libpaper, in a font found at run time.
for needed in libcairo2 libpaper1 fonts-dejavu-core; do
  grep -qw "$needed" <<<"$(field Depends)" || fail "no dependency on $needed: $(field Depends)"
done
if [ "$static" = 1 ] && grep -q 'libstdc++' <<<"$(field Depends)"; then
  fail "depends on the C++ runtime that the programs carry: $(field Depends)"
fi
description=$(field Description)
(($(wc -l <<<"$description") > 2)) || fail "no long description: $description"

dpkg-deb -x "$deb" "$scratch/root"
expect_tree "$scratch/root" /usr "$@"
expect_manual_by_name "$scratch/root/usr/share/man"
expect_runs "$scratch/root/usr/bin" "$version"
exit $((failures > 0))
