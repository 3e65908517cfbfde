#include "sekil_stili.h"

#include "ayarlar.h"
#include "metin_sigdirma.h"
#include "olculer.h"
#include "yazitipleri.h"

#include <QFontMetricsF>

#include <cmath>

namespace sekil_stili {

static_assert(hd_dpi == baski_dpi);

namespace {

constexpr double alt_yazi_boyu = 22;             // pt
constexpr double alt_yazi_sol = 0.15;            // fraction of the width: left end of "Grafik: "
constexpr double alt_baslik_sol = 0.32;          // fraction of the width: left end of the title
constexpr double alt_yazi_taban_payi = 0.03;     // fraction of the height: baseline above the lower edge
constexpr QColor alt_yazi_rengi(0xFF, 0x00, 0x00);

} // namespace

double alt_yazi_tabani(double tuval_boyu) { return tuval_boyu - alt_yazi_taban_payi * tuval_boyu; }

int piksel_boyu(double punto) { return static_cast<int>(std::lround(pt(punto))); }

QFont sigan_yazitipi(double punto, const std::function<bool(const QFont&)>& sigar)
{
    return sigan_boyutta(piksel_boyu(punto), piksel_boyu(en_kucuk_yazi),
                         [](int piksel) { return dejavu_sans(piksel, true); }, sigar);
}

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
    const auto baslik_solu = [&](const QFont& font) {
        return std::max(alt_baslik_sol * tuval_eni, sol + genislik(font, etiket));
    };
    const QFont f_alt = sigan_yazitipi(alt_yazi_boyu, [&](const QFont& font) {
        return baslik_solu(font) + genislik(font, tam_baslik) <= sag_sinir;
    });
    const QFontMetricsF olcu(f_alt);
    const double taban = alt_yazi_tabani(tuval_boyu);
    const double baslik_x = baslik_solu(f_alt);
    return {yazi(etiket, f_alt, alt_yazi_rengi, QPointF(sol, taban)),
            yazi(olcu.elidedText(tam_baslik, Qt::ElideRight, sag_sinir - baslik_x), f_alt, QColor(ana_renk),
                 QPointF(baslik_x, taban)),
            taban - olcu.ascent()};
}

} // namespace sekil_stili
