#!/usr/bin/env bash
# Builds the Windows half of the clipboard export with its test program using the MinGW cross
# compiler and runs it under Wine, in a Wine prefix of its own that is removed afterwards.
#   calistir.sh <source root> <build folder>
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
program="$cikti/pano_windows_testi.exe"
# Static runtime libraries, so that Wine needs no MinGW DLLs beside the program.
x86_64-w64-mingw32-g++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Wshadow -Werror \
  -I"$kaynak/export" \
  -o "$program" \
  "$kaynak/tests/windows/pano_windows_testi.cpp" "$kaynak/export/pano_windows.cpp" \
  -static-libgcc -static-libstdc++ -luser32

onek="$(mktemp -d "${TMPDIR:-/tmp}/pano_wine.XXXXXX")"
temizle() {
  WINEPREFIX="$onek" wineserver -k 2>/dev/null || true
  WINEPREFIX="$onek" wineserver -w 2>/dev/null || true
  rm -rf "$onek"
}
trap temizle EXIT

# Wine keeps the clipboard in its own server and only mirrors it to an X display when it has
# one. Without DISPLAY the test neither needs nor disturbs the X server that the Qt clipboard
# tests use at the same time.
env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$onek" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  wine "$program"
