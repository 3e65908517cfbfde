#include "ortak.h"
#include "ornek_veri.h"

#include "daire_anahtari.h"
#include "daire_etiketleri.h"
#include "daire_grafigi.h"
#include "daire_sayilari.h"
#include "hata.h"
#include "sekil_stili.h"

#include <QFontMetricsF>
#include <QLineF>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <map>
#include <random>
#include <set>

namespace {

const QStringList meyveler{"Elma", "Armut", "Muz", "Çilek", "Kivi", "Karpuz"};
const std::vector<double> meyve_sayilari{6, 8, 12, 10, 5, 9};
constexpr double derece_radyan = 3.14159265358979323846 / 180;

QStringList kategori_listesi(int n, const QString& on = QStringLiteral("K"))
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << on + QString::number(i + 1);
    return l;
}

VeriKumesi veri_kumesi(const QStringList& kategoriler, const std::vector<double>& degerler,
                       Sayfa sayfa = Sayfa::cevap_anahtari)
{
    VeriKumesi v = ornek_veri_kumesi(GrafikTuru::daire, kategoriler, degerler);
    v.sayfa = sayfa;
    return v;
}

// Twelve slices of 1 after one of 100: the small ones crowd together just left of 12 o'clock.
VeriKumesi on_iki_kucuk()
{
    std::vector<double> d{100};
    d.resize(13, 1);
    return veri_kumesi(QStringList{"Büyük"} + kategori_listesi(12, QStringLiteral("Küçük ")), d);
}

QPointF cember_noktasi(const DaireGeometrisi& g, double aci, double oran)
{
    return g.merkez + QPointF(std::sin(aci * derece_radyan), -std::cos(aci * derece_radyan)) * (oran * g.yaricap);
}

QColor piksel(const QImage& resim, QPointF p) { return resim.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y())); }

// One big slice and twenty of 1 after it: the small ones crowd into the last sixth of the circle.
VeriKumesi bir_buyuk_yirmi_kucuk()
{
    std::vector<double> d{100};
    d.resize(21, 1);
    return veri_kumesi(QStringList{"Büyük dilim"} + kategori_listesi(20, QStringLiteral("Küçük kategori ")), d);
}

VeriKumesi otuz_dilim()
{
    std::vector<double> d(30);
    std::iota(d.begin(), d.end(), 1.0);
    return veri_kumesi(kategori_listesi(30, QStringLiteral("Kategori ")), d);
}

// Names of 25 to 35 letters, with Turkish letters, that fit no slice and no key column whole.
const QStringList uzun_adlar{
    "Öğretmenler Günü kutlaması ğüşıöç", "Çarşamba öğleden sonraki etkinlik", "Şiir ve müzik dinletisi İzmir",
    "Kısa", "Üçüncü sınıfların gösterisi çok", "Ilık süt ve çörek ikramı Ağrı"};

// Whether the segment `parca` meets the box `kutu`, edges included.
bool kutuyu_keser(const QLineF& parca, const QRectF& kutu)
{
    if (kutu.contains(parca.p1()) || kutu.contains(parca.p2()))
        return true;
    const QLineF kenarlar[]{{kutu.topLeft(), kutu.topRight()},
                            {kutu.topRight(), kutu.bottomRight()},
                            {kutu.bottomRight(), kutu.bottomLeft()},
                            {kutu.bottomLeft(), kutu.topLeft()}};
    return std::any_of(std::begin(kenarlar), std::end(kenarlar), [&](const QLineF& kenar) {
        return parca.intersects(kenar, nullptr) == QLineF::BoundedIntersection;
    });
}

// A colour's CIELAB value (sRGB to linear light, XYZ under D65, Lab), worked out here apart
// from the renderer's own.
std::array<double, 3> lab_degeri(QRgb renk)
{
    double dogrusal[3];
    const int kanallar[3]{qRed(renk), qGreen(renk), qBlue(renk)};
    for (int k = 0; k < 3; ++k) {
        const double c = kanallar[k] / 255.0;
        dogrusal[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    const double xyz[3]{
        (0.4124564 * dogrusal[0] + 0.3575761 * dogrusal[1] + 0.1804375 * dogrusal[2]) / 0.95047,
        0.2126729 * dogrusal[0] + 0.7151522 * dogrusal[1] + 0.0721750 * dogrusal[2],
        (0.0193339 * dogrusal[0] + 0.1191920 * dogrusal[1] + 0.9503041 * dogrusal[2]) / 1.08883,
    };
    double f[3];
    for (int k = 0; k < 3; ++k)
        f[k] = xyz[k] > 216.0 / 24389 ? std::cbrt(xyz[k]) : (24389.0 / 27 * xyz[k] + 16) / 116;
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

double cie76(const QColor& a, const QColor& b)
{
    const auto la = lab_degeri(a.rgb());
    const auto lb = lab_degeri(b.rgb());
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// The least difference of two neighbouring drawn slices, the last and the first included.
double en_yakin_komsular(const DaireGeometrisi& g)
{
    std::vector<QColor> cizilenler;
    for (const Dilim& d : g.dilimler)
        if (d.aci > 0)
            cizilenler.push_back(d.renk);
    double en_az = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; cizilenler.size() > 1 && k < cizilenler.size(); ++k)
        en_az = std::min(en_az, cie76(cizilenler[k], cizilenler[(k + 1) % cizilenler.size()]));
    return en_az;
}

std::vector<Yazi> yazilar(const Cizim& cizim)
{
    std::vector<Yazi> l;
    for (const Adim& a : cizim.adimlar)
        if (const auto* y = std::get_if<Yazi>(&a))
            l.push_back(*y);
    return l;
}

} // namespace

TEST(DaireGrafigi, EnBuyukKalanlaYuvarlama)
{
    struct Durum {
        const char* ad;
        std::vector<double> degerler;
        std::vector<int> yuzde;
        std::vector<int> derece;
    };
    const std::vector<Durum> durumlar{
        {"varsayılan", meyve_sayilari, {12, 16, 24, 20, 10, 18}, {43, 58, 86, 72, 36, 65}},
        {"büyük kalan kazanır", {1, 2}, {33, 67}, {120, 240}},
        {"ondalıklar", {0.1, 0.2}, {33, 67}, {120, 240}},
        {"sıfırlar pay almaz", {0, 5, 0}, {0, 100, 0}, {0, 360, 0}},
        {"1'in altına yuvarlanan", {1000, 1}, {100, 0}, {360, 0}},
        {"toplamı taşan", {1e308, 1e308}, {50, 50}, {180, 180}},
        // Equal values read alike, the sum as near the whole as that allows.
        {"üç eşit", {1, 1, 1}, {33, 33, 33}, {120, 120, 120}},
        {"altı eşit: yukarı daha yakın", std::vector<double>(6, 1), {17, 17, 17, 17, 17, 17}, {60, 60, 60, 60, 60, 60}},
        {"yedi eşit", std::vector<double>(7, 1), {14, 14, 14, 14, 14, 14, 14}, {51, 51, 51, 51, 51, 51, 51}},
        {"iki eşit yarım: ikisi de yukarı", {1, 1, 2, 2, 2}, {13, 13, 25, 25, 25}, {45, 45, 90, 90, 90}},
        {"yarımlar: büyüğü yukarı, aşacak üç eşit aşağı", {5, 1, 1, 1}, {63, 12, 12, 12}, {225, 45, 45, 45}},
        {"aşan eşitlerden küçük kalan da almaz", {4, 1, 1, 1}, {57, 14, 14, 14}, {206, 51, 51, 51}},
        {"eşit kalanlı farklı değerler: büyüğü önce", {8, 5, 3, 2, 6, 1}, {32, 20, 12, 8, 24, 4},
         {115, 72, 43, 29, 87, 14}},
        {"on iki küçük", on_iki_kucuk().degerler,
         {89, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {322, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"bir büyük yirmi küçük", bir_buyuk_yirmi_kucuk().degerler,
         [] { std::vector<int> v(21, 1); v[0] = 83; return v; }(),
         [] { std::vector<int> v(21, 3); v[0] = 300; return v; }()},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(en_buyuk_kalanla_yuvarla(d.degerler, 100), d.yuzde) << d.ad;
        EXPECT_EQ(en_buyuk_kalanla_yuvarla(d.degerler, 360), d.derece) << d.ad;
    }

    // Whatever the values, each part is its exact share rounded down or up, equal values read
    // alike and a larger value never less than a smaller one. Values that all differ make up the
    // whole exactly; else the sum misses it by no more than half of the largest set of equal
    // values.
    std::mt19937 rastgele(11);
    std::uniform_real_distribution<double> deger(0, 50);
    for (int tur = 0; tur < 300; ++tur) {
        std::vector<double> degerler(1 + tur % 40);
        const bool tekrarli = tur % 3 == 0;
        for (double& v : degerler)
            v = tekrarli        ? std::floor(deger(rastgele) / 10) + 1
                : tur % 3 == 1 ? deger(rastgele)
                               : std::floor(deger(rastgele)) + 1;
        const double toplam = std::accumulate(degerler.begin(), degerler.end(), 0.0);
        for (int butun : {100, 360}) {
            SCOPED_TRACE(testing::Message() << "tur " << tur << ", bütün " << butun);
            std::map<double, int> tekrar;
            for (double v : degerler)
                ++tekrar[v];
            int en_cok_tekrar = 0;
            for (const auto& [v, kac] : tekrar)
                en_cok_tekrar = std::max(en_cok_tekrar, kac);
            const std::vector<int> sonuc = en_buyuk_kalanla_yuvarla(degerler, butun);
            for (std::size_t i = 0; i < sonuc.size(); ++i) {
                const double tam = degerler[i] / toplam * butun;
                EXPECT_TRUE(sonuc[i] == std::floor(tam + 1e-9) || sonuc[i] == std::ceil(tam - 1e-9)) << i;
                for (std::size_t j = 0; j < sonuc.size(); ++j)
                    if (degerler[i] >= degerler[j]) {
                        EXPECT_GE(sonuc[i], sonuc[j]) << i << " ve " << j;
                    }
            }
            const int fark = std::abs(std::accumulate(sonuc.begin(), sonuc.end(), 0) - butun);
            if (en_cok_tekrar == 1) {
                EXPECT_EQ(fark, 0);
            }
            EXPECT_LE(fark, en_cok_tekrar / 2);
        }
    }
}

// Seven equal slices and two equal ones among others carry one label each: the same share and
// the same angle.
TEST(DaireGrafigi, EsitDegerlerEsitEtiketler)
{
    const DaireGeometrisi gun = daire_geometrisi(veri_kumesi(
        {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"}, std::vector<double>(7, 4)));
    for (const Dilim& d : gun.dilimler)
        EXPECT_TRUE(d.etiket.endsWith(QStringLiteral(" %14 (51°)"))) << d.etiket.toStdString();

    const DaireGeometrisi tatil =
        daire_geometrisi(veri_kumesi({"Pazartesi", "Tatil", "Okul", "Ev", "Bahçe"}, {1, 1, 2, 2, 2}));
    EXPECT_EQ(tatil.dilimler[0].etiket, QStringLiteral("Pazartesi %13 (45°)"));
    EXPECT_EQ(tatil.dilimler[1].etiket, QStringLiteral("Tatil %13 (45°)"));

    // Twenty tiny equal slices: all "%1", none "%<1" beside them.
    const DaireGeometrisi kucuk = daire_geometrisi(bir_buyuk_yirmi_kucuk());
    for (std::size_t i = 1; i < kucuk.dilimler.size(); ++i)
        EXPECT_TRUE(kucuk.dilimler[i].etiket.endsWith(QStringLiteral(" %1 (3°)")))
            << kucuk.dilimler[i].etiket.toStdString();
}

// The numbers alone: slices clockwise from 12 o'clock in the order typed, the last ending at
// 360, each with its colour and its label's text; the sum as the teacher would write it.
TEST(DaireGrafigi, DilimlerSaatYonundeVeEtiketler)
{
    const std::vector<Dilim> dilimler = dilimleri_hesapla(meyve_sayilari, meyveler);
    EXPECT_EQ(daire_toplami(meyve_sayilari), 50);
    ASSERT_EQ(dilimler.size(), 6u);
    double bas = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(dilimler[i].baslangic, bas, 1e-9) << i;
        EXPECT_NEAR(dilimler[i].aci, meyve_sayilari[i] / 50 * 360, 1e-9) << i;
        bas += dilimler[i].aci;
    }
    const std::vector<std::size_t> renk_yerleri{0, 1, 2, 3, 14, 12};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(dilimler[i].renk, QColor(sekil_stili::renk_havuzu[renk_yerleri[i]])) << i;
    EXPECT_DOUBLE_EQ(dilimler.back().baslangic + dilimler.back().aci, 360);
    EXPECT_EQ(dilimler[0].etiket, QStringLiteral("Elma %12 (43°)"));
    EXPECT_EQ(dilimler[2].sayilar, QStringLiteral("%24 (86°)"));
    EXPECT_EQ(dilimler[2].etiket, QStringLiteral("Muz %24 (86°)"));

    // A part that is not 0 but rounds to 0 says so; a value of 0 has no slice and no label.
    const std::vector<Dilim> kucuk = dilimleri_hesapla({1000, 0, 1}, {"A", "B", "C"});
    EXPECT_EQ(kucuk[0].etiket, QStringLiteral("A %100 (360°)"));
    EXPECT_EQ(kucuk[1].aci, 0);
    EXPECT_TRUE(kucuk[1].etiket.isEmpty());
    EXPECT_EQ(kucuk[2].etiket, QStringLiteral("C %<1 (<1°)"));
    // A name left empty leaves the numbers alone.
    EXPECT_EQ(dilimleri_hesapla({1, 3}, {"", "B"})[0].etiket, QStringLiteral("%25 (90°)"));

    // The sum is written as typed, not with the binary rounding of its parts.
    EXPECT_EQ(daire_toplami({0.1, 0.2}), 0.3);

    // On the page: the circle in the square at the top with every label of these inside it; a
    // value of 0 keeps its colour box in the key, and the total stands under it.
    const DaireGeometrisi g = daire_geometrisi(veri_kumesi(meyveler, meyve_sayilari));
    EXPECT_EQ(g.boyut.width(), 2400);
    EXPECT_EQ(g.merkez, QPointF(1200, 1200));
    EXPECT_EQ(g.yaricap, 800);
    EXPECT_EQ(g.toplam, 50);
    for (const Dilim& d : g.dilimler)
        EXPECT_FALSE(d.disarida) << d.etiket.toStdString();
    const DaireGeometrisi sifirli = daire_geometrisi(veri_kumesi({"A", "B", "C"}, {1000, 0, 1}));
    EXPECT_TRUE(sifirli.dilimler[1].satirlar.isEmpty());
    ASSERT_EQ(sifirli.anahtar.size(), 3u);
    EXPECT_EQ(metinler(sifirli.anahtar[1].ad), QStringList{"B"});
    EXPECT_EQ(metinler(sifirli.toplam_yazisi), QStringList{"Toplam: 1001 Sayı"});
    EXPECT_EQ(metinler(daire_geometrisi(veri_kumesi({"A", "B"}, {0.1, 0.2})).toplam_yazisi),
              QStringList{"Toplam: 0.3 Sayı"});
}

TEST(DaireGrafigi, RenkFarki)
{
    using sekil_stili::renk_farki;
    EXPECT_NEAR(renk_farki(0xFFFFFF, 0x000000), 100, 1e-3);
    EXPECT_NEAR(renk_farki(0xFF0000, 0x000000), std::hypot(53.2408, 80.0925, 67.2032), 1e-3);
    EXPECT_NEAR(renk_farki(0x0000FF, 0xFFFFFF), std::hypot(100 - 32.2970, 79.1875, -107.8602), 1e-3);
    // Two salmons of the pool a pie once set side by side, and two pinks.
    EXPECT_NEAR(renk_farki(0xFFB7B2, 0xFFCBC1), 9.879, 1e-3);
    EXPECT_NEAR(renk_farki(0xFBE4FF, 0xFFCCF9), 14.784, 1e-3);
    for (QRgb a : sekil_stili::renk_havuzu)
        for (QRgb b : sekil_stili::renk_havuzu)
            EXPECT_NEAR(renk_farki(a, b), cie76(QColor(a), QColor(b)), 1e-9);
}

// Neighbouring slices, the last and the first too, differ by a CIE76 difference of 25 or more
// for any number of slices, with slices of 0 (which are not drawn) anywhere among them; up to
// 15 categories all differ, and the same values always give the same colours.
TEST(DaireGrafigi, KomsuDilimlerAyirtEdilir)
{
    const auto havuzda = [](const QColor& renk) {
        return std::find(sekil_stili::renk_havuzu.begin(), sekil_stili::renk_havuzu.end(), renk.rgb() & 0xFFFFFF)
               != sekil_stili::renk_havuzu.end();
    };
    const auto denetle = [&](const std::vector<double>& degerler) {
        const std::vector<QColor> renkler = dilim_renkleri(degerler);
        EXPECT_EQ(renkler, dilim_renkleri(degerler));
        std::vector<QColor> cizilenler;
        for (std::size_t i = 0; i < degerler.size(); ++i) {
            EXPECT_TRUE(havuzda(renkler[i])) << i;
            if (degerler[i] > 0)
                cizilenler.push_back(renkler[i]);
        }
        for (std::size_t k = 0; cizilenler.size() > 1 && k < cizilenler.size(); ++k)
            EXPECT_GE(cie76(cizilenler[k], cizilenler[(k + 1) % cizilenler.size()]), 25) << k;
        if (degerler.size() <= sekil_stili::renk_havuzu.size()) {
            std::set<QRgb> farkli;
            for (const QColor& r : renkler)
                farkli.insert(r.rgb());
            EXPECT_EQ(farkli.size(), degerler.size());
        }
    };
    for (std::size_t n = 1; n <= 46; ++n) {
        SCOPED_TRACE(testing::Message() << n << " dilim");
        denetle(std::vector<double>(n, 1));
        // A 0 after every second slice, a 0 first and a 0 last.
        std::vector<double> arada(n + n / 2 + 2, 1);
        for (std::size_t i = 0; i < arada.size(); i += 3)
            arada[i] = 0;
        arada.back() = 0;
        denetle(arada);
    }
    // Pies of up to four slices keep the pool's first colours, as they always had them.
    const std::vector<QColor> dort = dilim_renkleri({1, 2, 3, 4});
    for (std::size_t i = 0; i < dort.size(); ++i)
        EXPECT_EQ(dort[i], QColor(sekil_stili::renk_havuzu[i])) << i;

    // What a slice's colour is drawn with, in the pie and in the key.
    const VeriKumesi veri = veri_kumesi(kategori_listesi(10), {3, 5, 2, 6, 4, 7, 3, 5, 4, 6});
    const DaireGeometrisi g = daire_geometrisi(veri);
    EXPECT_GE(en_yakin_komsular(g), 25);
    const QImage resim = tamamini_boya(daire_grafigi_ciz(veri));
    for (std::size_t i = 0; i < g.dilimler.size(); ++i) {
        const Dilim& d = g.dilimler[i];
        // Between a label inside, which keeps a margin from the rim, and the rim.
        const QPointF orta = cember_noktasi(g, d.baslangic + d.aci / 2, 0.985);
        ASSERT_FALSE(d.etiket_kutusu.contains(orta)) << i;
        EXPECT_EQ(piksel(resim, orta), d.renk) << i;
        EXPECT_EQ(piksel(resim, g.anahtar[i].kutu.center()), d.renk) << i;
    }
}

// The labels of crowded and long-named pies: none overprints another, no leader line meets a
// label, none leaves the canvas or reaches the key, those inside lie within their slice and
// those outside clear the circle, with a leader from the slice's rim to beside the label.
TEST(DaireGrafigi, EtiketlerCakismaz)
{
    const std::vector<std::pair<const char*, VeriKumesi>> durumlar{
        {"on iki küçük", on_iki_kucuk()},
        {"bir büyük yirmi küçük", bir_buyuk_yirmi_kucuk()},
        {"yirmi küçük bir büyük", [] {
             VeriKumesi v = bir_buyuk_yirmi_kucuk();
             std::rotate(v.degerler.begin(), v.degerler.begin() + 1, v.degerler.end());
             std::rotate(v.kategoriler.begin(), v.kategoriler.begin() + 1, v.kategoriler.end());
             return v;
         }()},
        {"otuz", otuz_dilim()},
        {"uzun adlar 25-35", veri_kumesi(uzun_adlar, {1, 1, 30, 2, 1, 1})},
        {"uzun adlar",
         veri_kumesi({"Üçüncü şık 🍓 çilek", "Çok uzun bir kategori adı ki sığmaz 🍓🍓 hiç bitmeyen bir ad", "Kısa",
                      "Ananas ve Hindistan cevizi 🥥 karışık meyve tabağı"},
                     {30, 2, 50, 1})},
        {"yüz eşit", veri_kumesi(kategori_listesi(100), std::vector<double>(100, 1))},
    };
    for (const auto& [ad, veri] : durumlar) {
        SCOPED_TRACE(ad);
        const DaireGeometrisi g = daire_geometrisi(veri);
        const QRectF tuval(QPointF(0, 0), QSizeF(g.boyut));
        const Yazi& anahtar_basligi = g.anahtar_basligi.front();
        const double anahtar_ustu = anahtar_basligi.capa.y() - QFontMetricsF(anahtar_basligi.font).ascent();
        std::vector<QRectF> kutular;
        for (const Dilim& d : g.dilimler) {
            if (d.aci <= 0)
                continue;
            ASSERT_FALSE(d.satirlar.isEmpty()) << d.etiket.toStdString();
            const QRectF& k = d.etiket_kutusu;
            EXPECT_TRUE(tuval.contains(k)) << d.etiket.toStdString();
            EXPECT_LT(k.bottom(), anahtar_ustu) << d.etiket.toStdString();
            EXPECT_TRUE(d.satirlar.back().endsWith(d.etiket.section(QLatin1Char(' '), -2)))
                << d.satirlar.join('|').toStdString();
            if (d.disarida) {
                const double dx = std::max({k.left() - g.merkez.x(), 0.0, g.merkez.x() - k.right()});
                const double dy = std::max({k.top() - g.merkez.y(), 0.0, g.merkez.y() - k.bottom()});
                EXPECT_GT(std::hypot(dx, dy), g.yaricap) << d.etiket.toStdString();
            } else {
                for (QPointF kose : {k.topLeft(), k.topRight(), k.bottomLeft(), k.bottomRight()})
                    EXPECT_LT(QLineF(g.merkez, kose).length(), g.yaricap) << d.etiket.toStdString();
            }
            if (d.disarida) {
                ASSERT_GE(d.kilavuz.size(), 2);
                EXPECT_LT(QLineF(d.kilavuz.front(), cember_noktasi(g, d.baslangic + d.aci / 2, 1)).length(), 0.5);
                EXPECT_LT(std::abs(d.kilavuz.back().y() - k.center().y()), 0.5);
                EXPECT_LT(std::min(std::abs(d.kilavuz.back().x() - k.left()), std::abs(d.kilavuz.back().x() - k.right())),
                          sekil_stili::pt(sekil_stili::kenar_payi));
            }
            kutular.push_back(k);
        }
        for (std::size_t a = 0; a < kutular.size(); ++a)
            for (std::size_t b = a + 1; b < kutular.size(); ++b)
                EXPECT_FALSE(kutular[a].intersects(kutular[b])) << a << " ve " << b;

        // Leader lines meet no label, their own neither, and never pass through the pie.
        for (const Dilim& d : g.dilimler) {
            for (qsizetype s = 0; s + 1 < d.kilavuz.size(); ++s) {
                const QLineF parca(d.kilavuz[s], d.kilavuz[s + 1]);
                for (int adim = 0; adim <= 40; ++adim)
                    EXPECT_GT(QLineF(g.merkez, parca.pointAt(adim / 40.0)).length(), g.yaricap - 0.01);
                for (const Dilim& diger : g.dilimler) {
                    if (diger.aci > 0) {
                        EXPECT_FALSE(kutuyu_keser(parca, diger.etiket_kutusu))
                            << d.etiket.toStdString() << " → " << diger.etiket.toStdString();
                    }
                }
            }
        }
    }
}

// The labels' placement on its own: it keeps the outside labels across within the square it is
// given and tells how low they reach (0 while all stand inside), where the key may start.
TEST(DaireGrafigi, EtiketlerKareIcindeVeAltKenari)
{
    const std::vector<std::pair<const char*, VeriKumesi>> durumlar{
        {"hepsi içeride", veri_kumesi(meyveler, meyve_sayilari)},
        {"bir büyük yirmi küçük", bir_buyuk_yirmi_kucuk()},
        {"uzun adlar 25-35", veri_kumesi(uzun_adlar, {1, 1, 30, 2, 1, 1})},
        {"yüz eşit", veri_kumesi(kategori_listesi(100), std::vector<double>(100, 1))},
    };
    const QRectF kare(200, 0, 2000, 2400);
    for (const auto& [ad, veri] : durumlar) {
        SCOPED_TRACE(ad);
        std::vector<Dilim> dilimler = dilimleri_hesapla(veri.degerler, veri.kategoriler);
        const double alt = etiketleri_diz(dilimler, veri.kategoriler, QPointF(1200, 1200), 700, kare);
        double en_alt = 0;
        for (const Dilim& d : dilimler) {
            if (!d.disarida)
                continue;
            en_alt = std::max(en_alt, d.etiket_kutusu.bottom());
            EXPECT_GE(d.etiket_kutusu.left(), kare.left()) << d.etiket.toStdString();
            EXPECT_LE(d.etiket_kutusu.right(), kare.right()) << d.etiket.toStdString();
        }
        EXPECT_EQ(alt, en_alt);
    }
    std::vector<Dilim> icerde = dilimleri_hesapla(meyve_sayilari, meyveler);
    EXPECT_EQ(etiketleri_diz(icerde, meyveler, QPointF(1200, 1200), 700, kare), 0);

    // On the page the key's heading starts a margin below the lowest label.
    const VeriKumesi yuz = veri_kumesi(kategori_listesi(100), std::vector<double>(100, 1));
    std::vector<Dilim> yuz_dilim = dilimleri_hesapla(yuz.degerler, yuz.kategoriler);
    const double yuz_alt = etiketleri_diz(yuz_dilim, yuz.kategoriler, QPointF(1200, 1200), 800, QRectF(0, 0, 2400, 2400));
    EXPECT_GT(yuz_alt, 2400);
    const DaireGeometrisi g = daire_geometrisi(yuz);
    const Yazi& baslik = g.anahtar_basligi.front();
    EXPECT_GE(baslik.capa.y() - QFontMetricsF(baslik.font).ascent(), yuz_alt + sekil_stili::pt(sekil_stili::kenar_payi));
}

TEST(DaireGrafigi, EksiDegerVeSifirToplamReddedilir)
{
    const std::vector<std::pair<std::vector<double>, QString>> durumlar{
        {{1, 2, -4}, QStringLiteral("Daire Grafiği negatif değer gösteremez: 3. değer -4.")},
        {{-0.5, -2}, QStringLiteral("Daire Grafiği negatif değer gösteremez: 1. değer -0.5.")},
        {{0, 0, 0}, QStringLiteral("Daire Grafiği için değerlerin toplamı 0'dan büyük olmalı.")},
        {{-0.0}, QStringLiteral("Daire Grafiği için değerlerin toplamı 0'dan büyük olmalı.")},
        {{1e308, 1e308}, QStringLiteral("Daire Grafiği için değerlerin toplamı çok büyük: değerleri küçültün.")},
    };
    for (const auto& [degerler, mesaj] : durumlar) {
        try {
            daire_grafigi_ciz(veri_kumesi(kategori_listesi(static_cast<int>(degerler.size())), degerler));
            ADD_FAILURE() << mesaj.toStdString();
        } catch (const Hata& e) {
            EXPECT_EQ(e.tur(), HataTuru::deger);
            EXPECT_EQ(e.mesaj(), mesaj);
        }
    }
}

TEST(DaireGrafigi, PikseldeDilimlerAyiraclarVeAnahtar)
{
    const VeriKumesi veri = veri_kumesi({"Elma", "Armut", "Muz", "Çilek"}, {6, 0, 12, 18});
    const DaireGeometrisi g = daire_geometrisi(veri);
    const Cizim cizim = daire_grafigi_ciz(veri);
    ASSERT_EQ(cizim.boyut, g.boyut);
    const QImage resim = tamamini_boya(cizim);
    for (const Dilim& d : g.dilimler) {
        if (d.aci <= 0)
            continue;
        // Near the rim, clear of the label, at the slice's middle angle; and on its starting edge,
        // which is a white line.
        const QPointF orta = cember_noktasi(g, d.baslangic + d.aci / 2, 0.92);
        ASSERT_FALSE(d.etiket_kutusu.contains(orta));
        EXPECT_EQ(piksel(resim, orta), d.renk) << d.etiket.toStdString();
        EXPECT_EQ(piksel(resim, cember_noktasi(g, d.baslangic, 0.5)), QColor(Qt::white)) << d.etiket.toStdString();
    }
    for (std::size_t i = 0; i < g.anahtar.size(); ++i)
        EXPECT_EQ(piksel(resim, g.anahtar[i].kutu.center()), g.dilimler[i].renk) << i;
    // Outside the circle the paper stays white.
    EXPECT_EQ(piksel(resim, cember_noktasi(g, 45, 1.1)), QColor(Qt::white));
}

// The pupil's page: the circle, its centre, the 12 o'clock radius and the rim ticks to draw the
// slices with, the key with empty boxes and the data as a table; no slice, share or angle.
TEST(DaireGrafigi, BosKagittaCevapYok)
{
    const VeriKumesi anahtar_veri = veri_kumesi(meyveler, meyve_sayilari);
    const VeriKumesi veri = veri_kumesi(meyveler, meyve_sayilari, Sayfa::bos_kagit);
    const DaireGeometrisi cevap = daire_geometrisi(anahtar_veri);
    const DaireGeometrisi g = daire_geometrisi(veri);
    const Cizim cizim = daire_grafigi_ciz(veri);
    const QImage resim = tamamini_boya(cizim);

    for (const Dilim& d : cevap.dilimler) {
        const QPointF orta = cember_noktasi(g, d.baslangic + d.aci / 2, 0.62);
        EXPECT_EQ(piksel(resim, orta), QColor(Qt::white)) << d.etiket.toStdString();
        EXPECT_EQ(piksel(resim, cember_noktasi(g, d.baslangic + d.aci / 2, 0.92)), QColor(Qt::white));
    }
    for (const AnahtarGirdisi& a : g.anahtar)
        EXPECT_EQ(piksel(resim, a.kutu.center()), QColor(Qt::white)) << a.ad.front().metin.toStdString();
    for (const Adim& a : cizim.adimlar)
        if (const auto* c = std::get_if<Cokgen>(&a); c && c->dolgu.alpha() != 0) {
            EXPECT_EQ(c->dolgu, QColor(Qt::black)) << c->dolgu.name().toStdString();
        }

    QStringList metinler;
    for (const Yazi& y : yazilar(cizim)) {
        EXPECT_FALSE(y.metin.contains(QLatin1Char('%'))) << y.metin.toStdString();
        EXPECT_FALSE(y.metin.contains(QChar(0x00B0))) << y.metin.toStdString();
        metinler << y.metin;
    }
    EXPECT_FALSE(metinler.contains(QStringLiteral("Toplam: 50 Sayı")));
    // The table: its heading, each name beside its value, and the total.
    const std::vector<Yazi>& t = g.tablo_yazilari;
    ASSERT_EQ(t.size(), 2 * (meyveler.size() + 2));
    EXPECT_EQ(t[0].metin, QStringLiteral("Meyve Adı"));
    EXPECT_EQ(t[1].metin, QStringLiteral("Sayı"));
    for (qsizetype i = 0; i < meyveler.size(); ++i) {
        EXPECT_EQ(t[2 * i + 2].metin, meyveler[i]);
        EXPECT_EQ(t[2 * i + 3].metin, QString::number(meyve_sayilari[i]));
        EXPECT_EQ(t[2 * i + 2].capa.y(), t[2 * i + 3].capa.y());
    }
    EXPECT_EQ(t[t.size() - 2].metin, QStringLiteral("Toplam"));
    EXPECT_EQ(t.back().metin, QStringLiteral("50"));

    // The outline, the radius to 12 o'clock, the centre and a long tick at 90° are dark.
    EXPECT_LT(piksel(resim, cember_noktasi(g, 200, 1)).lightness(), 100);
    EXPECT_LT(piksel(resim, cember_noktasi(g, 0, 0.5)).lightness(), 100);
    EXPECT_LT(piksel(resim, g.merkez).lightness(), 100);
    EXPECT_LT(piksel(resim, cember_noktasi(g, 90, 0.97)).lightness(), 100);
    EXPECT_EQ(piksel(resim, cember_noktasi(g, 95, 0.97)), QColor(Qt::white));
}

// The canvas grows with the key and the table; the footer keeps clear of both.
TEST(DaireGrafigi, TuvalAnahtarlaUzar)
{
    int onceki = 0;
    for (int n : {1, 6, 30, 200}) {
        for (Sayfa sayfa : {Sayfa::cevap_anahtari, Sayfa::bos_kagit}) {
            const DaireGeometrisi g = daire_geometrisi(
                veri_kumesi(kategori_listesi(n), std::vector<double>(static_cast<std::size_t>(n), 1), sayfa));
            EXPECT_EQ(g.boyut.width(), 2400);
            double alt = g.anahtar.back().kutu.bottom();
            if (sayfa == Sayfa::cevap_anahtari) {
                alt = g.toplam_yazisi.back().capa.y();
                EXPECT_GT(g.boyut.height(), onceki) << n;
                onceki = g.boyut.height();
            } else {
                alt = g.tablo_hucreleri.back().bottom();
            }
            EXPECT_LT(alt, g.ust_sinir) << n;
            EXPECT_GE(g.anahtar.front().kutu.top(), 2400) << n;
        }
    }
}

// The key shows every name whole: a name too long for its column even at the key's least size
// goes onto up to four lines broken at blanks, and its row grows so that the rows below clear
// it. Only a name beyond four lines ends with "…".
TEST(DaireGrafigi, AnahtarAdlariTamGosterir)
{
    const QString cok_uzun = QStringLiteral("Okulumuzun bahçesinde yetişen ve her sonbaharda toplanan, sınıfça "
                                            "paylaşılan kırmızı ve sarı elmaların hepsi bir arada sayıldığında");
    QStringList adlar = uzun_adlar;
    adlar.insert(4, cok_uzun);
    const Anahtar a = anahtari_diz(QStringLiteral("Etkinlik"), adlar, 2400);
    ASSERT_EQ(a.girdiler.size(), static_cast<std::size_t>(adlar.size()));
    const int en_kucuk = sekil_stili::piksel_boyu(11);
    double onceki_alt = 0;
    for (std::size_t i = 0; i < a.girdiler.size(); ++i) {
        const AnahtarGirdisi& g = a.girdiler[i];
        const QStringList satirlar = metinler(g.ad);
        SCOPED_TRACE(satirlar.join('|').toStdString());
        ASSERT_FALSE(g.ad.empty());
        EXPECT_LE(satirlar.size(), 4);
        const QFontMetricsF olcu(g.ad.front().font);
        EXPECT_EQ(g.ad.front().font.pixelSize(), en_kucuk);
        if (adlar[static_cast<qsizetype>(i)] == cok_uzun) {
            EXPECT_EQ(satirlar.size(), 4);
            EXPECT_TRUE(satirlar.back().endsWith(QChar(0x2026)));
            EXPECT_TRUE(cok_uzun.startsWith(satirlar.mid(0, 3).join(' ')));
        } else {
            EXPECT_EQ(satirlar.join(' '), adlar[static_cast<qsizetype>(i)]);
        }
        for (std::size_t k = 0; k < g.ad.size(); ++k) {
            EXPECT_GT(g.ad[k].capa.x(), g.kutu.right());
            EXPECT_LE(g.ad[k].capa.x() + olcu.horizontalAdvance(g.ad[k].metin), 2400 * 0.9 + 1);
            if (k > 0) {
                EXPECT_DOUBLE_EQ(g.ad[k].capa.y() - g.ad[k - 1].capa.y(), olcu.lineSpacing());
            }
        }
        // Three to a row; a row starts below the longest name of the row above it.
        const double alt = g.ad.back().capa.y() + olcu.descent();
        if (i % 3 == 0) {
            EXPECT_GT(g.kutu.top(), onceki_alt) << i;
            onceki_alt = 0;
        } else {
            EXPECT_EQ(g.kutu.top(), a.girdiler[i - 1].kutu.top());
            EXPECT_GT(g.kutu.left(), a.girdiler[i - 1].ad.front().capa.x());
        }
        onceki_alt = std::max(onceki_alt, alt);
    }
    EXPECT_GT(a.alt, onceki_alt);
    EXPECT_GT(a.alt, anahtari_diz(QStringLiteral("Etkinlik"), kategori_listesi(7), 2400).alt);

    // On the pie's pages the key grows with its names and everything below moves down.
    for (Sayfa sayfa : {Sayfa::cevap_anahtari, Sayfa::bos_kagit}) {
        const DaireGeometrisi kisa = daire_geometrisi(veri_kumesi(kategori_listesi(6), {1, 1, 30, 2, 1, 1}, sayfa));
        const DaireGeometrisi uzun = daire_geometrisi(veri_kumesi(uzun_adlar, {1, 1, 30, 2, 1, 1}, sayfa));
        EXPECT_GT(uzun.boyut.height(), kisa.boyut.height());
        for (std::size_t i = 0; i < uzun.anahtar.size(); ++i)
            EXPECT_EQ(metinler(uzun.anahtar[i].ad).join(' '), uzun_adlar[static_cast<qsizetype>(i)]);
    }
}

// The pupil's table writes each name whole as the key does, a row as tall as its name, and
// keeps its cells apart.
TEST(DaireGrafigi, BosKagittaTabloAdlariTamGosterir)
{
    QStringList adlar = uzun_adlar;
    for (int i = 0; i < 4; ++i)
        adlar << uzun_adlar;
    const std::vector<double> degerler(static_cast<std::size_t>(adlar.size()), 3);
    const VeriKumesi veri = veri_kumesi(adlar, degerler, Sayfa::bos_kagit);
    const SiklikTablosu t = siklik_tablosunu_diz(veri, QStringLiteral("90"), 3000);
    // Thirty-one rows with the total, in three tables with a heading each.
    ASSERT_EQ(t.hucreler.size(), 2 * (static_cast<std::size_t>(adlar.size()) + 1 + 3));

    // The names read whole from the lines left in each name cell, in order.
    QStringList okunan;
    for (std::size_t h = 0; h < t.hucreler.size(); h += 2) {
        QStringList satirlar;
        for (const Yazi& y : t.yazilar)
            if (t.hucreler[h].contains(y.capa) && y.capa.x() < t.hucreler[h + 1].left())
                satirlar << y.metin;
        ASSERT_FALSE(satirlar.isEmpty()) << h;
        EXPECT_LE(satirlar.size(), 4);
        okunan << satirlar.join(' ');
        // The row's two cells are as tall as each other and no two cells overlap.
        EXPECT_EQ(t.hucreler[h].height(), t.hucreler[h + 1].height());
        for (std::size_t d = 0; d < h; ++d)
            EXPECT_FALSE(t.hucreler[h].adjusted(1, 1, -1, -1).intersects(t.hucreler[d])) << h << " ve " << d;
        EXPECT_LE(t.hucreler[h].bottom(), t.alt);
    }
    for (const QString& ad : adlar)
        EXPECT_TRUE(okunan.contains(ad)) << ad.toStdString();
    EXPECT_EQ(okunan.count(QStringLiteral("Meyve Adı")), 3);
    for (const Yazi& y : t.yazilar)
        EXPECT_GE(y.font.pixelSize(), sekil_stili::piksel_boyu(11)) << y.metin.toStdString();
}

// No text of the pie's pages is set under 9 pt on the canvas, which prints at 0.89 of its
// size on A4: 8 pt on paper, however long the names, the captions or the title and however
// crowded the labels.
TEST(DaireGrafigi, YazilarOkunurBoyda)
{
    const QString uzun_baslik = QStringLiteral("Öğrencilerin En Çok Sevdiği Meyveler ve Sebzeler Ağustos Ayı Okul "
                                               "Bahçesi Anketi Sonuçları Üçüncü Dönem");
    const QString uzun_etiket = QStringLiteral("Sınıfımızdaki öğrencilerin bu dönem içinde en çok okuduğu kitapların "
                                               "türleri ve yazarları bir arada");
    std::vector<std::pair<const char*, VeriKumesi>> durumlar{
        {"bir büyük yirmi küçük", bir_buyuk_yirmi_kucuk()},
        {"yüz eşit", veri_kumesi(kategori_listesi(100), std::vector<double>(100, 1))},
        {"uzun adlar", veri_kumesi(uzun_adlar, {1, 1, 30, 2, 1, 1})},
    };
    VeriKumesi uzun = veri_kumesi(uzun_adlar, {1, 1, 30, 2, 1, 1});
    uzun.baslik = uzun_baslik;
    uzun.x_label = uzun_etiket;
    uzun.y_label = uzun_etiket;
    durumlar.push_back({"uzun başlık ve eksen adları", uzun});
    const int okunur = sekil_stili::piksel_boyu(9);
    for (auto& [ad, veri] : durumlar) {
        for (Sayfa sayfa : {Sayfa::cevap_anahtari, Sayfa::bos_kagit}) {
            SCOPED_TRACE(testing::Message() << ad << (sayfa == Sayfa::bos_kagit ? ", boş kâğıt" : ""));
            veri.sayfa = sayfa;
            const Cizim cizim = daire_grafigi_ciz(veri);
            for (const Yazi& y : yazilar(cizim))
                EXPECT_GE(y.font.pixelSize(), okunur) << y.metin.toStdString();
        }
    }
}

// A footer title too long for one line at 60 % of its size goes on at that size from its place
// onto up to three lines, and the canvas grows by them; a title that fits one line is set as
// the fixed footer sets it.
TEST(DaireGrafigi, UzunAltBaslikSarilir)
{
    using sekil_stili::alt_yaziyi_diz;
    using sekil_stili::alt_yaziyi_sar;
    for (const char* baslik : {"Sevilen Meyveler", "Öğrencilerin En Çok Sevdiği Meyveler Ağustos Ayı"}) {
        for (double en : {2400.0, 900.0}) {
            const auto tek = alt_yaziyi_diz(GrafikTuru::daire, QString::fromUtf8(baslik), en, 3000);
            const auto sarili = alt_yaziyi_sar(GrafikTuru::daire, QString::fromUtf8(baslik), en, 3000);
            if (tek.etiket.font.pixelSize() < std::ceil(sekil_stili::piksel_boyu(22) * 0.6))
                continue;
            EXPECT_EQ(metinler({sarili.etiket}), metinler({tek.etiket}));
            ASSERT_EQ(sarili.baslik.size(), 1u);
            EXPECT_EQ(sarili.baslik[0].metin, tek.baslik.metin);
            EXPECT_EQ(sarili.baslik[0].font, tek.baslik.font);
            EXPECT_EQ(sarili.baslik[0].capa, tek.baslik.capa);
            EXPECT_EQ(sarili.etiket.capa, tek.etiket.capa);
            EXPECT_EQ(sarili.ust, tek.ust);
            EXPECT_EQ(sarili.uzama, 0);
        }
    }

    const QString orta = QStringLiteral("Öğrencilerin En Çok Sevdiği Meyveler ve Sebzeler Ağustos Ayı Okul Bahçesi "
                                        "Anketi Sonuçları Üçüncü Dönem");
    const QString cok_uzun = orta + QStringLiteral(" ") + orta + QStringLiteral(" ") + orta;
    for (const QString& baslik : {orta, cok_uzun}) {
        SCOPED_TRACE(baslik.toStdString());
        const QString tam = baslik + QStringLiteral(" Grafiği");
        const auto tek = alt_yaziyi_diz(GrafikTuru::daire, baslik, 2400, 3000);
        const auto alt = alt_yaziyi_sar(GrafikTuru::daire, baslik, 2400, 3000);
        const int boy = static_cast<int>(std::ceil(sekil_stili::piksel_boyu(22) * 0.6));
        EXPECT_EQ(alt.etiket.metin, tek.etiket.metin);
        EXPECT_EQ(alt.etiket.capa, tek.etiket.capa);
        EXPECT_EQ(alt.etiket.font.pixelSize(), boy);
        ASSERT_GE(alt.baslik.size(), 2u);
        ASSERT_LE(alt.baslik.size(), 3u);
        const QFontMetricsF olcu(alt.baslik.front().font);
        EXPECT_EQ(alt.baslik.front().capa, QPointF(0.32 * 2400, tek.etiket.capa.y()));
        for (std::size_t k = 0; k < alt.baslik.size(); ++k) {
            EXPECT_EQ(alt.baslik[k].font.pixelSize(), boy);
            EXPECT_DOUBLE_EQ(alt.baslik[k].capa.x(), 0.32 * 2400);
            EXPECT_DOUBLE_EQ(alt.baslik[k].capa.y(), tek.etiket.capa.y() + olcu.lineSpacing() * static_cast<double>(k));
            EXPECT_LE(alt.baslik[k].capa.x() + olcu.horizontalAdvance(alt.baslik[k].metin), 2400);
        }
        EXPECT_EQ(alt.uzama,
                  static_cast<int>(std::ceil(olcu.lineSpacing() * static_cast<double>(alt.baslik.size() - 1))));
        const QStringList satirlar = metinler(alt.baslik);
        if (baslik == orta) {
            EXPECT_EQ(satirlar.join(' '), tam);
        } else {
            EXPECT_EQ(satirlar.size(), 3);
            EXPECT_TRUE(satirlar.back().endsWith(QChar(0x2026)));
            EXPECT_TRUE(tam.startsWith(satirlar.mid(0, 2).join(' ')));
        }
    }

    // On the pie the first line stands where a one-line footer would, below the total, and the
    // canvas grows by the lines below it.
    VeriKumesi veri = veri_kumesi(meyveler, meyve_sayilari);
    veri.baslik = orta;
    const DaireGeometrisi g = daire_geometrisi(veri);
    EXPECT_GT(g.alt_yazi.uzama, 0);
    const double boy = g.boyut.height() - g.alt_yazi.uzama;
    EXPECT_NEAR(g.alt_yazi.etiket.capa.y(), 0.97 * boy, 1e-6);
    EXPECT_EQ(g.alt_yazi.baslik.front().capa.y(), g.alt_yazi.etiket.capa.y());
    EXPECT_NEAR(g.boyut.height() - g.alt_yazi.baslik.back().capa.y(), 0.03 * boy + 0.5, 0.5);
    EXPECT_LT(g.toplam_yazisi.back().capa.y(), g.alt_yazi.ust);
    const QStringList cizilen = metinler(yazilar(daire_grafigi_ciz(veri)));
    EXPECT_EQ(cizilen.mid(cizilen.size() - static_cast<qsizetype>(g.alt_yazi.baslik.size())),
              metinler(g.alt_yazi.baslik));
}
