#pragma once

#include "cizim.h"
#include "eksenler.h"
#include "veri_kumesi.h"

#include <QRectF>
#include <QSize>
#include <QStringList>

#include <random>
#include <vector>

// The column chart: one pastel bar per category, as high as the rank of its value among the
// distinct values, with the data set's captions on the axes; colours come from `rastgele`. The
// pupil's page has everything but the bars. Several data groups are drawn as
// dogrusal_sutun_grafigi_ciz draws them.
Cizim sutun_grafigi_ciz(const VeriKumesi& veri, std::mt19937& rastgele);

// Where a column chart's axes and bars stand, settled before any step is described: the bars
// stand at 0 .. n - 1 across and rise to their stop, stops 1 .. durak_sayisi up. Throws Hata for
// more categories than a canvas is wide enough for, as sutun_grafigi_ciz does.
struct SutunGeometrisi {
    EksenCercevesi cerceve;            // canvas and plot area
    Donusum d{};                       // data units to canvas pixels
    int durak_sayisi = 0;              // distinct values, each a stop of the vertical axis
    std::vector<int> cubuk_duraklari;  // each category's stop, the rank of its value
    QStringList y_etiketleri;          // "0" and the distinct values, from the bottom stop up
};

SutunGeometrisi sutun_geometrisi(const VeriKumesi& veri);
