#pragma once

#include "ayarlar.h"
#include "cizim.h"

#include <random>
#include <vector>

// The column chart: one pastel bar per category, as high as the rank of its value among the
// distinct values. Reads `x_label` and `y_label` from `veriler`; colours come from `rastgele`.
Cizim sutun_grafigi_ciz(const QStringList& kategoriler, const std::vector<double>& degerler,
                        const QString& baslik, const GrafikVerileri& veriler, std::mt19937& rastgele);
