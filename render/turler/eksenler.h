#pragma once

#include "cizim.h"
#include "veri_kumesi.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

// The axes the category graphs share (the column chart and the line graph): a canvas that widens
// with the categories, a plot area at fixed fractions of it, categories at 0 .. n - 1 across with
// their names turned under the plot area, a vertical axis of labelled ticks with dashed grid
// lines, two arrows, the captions and the footer.

// Data units to canvas pixels; y grows upward in data units and downward on the canvas.
struct Donusum {
    double x_piksel, x_min, x_olcek;
    double y_piksel, y_min, y_olcek;

    double x(double deger) const { return x_piksel + x_olcek * (deger - x_min); }
    double y(double deger) const { return y_piksel + y_olcek * (deger - y_min); }
    QPointF operator()(double dx, double dy) const { return {x(dx), y(dy)}; }
};

// Above the top tick, in steps of the vertical axis (the distance between two ticks).
inline constexpr double y_ust_payi = 1.2;           // to the plot area's upper edge
inline constexpr double dikey_ok_ucu = 1.0;         // to the vertical arrow's tip
inline constexpr double y_basligi_yuksekligi = 1.1; // to the vertical caption's descent line

// The canvas and the plot area of a graph of n categories, the categories standing at 0 .. n - 1,
// or of the part of it that holds the categories [ilk, son).
struct EksenCercevesi {
    QSize boyut;                 // px, the canvas
    QRectF alan;                 // px, the plot area
    double x_min = 0, x_max = 0; // data units at the plot area's left and right edges
    std::size_t ilk = 0, son = 0; // the categories on this canvas
    bool son_parca = true;        // the graph ends here: the horizontal arrow's head and the footer
};

// px, the height of a graph's canvas: 7 inches, or what paper asks for.
double eksen_tuval_boyu(const KagitOranlari& kagit);

// 6 inches wide, 1.2 inches more for each category beyond five, `tuval_boyu` px tall. Throws Hata
// for more categories than a canvas is wide enough for, naming the graph's kind.
EksenCercevesi eksen_cercevesi(std::size_t n, GrafikTuru tur, double tuval_boyu);

// The part of a graph of n categories that paper takes at once: the categories [ilk, son) at the
// spacing of a wide graph, the plot area `sol_pay` px from the left edge, and the same height and
// heights as eksen_cercevesi's. Parts side by side continue each other: one ends where the next
// begins in data units, midway between two categories.
EksenCercevesi parca_cercevesi(std::size_t n, std::size_t ilk, std::size_t son, double sol_pay, double tuval_boyu);

// What a part's canvas holds at most besides its categories, and what each category adds, in px.
double parca_sabit_eni(double sol_pay);
double parca_kategori_eni();

// The vertical axis in data units. The first tick is the plot area's lower edge.
struct DikeyEksen {
    std::vector<double> cetveller; // the ticks, from the bottom up
    QStringList etiketler;         // one label per tick
    double ust = 0;                // the plot area's upper edge
    double ok_ucu = 0;             // the vertical arrow's tip
    double baslik = 0;             // the vertical caption's descent line
    double yatay_eksen = 0;        // where the horizontal arrow runs
};

Donusum eksen_donusumu(const EksenCercevesi& cerceve, const DikeyEksen& eksen);

// The room left of a part's plot area that the vertical axis's labels take at their full size,
// with the graph's names turned under the plot area beside it; never less than a six-category
// graph's.
double parca_sol_payi(const DikeyEksen& eksen, double tuval_boyu);

// The size, in px, the axes set their texts in where nothing needs to shrink.
double eksen_yazi_boyu();

// The steps of the axes in three layers, for a graph to put its own steps between them.
struct EksenAdimlari {
    std::vector<Adim> arka;    // grid lines, tick marks and tick labels
    std::vector<Adim> oklar;   // the two arrows
    std::vector<Adim> yazilar; // the captions and the footer
    int uzama = 0;             // px the canvas grows by for a footer title on several lines
    double alt_yazi_ustu = 0;  // px, the top of the footer less a margin: every other text stays above it
};

// How a graph's footer holds a long title: cut short on one line (the column chart's fixed
// figure), or on up to three lines with the canvas grown (sekil_stili::alt_yaziyi_sar).
enum class AltYaziBicimi { tek_satir, sarili };

// Lays out the axes of `veri` (names, captions, kind and title). Texts shrink, move or are cut
// short so that none leaves the picture, covers another or reaches the footer.
EksenAdimlari eksenleri_diz(const VeriKumesi& veri, const EksenCercevesi& cerceve, const Donusum& d,
                            const DikeyEksen& eksen, AltYaziBicimi alt_yazi_bicimi);

void adimlari_ekle(Cizim& cizim, const std::vector<Adim>& adimlar);

// Draws group `grup`'s sample of a key into `kutu`.
using AnahtarOrnegi = std::function<void(std::vector<Adim>& adimlar, std::size_t grup, const QRectF& kutu)>;

// The key of a graph of several data groups: for each group a sample `ornek_orani` times as wide
// as it is tall, then the group's name, in one row that ends at the plot area's right edge and
// stands above the plot area and the vertical caption, where nothing else is. It shrinks to fit
// there. Empty for a data set of one group.
std::vector<Adim> grup_anahtari(const VeriKumesi& veri, const EksenCercevesi& cerceve, const Donusum& d,
                                const DikeyEksen& eksen, double ornek_orani, const AnahtarOrnegi& ornek);
