#pragma once

#include "cizim.h"
#include "veri_kumesi.h"

// The çizgi graph. Throws Hata for data it cannot draw.
Cizim cizgi_grafigi_ciz(const VeriKumesi& veri);
