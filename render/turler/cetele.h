#pragma once

#include "cizim.h"
#include "satir_cizici.h"
#include "veri_kumesi.h"

#include <cstdint>
#include <memory>

// Tally marks: groups of four upright black strokes crossed by a red diagonal, seven groups to a
// line, lines 250 px apart. The table gives every row as many lines as these functions say.

inline constexpr int satir_basi_grup = 7;
inline constexpr int kat_basi_birim = satir_basi_grup * 5; // units one line of marks holds

// The lines of marks a value fills; at least 1, so an empty row keeps the height of one line.
std::int64_t cetele_kat_sayisi(double deger);

// Adds the marks of `deger` to `draw`; (x, y) is the reference point, 20 px above the first line.
void cetele_ciz_maks_zoom(Cizim& draw, int x, int y, double deger);

// The painter of the tally marks of each row of `veri`.
std::unique_ptr<SatirCizici> cetele_satirlari(const VeriKumesi& veri);
