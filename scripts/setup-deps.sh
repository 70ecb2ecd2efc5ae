#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine. Installs nothing
# when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libxtst-dev
  # The window tests run on a desktop: a light window manager, and xprop to see it is up.
  openbox x11-utils
  # The acceptance run reads the status bar and the message boxes back from the screen.
  tesseract-ocr tesseract-ocr-eng
  # The dialogs' font, and its condensed cut that fits the dialog templates.
  fonts-dejavu-core fonts-dejavu-extra
  # The fuzz preset: clang with libFuzzer's runtime, and the symbolizer for readable reports.
  clang libclang-rt-14-dev llvm
  desktop-file-utils xdg-utils shared-mime-info libglib2.0-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
