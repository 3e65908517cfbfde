#!/usr/bin/env bash
# Draws the same pictures with two builds and compares them pixel by pixel: every kind, the
# answer key and the pupil's page, the default data and long names with an emoji, the column
# chart's colours seeded alike. For a change that must not move a pixel:
#
#   bash scripts/resimleri_karsilastir.sh build-eski build-yeni [klasor]
#
# Needs an X server (run under xvfb-run) and ImageMagick's compare, and tests/cizim_surucusu of
# both builds. The kinds are the ones the table of the newer build lists (tests/tur_listesi), so a
# new kind is compared as soon as it has its row; an older build without that tool still draws.
# Exits 1 when a picture differs.
set -euo pipefail
eski="$(cd "$1" && pwd)"
yeni="$(cd "$2" && pwd)"
cikti="${3:-$(mktemp -d)}"
mkdir -p "$cikti"
cikti="$(cd "$cikti" && pwd)"

convert -size 120x120 xc:none -fill '#e53935' -draw 'circle 60,60 60,8' -fill '#43a047' \
  -draw 'rectangle 52,0 68,20' "$cikti/elma.png"
convert -size 90x140 xc:'#fdd835' -fill '#1e88e5' -draw 'rectangle 10,10 80,130' "$cikti/kutu.png"

uzun_adlar='Çok uzun bir kategori adı ğüşıöç İI,Karpuzlar ve kavunlar bahçede,Üçüncü şık 🍓 çilek'
uzun_baslik='Öğrencilerin En Çok Sevdiği Meyveler Ağustos Ayı'

ciz() { # build, name, extra arguments...
  local derleme="$1" ad="$2"
  shift 2
  local klasor
  klasor="$(mktemp -d)"
  (cd "$klasor" && "$derleme/tests/cizim_surucusu" --saat=14:03:22 --tohum=7 "$@" >cikti.txt 2>&1) || true
  local resim
  resim="$(find "$klasor/Çıktılar" -name '*.png' 2>/dev/null | head -1)"
  if [[ -n "$resim" ]]; then
    cp "$resim" "$cikti/$ad.png"
  else
    cp "$klasor/cikti.txt" "$cikti/$ad.txt"
  fi
  rm -rf "$klasor"
}

liste=""
for derleme in "$yeni" "$eski"; do
  if [[ -x "$derleme/tests/tur_listesi" ]]; then
    liste="$derleme/tests/tur_listesi"
    break
  fi
done
if [[ -z "$liste" ]]; then
  echo "Türlerin listesi yok: yeni derlemede 'cmake --build $yeni --target tur_listesi' çalıştırın." >&2
  exit 2
fi
turler_metni="$("$liste")"
mapfile -t turler <<<"$turler_metni"

farkli=0
for tur in "${turler[@]}"; do
  for sayfa in cevap bos; do
    for veri in varsayilan uzun; do
      argumanlar=(--tur="$tur")
      [[ $sayfa == bos ]] && argumanlar+=(--bos-kagit)
      if [[ $veri == uzun ]]; then
        argumanlar+=(--kategoriler="$uzun_adlar" --degerler=3,7,5 --baslik="$uzun_baslik"
          "$cikti/elma.png,$cikti/kutu.png,$cikti/elma.png")
      else
        argumanlar+=("$cikti/elma.png,$cikti/kutu.png,$cikti/elma.png,$cikti/kutu.png,$cikti/elma.png,$cikti/kutu.png")
      fi
      ad="${tur// /_}_${sayfa}_${veri}"
      ciz "$eski" "eski_$ad" "${argumanlar[@]}"
      ciz "$yeni" "yeni_$ad" "${argumanlar[@]}"
      if [[ -f "$cikti/eski_$ad.png" && -f "$cikti/yeni_$ad.png" ]]; then
        fark="$(compare -metric AE "$cikti/eski_$ad.png" "$cikti/yeni_$ad.png" null: 2>&1 || true)"
        printf '%-45s %s\n' "$ad" "$fark"
        [[ "$fark" == 0 ]] || farkli=1
      elif [[ -f "$cikti/eski_$ad.txt" ]] && grep -q 'Bilinmeyen tür' "$cikti/eski_$ad.txt"; then
        printf '%-45s %s\n' "$ad" "eski derleme bu türü bilmiyor"
      elif [[ -f "$cikti/eski_$ad.txt" && -f "$cikti/yeni_$ad.txt" ]] && cmp -s "$cikti/eski_$ad.txt" "$cikti/yeni_$ad.txt"; then
        printf '%-45s %s\n' "$ad" "aynı ileti, resim yok"
      else
        printf '%-45s %s\n' "$ad" "birinde resim yok ya da iletiler farklı"
        farkli=1
      fi
    done
  done
done
echo "Resimler: $cikti"
exit "$farkli"
