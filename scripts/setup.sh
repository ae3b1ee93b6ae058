#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
# cups and its tools (cups-client for lp, poppler-utils for pdfinfo and pdftoppm) serve the
# test that prints through a private CUPS; printer-driver-cups-pdf is the PDF printer the
# README describes.
packages=(cmake g++ make libgtest-dev libncurses-dev tmux
  cups cups-client printer-driver-cups-pdf poppler-utils "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
