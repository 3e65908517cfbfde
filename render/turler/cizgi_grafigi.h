#pragma once

#include "cizim.h"
#include "eksenler.h"
#include "veri_kumesi.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QColor>
#include <QStringList>

#include <vector>

// The line graph: one point per category on a value axis that is linear in the values, the
// points joined in order, each value written beside its point; on the column chart's frame,
// captions and footer. Each data group has a line of its own colour, dash and marker, and a key
// names them. The pupil's page has the axes, names and key only. Throws Hata for data it cannot
// draw.
Cizim cizgi_grafigi_ciz(const VeriKumesi& veri);

// The column chart on the line graph's value axis, with a bar of `cubuk_renkleri[i]` up (or down)
// to each value on the answer key: for paper on which the axis is to be read, where the column
// chart's own axis of the data's values would give the answers away. Its texts name the kind of
// `veri`. Several data groups stand side by side in each category, each in its group's fill
// (sekil_stili::grup_dolgusu) in place of those colours, under a key.
Cizim dogrusal_sutun_grafigi_ciz(const VeriKumesi& veri, const std::vector<QColor>& cubuk_renkleri);

// A value axis: from `alt` to `ust` at steps of `adim` (1, 2 or 5 times a power of ten), with
// 5 to 10 ticks. It starts at 0, or a round number below the least value when a value is
// negative, and ends at a round number at or above the greatest (at 0 when all are negative);
// all zeros give 0 .. 1.
struct DegerEkseni {
    double alt = 0, ust = 0, adim = 0;
    std::vector<double> cetveller; // from `alt` up to `ust`
};

// Throws Hata, naming the graph by its kind, when the values lie too far apart or too close to 0
// for such an axis.
DegerEkseni deger_ekseni(const std::vector<double>& degerler, GrafikTuru tur);

// Where a line graph's axes and points stand, settled before any step is described.
struct CizgiGeometrisi {
    EksenCercevesi cerceve;       // canvas and plot area, as the column chart's
    DegerEkseni deger;            // the value axis
    DikeyEksen eksen;             // its ticks, labels and the places of the arrows and caption
    Donusum d{};                  // data units to canvas pixels
    std::vector<QPointF> noktalar; // px, each category's point, in list order
    // px, the points of each data group, the first group's being `noktalar`.
    std::vector<std::vector<QPointF>> grup_noktalari;
};

CizgiGeometrisi cizgi_geometrisi(const VeriKumesi& veri);
