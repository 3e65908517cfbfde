#pragma once

#include "cizim.h"

#include <QString>

// The reference writer the bench measures the program's writer against: libpng and zlib on
// the calling thread, band by band.

// How libpng and zlib compress the rows.
struct PngAyarlari {
    int zlib_duzeyi;     // 0..9
    int suzgecler;       // a mask of libpng's PNG_FILTER_* row filters
    int zlib_stratejisi; // Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...
};

// Paints `cizim` band by band and writes it through libpng into `yol` (RGB, 8 bits, 300 dpi).
// Throws std::runtime_error.
void libpng_ile_yaz(const Cizim& cizim, const QString& yol, const PngAyarlari& ayarlar);
