#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing need on Debian 12 (as root).
# Does nothing when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-qpa-plugins libgl-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0 fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  valgrind libx11-dev gettext-base
  qt6-svg-dev qt6-translations-l10n qt6-charts-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools poppler-utils
  desktop-file-utils appstream lintian dpkg-dev fakeroot man-db groff-base file binutils
  dbus dbus-daemon at-spi2-core python3-pyatspi
  libeigen3-dev libgsl-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
