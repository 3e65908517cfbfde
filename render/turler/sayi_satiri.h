#pragma once

#include "satir_cizici.h"
#include "veri_kumesi.h"

#include <QFont>

#include <memory>

// The painter of the numbers of each row of `veri`: the value truncated toward zero, on one line,
// in `font` or as much smaller as its cell needs.
std::unique_ptr<SatirCizici> sayi_satirlari(const VeriKumesi& veri, const QFont& font);
