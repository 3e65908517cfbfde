#!/usr/bin/env bash
# Builds the Windows half of the temporary picture files (render/gecici_dosya.*) with its test
# program using the MinGW cross compiler and runs it under Wine, in a Wine prefix of its own that
# is removed afterwards.
#   gecici_dosya.sh <source root> <build folder>
# Needs the Debian packages g++-mingw-w64-x86-64 and wine (scripts/kurulum.sh installs them).
set -euo pipefail

kaynak="$1"
cikti="$2"

for arac in x86_64-w64-mingw32-g++ wine wineserver; do
  if ! command -v "$arac" >/dev/null; then
    echo "HATA: '$arac' bulunamadı. Debian'da g++-mingw-w64-x86-64 ve wine paketlerini kurun" \
         "(bash scripts/kurulum.sh)." >&2
    exit 1
  fi
done

mkdir -p "$cikti"
program="$cikti/gecici_dosya_windows_testi.exe"
x86_64-w64-mingw32-g++ -std=c++20 -O1 -municode -Wall -Wextra -Wpedantic -Wshadow -Werror \
  -I"$kaynak/render/dosya" \
  -o "$program" \
  "$kaynak/tests/windows/gecici_dosya_windows_testi.cpp" "$kaynak/render/dosya/gecici_dosya.cpp" \
  -static-libgcc -static-libstdc++ -static

onek="$(mktemp -d "${TMPDIR:-/tmp}/gecici_wine.XXXXXX")"
temizle() {
  WINEPREFIX="$onek" wineserver -k 2>/dev/null || true
  WINEPREFIX="$onek" wineserver -w 2>/dev/null || true
  rm -rf "$onek"
}
trap temizle EXIT

env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$onek" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  wine "$program"
