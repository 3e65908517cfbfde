/*
 * Turns point sizes and canvas fractions into placed texts for the figure's footer, and measures
 * how far apart two colours look. A footer starts as one line: the label and title share a font
 * that shrinks until the title ends before the right margin. The wrapping variant builds on that
 * result and goes back to a larger font on several lines when the single line came out too small.
 * Positions are canvas pixels, with texts anchored on their baselines.
 */
#include "sekil_stili.h"

#include "ayarlar.h"
#include "metin_sigdirma.h"
#include "olculer.h"
#include "yazitipleri.h"

#include <QFontMetricsF>

#include <cmath>

namespace sekil_stili {

// The header states the resolution as its own constant; this stops the build if the two drift
// apart, since every pt() result depends on it.
static_assert(hd_dpi == baski_dpi);

namespace {

constexpr double alt_yazi_boyu = 22;             // pt
constexpr double alt_yazi_sol = 0.15;            // fraction of the width: left end of "Grafik: "
constexpr double alt_baslik_sol = 0.32;          // fraction of the width: left end of the title
constexpr double alt_yazi_taban_payi = 0.03;     // fraction of the height: baseline above the lower edge
constexpr QColor alt_yazi_rengi(0xFF, 0x00, 0x00);
constexpr int alt_baslik_en_cok_satir = 3;

// A colour's CIELAB value: sRGB undone to linear light, then XYZ and Lab under D65.
std::array<double, 3> lab(QRgb renk)
{
    const auto dogrusal = [](int kanal) {
        const double c = kanal / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = dogrusal(qRed(renk));
    const double g = dogrusal(qGreen(renk));
    const double b = dogrusal(qBlue(renk));
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    constexpr double e = 6.0 / 29;
    // The cube root gives way to a straight line near black; both give 6/29 at t = (6/29)³, so
    // there is no jump.
    const auto f = [&](double t) { return t > e * e * e ? std::cbrt(t) : t / (3 * e * e) + 4.0 / 29; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

} // namespace

// A canvas 1000 px tall has its baseline at 970.
double alt_yazi_tabani(double tuval_boyu) { return tuval_boyu - alt_yazi_taban_payi * tuval_boyu; }

// Straight-line distance in Lab: 0 for equal colours, about 100 between black and white.
double renk_farki(QRgb a, QRgb b)
{
    const std::array<double, 3> la = lab(a);
    const std::array<double, 3> lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Rounds to the nearest pixel: 22 pt is 91.67 px and becomes 92.
int piksel_boyu(double punto) { return static_cast<int>(std::lround(pt(punto))); }

QFont sigan_yazitipi(double punto, const std::function<bool(const QFont&)>& sigar)
{
    return sigan_boyutta(piksel_boyu(punto), piksel_boyu(en_kucuk_yazi),
                         [](int piksel) { return dejavu_sans(piksel, true); }, sigar);
}

// The offset stays zero because the anchor already lies on the baseline.
Yazi yazi(const QString& metin, const QFont& font, const QColor& renk, QPointF sol_taban)
{
    return Yazi{metin, font, renk, sol_taban, QPointF(0, 0), 0};
}

AltYazi alt_yaziyi_diz(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu)
{
    const QString etiket = metne_cevir(alt_yazi_etiketi(tur));
    const QString tam_baslik = alt_baslik(tur, baslik);
    const double sol = alt_yazi_sol * tuval_eni;
    const double sag_sinir = tuval_eni - pt(kenar_payi);
    // Depends on the font, as a smaller label may let the title move back to 0.32; the fit test
    // must therefore recompute it at each size.
    const auto baslik_solu = [&](const QFont& font) {
        return std::max(alt_baslik_sol * tuval_eni, sol + genislik(font, etiket));
    };
    const QFont f_alt = sigan_yazitipi(alt_yazi_boyu, [&](const QFont& font) {
        return baslik_solu(font) + genislik(font, tam_baslik) <= sag_sinir;
    });
    const QFontMetricsF olcu(f_alt);
    const double taban = alt_yazi_tabani(tuval_boyu);
    const double baslik_x = baslik_solu(f_alt);
    // The title is elided only if it is too wide even at the smallest size.
    return {yazi(etiket, f_alt, alt_yazi_rengi, QPointF(sol, taban)),
            yazi(olcu.elidedText(tam_baslik, Qt::ElideRight, sag_sinir - baslik_x), f_alt, QColor(ana_renk),
                 QPointF(baslik_x, taban)),
            taban - olcu.ascent()};
}

SarilanAltYazi alt_yaziyi_sar(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu)
{
    const AltYazi tek = alt_yaziyi_diz(tur, baslik, tuval_eni, tuval_boyu);
    // Smallest pixel size accepted for a single line, rounded up.
    const int en_kucuk = static_cast<int>(std::ceil(piksel_boyu(alt_yazi_boyu) * en_kucuk_oran));
    if (tek.etiket.font.pixelSize() >= en_kucuk)
        return {tek.etiket, {tek.baslik}, tek.ust, 0};

    const QFont font = dejavu_sans(en_kucuk, true);
    const QFontMetricsF olcu(font);
    const double sol = tek.etiket.capa.x();
    const double taban = tek.etiket.capa.y();
    // Worked out anew: the label is wider in this larger font and may push the title further
    // right.
    const double baslik_x = std::max(alt_baslik_sol * tuval_eni, sol + genislik(font, tek.etiket.metin));
    const QStringList satirlar = satirlara_sigdir(alt_baslik(tur, baslik), font, tuval_eni - pt(kenar_payi) - baslik_x,
                                                  alt_baslik_en_cok_satir);
    SarilanAltYazi alt{yazi(tek.etiket.metin, font, alt_yazi_rengi, QPointF(sol, taban)), {}, taban - olcu.ascent(), 0};
    // The first line keeps the footer's baseline and the others go below it, so `uzama` is the
    // height they add: two line spacings for three lines.
    for (qsizetype k = 0; k < satirlar.size(); ++k)
        alt.baslik.push_back(yazi(satirlar[k], font, QColor(ana_renk),
                                  QPointF(baslik_x, taban + olcu.lineSpacing() * static_cast<double>(k))));
    alt.uzama = static_cast<int>(std::ceil(olcu.lineSpacing() * static_cast<double>(satirlar.size() - 1)));
    return alt;
}

} // namespace sekil_stili
