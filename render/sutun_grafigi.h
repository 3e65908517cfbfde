#pragma once

#include "cizim.h"
#include "veri_kumesi.h"

#include <random>

// The column chart: one pastel bar per category, as high as the rank of its value among the
// distinct values, with the data set's captions on the axes; colours come from `rastgele`. The
// pupil's page has everything but the bars.
Cizim sutun_grafigi_ciz(const VeriKumesi& veri, std::mt19937& rastgele);
