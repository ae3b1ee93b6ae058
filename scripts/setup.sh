#!/usr/bin/env bash
# Installs the Debian packages that are missing: those building and running the programs
# need; with --tests also those the tests need; and any packages named after that.
# Usage: setup.sh [--tests] [PACKAGE...]
set -euo pipefail
# Building: the compiler and CMake, ncurses' terminfo library, and for the PDF sheets cairo,
# libpaper and the font they are set in.
build_and_run=(cmake g++ make pkg-config libncurses-dev libcairo2-dev libpaper-dev
  fonts-dejavu-core)
# tmux drives the end-to-end runs. cups and its tools (cups-client for lp, poppler-utils for
# pdfinfo, pdftotext and pdftoppm) serve the test that prints through a private CUPS and the
# PDF sheets' tests; printer-driver-cups-pdf is the PDF printer the README describes.
# man-db, groff-base, dpkg-dev and lintian: the manual-page and package tests (man, lexgrog,
# dpkg-shlibdeps, dpkg-deb, lintian). xterm, rxvt-unicode, screen, xvfb, xdotool and xterm's
# fonts: the tests in real terminals. python3 reads back the CSV and JSON that --list writes.
# clang-tidy runs the project's checks over the product code.
tests=(libgtest-dev tmux cups cups-client printer-driver-cups-pdf poppler-utils
  man-db groff-base dpkg-dev lintian xterm rxvt-unicode screen xvfb xdotool xfonts-base python3
  clang-tidy)
packages=("${build_and_run[@]}")
if [ "${1:-}" = --tests ]; then
  packages+=("${tests[@]}")
  shift
fi
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  # A package whose triggers are still pending (t, W) is installed and works.
  dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^[ih][itW]' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  # Another install on the machine may hold the lock for a while: wait for it.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
    "${missing[@]}"
fi
