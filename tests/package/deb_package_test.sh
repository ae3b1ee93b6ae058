#!/usr/bin/env bash
# cpack -G DEB makes a package of the games section that depends on ncurses and holds the
# programs in /usr/games, the data, the user's docs, the Debian copyright and changelog and
# the manual pages; extracted anywhere, its programs run and find their data.
# Usage: deb_package_test.sh CPACK BUILD_DIR VERSION DEB_VERSION STATIC_RUNTIME(1|0) DATA_FILE...
set -uo pipefail
cpack=$1 build_dir=$2 version=$3 deb_version=$4 static=$5
shift 5
source "$(dirname "$0")/installed_tree.sh"
make_deb "$cpack" "$build_dir" "$deb_version" || exit 1

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = foundry ] || fail "package name \"$(field Package)\""
[ "$(field Version)" = "$deb_version" ] || fail "package version \"$(field Version)\", not $deb_version"
[ "$(field Section)" = games ] || fail "section \"$(field Section)\", not games"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
  fail "the maintainer \"$(field Maintainer)\" is not a name and an address"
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
doc=$scratch/root/usr/share/doc/foundry
# The overrides say why a tag does not apply; the lintian test reads them.
[ -f "$scratch/root/usr/share/lintian/overrides/foundry" ] || fail "no lintian overrides"
rm -r "$scratch/root/usr/share/lintian"
expect_tree "$scratch/root" /usr/games /usr "$@" -- README copyright changelog.Debian.gz
# The changelog's latest entry is this version; the copyright file names its format.
gzip -dc "$doc/changelog.Debian.gz" | head -n 1 | grep -qF "foundry ($deb_version) " ||
  fail "changelog.Debian.gz does not begin with $deb_version"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$doc/copyright" || fail "the copyright file is not in the machine-readable format"
expect_manual_by_name "$scratch/root/usr/share/man"
expect_runs "$scratch/root/usr/games" "$version"
exit $((failures > 0))
