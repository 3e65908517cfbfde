#include "eksenler.h"

#include "hata.h"
#include "metin_sigdirma.h"
#include "sekil_stili.h"
#include "yazitipleri.h"

#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace sekil_stili;

// The figure is laid out in inches, fractions of the figure, data units and points, and
// turned into canvas pixels at 300 dots per inch.
constexpr double en_az_sekil_eni = 6;            // in
constexpr double kategori_basina_en = 1.2;       // in per category
constexpr double sekil_boyu = 7;                 // in

// Plot area, in fractions of the figure measured from its lower left corner.
constexpr double alan_sol = 0.15;                // fraction of the width
constexpr double alan_sag = 0.95;                // fraction of the width
constexpr double alan_alt = 0.35;                // fraction of the height
constexpr double alan_ust = 0.88;                // fraction of the height

constexpr double x_sol_payi = 0.8;               // data units left of the first category
constexpr double x_sag_payi = 0.2;               // data units right of the last category
// A part of a graph on paper keeps the spacing of a wide graph and the margins of a six-category one.
constexpr double parca_sekil_eni = 6 * kategori_basina_en; // in
constexpr double x_basligi_sag_payi = 0.1;       // data units right of the plot area

constexpr double ok_kalinligi = 2.5;             // pt
constexpr double ok_ucu_boyu = 10;               // pt, from the base of the head to its tip
constexpr double ok_ucu_eni = 10;                // pt, across the base of the head

constexpr double cetvel_boyu = 3.5;              // pt, tick marks point outward
constexpr double cetvel_kalinligi = 0.8;         // pt
constexpr double etiket_boslugu = 3.5;           // pt between a tick mark and its label
constexpr double etiket_boyu = 18;               // pt
constexpr double etiket_acisi = -45;             // degrees, clockwise as QPainter turns: rises to the right
constexpr double baslik_boyu = 20;               // pt

constexpr double izgara_kalinligi = 0.8;         // pt
constexpr double izgara_opakligi = 0.6;
constexpr std::array<qreal, 2> izgara_kesigi{3.7, 1.6}; // dash and gap, in line widths
constexpr QColor izgara_rengi(0xcc, 0xcc, 0xcc);

constexpr double anahtar_ornegi_boyu = 1.4;      // a key's sample, in heights of its names' capitals
constexpr double anahtar_ic_boslugu = 0.35;      // em between a sample and its name
constexpr double anahtar_arasi = 1.2;            // em between two entries of a key

// A horizontal tick label turned to rise to the right, its turned box touching `sag_ust` with
// its right and top edges: the name ends at its tick and runs down to the left.
Yazi donuk_etiket(const QString& metin, const QFont& font, QPointF sag_ust)
{
    const QFontMetricsF olcu(font);
    const QRectF kutu(0, -olcu.ascent(), olcu.horizontalAdvance(metin), olcu.ascent() + olcu.descent());
    const QRectF donuk = QTransform().rotate(etiket_acisi).mapRect(kutu);
    return Yazi{metin, font, Qt::black, sag_ust - donuk.topRight(), QPointF(0, 0), etiket_acisi};
}

// The text box of a tick label as it stands on the canvas (a turned rectangle).
QPolygonF etiket_cevresi(const Yazi& etiket)
{
    const QFontMetricsF olcu(etiket.font);
    const QRectF kutu(0, -olcu.ascent(), olcu.horizontalAdvance(etiket.metin), olcu.ascent() + olcu.descent());
    QTransform donus;
    donus.translate(etiket.capa.x(), etiket.capa.y());
    donus.rotate(etiket.aci);
    return donus.map(QPolygonF(kutu.translated(etiket.taban)));
}

// The lowest point of a convex polygon within the columns from `sol` to `sag`, or nothing
// when it lies wholly outside them.
std::optional<double> serit_icindeki_en_alt(const QPolygonF& cokgen, double sol, double sag)
{
    std::optional<double> en_alt;
    const auto al = [&](double y) { en_alt = std::max(en_alt.value_or(y), y); };
    for (qsizetype i = 0; i < cokgen.size(); ++i) {
        const QPointF a = cokgen[i];
        const QPointF b = cokgen[(i + 1) % cokgen.size()];
        if (a.x() >= sol && a.x() <= sag)
            al(a.y());
        for (double kenar : {sol, sag})
            if ((a.x() - kenar) * (b.x() - kenar) < 0)
                al(a.y() + (b.y() - a.y()) * (kenar - a.x()) / (b.x() - a.x()));
    }
    return en_alt;
}

// The vertical tick labels end a gap left of the ticks, centred on them by the height of the
// capitals. They shrink together when the widest would leave the picture or when the ticks
// stand too close for their height.
std::vector<Yazi> y_etiketlerini_diz(const DikeyEksen& eksen, const Donusum& d, double sag)
{
    const QStringList& etiketler = eksen.etiketler;
    const double bosluk = pt(kenar_payi);
    double cetvel_araligi = std::numeric_limits<double>::infinity();
    for (std::size_t k = 1; k < eksen.cetveller.size(); ++k)
        cetvel_araligi = std::min(cetvel_araligi, -d.y_olcek * (eksen.cetveller[k] - eksen.cetveller[k - 1]));
    const auto sigar = [&](const QFont& f, const QString& e) {
        return QFontMetricsF(f).capHeight() + bosluk <= cetvel_araligi && genislik(f, e) <= sag - bosluk;
    };
    const QFont font = metinleri_sigdir(etiketler, kalin_yuz, sekil_yazisi(etiket_boyu), sigar).font;
    const double kayma = QFontMetricsF(font).capHeight() / 2;
    std::vector<Yazi> yazilar;
    for (qsizetype k = 0; k < etiketler.size(); ++k)
        yazilar.push_back(yazi(etiketler[k], font, Qt::black,
                               QPointF(sag - genislik(font, etiketler[k]),
                                       d.y(eksen.cetveller[static_cast<std::size_t>(k)]) + kayma)));
    return yazilar;
}

// The horizontal tick labels, each ending at its tick with its top at `ust`. A name sits in
// 18 pt where it `sigar`; one that does not is set smaller on its own, so one long name leaves
// the others their size, and one still too long at the smallest size is cut short there.
std::vector<Yazi> x_etiketlerini_diz(const QStringList& kategoriler, std::size_t ilk, std::size_t son,
                                     const Donusum& d, double ust, const std::function<bool(const Yazi&)>& sigar)
{
    std::vector<Yazi> yazilar;
    yazilar.reserve(son - ilk);
    for (auto i = static_cast<qsizetype>(ilk); i < static_cast<qsizetype>(son); ++i) {
        const QString& ad = kategoriler[i];
        const QPointF sag_ust(d.x(static_cast<double>(i)), ust);
        const Dizgi dizgi = metni_sigdir(ad, kalin_yuz, sekil_yazisi(etiket_boyu, Kisaltma::sigana_kadar),
                                         [&](const QFont& f, const QString& m) { return sigar(donuk_etiket(m, f, sag_ust)); });
        yazilar.push_back(donuk_etiket(dizgi.satirlar.front(), dizgi.font, sag_ust));
    }
    return yazilar;
}

// An arrow from `bas` to the tip `uc`: a shaft and a filled triangular head. The shaft's square
// ends close the corner where the two axes meet; its far end hides under the head.
void ok_ekle(std::vector<Adim>& adimlar, QPointF bas, QPointF uc)
{
    const QPointF birim = (uc - bas) / QLineF(bas, uc).length();
    const QPointF dik(-birim.y(), birim.x());
    const QPointF taban = uc - birim * pt(ok_ucu_boyu);
    const double yari = pt(ok_ucu_eni) / 2;
    adimlar.emplace_back(Cizgi{bas, taban, pt(ok_kalinligi), Qt::black, Qt::SquareCap});
    adimlar.emplace_back(Cokgen{QPolygonF{uc, taban + dik * yari, taban - dik * yari}, Qt::black});
}

} // namespace

double eksen_tuval_boyu(const KagitOranlari& kagit)
{
    return std::floor(hd_dpi * kagit.eksen_boyu.value_or(sekil_boyu) + 0.5);
}

EksenCercevesi eksen_cercevesi(std::size_t n, GrafikTuru tur, double tuval_boyu)
{
    // Rounded half up: for some n (9, 18, 31, ...) the real product falls a hair below 360 × n.
    const double sekil_eni = std::max(en_az_sekil_eni, kategori_basina_en * static_cast<double>(n));
    const auto en = static_cast<qint64>(std::floor(hd_dpi * sekil_eni + 0.5));
    const auto boy = static_cast<qint64>(tuval_boyu);
    // Only the number of categories widens the figure; values change nothing of its size. Within
    // these bounds the canvas passes the size check that saving the picture makes.
    if (en > tuval_en_uzun_kenari(boy)) {
        const auto en_cok_kategori
            = static_cast<qint64>(std::floor((static_cast<double>(tuval_en_uzun_kenari(boy)) - 0.5) / hd_dpi
                                             / kategori_basina_en));
        throw Hata(HataTuru::boyut, QStringLiteral("%1 çizilemeyecek kadar geniş olurdu: %2 kategori %3 × %4 piksel "
                                  "eder, en çok %5 piksel genişlik olabilir. Bir %6 en çok %7 kategori "
                                  "sığar: kategori sayısını azaltın.")
                       .arg(cumle_basi_ad(tur))
                       .arg(n)
                       .arg(en)
                       .arg(boy)
                       .arg(tuval_en_uzun_kenari(boy))
                       .arg(cumle_ici_yonelme(tur))
                       .arg(en_cok_kategori));
    }
    EksenCercevesi c;
    c.boyut = QSize(static_cast<int>(en), static_cast<int>(boy));
    const auto tuval_eni = static_cast<double>(en);
    c.alan = QRectF(QPointF(alan_sol * tuval_eni, tuval_boyu - alan_ust * tuval_boyu),
                    QPointF(alan_sag * tuval_eni, tuval_boyu - alan_alt * tuval_boyu));
    c.x_min = -x_sol_payi;
    c.x_max = static_cast<double>(n) - x_sag_payi;
    c.ilk = 0;
    c.son = n;
    return c;
}

double parca_kategori_eni() { return (alan_sag - alan_sol) * kategori_basina_en * hd_dpi; }

double parca_sabit_eni(double sol_pay)
{
    // A part alone holds its categories and the margins at both of the graph's ends: 0.8 before
    // the first category and 0.8 after the last, besides the unit each category counts.
    return sol_pay + (x_sol_payi + (1 - x_sag_payi) - 1) * parca_kategori_eni() + (1 - alan_sag) * parca_sekil_eni * hd_dpi;
}

EksenCercevesi parca_cercevesi(std::size_t n, std::size_t ilk, std::size_t son, double sol_pay, double tuval_boyu)
{
    EksenCercevesi c;
    // Parts meet midway between two categories, so that what crosses from one part to the next
    // (a line, the grid) goes on where it left off; the graph's own ends keep its margins.
    c.x_min = ilk == 0 ? -x_sol_payi : static_cast<double>(ilk) - 0.5;
    c.x_max = son == n ? static_cast<double>(n) - x_sag_payi : static_cast<double>(son) - 0.5;
    const double alan_eni = (c.x_max - c.x_min) * parca_kategori_eni();
    c.boyut = QSize(static_cast<int>(std::ceil(sol_pay + alan_eni + (1 - alan_sag) * parca_sekil_eni * hd_dpi)),
                    static_cast<int>(tuval_boyu));
    c.alan = QRectF(QPointF(sol_pay, tuval_boyu - alan_ust * tuval_boyu),
                    QPointF(sol_pay + alan_eni, tuval_boyu - alan_alt * tuval_boyu));
    c.ilk = ilk;
    c.son = son;
    c.son_parca = son == n;
    return c;
}

double eksen_yazi_boyu() { return piksel_boyu(etiket_boyu); }

double parca_sol_payi(const DikeyEksen& eksen, double tuval_boyu)
{
    // The labels end a tick and a gap left of the plot area and keep a margin at the edge.
    const QFont font = dejavu_sans(piksel_boyu(etiket_boyu), true);
    double etiket = 0;
    for (const QString& e : eksen.etiketler)
        etiket = std::max(etiket, genislik(font, e));
    const double etiketler = etiket + pt(cetvel_boyu) + pt(etiket_boslugu) + pt(kenar_payi);
    // A name turned at 45° is as wide as it is tall: one that the footer leaves its size under the
    // plot area leaves it at the left edge too, hanging from the first category.
    const double isim_boyu = alt_yazi_tabani(tuval_boyu) - (tuval_boyu - alan_alt * tuval_boyu) - pt(cetvel_boyu)
        - pt(etiket_boslugu) - pt(kenar_payi);
    const double isimler = isim_boyu - 0.5 * parca_kategori_eni() + pt(kenar_payi);
    return std::max({alan_sol * parca_sekil_eni * hd_dpi, etiketler, isimler});
}

Donusum eksen_donusumu(const EksenCercevesi& c, const DikeyEksen& eksen)
{
    const double y_alt = eksen.cetveller.front();
    return Donusum{c.alan.left(), c.x_min, c.alan.width() / (c.x_max - c.x_min), c.alan.bottom(), y_alt,
                   -c.alan.height() / (eksen.ust - y_alt)};
}

EksenAdimlari eksenleri_diz(const VeriKumesi& veri, const EksenCercevesi& c, const Donusum& d,
                            const DikeyEksen& eksen, AltYaziBicimi alt_yazi_bicimi)
{
    const QStringList& kategoriler = veri.kategoriler;
    const auto tuval_eni = static_cast<double>(c.boyut.width());
    const auto tuval_boyu = static_cast<double>(c.boyut.height());
    const QRectF& alan = c.alan;
    const double x_min = c.x_min;
    const double x_max = c.x_max;
    const double y_alt = eksen.cetveller.front();

    const double bosluk = pt(kenar_payi);
    const double cetvel = pt(cetvel_boyu);
    const QColor ana(ana_renk);

    EksenAdimlari adimlar;

    // The footer is laid out first: the tick labels and the horizontal caption stay above it.
    const SarilanAltYazi alt_yazi = [&] {
        const auto tek_satirda = [&] {
            const AltYazi tek = alt_yaziyi_diz(veri.tur, veri.baslik, tuval_eni, tuval_boyu);
            return SarilanAltYazi{tek.etiket, {tek.baslik}, tek.ust, 0};
        };
        switch (alt_yazi_bicimi) {
        case AltYaziBicimi::tek_satir:
            return tek_satirda();
        case AltYaziBicimi::sarili: {
            // A canvas as wide as a picture may be (661 categories) cannot grow: the title stays on
            // one line there.
            SarilanAltYazi sarili = alt_yaziyi_sar(veri.tur, veri.baslik, tuval_eni, tuval_boyu);
            if (static_cast<qint64>(c.boyut.height()) + sarili.uzama > tuval_en_uzun_kenari(c.boyut.width()))
                return tek_satirda();
            return sarili;
        }
        }
        Q_UNREACHABLE();
    }();
    const double yazi_siniri = alt_yazi.ust - bosluk;
    adimlar.alt_yazi_ustu = yazi_siniri;

    // The horizontal caption ends 0.1 right of the plot area (for one category that is the
    // picture's edge, so it keeps a gap there) with its top just below the plot area's lower
    // right corner, and moves down below any tick label that it would cover.
    const double x_baslik_sag = std::min(d.x(x_max + x_basligi_sag_payi), tuval_eni - bosluk);
    const Dizgi x_baslik = metni_sigdir(
        veri.x_label, kalin_yuz, sekil_yazisi(baslik_boyu, Kisaltma::kenarda, ayni_oda(x_baslik_sag - bosluk)),
        [&](const QFont& font, const QString& metin) { return x_baslik_sag - genislik(font, metin) >= bosluk; });
    const QFontMetricsF x_baslik_olcu(x_baslik.font);
    const QString& x_basligi = x_baslik.satirlar.front();
    const double x_baslik_sol = x_baslik_sag - x_baslik_olcu.horizontalAdvance(x_basligi);
    const double x_baslik_en_alt = yazi_siniri - x_baslik_olcu.height(); // px, the lowest top it may have
    const auto x_baslik_ustu = [&](const std::vector<Yazi>& etiketler) {
        double ust = alan.bottom() + pt(ok_ucu_eni) / 2 + bosluk;
        for (const Yazi& e : etiketler) {
            const QPolygonF cevre = etiket_cevresi(e);
            if (const auto alti = serit_icindeki_en_alt(cevre, x_baslik_sol - bosluk, x_baslik_sag + bosluk))
                ust = std::max(ust, *alti + bosluk);
        }
        return ust;
    };
    // A tick label in its place stays on the picture, above the footer, and leaves the caption
    // room below it.
    const auto etiket_yerinde = [&](const Yazi& e) {
        const QRectF kutu = etiket_cevresi(e).boundingRect();
        return kutu.bottom() <= yazi_siniri && kutu.left() >= bosluk && x_baslik_ustu({e}) <= x_baslik_en_alt;
    };

    // The horizontal tick labels hang down to the left of their ticks under the plot area. A name
    // that would leave the picture, reach the footer or leave the caption no room is set smaller
    // or cut short on its own; each name in its place leaves the caption room, so all of them
    // together do too.
    const double x_etiket_ustu = alan.bottom() + cetvel + pt(etiket_boslugu);
    const std::vector<Yazi> x_etiketleri = x_etiketlerini_diz(kategoriler, c.ilk, c.son, d, x_etiket_ustu, etiket_yerinde);

    // Grid lines lie behind everything else.
    for (double k : eksen.cetveller)
        adimlar.arka.emplace_back(Cizgi{d(x_min, k), d(x_max, k), pt(izgara_kalinligi), izgara_rengi, Qt::FlatCap,
                                        QVector<qreal>(izgara_kesigi.begin(), izgara_kesigi.end()), izgara_opakligi});

    for (double k : eksen.cetveller)
        adimlar.arka.emplace_back(Cizgi{d(x_min, k), d(x_min, k) - QPointF(cetvel, 0), pt(cetvel_kalinligi), Qt::black});
    for (std::size_t i = c.ilk; i < c.son; ++i) {
        const QPointF cetvel_basi = d(static_cast<double>(i), y_alt);
        adimlar.arka.emplace_back(Cizgi{cetvel_basi, cetvel_basi + QPointF(0, cetvel), pt(cetvel_kalinligi), Qt::black});
    }
    for (Yazi& e : y_etiketlerini_diz(eksen, d, alan.left() - cetvel - pt(etiket_boslugu)))
        adimlar.arka.emplace_back(std::move(e));
    for (const Yazi& e : x_etiketleri)
        adimlar.arka.emplace_back(e);

    // A part that the next one continues has the horizontal axis without its head.
    if (c.son_parca)
        ok_ekle(adimlar.oklar, d(x_min, eksen.yatay_eksen), d(x_max, eksen.yatay_eksen));
    else
        adimlar.oklar.emplace_back(Cizgi{d(x_min, eksen.yatay_eksen), d(x_max, eksen.yatay_eksen), pt(ok_kalinligi),
                                         Qt::black, Qt::SquareCap});
    ok_ekle(adimlar.oklar, d(x_min, y_alt), d(x_min, eksen.ok_ucu));

    // The vertical caption stands on its descent line so that descenders clear the arrow's tip;
    // it moves right where centring would push it off the picture.
    const Dizgi y_baslik = metni_sigdir(veri.y_label, kalin_yuz,
                                        sekil_yazisi(baslik_boyu, Kisaltma::kenarda, ayni_oda(tuval_eni - 2 * bosluk)));
    const QFont& f_y_baslik = y_baslik.font;
    const QString& y_basligi = y_baslik.satirlar.front();
    const double y_baslik_sol = std::max(bosluk, d.x(x_min) - genislik(f_y_baslik, y_basligi) / 2);
    adimlar.yazilar.emplace_back(yazi(y_basligi, f_y_baslik, ana,
                                      QPointF(y_baslik_sol, d.y(eksen.baslik) - QFontMetricsF(f_y_baslik).descent())));

    const double x_baslik_ust = std::min(x_baslik_ustu(x_etiketleri), x_baslik_en_alt);
    adimlar.yazilar.emplace_back(
        yazi(x_basligi, x_baslik.font, ana, QPointF(x_baslik_sol, x_baslik_ust + x_baslik_olcu.ascent())));

    if (c.son_parca) {
        adimlar.yazilar.emplace_back(alt_yazi.etiket);
        for (const Yazi& satir : alt_yazi.baslik)
            adimlar.yazilar.emplace_back(satir);
        adimlar.uzama = alt_yazi.uzama;
    }
    return adimlar;
}

std::vector<Adim> grup_anahtari(const VeriKumesi& veri, const EksenCercevesi& c, const Donusum& d,
                                const DikeyEksen& eksen, double ornek_orani, const AnahtarOrnegi& ornek)
{
    const std::size_t gruplar = grup_sayisi(veri);
    if (gruplar < 2)
        return {};
    const double bosluk = pt(kenar_payi);
    // The vertical caption is highest at its full size: the key stays above that.
    const QFontMetricsF baslik_olcu(kalin_yuz(piksel_boyu(baslik_boyu)));
    const double alt_sinir = d.y(eksen.baslik) - baslik_olcu.height() - bosluk;
    const double sag = std::min(c.alan.right(), c.boyut.width() - bosluk);

    struct Olcu {
        double ornek_boyu, ornek_eni, ic, ara, en, boy;
    };
    const auto olc = [&](const QFont& font) {
        const QFontMetricsF o(font);
        Olcu m{};
        m.ornek_boyu = anahtar_ornegi_boyu * o.capHeight();
        m.ornek_eni = ornek_orani * m.ornek_boyu;
        m.ic = anahtar_ic_boslugu * font.pixelSize();
        m.ara = anahtar_arasi * font.pixelSize();
        m.boy = std::max(m.ornek_boyu, o.ascent() + o.descent());
        for (std::size_t g = 0; g < gruplar; ++g)
            m.en += m.ornek_eni + m.ic + genislik(font, veri.grup_adlari.value(qsizetype(g)));
        m.en += m.ara * double(gruplar - 1);
        return m;
    };
    const QFont font = sigan_yazitipi(etiket_boyu, [&](const QFont& f) {
        const Olcu m = olc(f);
        return m.en <= sag - bosluk && m.boy <= alt_sinir - bosluk;
    });
    const Olcu m = olc(font);
    const QFontMetricsF o(font);
    // The row stands in the middle of the room above the caption, its names centred on the samples.
    const double orta = std::max(bosluk + m.boy / 2, (bosluk + alt_sinir) / 2);
    const double taban = orta + o.capHeight() / 2;
    std::vector<Adim> adimlar;
    double x = std::max(bosluk, sag - m.en);
    for (std::size_t g = 0; g < gruplar; ++g) {
        ornek(adimlar, g, QRectF(x, orta - m.ornek_boyu / 2, m.ornek_eni, m.ornek_boyu));
        x += m.ornek_eni + m.ic;
        const QString ad = veri.grup_adlari.value(qsizetype(g));
        adimlar.emplace_back(yazi(ad, font, Qt::black, QPointF(x, taban)));
        x += genislik(font, ad) + m.ara;
    }
    return adimlar;
}

void adimlari_ekle(Cizim& cizim, const std::vector<Adim>& adimlar)
{
    for (const Adim& adim : adimlar)
        cizim.ekle(adim);
}
