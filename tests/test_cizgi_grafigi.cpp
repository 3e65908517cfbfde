#include "ortak.h"
#include "ornek_veri.h"

#include "ayarlar.h"
#include "cizgi_grafigi.h"
#include "sekil_stili.h"
#include "sutun_grafigi.h"
#include "grafik_komutu.h"
#include "hata.h"
#include "metin.h"
#include "veritabani.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

namespace {

const QColor nokta_rengi(0x33, 0x33, 0x33);

// The steps of a line graph sorted by role: the renderer gives each role its own kind or colour.
struct Parcalar {
    std::vector<Cizgi> cizgiler;  // the line's segments: ana_renk, 6 px
    std::vector<Cokgen> noktalar; // dark filled circles
    std::vector<Yazi> degerler;   // black, upright, inside the plot area
    std::vector<Yazi> yazilar;    // every text
};

Parcalar ayir(const Cizim& cizim, const QRectF& alan)
{
    Parcalar p;
    for (const Adim& adim : cizim.adimlar) {
        if (const auto* z = std::get_if<Cizgi>(&adim)) {
            if (z->renk == QColor(ana_renk) && z->kalinlik == 6)
                p.cizgiler.push_back(*z);
        } else if (const auto* c = std::get_if<Cokgen>(&adim)) {
            if (c->dolgu == nokta_rengi)
                p.noktalar.push_back(*c);
        } else if (const auto* y = std::get_if<Yazi>(&adim)) {
            p.yazilar.push_back(*y);
            if (y->renk == QColor(Qt::black) && y->aci == 0 && y->capa.x() + y->taban.x() > alan.left())
                p.degerler.push_back(*y);
        }
    }
    return p;
}

// Where a text's ink lands on the canvas (a turned rectangle for the names).
QPolygonF murekkep_cevresi(const Yazi& y)
{
    QTransform t;
    t.translate(y.capa.x(), y.capa.y());
    t.rotate(y.aci);
    return t.map(QPolygonF(QFontMetricsF(y.font).tightBoundingRect(y.metin).translated(y.taban)));
}

QRectF murekkep(const Yazi& y) { return murekkep_cevresi(y).boundingRect(); }

QStringList kategori_listesi(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("K%1").arg(i + 1);
    return l;
}

VeriKumesi veri_kumesi(const QStringList& kategoriler, const std::vector<double>& degerler)
{
    return ornek_veri_kumesi(GrafikTuru::cizgi, kategoriler, degerler);
}

VeriKumesi veri_kumesi(const std::vector<double>& degerler)
{
    return veri_kumesi(kategori_listesi(static_cast<int>(degerler.size())), degerler);
}

const QStringList meyveler{"Elma", "Armut", "Muz", "Çilek", "Kivi", "Karpuz"};
const std::vector<double> meyve_sayilari{6, 8, 12, 10, 5, 9};

// Plot area of a six-category graph: 0.15..0.95 of 2160 px across, 252..1365 px down; the
// categories stand at 0..5 of the range -0.8 .. 5.8.
constexpr double sol = 324, sag = 2052, ust = 252, alt = 1365;
constexpr double x_birim = (sag - sol) / 6.6;

} // namespace

TEST(CizgiGrafigi, DegerEkseniYuvarlakAdimlar)
{
    const struct {
        const char* ad;
        std::vector<double> degerler;
        double alt, ust, adim;
        QStringList etiketler; // empty: not checked
    } durumlar[] = {
        {"0–7", {0, 3, 7}, 0, 7, 1, {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"0–1000", {1000, 0, 250}, 0, 1000, 200, {"0", "200", "400", "600", "800", "1000"}},
        {"−15–40", {-15, 40, 3}, -20, 40, 10, {"-20", "-10", "0", "10", "20", "30", "40"}},
        {"0.5–2.5", {0.5, 2.5, 1.25}, 0, 2.5, 0.5, {"0", "0.5", "1", "1.5", "2", "2.5"}},
        {"onda birler okunduğu gibi", {0.1, 0.7}, 0, 0.7, 0.1, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
        {"hepsi sıfır", {0, 0, -0.0}, 0, 1, 0.2, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        {"hepsi eksi", {-3, -12, -7, -1}, -14, 0, 2, {}},
        {"en küçük yuvarlak eksi değerin altına", {-20, 40}, -30, 40, 10, {}},
        {"büyük sayılar", {123456789}, 0, 140000000, 20000000, {}},
        {"küçük kesirler", {0.00003}, 0, 0.00003, 0.000005, {}},
        {"tek değer", {6}, 0, 6, 1, {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const DegerEkseni e = deger_ekseni(d.degerler, GrafikTuru::cizgi);
        EXPECT_DOUBLE_EQ(e.alt, d.alt);
        EXPECT_DOUBLE_EQ(e.ust, d.ust);
        EXPECT_DOUBLE_EQ(e.adim, d.adim);
        EXPECT_DOUBLE_EQ(e.cetveller.front(), e.alt);
        EXPECT_DOUBLE_EQ(e.cetveller.back(), e.ust);
        if (!d.etiketler.isEmpty()) {
            QStringList etiketler;
            for (double c : e.cetveller)
                etiketler << sayi_yaz(c);
            EXPECT_EQ(etiketler, d.etiketler);
        }
    }
}

// Over many ranges: 5 to 10 ticks at a step of 1, 2 or 5 times a power of ten, the smallest such
// step that gives no more than 10, from 0 or below the least value up to the greatest or above.
TEST(CizgiGrafigi, DegerEkseniHerAralikta)
{
    std::mt19937 rastgele(3);
    std::uniform_real_distribution<double> us(-6, 9);
    std::uniform_real_distribution<double> oran(-1.5, 1);
    const auto cetvel_sayisi = [](double alt, double ust, double adim) {
        const double a = alt < 0 ? std::floor(alt / adim + 1e-9) - (std::abs(alt / adim - std::round(alt / adim)) < 1e-9)
                                 : 0;
        return std::ceil(ust / adim - 1e-9) - a + 1;
    };
    for (int i = 0; i < 2000; ++i) {
        const double buyuk = std::pow(10.0, us(rastgele));
        std::vector<double> degerler{buyuk * oran(rastgele), buyuk * oran(rastgele), buyuk * oran(rastgele)};
        const double en_kucuk = std::min({degerler[0], degerler[1], degerler[2]});
        const double en_buyuk = std::max({degerler[0], degerler[1], degerler[2]});
        SCOPED_TRACE(testing::Message() << en_kucuk << " .. " << en_buyuk);
        const DegerEkseni e = deger_ekseni(degerler, GrafikTuru::cizgi);
        const auto n = static_cast<int>(e.cetveller.size());
        ASSERT_GE(n, 5);
        ASSERT_LE(n, 10);
        const double us10 = std::pow(10.0, std::floor(std::log10(e.adim) + 1e-9));
        const double carpan = e.adim / us10;
        EXPECT_TRUE(std::abs(carpan - 1) < 1e-9 || std::abs(carpan - 2) < 1e-9 || std::abs(carpan - 5) < 1e-9)
            << e.adim;
        EXPECT_NEAR(e.alt, std::round(e.alt / e.adim) * e.adim, 1e-9 * e.adim);
        EXPECT_NEAR(e.ust - e.alt, (n - 1) * e.adim, 1e-6 * e.adim);
        if (en_kucuk < 0)
            EXPECT_LT(e.alt, en_kucuk);
        else
            EXPECT_EQ(e.alt, 0);
        EXPECT_GE(e.ust, std::max(0.0, en_buyuk) * (1 - 1e-12));
        // The next smaller step in 1, 2, 5 would need more than ten ticks.
        const double kucuk = std::abs(carpan - 1) < 1e-9 ? us10 / 2 : std::abs(carpan - 2) < 1e-9 ? us10 : 2 * us10;
        EXPECT_GT(cetvel_sayisi(std::min(0.0, en_kucuk), std::max(0.0, en_buyuk), kucuk), 10);
    }
}

TEST(CizgiGrafigi, EksenKurulamayanDegerlerReddedilir)
{
    const struct {
        std::vector<double> degerler;
        const char* sozcuk;
    } durumlar[] = {
        {{1e308, -1e308}, "1. değeri gösteremez: değer eksenine sığmayacak kadar büyük"},
        {{3, 1.7e308}, "2. değeri gösteremez"},
        {{0, 1e-320}, "2. değeri gösteremez: 0'a çok yakın"},
    };
    for (const auto& d : durumlar) {
        try {
            deger_ekseni(d.degerler, GrafikTuru::cizgi);
            ADD_FAILURE() << d.sozcuk;
        } catch (const Hata& e) {
            EXPECT_EQ(e.tur(), HataTuru::deger);
            EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("Çizgi Grafiği "))) << e.mesaj().toStdString();
            EXPECT_TRUE(e.mesaj().contains(QString::fromUtf8(d.sozcuk))) << e.mesaj().toStdString();
        }
    }
    // Too many categories for a canvas, as for the column chart, in the graph's own words.
    try {
        cizgi_geometrisi(veri_kumesi(std::vector<double>(662, 1)));
        ADD_FAILURE();
    } catch (const Hata& e) {
        EXPECT_EQ(e.tur(), HataTuru::boyut);
        EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("Çizgi grafiği çizilemeyecek kadar geniş"))) << e.mesaj().toStdString();
    }
}

// Points at equal spacing on the column chart's frame, at heights linear in the values: the
// axis runs from its lower tick at the plot area's lower edge up to 1.2 steps above its top tick.
TEST(CizgiGrafigi, NoktalarDogrusalEksende)
{
    const struct {
        const char* ad;
        std::vector<double> degerler;
        double alt, tepe; // the axis in data units: lower edge, top tick + 1.2 steps
    } durumlar[] = {
        {"varsayılan", meyve_sayilari, 0, 12 + 2.4},
        {"eksi", {-15, -8, 2, 12, 25, 40}, -20, 40 + 12},
        {"hepsi eksi", {-3, -12, -7, -1, -5, -6}, -14, 0 + 2.4},
        {"hepsi sıfır", {0, 0, 0, 0, 0, 0}, 0, 1 + 0.24},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const CizgiGeometrisi g = cizgi_geometrisi(veri_kumesi(meyveler, d.degerler));
        EXPECT_EQ(g.cerceve.boyut, QSize(2160, 2100));
        EXPECT_EQ(g.cerceve.alan, QRectF(QPointF(sol, ust), QPointF(sag, alt)));
        const double y_birim = (alt - ust) / (d.tepe - d.alt);
        ASSERT_EQ(g.noktalar.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(g.noktalar[i].x(), sol + (static_cast<double>(i) + 0.8) * x_birim, 1e-6) << i;
            EXPECT_NEAR(g.noktalar[i].y(), alt - (d.degerler[i] - d.alt) * y_birim, 1e-6) << i;
        }
        // Grid lines and tick labels at every tick; the horizontal arrow at 0.
        EXPECT_EQ(g.eksen.cetveller, g.deger.cetveller);
        EXPECT_NEAR(g.d.y(g.eksen.cetveller.front()), alt, 1e-6);
        EXPECT_DOUBLE_EQ(g.eksen.yatay_eksen, 0);
        EXPECT_NEAR(g.d.y(g.eksen.ok_ucu), alt - (g.deger.ust + g.deger.adim - d.alt) * y_birim, 1e-6);
    }

    // One category: one point in the middle of 270 .. 1710 px.
    const CizgiGeometrisi tek = cizgi_geometrisi(veri_kumesi({"Elma"}, {6}));
    EXPECT_EQ(tek.cerceve.boyut, QSize(1800, 2100));
    ASSERT_EQ(tek.noktalar.size(), 1u);
    EXPECT_NEAR(tek.noktalar[0].x(), 990, 1e-6);
}

// The line joins the points in order, 6 px wide in ana_renk; each point is a dark circle 16 px
// across with its value written over or under it, centred on it; one category has no line.
TEST(CizgiGrafigi, CizgiNoktalarVeDegerler)
{
    for (const std::vector<double>& degerler : {meyve_sayilari, std::vector<double>{7}}) {
        SCOPED_TRACE(degerler.size());
        const auto n = degerler.size();
        const QStringList adlar = n == 1 ? QStringList{"Elma"} : meyveler;
        const VeriKumesi veri = veri_kumesi(adlar, degerler);
        const CizgiGeometrisi g = cizgi_geometrisi(veri);
        const Parcalar p = ayir(cizgi_grafigi_ciz(veri), g.cerceve.alan);

        ASSERT_EQ(p.cizgiler.size(), n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            EXPECT_EQ(p.cizgiler[i].bas, g.noktalar[i]);
            EXPECT_EQ(p.cizgiler[i].son, g.noktalar[i + 1]);
        }
        ASSERT_EQ(p.noktalar.size(), n);
        QStringList beklenen;
        for (std::size_t i = 0; i < n; ++i) {
            const QRectF kutu = p.noktalar[i].noktalar.boundingRect();
            EXPECT_NEAR(kutu.center().x(), g.noktalar[i].x(), 0.01);
            EXPECT_NEAR(kutu.center().y(), g.noktalar[i].y(), 0.01);
            EXPECT_NEAR(kutu.width(), 16, 0.01);
            beklenen << sayi_yaz(degerler[i]);
        }
        ASSERT_EQ(metinler(p.degerler), beklenen);
        for (std::size_t i = 0; i < n; ++i) {
            const QRectF m = murekkep(p.degerler[i]);
            EXPECT_NEAR(m.center().x(), g.noktalar[i].x(), 4) << i;
            EXPECT_TRUE(m.bottom() < g.noktalar[i].y() - 8 || m.top() > g.noktalar[i].y() + 8) << i;
            EXPECT_EQ(p.degerler[i].font.pixelSize(), 75);
        }
    }

    // A peak has its value just above it: Muz (12) is the top of the default line.
    const VeriKumesi veri = veri_kumesi(meyveler, meyve_sayilari);
    const CizgiGeometrisi g = cizgi_geometrisi(veri);
    const Parcalar p = ayir(cizgi_grafigi_ciz(veri), g.cerceve.alan);
    const QRectF muz = murekkep(p.degerler[2]);
    EXPECT_LT(muz.bottom(), g.noktalar[2].y() - 8);
    EXPECT_GT(muz.bottom(), g.noktalar[2].y() - 8 - 20);
}

// Values stay readable: in the plot area, clear of the line and the horizontal axis, and off
// every other text, even in steep valleys on the lower edge and beside the axis at 0.
TEST(CizgiGrafigi, DegerlerCizgiyeVeYazilaraDegmez)
{
    std::vector<double> zikzak;
    for (int i = 1; i <= 30; ++i)
        zikzak.push_back((i * 37) % 23);
    const struct {
        const char* ad;
        VeriKumesi veri;
    } durumlar[] = {
        {"varsayılan", veri_kumesi(meyveler, meyve_sayilari)},
        {"dik vadiler", veri_kumesi({100, 0, 100, -100, 100, 3, 100})},
        {"otuz gün", veri_kumesi(zikzak)},
        {"hepsi eksi", veri_kumesi({-3, -12, -7, -1})},
        {"milyarda bir ve milyar", veri_kumesi({1e-9, 1e9})},
        {"milyar vadisinde milyarda bir", veri_kumesi({1e9, 1e-9, 1e9, 1e-9})},
        {"uzun adlar ve büyük sayılar",
         veri_kumesi({"Çok uzun bir kategori adı ğüşıöç İI", "Karpuzlar ve kavunlar bahçede", "Üçüncü şık 🍓 çilek"},
                     {123456789, -2.5, 0.125})},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const CizgiGeometrisi g = cizgi_geometrisi(d.veri);
        const Cizim cizim = cizgi_grafigi_ciz(d.veri);
        const Parcalar p = ayir(cizim, g.cerceve.alan);
        ASSERT_EQ(p.degerler.size(), d.veri.degerler.size());

        QPainterPath cizgi;
        cizgi.moveTo(g.noktalar.front());
        for (const QPointF& n : g.noktalar)
            cizgi.lineTo(n);
        cizgi.moveTo(g.cerceve.alan.left(), g.d.y(0));
        cizgi.lineTo(g.cerceve.alan.right(), g.d.y(0));
        QPainterPathStroker kalem;
        kalem.setWidth(10.4); // the wider of the line and the arrow
        const QPainterPath serit = kalem.createStroke(cizgi);
        for (const Yazi& y : p.degerler) {
            const QRectF m = murekkep(y);
            EXPECT_TRUE(g.cerceve.alan.contains(m)) << y.metin.toStdString();
            EXPECT_FALSE(serit.intersects(m)) << y.metin.toStdString();
        }
        // Each value stands by its own point, within a few of its heights.
        for (std::size_t k = 0; k < p.degerler.size(); ++k) {
            const QRectF m = murekkep(p.degerler[k]);
            const QPointF n = g.noktalar[k];
            const double dx = std::max({m.left() - n.x(), n.x() - m.right(), 0.0});
            const double dy = std::max({m.top() - n.y(), n.y() - m.bottom(), 0.0});
            EXPECT_LT(std::hypot(dx, dy), 4 * m.height()) << p.degerler[k].metin.toStdString();
        }
        const QRectF tuval(QPointF(0, 0), cizim.boyut);
        for (std::size_t i = 0; i < p.yazilar.size(); ++i) {
            const QPolygonF a = murekkep_cevresi(p.yazilar[i]);
            EXPECT_TRUE(tuval.contains(a.boundingRect())) << p.yazilar[i].metin.toStdString();
            for (std::size_t j = i + 1; j < p.yazilar.size(); ++j)
                EXPECT_FALSE(a.intersects(murekkep_cevresi(p.yazilar[j])))
                    << p.yazilar[i].metin.toStdString() << " / " << p.yazilar[j].metin.toStdString();
        }
    }
}

// Several groups: a line each, with its own colour, dash and marker shape, a key that names them
// above the plot area, and values that keep clear of every line and of each other.
TEST(CizgiGrafigi, GruplarinCizgileriVeDegerleri)
{
    const QStringList adlar{"Kızlar", "Erkekler", "Öğretmenler"};
    const struct {
        const char* ad;
        VeriKumesi veri;
        bool hepsi_yazilir;
    } durumlar[] = {
        {"varsayılan, üç grup",
         gruplu_veri_kumesi(veri_kumesi(meyveler, meyve_sayilari), adlar, {{5, 9, 10, 12, 7, 8}, {2, 4, 3, 6, 1, 5}}),
         true},
        {"iki grup", gruplu_veri_kumesi(veri_kumesi(meyveler, meyve_sayilari), adlar.mid(0, 2), {{5, 9, 10, 12, 7, 8}}),
         true},
        // Lines on top of each other and crossing at every point leave the values little room.
        {"üst üste", gruplu_veri_kumesi(veri_kumesi({4, 4, 4, 4}), adlar, {{4, 4, 4, 4}, {4, 4, 4, 4}}), false},
        {"zikzak", gruplu_veri_kumesi(veri_kumesi({0, 10, 0, 10, 0, 10, 0}), adlar,
                                      {{10, 0, 10, 0, 10, 0, 10}, {5, 5, 5, 5, 5, 5, 5}}),
         false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const std::size_t gruplar = grup_sayisi(d.veri);
        const CizgiGeometrisi g = cizgi_geometrisi(d.veri);
        const Cizim cizim = cizgi_grafigi_ciz(d.veri);
        const QRectF& alan = g.cerceve.alan;
        const std::size_t n = d.veri.degerler.size();

        // Segments within the plot area by colour; markers by their number of corners.
        std::map<QRgb, std::vector<Cizgi>> cizgiler;
        std::map<qsizetype, int> isaretler;
        std::vector<Yazi> degerler;
        std::vector<Yazi> anahtar;
        for (const Adim& adim : cizim.adimlar) {
            if (const auto* z = std::get_if<Cizgi>(&adim); z && z->kalinlik == 6 && alan.contains(z->bas))
                cizgiler[z->renk.rgb()].push_back(*z);
            else if (const auto* c = std::get_if<Cokgen>(&adim);
                     c && c->dolgu == nokta_rengi && alan.contains(c->noktalar.boundingRect().center()))
                ++isaretler[c->noktalar.size()];
            else if (const auto* y = std::get_if<Yazi>(&adim)) {
                if (alan.contains(murekkep(*y)) && y->aci == 0)
                    degerler.push_back(*y);
                if (murekkep(*y).bottom() < alan.top() && adlar.contains(y->metin))
                    anahtar.push_back(*y);
            }
        }
        ASSERT_EQ(cizgiler.size(), gruplar);
        std::set<QList<qreal>> kesikler;
        for (const auto& [renk, parcalar] : cizgiler) {
            EXPECT_EQ(parcalar.size(), n - 1);
            kesikler.insert(parcalar.front().kesik);
        }
        EXPECT_EQ(kesikler.size(), gruplar);
        const std::map<qsizetype, int> beklenen_isaretler = gruplar == 2
            ? std::map<qsizetype, int>{{48, int(n)}, {5, int(n)}}
            : std::map<qsizetype, int>{{48, int(n)}, {5, int(n)}, {3, int(n)}}; // a closed square has 5
        EXPECT_EQ(isaretler, beklenen_isaretler);
        EXPECT_EQ(metinler(anahtar), adlar.mid(0, qsizetype(gruplar)));

        if (d.hepsi_yazilir) {
            EXPECT_EQ(degerler.size(), gruplar * n);
        }
        QPainterPath tum_cizgiler;
        for (const auto& [renk, parcalar] : cizgiler)
            for (const Cizgi& z : parcalar) {
                tum_cizgiler.moveTo(z.bas);
                tum_cizgiler.lineTo(z.son);
            }
        QPainterPathStroker kalem;
        kalem.setWidth(6);
        const QPainterPath serit = kalem.createStroke(tum_cizgiler);
        std::vector<QRectF> kutular;
        for (const Yazi& y : degerler) {
            const QFontMetricsF olcu(y.font);
            kutular.emplace_back(y.capa.x(), y.capa.y() - olcu.capHeight(), olcu.horizontalAdvance(y.metin),
                                 olcu.capHeight());
            EXPECT_FALSE(serit.intersects(kutular.back())) << y.metin.toStdString();
        }
        for (std::size_t i = 0; i < kutular.size(); ++i)
            for (std::size_t j = i + 1; j < kutular.size(); ++j)
                EXPECT_FALSE(kutular[i].intersects(kutular[j]))
                    << degerler[i].metin.toStdString() << " / " << degerler[j].metin.toStdString();
    }
}

// In the painted picture: dark points, the green line between them, the black horizontal
// arrow at 0 with negative values, and the dashed grid at a tick.
TEST(CizgiGrafigi, Pikseller)
{
    const VeriKumesi veri = veri_kumesi(meyveler, {-15, -8, 2, 12, 25, 40});
    const CizgiGeometrisi g = cizgi_geometrisi(veri);
    const QImage resim = tamamini_boya(cizgi_grafigi_ciz(veri));
    const auto piksel = [&](QPointF n) { return QColor(resim.pixel(n.toPoint())); };
    for (std::size_t i = 0; i < g.noktalar.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(piksel(g.noktalar[i]), nokta_rengi);
        EXPECT_EQ(piksel(g.noktalar[i] + QPointF(6, 0)), nokta_rengi);
        if (i + 1 < g.noktalar.size()) {
            EXPECT_EQ(piksel((g.noktalar[i] + g.noktalar[i + 1]) / 2), QColor(ana_renk));
        }
    }
    // The horizontal arrow runs at 0, 20 of 72 units above the lower edge; the lower edge itself
    // has only the grid; left of the first point no line passes.
    const double sifir = g.d.y(0);
    EXPECT_NEAR(sifir, alt - 20 * (alt - ust) / 72, 1e-6);
    const double x = sol + 0.3 * x_birim;
    EXPECT_EQ(piksel(QPointF(x, sifir)), QColor(Qt::black));
    EXPECT_EQ(piksel(QPointF(x, sifir - 12)).lightness(), 255);
    const QColor alt_kenar = piksel(QPointF(sol + 0.5 * x_birim, alt));
    EXPECT_TRUE(alt_kenar == QColor(Qt::white) || std::abs(alt_kenar.red() - 0xe0) <= 2) << alt_kenar.name().toStdString();
}

// The pupil's page holds no answer: no line, point or value, and where the points stood only
// white or the grid; everything else is the answer key's.
// A long title goes on in the footer at 60 % onto more lines and the canvas grows to hold them,
// as a table's does; the column chart keeps its figure and its title on one line, set smaller.
TEST(CizgiGrafigi, UzunAltBaslikSarilirSutunGrafigiKesilir)
{
    VeriKumesi veri = veri_kumesi(meyve_sayilari);
    veri.baslik = QStringLiteral("Öğrencilerin En Çok Sevdiği Meyveler ve Sebzeler Ağustos Ayı Okul Bahçesi Anketi "
                                 "Sonuçları Üçüncü Dönem");
    const auto alt_satirlari = [](const Cizim& c) {
        std::vector<Yazi> l;
        for (const Adim& adim : c.adimlar)
            if (const auto* y = std::get_if<Yazi>(&adim); y && y->renk == QColor(ana_renk) && y->capa.y() > 1900)
                l.push_back(*y);
        return l;
    };
    const Cizim cizgi = cizgi_grafigi_ciz(veri);
    const std::vector<Yazi> satirlar = alt_satirlari(cizgi);
    ASSERT_GE(satirlar.size(), 2u);
    EXPECT_GT(cizgi.boyut.height(), 2100);
    QString birlesik;
    for (const Yazi& y : satirlar) {
        EXPECT_EQ(y.font.pixelSize(), int(std::ceil(sekil_stili::piksel_boyu(22) * 0.6)));
        EXPECT_LT(y.capa.y() + QFontMetricsF(y.font).descent(), cizgi.boyut.height());
        birlesik += y.metin + QLatin1Char(' ');
    }
    EXPECT_EQ(birlesik.trimmed(), veri.baslik + QStringLiteral(" Grafiği"));

    veri.tur = GrafikTuru::sutun;
    std::mt19937 rastgele(1);
    const Cizim sutun = sutun_grafigi_ciz(veri, rastgele);
    EXPECT_EQ(sutun.boyut.height(), 2100);
    const std::vector<Yazi> tek = alt_satirlari(sutun);
    ASSERT_EQ(tek.size(), 1u);
    EXPECT_LT(tek[0].font.pixelSize(), satirlar[0].font.pixelSize());
}

TEST(CizgiGrafigi, BosKagittaCevapYok)
{
    for (const std::vector<double>& degerler : {meyve_sayilari, std::vector<double>{-15, -8, 2, 12, 25, 40}}) {
        SCOPED_TRACE(degerler[0]);
        VeriKumesi veri = veri_kumesi(meyveler, degerler);
        const CizgiGeometrisi g = cizgi_geometrisi(veri);
        const Parcalar cevap = ayir(cizgi_grafigi_ciz(veri), g.cerceve.alan);
        veri.sayfa = Sayfa::bos_kagit;
        const Cizim cizim = cizgi_grafigi_ciz(veri);
        const Parcalar bos = ayir(cizim, g.cerceve.alan);
        EXPECT_TRUE(bos.cizgiler.empty());
        EXPECT_TRUE(bos.noktalar.empty());
        EXPECT_TRUE(bos.degerler.empty());
        EXPECT_EQ(bos.yazilar.size() + cevap.degerler.size(), cevap.yazilar.size());

        const QImage resim = tamamini_boya(cizim);
        for (const QPointF& n : g.noktalar) {
            const QColor c(resim.pixel(n.toPoint()));
            // White, the pale grid, or the black axis at 0.
            EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << c.name().toStdString();
            EXPECT_TRUE(c.lightness() >= 0xcc || (degerler[0] < 0 && std::abs(n.y() - g.d.y(0)) < 6))
                << c.name().toStdString();
        }
        // Right of the vertical caption the plot area has no green (the answer key's line has).
        const auto yesil = [](const QImage& r) {
            int sayi = 0;
            for (int y = static_cast<int>(ust); y < static_cast<int>(alt); y += 2)
                for (int x = static_cast<int>(sol + 0.5 * x_birim); x < static_cast<int>(sag); x += 2)
                    sayi += QColor(r.pixel(x, y)) == QColor(ana_renk) ? 1 : 0;
            return sayi;
        };
        EXPECT_EQ(yesil(resim), 0);
        veri.sayfa = Sayfa::cevap_anahtari;
        EXPECT_GT(yesil(tamamini_boya(cizgi_grafigi_ciz(veri))), 100);
    }
}

// Through the real render command: the answer key and the pupil's page, each its own file.
TEST(CizgiGrafigi, GercekKomutlaCizilir)
{
    GeciciCalismaKlasoru klasor;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar{[] { return QTime(14, 3, 22); }, std::mt19937(1)};
    const GrafikVerileri veriler = varsayilan_veriler();
    const CizgiGeometrisi g = cizgi_geometrisi(veri_kumesi(meyveler, meyve_sayilari));

    const CizimSonucu cevap = grafik_olustur(GrafikTuru::cizgi, veriler, conn, araclar);
    EXPECT_EQ(cevap.dosya_yolu, QStringLiteral("Çıktılar/Çizgi Grafiği_14_03_22.png"));
    const CizimSonucu bos = grafik_olustur(GrafikTuru::cizgi, veriler, conn, araclar, Sayfa::bos_kagit);
    EXPECT_EQ(bos.dosya_yolu, QStringLiteral("Çıktılar/Çizgi Grafiği_14_03_22_boş.png"));

    const QImage c(cevap.dosya_yolu);
    const QImage b(bos.dosya_yolu);
    ASSERT_EQ(c.size(), QSize(2160, 2100));
    ASSERT_EQ(b.size(), QSize(2160, 2100));
    EXPECT_EQ(QColor(c.pixel(g.noktalar[2].toPoint())), nokta_rengi);
    EXPECT_GE(QColor(b.pixel(g.noktalar[2].toPoint())).lightness(), 0xcc);
    EXPECT_TRUE(grafik_olustur(GrafikTuru::cizgi, veriler, conn, araclar).onbellekten);
}
