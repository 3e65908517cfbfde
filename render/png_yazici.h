#pragma once

#include "cizim.h"
#include "png/deflate.h"

#include <QString>

// Rasterizes `cizim` band by band and streams it into one PNG file (RGB, 8 bits, 300 dpi).
// The file appears under `yol` only when it is complete. Throws Hata naming the file.
// The bands are painted and compressed on all cores.
void png_yaz(const Cizim& cizim, const QString& yol);
// The same with the deflate encoder `sikistirici`.
void png_yaz(const Cizim& cizim, const QString& yol, Sikistirici sikistirici);

// The encoder that png_yaz(cizim, yol), and so the render command, uses. The program never
// changes it; the bench does, to time the whole command with each encoder.
void png_sikistiricisi_sec(Sikistirici sikistirici);

// Rows painted and compressed at a time for a picture this wide: a band holds a bounded
// number of bytes, so memory does not grow with the picture's height.
int bant_yuksekligi(int genislik);
