#pragma once

#include "cizim.h"
#include "veri_kumesi.h"

// The daire graph. Throws Hata for data it cannot draw.
Cizim daire_grafigi_ciz(const VeriKumesi& veri);
