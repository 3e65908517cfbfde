#pragma once

#include "satir_cizici.h"
#include "veri_kumesi.h"

#include <QFont>

#include <cstddef>
#include <memory>
#include <vector>

// The painter of the numbers of each row of `veri`: the value truncated toward zero, on one line,
// in `font` or as much smaller as its cell needs.
std::unique_ptr<SatirCizici> sayi_satirlari(const VeriKumesi& veri, const QFont& font);

// The right cell of a table of several data groups split into a column per group and a last one
// for their total, all as wide, from the column line `sol` to the frame's edge `sag`: their
// `gruplar` + 2 edges, from the left.
std::vector<int> grup_sutunlari(int sol, int sag, std::size_t gruplar);

// The painter of the numbers of a table of several data groups: each group's value truncated
// toward zero, centred in its column of grup_sutunlari, and the sum of those in the last.
std::unique_ptr<SatirCizici> gruplu_sayi_satirlari(const VeriKumesi& veri, const QFont& font);
