#!/usr/bin/env bash
# Builds the Debian package in a build folder (default build-test) and checks it: lintian finds no
# error, the menu entry and the AppStream file are valid, the package holds the program's files
# and nothing of the build, and the unpacked program, started from its menu entry and by its
# launcher under Xvfb with a fresh home folder, comes up working in that home's documents folder.
# Leaves nothing behind but the package in the build folder.
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ad=grafik-ve-tablo-paneli
kimlik=org.example.GrafikVeTabloPaneli
pencere_basligi='^Norvela v3\.0 - www\.example\.org$'
klasor_adi="Grafik ve Tablo Paneli"

beklenen_dosyalar=(
  "usr/bin/$ad"
  "usr/libexec/$ad/grafik_paneli"
  "usr/share/applications/$kimlik.desktop"
  "usr/share/doc/$ad/changelog.gz"
  "usr/share/doc/$ad/copyright"
  "usr/share/icons/hicolor/256x256/apps/$kimlik.png"
  "usr/share/icons/hicolor/48x48/apps/$kimlik.png"
  "usr/share/icons/hicolor/scalable/apps/$kimlik.svg"
  "usr/share/man/man1/$ad.1.gz"
  "usr/share/man/tr/man1/$ad.1.gz"
  "usr/share/metainfo/$kimlik.metainfo.xml"
)

hata() {
  echo "PAKET DENETİMİ BAŞARISIZ: $*" >&2
  exit 1
}

# Runs under its own X server (see the end): starts the unpacked program in three ways and checks
# where it works. $1 is the unpacked root, $2 a scratch folder.
baslatici_denemeleri() {
  local kok_dizin="$1" gecici="$2"
  calisanlar=()
  trap 'kill "${calisanlar[@]}" 2>/dev/null || true' EXIT
  export PATH="$kok_dizin/usr/bin:$PATH"
  export XDG_RUNTIME_DIR="$gecici/calisma-zamani"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
  # A launcher that forgot to change folders must not write into the caller's.
  cd "$gecici"

  # A fresh home. With a documents folder named in user-dirs.dirs (as a Turkish desktop does), the
  # folder itself need not exist yet.
  yeni_ev() {
    HOME="$gecici/ev $1"
    mkdir -p "$HOME/.config"
    if [[ -n "$2" ]]; then
      printf 'XDG_DOCUMENTS_DIR="%s"\n' "$2" >"$HOME/.config/user-dirs.dirs"
    fi
    export HOME
  }

  # Waits for the main window, then checks that the program works in $1 and has made its files
  # there. Sets `pencere` and `program_pid`.
  pencereyi_bekle() {
    local beklenen="$1" i
    pencere=
    for ((i = 0; i < 100; i++)); do
      pencere=$(xdotool search --onlyvisible --name "$pencere_basligi" 2>/dev/null | head -n1) || true
      [[ -n "$pencere" ]] && break
      sleep 0.2
    done
    [[ -n "$pencere" ]] || hata "ana pencere 20 saniyede açılmadı ($HOME)"
    program_pid=$(xdotool getwindowpid "$pencere")
    calisanlar+=("$program_pid")
    [[ "$(readlink "/proc/$program_pid/cwd")" == "$beklenen" ]] ||
      hata "program '$beklenen' yerine '$(readlink "/proc/$program_pid/cwd")' klasöründe çalışıyor"
    [[ -d "$beklenen/Çıktılar" && -f "$beklenen/grafik_kayitlari.db" ]] ||
      hata "'$beklenen' içinde Çıktılar ya da grafik_kayitlari.db yok"
  }

  kapat() {
    kill "$program_pid"
    wait "$@" 2>/dev/null || true
  }

  # 1. From the menu entry, on a Turkish desktop: draw a picture with the render button.
  # shellcheck disable=SC2016 # user-dirs.dirs holds $HOME itself
  yeni_ev "Öğretmen" '$HOME/Belgeler'
  dex --wait "$kok_dizin/usr/share/applications/$kimlik.desktop" >"$gecici/dex.log" 2>&1 &
  local dex_pid=$!
  calisanlar+=("$dex_pid")
  pencereyi_bekle "$HOME/Belgeler/$klasor_adi"
  # Qt places the 550 × 550 window at the top left on a bare X server; the render button is the
  # second of the three.
  xdotool mousemove --window "$pencere" 275 196 click 1
  local resim=
  for ((i = 0; i < 100; i++)); do
    resim=$(find "$HOME/Belgeler/$klasor_adi/Çıktılar" -name '*.png' -print -quit)
    [[ -n "$resim" ]] && break
    sleep 0.2
  done
  [[ -n "$resim" ]] || hata "menüden başlatılan program 20 saniyede resim çizmedi"
  identify "$resim" >/dev/null 2>&1 || hata "çizilen resim açılmıyor: $resim"
  kapat "$dex_pid"
  echo "Menüden: pencere açıldı, dosyalar ve resim $HOME/Belgeler/$klasor_adi içinde."

  # 2. The launcher by hand, on a desktop that names no documents folder or a relative one: the
  # home folder.
  local belgeler
  for belgeler in "" "Belgeler"; do
    yeni_ev "belgesiz ${belgeler:-yok}" "$belgeler"
    "$ad" >"$gecici/baslatici.log" 2>&1 &
    local baslatici_pid=$!
    calisanlar+=("$baslatici_pid")
    pencereyi_bekle "$HOME/$klasor_adi"
    kapat "$baslatici_pid"
  done
  echo "Belgeler klasörü bilinmeyince: dosyalar ev klasöründe."

  # 3. A file where the working folder should be: from the menu entry and by the launcher, a
  # "Hata" box that names the folder and says what to do, the same line on standard error,
  # status 1, no main window and nothing made.
  # shellcheck disable=SC2016
  yeni_ev "dosyalı" '$HOME/Belgeler'
  mkdir -p "$HOME/Belgeler"
  : >"$HOME/Belgeler/$klasor_adi"
  # Waits for the box, checks that no main window came with it and closes the box with Return.
  hata_kutusunu_kapat() {
    local kutu='' i
    for ((i = 0; i < 100; i++)); do
      kutu=$(xdotool search --onlyvisible --name '^Hata$' 2>/dev/null | head -n1) || true
      [[ -n "$kutu" ]] && break
      sleep 0.2
    done
    [[ -n "$kutu" ]] || hata "$1: klasör yerine dosya varken 20 saniyede \"Hata\" kutusu açılmadı"
    ! xdotool search --onlyvisible --name "$pencere_basligi" >/dev/null 2>&1 || hata "$1: klasör yokken ana pencere açıldı"
    xdotool windowfocus --sync "$kutu" key Return
  }
  dex --wait "$kok_dizin/usr/share/applications/$kimlik.desktop" >"$gecici/dex.log" 2>&1 &
  dex_pid=$!
  calisanlar+=("$dex_pid")
  hata_kutusunu_kapat "menüden"
  wait "$dex_pid" || true
  "$ad" >"$gecici/cikti.log" 2>"$gecici/hata.log" &
  local hatali_pid=$! durum=0
  calisanlar+=("$hatali_pid")
  hata_kutusunu_kapat "başlatıcıyla"
  wait "$hatali_pid" || durum=$?
  [[ $durum -eq 1 ]] || hata "klasör yerine dosya varken başlatıcı $durum durumuyla çıktı"
  grep -q "^Hata: '$HOME/Belgeler/$klasor_adi' klasörü oluşturulamadı: bu adda bir dosya var\..*taşıyın" "$gecici/hata.log" ||
    hata "klasör oluşturulamayınca beklenen ileti yok: $(cat "$gecici/hata.log")"
  [[ -f "$HOME/Belgeler/$klasor_adi" && ! -e "$gecici/Çıktılar" ]] || hata "klasör oluşturulamayınca bir şey değişti"
  echo "Klasör oluşturulamayınca: menüden ve başlatıcıyla \"Hata\" kutusu; $(grep '^Hata: ' "$gecici/hata.log")"
}

if [[ "${1:-}" == --baslatici-denemeleri ]]; then
  baslatici_denemeleri "$2" "$3"
  exit 0
fi

derleme="$(realpath "${1:-$kok/build-test}")"
[[ -f "$derleme/CPackConfig.cmake" ]] || hata "$derleme yapılandırılmış bir derleme klasörü değil"
rm -f "$derleme/${ad}"_*.deb
cmake --build "$derleme" --target package >/dev/null
paketler=("$derleme/${ad}"_*_amd64.deb)
[[ ${#paketler[@]} -eq 1 && -f "${paketler[0]}" ]] || hata "paket yazılmadı"
paket="${paketler[0]}"
echo "Paket: $paket ($(du -k "$paket" | cut -f1) KB)"

gecici="$(mktemp -d)"
trap 'rm -rf -- "$gecici"' EXIT

# Errors fail the check; warnings and notes are shown. Lintian leaves files in TMPDIR.
mkdir "$gecici/lintian"
TMPDIR="$gecici/lintian" lintian --display-info --fail-on error "$paket" 2> >(grep -v 'running with root privileges' >&2) ||
  hata "lintian hata buldu"
kok_dizin="$gecici/kök dizin"
dpkg-deb -x "$paket" "$kok_dizin"

diff <(printf '%s\n' "${beklenen_dosyalar[@]}" | sort) <(cd "$kok_dizin" && find . -type f -printf '%P\n' | sort) ||
  hata "paketteki dosyalar beklenenler değil (- eksik, + fazla)"

desktop-file-validate "$kok_dizin/usr/share/applications/$kimlik.desktop" || hata "menü girdisi geçersiz"
appstreamcli validate --no-net "$kok_dizin/usr/share/metainfo/$kimlik.metainfo.xml" || hata "AppStream dosyası geçersiz"

# Without -noreset the X server resets whenever its last client goes, and a program started in that
# moment cannot connect to it.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "${BASH_SOURCE[0]}" --baslatici-denemeleri "$kok_dizin" "$gecici"
echo "Paket denetimi geçti."
