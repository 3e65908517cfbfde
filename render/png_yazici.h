#pragma once

#include "cizim.h"

#include <QString>

// How libpng and zlib compress the rows in the reference writer, which the bench measures the
// program's own writer against.
struct PngAyarlari {
    int zlib_duzeyi;  // 0..9
    int suzgecler;    // a mask of libpng's PNG_FILTER_* row filters
    int zlib_stratejisi; // Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...
};

// The reference writer's best settings (the "up" filter at zlib level 6).
PngAyarlari varsayilan_png_ayarlari();

// Rasterizes `cizim` band by band and streams it into one PNG file (RGB, 8 bits, 300 dpi).
// The file appears under `yol` only when it is complete. Throws Hata naming the file.
// The bands are painted and compressed on all cores by the program's own deflate encoder.
void png_yaz(const Cizim& cizim, const QString& yol);
// The same file through libpng and zlib with the given settings, on the calling thread.
void png_yaz(const Cizim& cizim, const QString& yol, const PngAyarlari& ayarlar);

// Rows painted and compressed at a time for a picture this wide: a band holds a bounded
// number of bytes, so memory does not grow with the picture's height.
int bant_yuksekligi(int genislik);
