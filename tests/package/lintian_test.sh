#!/usr/bin/env bash
# lintian, Debian's package checker, finds no error and no warning in the package; the
# informational tags are shown. lintian is installed first where it is missing.
# Usage: lintian_test.sh SETUP_SCRIPT CPACK BUILD_DIR DEB_VERSION
set -uo pipefail
setup=$1 cpack=$2 build_dir=$3 deb_version=$4
source "$(dirname "$0")/installed_tree.sh"
command -v lintian >/dev/null || "$setup" lintian >&2 || {
  fail "lintian is missing and could not be installed"
  exit 1
}
make_deb "$cpack" "$build_dir" "$deb_version" || exit 1
report=$(lintian --info --display-level '>=info' "$deb" 2>&1)
printf '%s\n' "$report"
if grep -qE '^[EW]: ' <<<"$report"; then fail "lintian reports errors or warnings"; fi
exit $((failures > 0))
