#pragma once

#include "cizim.h"
#include "grafik_turu.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>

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

int piksel_boyu(double punto);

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

} // namespace sekil_stili
