#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything with warnings as errors and runs the
# whole test suite on a virtual X server and checks the Debian package; then the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
derleme="$kok/build-test"
asan="$kok/build-asan"

bash "$kok/scripts/kurulum.sh"
cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFIK_WERROR=ON >/dev/null
cmake --build "$derleme"

# One X server for the whole run; GUI tests take turns on it (RESOURCE_LOCK).
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$derleme" --output-on-failure -j2 --timeout 600

# The Debian package of that build: lintian, the menu entry, the AppStream file, and the unpacked
# program started from its menu entry with a fresh home folder.
bash "$kok/scripts/paketi_denetle.sh" "$derleme"

# The sanitizer build leaves out the benchmarks, and its run the Wine test, which cross-builds
# a program of its own and ran above. Leaks are reported, except those of the D-Bus library
# that Qt's X11 platform loads, which it never frees.
cmake -S "$kok" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFIK_WERROR=ON -DGRAFIK_SANITIZE=ON \
  -DGRAFIK_BENCH=OFF >/dev/null
cmake --build "$asan"
bastirma="$asan/lsan_bastirma.txt"
printf 'leak:libdbus-1.so\n' >"$bastirma"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" LSAN_OPTIONS="suppressions=$bastirma" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$asan" --output-on-failure -j2 --timeout 900 -E '^pano_windows$'

# 25 seconds per fuzz target; `bash scripts/fuzz.sh` without an argument runs 10 minutes each.
bash "$kok/scripts/fuzz.sh" 25
