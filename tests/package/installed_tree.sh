# shellcheck shell=bash
# Checks shared by the install and package tests, sourced by both: what a laid-out tree
# holds, and that its programs run from a working folder that holds nothing of theirs.
# Each test works in a scratch folder of its own, removed at its end.

scratch=$(mktemp -d)
tmux_socket=""
end_test() {
  [ -z "$tmux_socket" ] || tmux -S "$tmux_socket" kill-server 2>/dev/null
  rm -rf "$scratch"
}
trap end_test EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A program's output in a failure message: the start of it, control characters made visible.
shown() { printf '%s' "$1" | head -c 300 | cat -v; }

# expect_tree ROOT BIN_DIR PREFIX DATA_FILE... -- DOC_FILE...: ROOT holds the programs in
# BIN_DIR, the PDF printer in PREFIX/libexec/foundry, the data files (the example designs
# among them as examples/NAME.fdy), the named docs and the compressed manual pages under
# PREFIX, and nothing else.
expect_tree() {
  local root=$1 bin_dir=$2 prefix=$3
  shift 3
  local expected=("$bin_dir/foundry" "$bin_dir/recsheet" "$prefix/libexec/foundry/recsheet-pdf"
    "$prefix/share/man/man6/foundry.6.gz" "$prefix/share/man/man6/recsheet.6.gz")
  while (($#)) && [ "$1" != -- ]; do
    expected+=("$prefix/share/foundry/$1")
    shift
  done
  shift
  local doc
  for doc in "$@"; do expected+=("$prefix/share/doc/foundry/$doc"); done
  local difference
  if ! difference=$(diff <(printf '%s\n' "${expected[@]}" | sort) \
    <(cd "$root" && find . -type f -o -type l | sed 's/^\.//' | sort)); then
    fail "the tree under $root differs from the layout (< missing, > not expected):"
    echo "$difference" >&2
  fi
  local program
  for program in "$bin_dir/foundry" "$bin_dir/recsheet" "$prefix/libexec/foundry/recsheet-pdf"; do
    [ -x "$root$program" ] || fail "$program is not executable"
  done
  # Only the PDF printer loads the PDF libraries: the screens and a text sheet none.
  for program in foundry recsheet; do
    if readelf -d "$root$bin_dir/$program" | grep NEEDED | grep -qE 'cairo|fontconfig|paper'; then
      fail "$program needs a PDF library"
    fi
  done
  # The README is the user's, not the developers' with its build scripts.
  if grep -q 'scripts/' "$root$prefix/share/doc/foundry/README" 2>/dev/null; then
    fail "the installed README sends the user to the source tree's scripts"
  fi
}

# make_deb CPACK BUILD_DIR DEB_VERSION: packs the build's install with cpack -G DEB into the
# scratch folder and sets deb to the package's path; false when none is made.
make_deb() {
  local cpack=$1 build_dir=$2 deb_version=$3 log
  if ! log=$("$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" 2>&1); then
    echo "$log" >&2
    fail "cpack -G DEB fails"
    return 1
  fi
  deb=$scratch/out/foundry_${deb_version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] && return 0
  fail "no $(basename "$deb") made: $(ls "$scratch/out")"
  return 1
}

# expect_manual_by_name MAN_DIR: `man foundry` and `man recsheet` find the installed pages.
expect_manual_by_name() {
  local man_dir=$1 page found
  for page in foundry recsheet; do
    found=$(MANPATH=$man_dir man -w "$page" 2>&1)
    [ "$found" = "$man_dir/man6/$page.6.gz" ] || fail "man $page finds \"$found\", not the installed page"
  done
}

# expect_static_runtime BIN_DIR 1|0: the programs carry the C++ runtime inside exactly
# when the build was asked to link it in.
expect_static_runtime() {
  local bin_dir=$1 static=$2 program needed
  for program in foundry recsheet; do
    needed=$(readelf -d "$bin_dir/$program" | grep NEEDED)
    if [ "$static" = 1 ]; then
      if grep -q 'libstdc++' <<<"$needed"; then fail "$program needs the shared C++ runtime"; fi
    elif ! grep -q 'libstdc++' <<<"$needed"; then
      fail "$program does not use the shared C++ runtime"
    fi
  done
}

# expect_runs BIN_DIR VERSION: the programs name their version, and foundry, started in a
# terminal from an empty working folder, finds its data files: the credits screen needs
# CREDIT.CLP, the technology dialog's OK the structure and engine tables and the catalog,
# before the speed dialog shows.
expect_runs() {
  local bin_dir=$1 version=$2 program output
  local work=$scratch/work
  mkdir "$work"
  for program in foundry recsheet; do
    output=$(cd "$work" && timeout 20 "$bin_dir/$program" --version </dev/null 2>&1 | head -n 1)
    [ "$output" = "$program $version" ] || fail "$program --version says \"$(shown "$output")\""
  done

  # Without a terminal: --print replays a design with the installed data files and prints
  # it through the recsheet installed beside foundry.
  printf 'FOUNDRY DESIGN 1\nweight 55\ntechnology base=SPHERE engine=STANDARD sinks=SINGLE structure=STANDARD\nwalk 5\nadd MEDIUM LASER\n' \
    >"$work/design.txt"
  output=$(cd "$work" && RECSHEET_PRINTER="$work/sheet.prn" PATH=/usr/bin:/bin \
    timeout 20 "$bin_dir/foundry" --print design.txt </dev/null 2>&1) ||
    fail "foundry --print from an empty working folder failed: $(shown "$output")"
  grep -q 'MEDIUM LASER' "$work/sheet.prn" 2>/dev/null ||
    fail "foundry --print from an empty working folder printed no sheet"
  # A PDF through the PDF printer installed for recsheet.
  output=$(cd "$work" && PATH=/usr/bin:/bin \
    timeout 20 "$bin_dir/foundry" --print --pdf force.pdf design.txt </dev/null 2>&1) ||
    fail "foundry --print --pdf from an empty working folder failed: $(shown "$output")"
  [ "$(head -c 5 "$work/force.pdf" 2>/dev/null)" = "%PDF-" ] ||
    fail "foundry --print --pdf from an empty working folder wrote no PDF"

  # The installed example designs list and print from anywhere.
  local examples=("$bin_dir"/../share/foundry/examples/*.fdy)
  ((${#examples[@]} >= 6)) || fail "only ${#examples[@]} example designs are installed"
  output=$(cd "$work" && timeout 20 "$bin_dir/foundry" --list "${examples[@]}" </dev/null 2>&1) ||
    fail "foundry --list of the installed examples failed: $(shown "$output")"
  [ "$(grep -c '\.fdy ' <<<"$output")" = "${#examples[@]}" ] ||
    fail "foundry --list does not list every installed example: $(shown "$output")"
  output=$(cd "$work" && RECSHEET_PRINTER="$work/examples.prn" PATH=/usr/bin:/bin \
    timeout 20 "$bin_dir/foundry" --print "${examples[@]}" </dev/null 2>&1) ||
    fail "foundry --print of the installed examples failed: $(shown "$output")"

  tmux_socket=$scratch/tmux
  tmux -u -S "$tmux_socket" -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
    env LANG=C.UTF-8 PATH=/usr/bin:/bin sh -c "'$bin_dir/foundry'; echo foundry ended \$?; sleep 60"
  local step text keys
  for step in "CONTINUE:Enter" "SELECT MECH WEIGHT:Tab Enter" \
    "MAKE SELECTIONS:Tab Tab Tab Tab Tab Tab Tab Tab Enter" "WALK SPEED:"; do
    text=${step%%:*} keys=${step#*:}
    if ! screen_shows "$text"; then
      fail "foundry from an empty working folder never shows \"$text\":"
      tmux -S "$tmux_socket" capture-pane -p >&2
      return
    fi
    # shellcheck disable=SC2086 # one word per key
    [ -z "$keys" ] || tmux -S "$tmux_socket" send-keys $keys
  done
}

# screen_shows TEXT: the terminal shows TEXT within 15 seconds.
screen_shows() {
  local tries
  for ((tries = 0; tries < 150; tries++)); do
    tmux -S "$tmux_socket" capture-pane -p | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
