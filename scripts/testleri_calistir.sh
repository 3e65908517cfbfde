#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything with warnings as errors and runs the
# whole test suite on a virtual X server.
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
derleme="$kok/build-test"

bash "$kok/scripts/kurulum.sh"
cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAFIK_WERROR=ON >/dev/null
cmake --build "$derleme"

# One X server for the whole run; GUI tests take turns on it (RESOURCE_LOCK).
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$derleme" --output-on-failure -j2 --timeout 600
