#pragma once

#include "cizim.h"

#include <QString>

// How the rows are compressed. The defaults come from measuring table and chart pictures in
// bench/ (file size against time); the bench compares the alternatives through this record.
struct PngAyarlari {
    int zlib_duzeyi;  // 0..9
    int suzgecler;    // a mask of libpng's PNG_FILTER_* row filters
    int zlib_stratejisi; // Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...
};

// The settings png_yaz uses.
PngAyarlari varsayilan_png_ayarlari();

// Rasterizes `cizim` band by band and streams it into one PNG file (RGB, 8 bits, 300 dpi).
// The file appears under `yol` only when it is complete. Throws Hata naming the file.
void png_yaz(const Cizim& cizim, const QString& yol);
void png_yaz(const Cizim& cizim, const QString& yol, const PngAyarlari& ayarlar);

// Rows painted and compressed at a time for a picture this wide: a band holds a bounded
// number of bytes, so memory does not grow with the picture's height.
int bant_yuksekligi(int genislik);
