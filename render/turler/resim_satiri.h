#pragma once

#include "cizim.h"
#include "resim_acma.h"
#include "satir_cizici.h"
#include "veri_kumesi.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

// Picture rows of "Şekil Grafiği" and "Nesne Grafiği": copies of one picture, each standing for
// `oran_degeri` units, six to a line, 250 px apart. The table gives every row as many lines as
// these functions say.

inline constexpr int satir_basi_sekil = 6;

// The lines of pictures a row fills, `satir_basi` to a line; at least 1, so an empty row keeps the
// height of one line.
std::int64_t sekil_kat_sayisi(double deger, double oran_degeri, int satir_basi = satir_basi_sekil);

// Adds the copies of `resim` for one row, as many as sekil_sayisi gives, with their grid origin
// at (x, y); none for a null picture.
void sekilleri_diz(Cizim& img, int x, int y, double deger, double oran_degeri, const QImage& resim,
                   int satir_basi = satir_basi_sekil);

// The painter of the pictures of each row of `veri`.
std::unique_ptr<SatirCizici> resim_satirlari(const VeriKumesi& veri);
