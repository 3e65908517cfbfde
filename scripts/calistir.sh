#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and starts it in the current folder,
# where it keeps "Çıktılar" and "grafik_kayitlari.db".
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$kok/scripts/kurulum.sh"
cmake -S "$kok" -B "$kok/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRAFIK_TESTS=OFF -DGRAFIK_BENCH=OFF >/dev/null
cmake --build "$kok/build" --target grafik_paneli

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Ekran bulunamadı; program sanal bir ekranda (Xvfb) başlatılıyor."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$kok/build/app/grafik_paneli"
fi
exec "$kok/build/app/grafik_paneli"
