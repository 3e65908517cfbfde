#include "sekil_stili.h"

#include "ayarlar.h"
#include "metin_sigdirma.h"
#include "olculer.h"
#include "renkler.h"
#include "yazitipleri.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace sekil_stili {

static_assert(hd_dpi == baski_dpi);

namespace {

constexpr double alt_yazi_boyu = 22;             // pt
constexpr double alt_yazi_sol = 0.15;            // fraction of the width: left end of "Grafik: "
constexpr double alt_baslik_sol = 0.32;          // fraction of the width: left end of the title
constexpr double alt_yazi_taban_payi = 0.03;     // fraction of the height: baseline above the lower edge
constexpr int alt_baslik_en_cok_satir = 3;

constexpr std::array<QRgb, en_cok_grup> grup_renkleri{0x97A2FF, 0xFFB7B2, 0xE7FFAC};
constexpr double desen_kalinligi = 0.75;          // pt, the second group's lines
constexpr double desen_araligi = 2.5;             // mm between two of those lines
constexpr double nokta_capi = 1.5;                // pt, the third group's dots
constexpr double nokta_araligi = 2;               // mm, the dots' grid
constexpr int desen_noktasi_kenari = 12;          // corners of the polygon that draws a dot
constexpr double mm_inc = 25.4;                   // mm per inch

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
    const auto f = [&](double t) { return t > e * e * e ? std::cbrt(t) : t / (3 * e * e) + 4.0 / 29; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The footer with its title set by `kural` (its room is filled in here): "Grafik: " at 0.15 of
// the width and the title's lines from 0.32, or right after the label where the label reaches
// further, the first on the label's baseline and the others one line spacing apart below it.
SarilanAltYazi alt_yaziyi_yerlestir(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu,
                                    Sigdirma kural)
{
    const QString etiket = metne_cevir(alt_yazi_etiketi(tur));
    const double sol = alt_yazi_sol * tuval_eni;
    const double sag_sinir = tuval_eni - pt(kenar_payi);
    const auto baslik_solu = [&](const QFont& font) {
        return std::max(alt_baslik_sol * tuval_eni, sol + genislik(font, etiket));
    };
    kural.en = [&](const QFont& font, qsizetype) { return sag_sinir - baslik_solu(font); };
    const Dizgi d = metni_sigdir(alt_baslik(tur, baslik), kalin_yuz, kural, [&](const QFont& font, const QString& metin) {
        return baslik_solu(font) + genislik(font, metin) <= sag_sinir;
    });
    const QFontMetricsF olcu(d.font);
    const double taban = alt_yazi_tabani(tuval_boyu);
    const double baslik_x = baslik_solu(d.font);
    SarilanAltYazi alt{yazi(etiket, d.font, alt_yazi_etiket_rengi, QPointF(sol, taban)), {}, taban - olcu.ascent(), 0};
    for (qsizetype k = 0; k < d.satirlar.size(); ++k)
        alt.baslik.push_back(yazi(d.satirlar[k], d.font, QColor(ana_renk),
                                  QPointF(baslik_x, taban + olcu.lineSpacing() * static_cast<double>(k))));
    alt.uzama = static_cast<int>(std::ceil(olcu.lineSpacing() * static_cast<double>(d.satirlar.size() - 1)));
    return alt;
}

SarilanAltYazi tek_satirda(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu)
{
    return alt_yaziyi_yerlestir(tur, baslik, tuval_eni, tuval_boyu, sekil_yazisi(alt_yazi_boyu, Kisaltma::kenarda));
}

double mm(double milimetre) { return milimetre * hd_dpi / mm_inc; }

// Lines rising to the right `aralik` px apart across, each cut to `ic`; the first runs through
// the box's lower left corner. Flat ends cut at the box's edge overhang it by less than half the
// line width, which `ic` leaves room for.
void egik_cizgiler_ekle(std::vector<Adim>& adimlar, const QRectF& ic, double aralik, double kalinlik)
{
    const double adim = aralik * std::numbers::sqrt2; // along x + y between two lines
    const double baslangic = ic.left() + ic.bottom();
    const double ilk = baslangic + std::ceil((ic.left() + ic.top() - baslangic) / adim) * adim;
    for (double c = ilk; c < ic.right() + ic.bottom(); c += adim) {
        // On x + y = c within the box.
        const double x1 = std::max(ic.left(), c - ic.bottom());
        const double x2 = std::min(ic.right(), c - ic.top());
        if (x2 > x1)
            adimlar.emplace_back(Cizgi{QPointF(x1, c - x1), QPointF(x2, c - x2), kalinlik, kenar_rengi});
    }
}

void noktalar_ekle(std::vector<Adim>& adimlar, const QRectF& ic, double aralik, double cap)
{
    const double r = cap / 2;
    for (double y = ic.bottom() - aralik / 2; y - r >= ic.top(); y -= aralik) {
        for (double x = ic.left() + aralik / 2; x + r <= ic.right(); x += aralik) {
            QPolygonF nokta;
            for (int k = 0; k < desen_noktasi_kenari; ++k) {
                const double aci = 2 * std::numbers::pi * k / desen_noktasi_kenari;
                nokta << QPointF(x + r * std::cos(aci), y + r * std::sin(aci));
            }
            adimlar.emplace_back(Cokgen{nokta, kenar_rengi});
        }
    }
}

} // namespace

GrupDolgusu grup_dolgusu(std::size_t grup)
{
    constexpr std::array<Desen, en_cok_grup> desenler{Desen::yok, Desen::egik_cizgiler, Desen::noktalar};
    return {QColor(grup_renkleri.at(grup)), desenler.at(grup)};
}

void grup_kutusu_ekle(std::vector<Adim>& adimlar, const QRectF& kutu, std::size_t grup, double kenar)
{
    const GrupDolgusu dolgu = grup_dolgusu(grup);
    adimlar.emplace_back(Cokgen{QPolygonF(kutu), dolgu.renk, kenar_rengi, kenar});
    // The pattern keeps clear of the outline's inner half.
    const double kalinlik = pt(desen_kalinligi);
    const QRectF ic = kutu.normalized().adjusted(kenar / 2, kenar / 2, -kenar / 2, -kenar / 2);
    switch (dolgu.desen) {
    case Desen::yok:
        break;
    case Desen::egik_cizgiler:
        egik_cizgiler_ekle(adimlar, ic.adjusted(kalinlik / 2, kalinlik / 2, -kalinlik / 2, -kalinlik / 2),
                           mm(desen_araligi), kalinlik);
        break;
    case Desen::noktalar:
        noktalar_ekle(adimlar, ic, mm(nokta_araligi), pt(nokta_capi));
        break;
    }
}

double alt_yazi_tabani(double tuval_boyu) { return tuval_boyu - alt_yazi_taban_payi * tuval_boyu; }

double renk_farki(QRgb a, QRgb b)
{
    const std::array<double, 3> la = lab(a);
    const std::array<double, 3> lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

int piksel_boyu(double punto) { return static_cast<int>(std::lround(pt(punto))); }

QFont kalin_yuz(int piksel) { return dejavu_sans(piksel, true); }

Sigdirma sekil_yazisi(double punto, Kisaltma kisaltma, Oda en)
{
    return {piksel_boyu(punto), piksel_boyu(en_kucuk_yazi), std::move(en), kisaltma};
}

QFont sigan_yazitipi(double punto, const std::function<bool(const QFont&)>& sigar)
{
    const Sigdirma kural = sekil_yazisi(punto);
    return sigan_boyutta(kural.en_buyuk, kural.en_kucuk, kalin_yuz, sigar).value_or(kalin_yuz(kural.en_kucuk));
}

Yazi yazi(const QString& metin, const QFont& font, const QColor& renk, QPointF sol_taban)
{
    return Yazi{metin, font, renk, sol_taban, QPointF(0, 0), 0};
}

AltYazi alt_yaziyi_diz(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu)
{
    SarilanAltYazi tek = tek_satirda(tur, baslik, tuval_eni, tuval_boyu);
    return {std::move(tek.etiket), std::move(tek.baslik.front()), tek.ust};
}

SarilanAltYazi alt_yaziyi_sar(GrafikTuru tur, const QString& baslik, double tuval_eni, double tuval_boyu)
{
    SarilanAltYazi tek = tek_satirda(tur, baslik, tuval_eni, tuval_boyu);
    const int en_kucuk = oranli_en_kucuk(piksel_boyu(alt_yazi_boyu));
    if (tek.etiket.font.pixelSize() >= en_kucuk)
        return tek;
    return alt_yaziyi_yerlestir(tur, baslik, tuval_eni, tuval_boyu,
                                {en_kucuk, en_kucuk, {}, Kisaltma::satirlara, alt_baslik_en_cok_satir});
}


std::vector<QColor> cubuk_renklerini_sec(std::size_t n, std::mt19937& rastgele)
{
    std::vector<QColor> renkler;
    renkler.reserve(n);
    if (n <= renk_havuzu.size()) {
        // A shuffled pool gives n different colours in random order.
        auto havuz = renk_havuzu;
        std::shuffle(havuz.begin(), havuz.end(), rastgele);
        for (std::size_t i = 0; i < n; ++i)
            renkler.emplace_back(havuz[i]);
    } else {
        std::uniform_int_distribution<std::size_t> secim(0, renk_havuzu.size() - 1);
        for (std::size_t i = 0; i < n; ++i)
            renkler.emplace_back(renk_havuzu[secim(rastgele)]);
    }
    return renkler;
}

} // namespace sekil_stili
