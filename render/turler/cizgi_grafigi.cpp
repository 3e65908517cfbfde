#include "cizgi_grafigi.h"

#include "hata.h"
#include "metin.h"
#include "metin_sigdirma.h"
#include "renkler.h"
#include "sekil_stili.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>

namespace {

using namespace sekil_stili;

constexpr int en_cok_cetvel = 10;
constexpr std::array<int, 3> adim_carpanlari{1, 2, 5}; // steps are these times a power of ten
// A quotient this close to a whole number is that number: 0.7 / 0.1 is 6.999999999999999.
constexpr double tam_sayma_payi = 1e-9;

constexpr double cizgi_kalinligi = 6;             // px
constexpr double nokta_capi = 16;                 // px
constexpr int nokta_kenar_sayisi = 48;            // corners of the polygon that draws a point
constexpr QColor nokta_rengi(0x33, 0x33, 0x33);
constexpr double deger_boyu = 18;                 // pt
constexpr double yukari_adim = 4;                 // px a value moves out at a time to clear the line
constexpr double en_cok_uzaklik = 3;              // value heights a value may stand from its point
// Among several lines a value searches further before it is left out: the grid still tells it.
constexpr double gruplu_en_cok_uzaklik = 6;       // value heights
constexpr double kare_kenari = 14;                // px, the second group's marker
constexpr double ucgen_yaricapi = 10;             // px, from the third group's marker's middle to its corners
constexpr double gruplu_cubuk_eni = 0.8;          // data units the bars of one category share
constexpr double anahtar_kutusu_orani = 1.6;      // a bar's sample in a key, width by height
constexpr double anahtar_cizgisi_orani = 3;       // a line's sample in a key, width by height

// How the lines of several data groups part also in grey: each its own dark colour, dash (in
// line widths, round ends included) and marker. The first is the line of a single group.
enum class Isaret { daire, kare, ucgen };
struct CizgiStili {
    QColor renk;
    std::vector<qreal> kesik;
    Isaret isaret;
};
CizgiStili cizgi_stili(std::size_t grup)
{
    switch (grup) {
    case 0:
        return {QColor(ana_renk), {}, Isaret::daire};
    case 1:
        return {QColor(0xB8, 0x4A, 0x12), {2, 2.5}, Isaret::kare};
    default:
        return {QColor(0x1F, 0x4E, 0x9C), {0.01, 2}, Isaret::ucgen};
    }
}

// px from a marker's middle to its farthest point.
double isaret_yaricapi(Isaret isaret)
{
    switch (isaret) {
    case Isaret::daire:
        return nokta_capi / 2;
    case Isaret::kare:
        return kare_kenari / std::numbers::sqrt2;
    case Isaret::ucgen:
        return ucgen_yaricapi;
    }
    Q_UNREACHABLE();
}

// j steps of m × 10^k, so that round values come out as their decimal text reads (3 steps of
// 0.1 are 0.3, not 0.30000000000000004) and are labelled so.
double adim_kati(std::int64_t j, int m, int k)
{
    const auto kat = static_cast<double>(j * m);
    return k >= 0 ? kat * std::pow(10.0, k) : kat / std::pow(10.0, -k);
}

bool tam_sayili(double q) { return std::abs(q - std::round(q)) <= tam_sayma_payi * std::max(1.0, std::abs(q)); }

// The refusal of an axis that cannot be built, told by the place of the largest value by size
// (a value of 300 digits says less than its place in the list).
Hata gosterilemez(const std::vector<double>& degerler, GrafikTuru tur, const char* neden, const char* oneri)
{
    const auto en_buyuk = std::max_element(degerler.begin(), degerler.end(),
                                           [](double a, double b) { return std::abs(a) < std::abs(b); });
    return Hata(HataTuru::deger, QStringLiteral("%1 %2. değeri gösteremez: %3. Değerleri %4 yazın.")
                                     .arg(tur_adi(tur))
                                     .arg(en_buyuk - degerler.begin() + 1)
                                     .arg(QString::fromUtf8(neden), QString::fromUtf8(oneri)));
}

// A filled circle as a polygon: the picture description draws no curves.
QPolygonF daire(QPointF merkez, double cap)
{
    QPolygonF cokgen;
    for (int i = 0; i < nokta_kenar_sayisi; ++i) {
        const double aci = 2 * std::numbers::pi * i / nokta_kenar_sayisi;
        cokgen << merkez + QPointF(std::cos(aci), std::sin(aci)) * (cap / 2);
    }
    return cokgen;
}

QPolygonF isaret_cokgeni(Isaret isaret, QPointF merkez)
{
    switch (isaret) {
    case Isaret::daire:
        return daire(merkez, nokta_capi);
    case Isaret::kare:
        return QPolygonF(QRectF(merkez - QPointF(kare_kenari, kare_kenari) / 2, QSizeF(kare_kenari, kare_kenari)));
    case Isaret::ucgen: {
        QPolygonF ucgen;
        for (int k = 0; k < 3; ++k) {
            const double aci = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / 3;
            ucgen << merkez + QPointF(std::cos(aci), std::sin(aci)) * ucgen_yaricapi;
        }
        return ucgen;
    }
    }
    Q_UNREACHABLE();
}

// The box of a value's figures (as tall as a capital, standing on its baseline) at point i of
// line `grup` of `cizgiler`, whose marker reaches `isaret` px from it:
// just above the point. Where the line or the horizontal axis (at `eksen_y` px) would cross it
// there, or where it would reach above the plot area, it goes just below the point if it is
// clear there and stays in the plot area. Crossed both ways (a point on the axis between steep
// segments, a narrow valley), it takes the nearest place beside or at a corner of the point that
// the line, the axis and the values placed before (`dolu`) leave clear, so that every value stays
// by its own point. Among several lines every place also keeps clear of the other lines and of
// every value placed before, and a value that finds no such place is left out (nothing): the
// grid still tells it.
std::optional<QRectF> deger_kutusu(const std::vector<std::vector<QPointF>>& cizgiler, std::size_t grup, std::size_t i,
                                   double en, double boy, double isaret, const QRectF& alan, double eksen_y,
                                   const std::vector<QRectF>& dolu)
{
    const bool tek = cizgiler.size() == 1;
    const double bosluk = pt(kenar_payi);
    const QPointF nokta = cizgiler[grup][i];
    const double yaricap = isaret + bosluk;
    const QRectF ustte(nokta.x() - en / 2, nokta.y() - yaricap - boy, en, boy);
    const QRectF altta(nokta.x() - en / 2, nokta.y() + yaricap, en, boy);
    // A value is narrower than its share of the width: only the segments of the points beside it
    // and theirs pass where it may go.
    QPainterPath cizgi;
    for (const std::vector<QPointF>& noktalar : cizgiler) {
        for (std::size_t j = i >= 2 ? i - 1 : 1; j < std::min(i + 3, noktalar.size()); ++j) {
            cizgi.moveTo(noktalar[j - 1]);
            cizgi.lineTo(noktalar[j]);
        }
    }
    cizgi.moveTo(alan.left(), eksen_y);
    cizgi.lineTo(alan.right(), eksen_y);
    QPainterPathStroker kalem;
    kalem.setWidth(cizgi_kalinligi + 2 * bosluk);
    kalem.setCapStyle(Qt::RoundCap);
    const QPainterPath serit = kalem.createStroke(cizgi);
    // Among several lines values keep a gap, so that each is read as its own.
    const double ara_payi = tek ? 0 : bosluk;
    const auto bos = [&](const QRectF& kutu) {
        const QRectF genis = kutu.adjusted(-ara_payi, -ara_payi, ara_payi, ara_payi);
        return std::none_of(dolu.begin(), dolu.end(), [&](const QRectF& d) { return d.intersects(genis); });
    };
    const auto acik = [&](const QRectF& kutu) { return !serit.intersects(kutu) && (tek || bos(kutu)); };
    const bool ustte_sigar = ustte.top() >= alan.top();
    const bool altta_sigar = altta.bottom() <= alan.bottom();
    if (ustte_sigar && acik(ustte))
        return ustte;
    if (altta_sigar && (acik(altta) || (tek && !ustte_sigar)))
        return altta;

    const auto yerinde = [&](const QRectF& kutu) { return alan.contains(kutu) && acik(kutu) && bos(kutu); };
    // Higher up, between the two segments where the line leaves it clear, as a peak's value stands;
    // else beside or at a corner, each moved out from the point a step at a time, nearer first.
    // Among several lines, higher up is where another line's point and value stand: beside its
    // own point comes first there.
    constexpr std::array<std::pair<int, int>, 7> yonler{{{0, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};
    const auto yer = [&](const std::pair<int, int>& yon, double uzak) {
        const double sol = yon.first == 0 ? nokta.x() - en / 2
            : yon.first > 0              ? nokta.x() + yaricap + uzak
                                         : nokta.x() - yaricap - uzak - en;
        const double ust = yon.second == 0 ? nokta.y() - boy / 2
            : yon.second > 0               ? nokta.y() + yaricap + uzak
                                           : nokta.y() - yaricap - uzak - boy;
        return QRectF(sol, ust, en, boy);
    };
    const auto yukarida = [&](double en_uzak) -> std::optional<QRectF> {
        for (double uzak = yukari_adim; uzak <= en_uzak; uzak += yukari_adim)
            if (const QRectF kutu = ustte.translated(0, -uzak); yerinde(kutu))
                return kutu;
        return std::nullopt;
    };
    const auto yaninda = [&](double en_uzak) -> std::optional<QRectF> {
        for (double uzak = 0; uzak <= en_uzak; uzak += yukari_adim)
            for (const auto& yon : yonler)
                if (const QRectF kutu = yer(yon, uzak); yerinde(kutu))
                    return kutu;
        return std::nullopt;
    };
    const auto ara = [&](double en_uzak) {
        std::optional<QRectF> kutu = tek ? yukarida(en_uzak) : yaninda(en_uzak);
        if (!kutu)
            kutu = tek ? yaninda(en_uzak) : yukarida(en_uzak);
        return kutu;
    };
    if (const std::optional<QRectF> kutu = ara(en_cok_uzaklik * boy))
        return kutu;
    if (!tek)
        return ara(gruplu_en_cok_uzaklik * boy);
    return ustte_sigar ? ustte : altta;
}

// The points of `g` placed on its frame.
void noktalari_yerlestir(CizgiGeometrisi& g, const VeriKumesi& veri)
{
    g.d = eksen_donusumu(g.cerceve, g.eksen);
    g.grup_noktalari.assign(grup_sayisi(veri), {});
    for (std::size_t grup = 0; grup < grup_sayisi(veri); ++grup) {
        const std::vector<double>& degerler = grup_degerleri(veri, grup);
        for (std::size_t i = 0; i < degerler.size(); ++i)
            g.grup_noktalari[grup].push_back(g.d(static_cast<double>(i), degerler[i]));
    }
    g.noktalar = g.grup_noktalari.front();
}

// Every group's values in one list, for an axis that holds them all.
std::vector<double> tum_degerler(const VeriKumesi& veri)
{
    std::vector<double> tumu;
    for (std::size_t grup = 0; grup < grup_sayisi(veri); ++grup)
        tumu.insert(tumu.end(), grup_degerleri(veri, grup).begin(), grup_degerleri(veri, grup).end());
    return tumu;
}

} // namespace

DegerEkseni deger_ekseni(const std::vector<double>& degerler, GrafikTuru tur)
{
    double alt = 0;
    double ust = 0;
    for (double deger : degerler) {
        alt = std::min(alt, deger);
        ust = std::max(ust, deger);
    }
    if (alt == 0 && ust == 0)
        ust = 1;
    const double aralik = ust - alt;
    const auto cok_buyuk = [&] {
        return gosterilemez(degerler, tur, "değer eksenine sığmayacak kadar büyük",
                            "daha büyük bir birimle (örneğin metre yerine kilometre)");
    };
    if (!std::isfinite(aralik))
        throw cok_buyuk();
    // Any step below a ninth of the range would need more than ten ticks.
    const double en_kucuk_adim = aralik / (en_cok_cetvel - 1);
    if (!std::isnormal(en_kucuk_adim))
        throw gosterilemez(degerler, tur, "0'a çok yakın", "daha küçük bir birimle (örneğin kilometre yerine metre)");

    const int ilk_us = static_cast<int>(std::floor(std::log10(en_kucuk_adim)));
    for (int us = ilk_us; us <= ilk_us + 2; ++us) {
        for (int m : adim_carpanlari) {
            const double adim = adim_kati(1, m, us);
            // A negative least value gets a tick below it, so that no point sits on the lower edge.
            const double alt_bolum = alt / adim;
            const auto alt_j = static_cast<std::int64_t>(
                alt < 0 ? (tam_sayili(alt_bolum) ? std::round(alt_bolum) - 1 : std::floor(alt_bolum)) : 0);
            const double ust_bolum = ust / adim;
            const auto ust_j = static_cast<std::int64_t>(tam_sayili(ust_bolum) ? std::round(ust_bolum)
                                                                                : std::ceil(ust_bolum));
            if (ust_j - alt_j + 1 > en_cok_cetvel)
                continue;
            DegerEkseni eksen;
            eksen.adim = adim;
            for (std::int64_t j = alt_j; j <= ust_j; ++j)
                eksen.cetveller.push_back(adim_kati(j, m, us));
            eksen.alt = eksen.cetveller.front();
            eksen.ust = eksen.cetveller.back();
            if (!std::isfinite(eksen.alt) || !std::isfinite(eksen.ust + y_ust_payi * adim))
                throw cok_buyuk();
            return eksen;
        }
    }
    // A step of 10^(ilk_us + 2) is more than ten times the range's ninth: it always fits.
    throw cok_buyuk();
}

CizgiGeometrisi cizgi_geometrisi(const VeriKumesi& veri)
{
    CizgiGeometrisi g;
    g.cerceve = eksen_cercevesi(static_cast<std::size_t>(veri.kategoriler.size()), veri.tur, eksen_tuval_boyu(veri.kagit));
    g.deger = deger_ekseni(tum_degerler(veri), veri.tur);
    g.eksen.cetveller = g.deger.cetveller;
    for (double cetvel : g.deger.cetveller)
        g.eksen.etiketler << sayi_yaz(cetvel);
    g.eksen.ust = g.deger.ust + y_ust_payi * g.deger.adim;
    g.eksen.ok_ucu = g.deger.ust + dikey_ok_ucu * g.deger.adim;
    g.eksen.baslik = g.deger.ust + y_basligi_yuksekligi * g.deger.adim;
    g.eksen.yatay_eksen = 0; // always in range: the axis starts at or below 0 and ends at or above it
    noktalari_yerlestir(g, veri);
    return g;
}

namespace {

// The segment from `a` to `b` within the columns [sol, sag] px, or nothing when it lies outside.
std::optional<std::pair<QPointF, QPointF>> serit_icinde(QPointF a, QPointF b, double sol, double sag)
{
    if (std::max(a.x(), b.x()) < sol || std::min(a.x(), b.x()) > sag)
        return std::nullopt;
    const auto kes = [&](double x) { return a + (b - a) * ((x - a.x()) / (b.x() - a.x())); };
    return std::pair{a.x() < sol ? kes(sol) : a, b.x() > sag ? kes(sag) : b};
}

// The graph, or the part of it that `g.cerceve` holds; a segment crossing into the next part ends
// at the plot area's edge and goes on from the edge of the next. With `cubuk_renkleri`, the
// answer is a bar of those colours to each value in place of the line.
Cizim cizgileri_ciz(const VeriKumesi& veri, const CizgiGeometrisi& g, const std::vector<QColor>* cubuk_renkleri = nullptr)
{
    const EksenAdimlari eksenler = eksenleri_diz(veri, g.cerceve, g.d, g.eksen, AltYaziBicimi::sarili);
    const std::size_t ilk = g.cerceve.ilk;
    const std::size_t son = g.cerceve.son;

    Cizim cizim;
    cizim.boyut = g.cerceve.boyut + QSize(0, eksenler.uzama);
    cizim.zemin = Qt::white;
    cizim.alt_yazi_ustu = static_cast<int>(std::floor(eksenler.alt_yazi_ustu));
    adimlari_ekle(cizim, eksenler.arka);
    const std::size_t gruplar = grup_sayisi(veri);
    if (cubuk_renkleri) {
        adimlari_ekle(cizim, grup_anahtari(veri, g.cerceve, g.d, g.eksen, anahtar_kutusu_orani,
                                           [](std::vector<Adim>& adimlar, std::size_t grup, const QRectF& kutu) {
                                               grup_kutusu_ekle(adimlar, kutu, grup, pt(cubuk_kenari) / 2);
                                           }));
        // The bars lie behind the arrows, as the column chart's do. A category's groups share its
        // slot side by side, the first on the left.
        if (veri.sayfa == Sayfa::cevap_anahtari && gruplar > 1) {
            std::vector<Adim> cubuklar;
            const double en = gruplu_cubuk_eni / static_cast<double>(gruplar);
            for (std::size_t i = ilk; i < son; ++i) {
                for (std::size_t grup = 0; grup < gruplar; ++grup) {
                    const double sol = static_cast<double>(i) - gruplu_cubuk_eni / 2 + en * static_cast<double>(grup);
                    const QRectF kutu = QRectF(g.d(sol, grup_degerleri(veri, grup)[i]), g.d(sol + en, 0)).normalized();
                    grup_kutusu_ekle(cubuklar, kutu, grup, pt(cubuk_kenari));
                }
            }
            adimlari_ekle(cizim, cubuklar);
        } else if (veri.sayfa == Sayfa::cevap_anahtari) {
            for (std::size_t i = ilk; i < son; ++i) {
                const double x = static_cast<double>(i);
                const QRectF kutu = QRectF(g.d(x - cubuk_eni / 2, veri.degerler[i]),
                                           g.d(x + cubuk_eni / 2, 0))
                                        .normalized();
                cizim.ekle(Cokgen{QPolygonF(kutu), (*cubuk_renkleri)[i], kenar_rengi, pt(cubuk_kenari)});
            }
        }
        adimlari_ekle(cizim, eksenler.oklar);
        adimlari_ekle(cizim, eksenler.yazilar);
        return cizim;
    }
    adimlari_ekle(cizim, eksenler.oklar);
    adimlari_ekle(cizim, grup_anahtari(veri, g.cerceve, g.d, g.eksen, anahtar_cizgisi_orani,
                                       [](std::vector<Adim>& adimlar, std::size_t grup, const QRectF& kutu) {
                                           const CizgiStili stil = cizgi_stili(grup);
                                           const double y = kutu.center().y();
                                           adimlar.emplace_back(Cizgi{QPointF(kutu.left(), y), QPointF(kutu.right(), y),
                                                                      cizgi_kalinligi, stil.renk, Qt::RoundCap,
                                                                      QVector<qreal>(stil.kesik.begin(), stil.kesik.end())});
                                           adimlar.emplace_back(Cokgen{isaret_cokgeni(stil.isaret, kutu.center()), nokta_rengi});
                                       }));

    // The pupil's page leaves the points, the line and the values to the pupils. The line, its
    // points and their values lie in front of the arrows, so that a value of 0 still shows.
    if (veri.sayfa == Sayfa::cevap_anahtari) {
        // Round ends join the segments without a notch at the points; an end cut at the edge is flat.
        for (std::size_t grup = 0; grup < gruplar; ++grup) {
            const std::vector<QPointF>& noktalar = g.grup_noktalari[grup];
            const CizgiStili stil = cizgi_stili(grup);
            for (std::size_t i = std::max<std::size_t>(ilk, 1); i < std::min(son + 1, noktalar.size()); ++i) {
                const auto parca = serit_icinde(noktalar[i - 1], noktalar[i], g.cerceve.alan.left(), g.cerceve.alan.right());
                if (!parca)
                    continue;
                const bool kesik = parca->first != noktalar[i - 1] || parca->second != noktalar[i];
                cizim.ekle(Cizgi{parca->first, parca->second, cizgi_kalinligi, stil.renk,
                                 kesik ? Qt::FlatCap : Qt::RoundCap, QVector<qreal>(stil.kesik.begin(), stil.kesik.end())});
            }
        }
        for (std::size_t grup = 0; grup < gruplar; ++grup)
            for (std::size_t i = ilk; i < son; ++i)
                cizim.ekle(Cokgen{isaret_cokgeni(cizgi_stili(grup).isaret, g.grup_noktalari[grup][i]), nokta_rengi});

        // The values share one size, as large as leaves each within its share of the width.
        const double bosluk = pt(kenar_payi);
        const double pay = g.d.x_olcek - bosluk;
        std::vector<QStringList> metinler(gruplar);
        for (std::size_t grup = 0; grup < gruplar; ++grup)
            for (double deger : grup_degerleri(veri, grup))
                metinler[grup] << sayi_yaz(deger);
        const QFont font = sigan_yazitipi(deger_boyu, [&](const QFont& f) {
            return std::all_of(metinler.begin(), metinler.end(), [&](const QStringList& grubun) {
                return std::all_of(grubun.begin(), grubun.end(), [&](const QString& m) { return genislik(f, m) <= pay; });
            });
        });
        const QFontMetricsF olcu(font);
        std::vector<QRectF> dolu;
        // A single line's values are black as they always were; several lines' take their line's colour.
        for (std::size_t i = ilk; i < son; ++i) {
            for (std::size_t grup = 0; grup < gruplar; ++grup) {
                const QString& metin = metinler[grup][static_cast<qsizetype>(i)];
                const std::optional<QRectF> kutu
                    = deger_kutusu(g.grup_noktalari, grup, i, genislik(font, metin), olcu.capHeight(),
                                   isaret_yaricapi(cizgi_stili(grup).isaret), g.cerceve.alan,
                                   g.d.y(g.eksen.yatay_eksen), dolu);
                if (!kutu)
                    continue;
                dolu.push_back(*kutu);
                cizim.ekle(yazi(metin, font, gruplar > 1 ? cizgi_stili(grup).renk : QColor(Qt::black), kutu->bottomLeft()));
            }
        }
    }

    adimlari_ekle(cizim, eksenler.yazilar);
    return cizim;
}

} // namespace

namespace {

Cizim cizgi_ekseninde_ciz(const VeriKumesi& veri, const std::optional<std::vector<QColor>>& cubuk_renkleri)
{
    const CizgiGeometrisi g = cizgi_geometrisi(veri);
    Cizim cizim = cizgileri_ciz(veri, g, cubuk_renkleri ? &*cubuk_renkleri : nullptr);

    const auto n = static_cast<std::size_t>(veri.kategoriler.size());
    const double sol_pay = parca_sol_payi(g.eksen, eksen_tuval_boyu(veri.kagit));
    cizim.kategori_parcalari = std::make_shared<const KategoriParcalari>(KategoriParcalari{
        static_cast<int>(n), parca_kategori_eni(), parca_sabit_eni(sol_pay), eksen_yazi_boyu(),
        [veri, g, sol_pay, n, cubuk_renkleri](int ilk, int son) {
            CizgiGeometrisi parca = g;
            parca.cerceve = parca_cercevesi(n, std::size_t(ilk), std::size_t(son), sol_pay, eksen_tuval_boyu(veri.kagit));
            noktalari_yerlestir(parca, veri);
            return cizgileri_ciz(veri, parca, cubuk_renkleri ? &*cubuk_renkleri : nullptr);
        }});
    return cizim;
}

} // namespace

Cizim cizgi_grafigi_ciz(const VeriKumesi& veri)
{
    return cizgi_ekseninde_ciz(veri, std::nullopt);
}

Cizim dogrusal_sutun_grafigi_ciz(const VeriKumesi& veri, const std::vector<QColor>& cubuk_renkleri)
{
    return cizgi_ekseninde_ciz(veri, cubuk_renkleri);
}
