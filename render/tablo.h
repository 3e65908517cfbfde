#pragma once

#include "ayarlar.h"
#include "cizim.h"

#include <vector>

// The four table kinds: a two-column table under a header band, a footer line and, for the
// picture graphs with a ratio other than 1, a units note that writes the ratio in full. Reads
// `x_label`, `y_label` and `dosyalar`. A name, caption or number too wide for its cell is set
// smaller (names and captions down to 60 %, then broken onto the lines the cell holds); a note
// too long for one line goes on below, and the canvas grows to hold it.
// Row heights, numbers and the canvas size are settled first, so a ratio of 0, a value that
// cannot be truncated or a picture too tall to make throws Hata before any step is described;
// a picture file that is no picture throws Hata naming the file. The lists have equal length.
Cizim tablo_ciz(const QString& secim, const QStringList& kategoriler, const std::vector<double>& degerler,
                const QString& baslik, double oran_degeri, const GrafikVerileri& veriler);
