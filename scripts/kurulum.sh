#!/usr/bin/env bash
# Installs, from Debian's package registry, whatever the program and its tests need and this
# machine lacks. Safe to run again: it installs nothing when everything is there.
set -euo pipefail

paketler=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libxkbcommon-dev
  libsqlitecpp-dev libsqlite3-dev libpng-dev zlib1g-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation fonts-liberation2 fonts-noto-color-emoji python3-fonttools fontconfig
  xvfb xauth xclip xdotool imagemagick
  poppler-utils
  dbus at-spi2-core python3-pyatspi
  g++-mingw-w64-x86-64 wine wine64
  clang libclang-rt-14-dev
  dpkg-dev file librsvg2-bin xdg-user-dirs
  lintian desktop-file-utils appstream dex
)

eksikler=()
for p in "${paketler[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    eksikler+=("$p")
  fi
done

if ((${#eksikler[@]})); then
  echo "Kuruluyor: ${eksikler[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${eksikler[@]}" >/dev/null
fi
