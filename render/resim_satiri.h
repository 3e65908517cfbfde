#pragma once

#include "ayarlar.h"
#include "cizim.h"

#include <QImage>
#include <QString>

#include <cstdint>

// Picture rows of "Şekil Grafiği" and "Nesne Grafiği": copies of one picture, each standing for
// `oran_degeri` units, six to a line, 250 px apart. The table gives every row as many lines as
// these functions say.

inline constexpr int satir_basi_sekil = 6;
inline constexpr int sekil_kutusu = 220; // px, the square a picture is shrunk to fit

// The two kinds that draw pictures and read the ratio: "Şekil Grafiği" and "Nesne Grafiği".
inline bool resimli_tur(const QString& secim) { return secim == tur::sekil || secim == tur::nesne; }

// Whether a row's picture path names something to open: not empty, not "Seçilmedi..." and present.
bool resim_yolu_kullanilir(const QString& d_yol);

// Refuses a ratio of 0 and one that is no finite number, saying what to type instead.
void oran_denetle(double oran_degeri);

// trunc(deger // oran_degeri) with the floor division of two reals (1 // 0.1 is 9), zero when
// that is zero or below. Throws Hata for a bad ratio or a count no picture could hold.
std::int64_t sekil_sayisi(double deger, double oran_degeri);

// The lines of pictures a row fills; at least 1, so an empty row keeps the height of one line.
std::int64_t sekil_kat_sayisi(double deger, double oran_degeri);

// The trimmed picture path of row `i`: for "Nesne Grafiği" item i of the comma list `dosyalar`
// (item 0 when the list is shorter), for "Şekil Grafiği" always item 0.
QString satir_resim_yolu(const QString& secim, int i, const QString& dosyalar);

// Opens a PNG or JPEG picture upright (by its orientation tag) and shrunk smoothly to fit
// 220 × 220 with its proportions kept; a smaller picture keeps its size. The result is
// ARGB32_Premultiplied when the picture has any transparency and RGB32 when it is opaque.
// The file is closed on return. Throws Hata naming the file.
QImage resim_ac(const QString& yol);

// Adds the pictures of one row with their grid origin at (x, y). A row whose path names
// nothing (empty, "Seçilmedi..." or missing) gets no pictures; a path that is no picture fails
// even when the count is zero, since the picture is opened first.
void sekilleri_diz(Cizim& img, int x, int y, double deger, double oran_degeri, const QString& secim, int i,
                   const QString& dosyalar);
