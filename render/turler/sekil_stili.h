#pragma once

#include "cizim.h"
#include "grafik_turu.h"
#include "metin_sigdirma.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <random>
#include <vector>

// The figure style the graphs share (the column chart and the graphs drawn like it): a figure
// laid out in points and inches and turned into canvas pixels at 300 dots per inch, bold DejaVu
// Sans texts that shrink to fit, the pastel pool and the footer.
namespace sekil_stili {

inline constexpr double hd_dpi = 300;                   // px per inch, as baski_dpi
inline constexpr double pt_piksel = hd_dpi / 72;        // px per pt
inline constexpr double en_kucuk_yazi = 5;              // pt: texts shrunk to fit stop here
inline constexpr double kenar_payi = 3.5;               // pt kept free at the picture's edges and between texts

inline constexpr std::array<QRgb, 15> renk_havuzu{
    0xFFB7B2, 0xBFFCC6, 0x85E3FF, 0xFBE4FF, 0xFFCCF9, 0xFFFFD1, 0xD5AAFF, 0x97A2FF,
    0xAFF8DB, 0xFFCBC1, 0xC4FAF8, 0xF3FFE3, 0xE7FFAC, 0xFF9CEE, 0xB28DFF,
};

constexpr double pt(double punto) { return punto * pt_piksel; }

// A bar of the column chart, also where it stands on the line graph's axis.
inline constexpr double cubuk_eni = 0.6;    // data units
inline constexpr double cubuk_kenari = 2;   // pt

// The bars' colours: n different ones in random order where the pool has n, else each drawn
// from the pool.
std::vector<QColor> cubuk_renklerini_sec(std::size_t n, std::mt19937& rastgele);

// How far apart two colours look: the CIE76 difference, the distance of their CIELAB values
// (sRGB under D65 light). About 2 is the least an eye tells apart.
double renk_farki(QRgb a, QRgb b);

// How the bars of a data group are told apart where a graph shows several: each group has one
// colour in every category, and from the second group on a dark pattern over it, so that groups
// whose pastels print as near-equal light greys still part on a grey printer. The colours are
// far apart in hue and in lightness (greys about 173, 207 and 234).
enum class Desen { yok, egik_cizgiler, noktalar };
struct GrupDolgusu {
    QColor renk;
    Desen desen;
};
GrupDolgusu grup_dolgusu(std::size_t grup);

// A box filled as group `grup` (grup_dolgusu): its colour under an outline `kenar` px wide, and
// its pattern as vector lines and dots clipped inside the outline, so that a PNG and a PDF drawn
// from the same steps show the same pattern. The pattern starts from the box's lower left corner.
void grup_kutusu_ekle(std::vector<Adim>& adimlar, const QRectF& kutu, std::size_t grup, double kenar);

int piksel_boyu(double punto);

// The bold face the figures' texts are set in, at a size in pixels.
QFont kalin_yuz(int piksel);

// How a figure's text of `punto` fits its room (metinleri_sigdir): it shrinks as far as
// `en_kucuk_yazi`, then is cut short as `kisaltma` says, where the room `en` ends.
Sigdirma sekil_yazisi(double punto, Kisaltma kisaltma = Kisaltma::yok, Oda en = {});

// A bold face at the largest whole pixel size from `punto` down to `en_kucuk_yazi` for which
// `sigar` holds, or the smallest one when none does. Texts keep their size unless they would
// collide or leave the picture.
QFont sigan_yazitipi(double punto, const std::function<bool(const QFont&)>& sigar);

// A level text whose baseline starts at `sol_taban`.
Yazi yazi(const QString& metin, const QFont& font, const QColor& renk, QPointF sol_taban);

struct AltYazi {
    Yazi etiket;
    Yazi baslik;
    double ust; // px: the top of the footer's line, which texts above must keep clear of
};

// "Grafik: " at 0.15 of the width and the title at 0.32, on one baseline. A label that reaches
// past 0.32 (narrow pictures) pushes the title right after it; a line that would run past the
// right edge is set smaller, and at the smallest size the title is cut short with an ellipsis.
AltYazi alt_yaziyi_diz(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu);

// The footer's baseline on a canvas `tuval_boyu` px tall: nothing above it reaches lower.
double alt_yazi_tabani(double tuval_boyu);

// A footer whose title may take more than one line.
struct SarilanAltYazi {
    Yazi etiket;
    std::vector<Yazi> baslik; // the title's lines, from the top
    double ust = 0;           // px: the top of the first line, which texts above must keep clear of
    int uzama = 0;            // px the canvas grows by below the height it was laid out for
};

// The footer of a canvas `tuval_boyu` tall as alt_yaziyi_diz sets it while that leaves its size
// at 60 % or more. A longer title stays at 60 % and goes on from its place onto up to three
// lines broken at blanks, the last ending with "…" only when the title goes on beyond it; the
// label stays on the first line, and the canvas grows by the lines below it.
SarilanAltYazi alt_yaziyi_sar(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu);

} // namespace sekil_stili
