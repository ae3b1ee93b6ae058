#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
# cups and its tools (cups-client for lp, poppler-utils for pdfinfo and pdftoppm) serve the
# test that prints through a private CUPS; printer-driver-cups-pdf is the PDF printer the
# README describes. man-db, groff-base and dpkg-dev: the manual-page and package tests (man,
# lexgrog, dpkg-shlibdeps, dpkg-deb). libcairo2-dev, libpaper-dev, pkg-config and
# fonts-dejavu-core: the PDF sheets (poppler-utils reads them back in the tests).
packages=(cmake g++ make pkg-config libgtest-dev libncurses-dev libcairo2-dev libpaper-dev
  fonts-dejavu-core tmux
  cups cups-client printer-driver-cups-pdf poppler-utils man-db groff-base dpkg-dev "$@")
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
