#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each of them for a while:
#
#   bash scripts/fuzz.sh [seconds per target, default 600] [target ...]
#
# Targets: metin_fuzz (number reader, list splitting, number writing), onbellek_fuzz (cache key),
# resim_fuzz (picture decoding, shrinking and pasting), png_fuzz (the PNG writer: what it writes
# must read back as the picture painted), deflate_fuzz (the deflate encoders: what they compress
# must inflate back to the same bytes), yuz_adi_fuzz (the naming-table rewrite that every face a
# picture uses goes through, "arialbd.ttf" from the working folder included). The corpus grows in build-fuzz/korpus/,
# so every run starts where the last one stopped; seed inputs are made anew each time (pictures
# with ImageMagick, and one broken PNG byte by byte). A finding stops the run with a failure
# status and leaves its input in build-fuzz/bulgular/, to be replayed by passing that file to the
# target alone.
set -euo pipefail
kok="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
derleme="$kok/build-fuzz"
sure="${1:-600}"
shift || true
hedefler=("$@")
if ((${#hedefler[@]} == 0)); then
  hedefler=(metin_fuzz onbellek_fuzz resim_fuzz png_fuzz deflate_fuzz yuz_adi_fuzz)
fi

cmake -S "$kok" -B "$derleme" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGRAFIK_WERROR=ON -DGRAFIK_FUZZ=ON -DGRAFIK_TESTS=OFF -DGRAFIK_BENCH=OFF >/dev/null
cmake --build "$derleme" --target "${hedefler[@]}"

tohumlar="$derleme/tohumlar"
rm -rf "$tohumlar"
mkdir -p "$tohumlar"/{metin_fuzz,onbellek_fuzz,resim_fuzz,png_fuzz,deflate_fuzz,yuz_adi_fuzz} "$derleme/bulgular"

# The number targets read their numbers from the end of an input, so texts get a tail of zeros.
i=0
for t in "6, 8, 12, 10, 5, 9" "2.5" "-0" "1e400" "1,5" "abc" " 7.9 " "1e-05" "+.5e+3" \
  "100000000000000000000" "4.9e-324" "$(printf '12\xc2\xa0')"; do
  { printf '%s' "$t"; head -c 40 /dev/zero; } >"$tohumlar/metin_fuzz/$i"
  printf '%s' "Sütun Grafiği_$t" >"$tohumlar/onbellek_fuzz/$i"
  i=$((i + 1))
done

# The PNG target reads sizes, colours and steps from its bytes; any bytes make a picture. The
# deflate target takes any bytes as they are.
for n in 64 256 1024 4096; do
  for hedef in png_fuzz deflate_fuzz; do
    head -c "$n" /dev/zero | tr '\0' '\245' >"$tohumlar/$hedef/duz_$n"
    # Not `seq | head`: seq may still be writing when head has its bytes, and the SIGPIPE it
    # then gets fails the whole pipeline under pipefail.
    seq 1 "$n" >"$tohumlar/sayilar"
    head -c "$n" "$tohumlar/sayilar" >"$tohumlar/$hedef/sayilar_$n"
  done
done
rm -f "$tohumlar/sayilar"

convert -size 16x12 xc:red png24:"$tohumlar/resim_fuzz/rgb.png"
convert -size 30x20 gradient:'rgba(255,0,0,1)-rgba(0,0,255,0)' png32:"$tohumlar/resim_fuzz/saydam.png"
convert -size 20x20 xc:white -fill black -draw 'circle 10,10 10,3' -transparent white png8:"$tohumlar/resim_fuzz/palet.png"
convert -size 16x16 gradient: -depth 16 "$tohumlar/resim_fuzz/gri16.png"
convert -size 24x24 xc:blue -interlace PNG "$tohumlar/resim_fuzz/aralikli.png"
convert -size 40x30 gradient:yellow-green -quality 80 "$tohumlar/resim_fuzz/duz.jpg"
convert -size 40x30 gradient:yellow-green -interlace JPEG "$tohumlar/resim_fuzz/ilerleyen.jpg"
convert -size 40x30 gradient: -colorspace Gray "$tohumlar/resim_fuzz/gri.jpg"
convert -size 40x20 gradient:red-blue -orient RightTop "$tohumlar/resim_fuzz/donuk.jpg"
convert -size 600x300 gradient:red-blue -quality 60 "$tohumlar/resim_fuzz/buyuk.jpg"
convert -size 10x10 xc:green "$tohumlar/resim_fuzz/gif.gif"
# 641 bytes: a 4 × 4 PNG whose text chunk's length field claims 2 113 929 253 bytes, which a
# decoder would allocate before reading them.
/usr/bin/python3 - "$tohumlar/resim_fuzz/yalanci_metin.png" <<'PY'
import struct, sys, zlib

def parca(tur, veri):
    return struct.pack(">I", len(veri)) + tur + veri + struct.pack(">I", zlib.crc32(tur + veri))

bas = b"\x89PNG\r\n\x1a\n" + parca(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
son = parca(b"IDAT", zlib.compress(b"".join(b"\0" + b"\xff\0\0" * 4 for _ in range(4)), 9)) + parca(b"IEND", b"")
metin = (b"Comment\0" + b"x" * 641)[:641 - len(bas) - 8 - len(son)]
with open(sys.argv[1], "wb") as f:
    f.write(bas + struct.pack(">I", 2113929253) + b"tEXt" + metin + son)
PY

# Small faces of one glyph, made with fontTools (Debian's python3-fonttools, not a pyenv python),
# with a naming table in the Windows, Mac and Unicode encodings; and one embedded face's start.
/usr/bin/python3 - "$tohumlar/yuz_adi_fuzz" <<'PY'
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

def yuz(yol, adlar, mac):
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder([".notdef", "A"])
    fb.setupCharacterMap({0x41: "A"})
    kalem = TTGlyphPen(None)
    kalem.moveTo((0, 0)); kalem.lineTo((500, 700)); kalem.lineTo((1000, 0)); kalem.closePath()
    fb.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "A": kalem.glyph()})
    fb.setupHorizontalMetrics({".notdef": (500, 0), "A": (1000, 0)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable(adlar, mac=mac)
    fb.setupOS2()
    fb.setupPost()
    fb.save(yol)

yuz(sys.argv[1] + "/kucuk.ttf", {"familyName": "Küçük", "styleName": "Bold"}, False)
yuz(sys.argv[1] + "/mac.ttf", {"familyName": "Mac Yüzü", "styleName": "Regular",
                               "typographicFamily": "Mac", "wwsFamilyName": "Mac W"}, True)
PY
head -c 4096 /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf >"$tohumlar/yuz_adi_fuzz/liberation_basi"

# Leaks of Qt's one-time allocations (fonts, plugins) are not findings.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

for hedef in "${hedefler[@]}"; do
  korpus="$derleme/korpus/$hedef"
  mkdir -p "$korpus"
  # A picture may take 256 MB decoded and its file 256 MB: one allocation beyond both together
  # is a finding on any machine, far below libFuzzer's own limit of 2 GB.
  sinirlar=()
  if [[ $hedef == resim_fuzz ]]; then
    sinirlar=(-malloc_limit_mb=512)
  fi
  echo "== $hedef: ${sure} s"
  basla=$SECONDS
  "$derleme/fuzz/$hedef" "$korpus" "$tohumlar/$hedef" -max_total_time="$sure" -print_final_stats=1 \
    -artifact_prefix="$derleme/bulgular/$hedef-" -close_fd_mask=1 "${sinirlar[@]}" 2>"$derleme/$hedef.log" || {
    echo "$hedef bir hata buldu; ayrıntılar: $derleme/$hedef.log" >&2
    tail -n 40 "$derleme/$hedef.log" >&2
    exit 1
  }
  calisma=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$derleme/$hedef.log" | grep -o '[0-9]*$' || true)
  echo "   $((SECONDS - basla)) s, ${calisma:-?} girdi, korpus: $(find "$korpus" -type f | wc -l) dosya"
done
