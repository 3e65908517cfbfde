#pragma once

#include "cizim.h"

#include <QString>

// Rasterizes `cizim` band by band and streams it into one PNG file (RGB, 8 bits, 300 dpi).
// The file appears under `yol` only when it is complete. Throws Hata naming the file.
void png_yaz(const Cizim& cizim, const QString& yol);
