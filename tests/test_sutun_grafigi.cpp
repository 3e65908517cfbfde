#include "ortak.h"
#include "ornek_veri.h"

#include "ayarlar.h"
#include "hata.h"
#include "resmi_kaydet.h"
#include "cizgi_grafigi.h"
#include "sekil_stili.h"
#include "sutun_grafigi.h"

#include <QFontMetricsF>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

const QColor bar_kenari(0x44, 0x44, 0x44);
const QColor kirmizi(0xFF, 0x00, 0x00);
const QStringList havuz{"#ffb7b2", "#bffcc6", "#85e3ff", "#fbe4ff", "#ffccf9", "#ffffd1", "#d5aaff", "#97a2ff",
                        "#aff8db", "#ffcbc1", "#c4faf8", "#f3ffe3", "#e7ffac", "#ff9cee", "#b28dff"};

// The steps of a chart sorted by role: the renderer gives each role its own kind or colour.
struct Parcalar {
    std::vector<Cokgen> cubuklar;      // outlined in #444444
    std::vector<Cokgen> ok_uclari;     // filled black, no outline
    std::vector<Cizgi> izgara;         // dashed
    std::vector<Yazi> y_etiketleri;    // black, upright, bottom to top
    std::vector<Yazi> x_etiketleri;    // black, turned
    std::vector<Yazi> renkli_yazilar;  // captions and footer
    std::vector<Yazi> yazilar;         // every text
};

Parcalar ayir(const Cizim& cizim)
{
    Parcalar p;
    for (const Adim& adim : cizim.adimlar) {
        if (const auto* c = std::get_if<Cokgen>(&adim)) {
            if (c->kenar == bar_kenari)
                p.cubuklar.push_back(*c);
            else if (c->dolgu == QColor(Qt::black))
                p.ok_uclari.push_back(*c);
        } else if (const auto* z = std::get_if<Cizgi>(&adim)) {
            if (!z->kesik.isEmpty())
                p.izgara.push_back(*z);
        } else if (const auto* y = std::get_if<Yazi>(&adim)) {
            p.yazilar.push_back(*y);
            if (y->renk != QColor(Qt::black))
                p.renkli_yazilar.push_back(*y);
            else if (y->aci == 0)
                p.y_etiketleri.push_back(*y);
            else
                p.x_etiketleri.push_back(*y);
        }
    }
    std::sort(p.y_etiketleri.begin(), p.y_etiketleri.end(),
              [](const Yazi& a, const Yazi& b) { return a.capa.y() > b.capa.y(); });
    return p;
}

const Yazi* bul(const std::vector<Yazi>& yazilar, const QString& metin)
{
    for (const Yazi& y : yazilar)
        if (y.metin == metin)
            return &y;
    return nullptr;
}

// Where a text's ink (or, with `kutu`, its layout box from ascent to descent) lands on the canvas.
QPolygonF yazi_cevresi(const Yazi& y, bool murekkep = true)
{
    const QFontMetricsF olcu(y.font);
    const QRectF yerel = murekkep ? olcu.tightBoundingRect(y.metin)
                                  : QRectF(0, -olcu.ascent(), olcu.horizontalAdvance(y.metin), olcu.height());
    QTransform t;
    t.translate(y.capa.x(), y.capa.y());
    t.rotate(y.aci);
    return t.map(QPolygonF(yerel.translated(y.taban)));
}

double sol_uc(const Yazi& y) { return y.capa.x() + y.taban.x(); }
double sag_uc(const Yazi& y) { return sol_uc(y) + QFontMetricsF(y.font).horizontalAdvance(y.metin); }

QStringList kategori_listesi(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("K%1").arg(i + 1);
    return l;
}

// A column chart of a data set as the parser leaves it, with the default captions.
VeriKumesi veri_kumesi(const QStringList& kategoriler, const std::vector<double>& degerler,
                       const QString& baslik = QStringLiteral("Sevilen Meyveler"))
{
    VeriKumesi v = ornek_veri_kumesi(GrafikTuru::sutun, kategoriler, degerler);
    v.baslik = baslik;
    return v;
}

Cizim ciz(const VeriKumesi& veri, unsigned tohum = 7)
{
    std::mt19937 rastgele(tohum);
    return sutun_grafigi_ciz(veri, rastgele);
}

Cizim ciz(const QStringList& kategoriler, const std::vector<double>& degerler,
          const QString& baslik = QStringLiteral("Sevilen Meyveler"), unsigned tohum = 7)
{
    return ciz(veri_kumesi(kategoriler, degerler, baslik), tohum);
}

const QStringList meyveler{"Elma", "Armut", "Muz", "Çilek", "Kivi", "Karpuz"};
const std::vector<double> meyve_sayilari{6, 8, 12, 10, 5, 9};

// Plot area of the default chart: 0.15..0.95 of 2160 px across, 252..1365 px down.
constexpr double sol = 324, sag = 2052, ust = 252, alt = 1365;
constexpr double x_birim = (sag - sol) / 6.6; // px per data unit, range -0.8 .. 5.8
constexpr double y_birim = (alt - ust) / 7.2; // px per data unit, range 0 .. 7.2

} // namespace

TEST(SutunGrafigi, VarsayilanVerilerinGeometrisi)
{
    const Cizim cizim = ciz(meyveler, meyve_sayilari);
    EXPECT_EQ(cizim.boyut, QSize(2160, 2100));
    const Parcalar p = ayir(cizim);

    const int yukseklikler[] = {2, 3, 6, 5, 1, 4};
    ASSERT_EQ(p.cubuklar.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const QRectF kutu = p.cubuklar[i].noktalar.boundingRect();
        EXPECT_NEAR(kutu.center().x(), sol + (i + 0.8) * x_birim, 0.01) << i;
        EXPECT_NEAR(kutu.width(), 0.6 * x_birim, 0.01) << i;
        EXPECT_NEAR(kutu.bottom(), alt, 0.01) << i;
        EXPECT_NEAR(kutu.height(), yukseklikler[i] * y_birim, 0.01) << i;
        EXPECT_NEAR(p.cubuklar[i].kenar_kalinligi, 2 * 300.0 / 72, 0.01);
    }

    EXPECT_EQ(metinler(p.y_etiketleri), (QStringList{"0", "5", "6", "8", "9", "10", "12"}));
    for (int k = 0; k <= 6; ++k) {
        const QRectF murekkep = yazi_cevresi(p.y_etiketleri[k]).boundingRect();
        EXPECT_NEAR(murekkep.center().y(), alt - k * y_birim, 3) << k;
        EXPECT_LT(murekkep.right(), sol) << k;
        EXPECT_EQ(p.y_etiketleri[k].font.pixelSize(), 75);
        EXPECT_TRUE(p.y_etiketleri[k].font.bold());
    }

    // Turned names end at their ticks: the right and top edges of the turned box meet there.
    EXPECT_EQ(metinler(p.x_etiketleri), meyveler);
    for (int i = 0; i < 6; ++i) {
        const Yazi& e = p.x_etiketleri[i];
        EXPECT_EQ(e.aci, -45);
        const QRectF kutu = yazi_cevresi(e, false).boundingRect();
        EXPECT_NEAR(kutu.right(), sol + (i + 0.8) * x_birim, 0.01) << i;
        EXPECT_GT(kutu.top(), alt);
        EXPECT_LT(kutu.top(), alt + 40);
    }

    ASSERT_EQ(p.izgara.size(), 7u);
    for (int k = 0; k <= 6; ++k) {
        const Cizgi& c = p.izgara[k];
        EXPECT_NEAR(c.bas.y(), alt - k * y_birim, 0.01);
        EXPECT_NEAR(c.son.y(), c.bas.y(), 0.01);
        EXPECT_NEAR(std::min(c.bas.x(), c.son.x()), sol, 0.01);
        EXPECT_NEAR(std::max(c.bas.x(), c.son.x()), sag, 0.01);
        EXPECT_EQ(c.renk, QColor(0xcc, 0xcc, 0xcc));
        EXPECT_DOUBLE_EQ(c.opaklik, 0.6);
    }

    // Arrow tips: the lower right corner and 7.0 stops up the left edge.
    ASSERT_EQ(p.ok_uclari.size(), 2u);
    const QPointF sag_uc_beklenen(sag, alt), ust_uc_beklenen(sol, alt - 7.0 * y_birim);
    const auto uc_var = [&](QPointF uc) {
        return std::any_of(p.ok_uclari.begin(), p.ok_uclari.end(), [&](const Cokgen& c) {
            return std::any_of(c.noktalar.begin(), c.noktalar.end(),
                               [&](QPointF n) { return QLineF(n, uc).length() < 0.01; });
        });
    };
    EXPECT_TRUE(uc_var(sag_uc_beklenen));
    EXPECT_TRUE(uc_var(ust_uc_beklenen));

    // The vertical caption is centred on the left edge, standing at 7.1 stops.
    const Yazi* y_basligi = bul(p.renkli_yazilar, QStringLiteral("Sayı"));
    ASSERT_TRUE(y_basligi);
    EXPECT_NEAR((sol_uc(*y_basligi) + sag_uc(*y_basligi)) / 2, sol, 0.01);
    EXPECT_NEAR(yazi_cevresi(*y_basligi, false).boundingRect().bottom(), alt - 7.1 * y_birim, 0.5);
    EXPECT_EQ(y_basligi->renk, QColor(ana_renk));
    EXPECT_EQ(y_basligi->font.pixelSize(), 83);

    // The horizontal caption ends 0.1 right of the plot area, below the arrow's head.
    const Yazi* x_basligi = bul(p.renkli_yazilar, QStringLiteral("Meyve Adı"));
    ASSERT_TRUE(x_basligi);
    EXPECT_NEAR(sag_uc(*x_basligi), sag + 0.1 * x_birim, 0.01);
    EXPECT_GT(yazi_cevresi(*x_basligi, false).boundingRect().top(), alt + 5 * 300.0 / 72);
    EXPECT_EQ(x_basligi->renk, QColor(ana_renk));
}

TEST(SutunGrafigi, BoylarSiradirOranDegil)
{
    const struct {
        const char* ad;
        std::vector<double> degerler;
        std::vector<int> duraklar;
        QStringList etiketler;
    } durumlar[] = {
        {"varsayılan", {6, 8, 12, 10, 5, 9}, {2, 3, 6, 5, 1, 4}, {"0", "5", "6", "8", "9", "10", "12"}},
        {"oran değil", {1, 2, 100}, {1, 2, 3}, {"0", "1", "2", "100"}},
        {"hepsi eşit", {4, 4, 4}, {1, 1, 1}, {"0", "4"}},
        {"sıfır en küçük", {3, 0}, {2, 1}, {"0", "0", "3"}},
        {"eksi sıfır sıfırla bir", {0.0, -0.0, 1}, {1, 1, 2}, {"0", "0", "1"}},
        {"eksi değer", {2, -3}, {2, 1}, {"0", "-3", "2"}},
        {"kesirli ve tam", {12.0, 2.5}, {2, 1}, {"0", "2.5", "12"}},
        {"küçük kesir", {0.00001, 0.0001}, {1, 2}, {"0", "1e-05", "0.0001"}},
        {"tek", {7}, {1}, {"0", "7"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const auto n = static_cast<int>(d.degerler.size());
        const Cizim cizim = ciz(kategori_listesi(n), d.degerler);
        const Parcalar p = ayir(cizim);
        EXPECT_EQ(metinler(p.y_etiketleri), d.etiketler);
        const double m = d.etiketler.size() - 1;
        const double birim = (1365 - 252) / (m + 1.2);
        ASSERT_EQ(p.cubuklar.size(), d.duraklar.size());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(p.cubuklar[i].noktalar.boundingRect().height(), d.duraklar[i] * birim, 0.01) << i;
        // The top grid line stands at the top stop, 1.2 stops below the plot area's upper edge.
        ASSERT_EQ(p.izgara.size(), d.etiketler.size());
        EXPECT_NEAR(p.izgara.back().bas.y(), 252 + 1.2 * birim, 0.01);
    }
}

TEST(SutunGrafigi, GenislikKategoriSayisiylaBuyur)
{
    const struct {
        int n;
        int en;
    } durumlar[] = {{1, 1800}, {5, 1800}, {6, 2160}, {9, 3240}, {18, 6480}, {31, 11160}, {100, 36000}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.n);
        const Cizim cizim = ciz(kategori_listesi(d.n), std::vector<double>(d.n, 1));
        EXPECT_EQ(cizim.boyut, QSize(d.en, 2100));
        // The zero grid line spans the plot area: 0.15 .. 0.95 of the width, 1365 px down.
        const Cizgi sifir = ayir(cizim).izgara.front();
        EXPECT_NEAR(sifir.bas.x(), 0.15 * d.en, 0.01);
        EXPECT_NEAR(sifir.son.x(), 0.95 * d.en, 0.01);
        EXPECT_NEAR(sifir.bas.y(), 1365, 0.01);
    }

    // One category: the range -0.8 .. 0.8 puts the bar in the middle of 270 .. 1710.
    const Parcalar tek = ayir(ciz({"Elma"}, {6}));
    ASSERT_EQ(tek.cubuklar.size(), 1u);
    EXPECT_NEAR(tek.cubuklar[0].noktalar.boundingRect().center().x(), 990, 0.01);
    EXPECT_NEAR(tek.cubuklar[0].noktalar.boundingRect().width(), 0.6 * 900, 0.01);
}

TEST(SutunGrafigi, YuzKategorininSonCubuguCizilir)
{
    const int n = 100;
    std::vector<double> degerler(n);
    for (int i = 0; i < n; ++i)
        degerler[i] = i % 7;
    const Cizim cizim = ciz(kategori_listesi(n), degerler);
    ASSERT_EQ(cizim.boyut, QSize(36000, 2100));
    const Parcalar p = ayir(cizim);
    ASSERT_EQ(p.cubuklar.size(), 100u);
    EXPECT_EQ(p.x_etiketleri.back().metin, QStringLiteral("K100"));

    // Range -0.8 .. 99.8 over 5400 .. 34200 px; the last bar (value 1, stop 2) stands at 99.
    const double birim = 28800 / 100.6;
    const double orta = 5400 + 99.8 * birim;
    const double ust_kenar = 1365 - 2 * (1113 / 8.2);
    const QRect bolge(static_cast<int>(orta) - 200, 1000, 600, 600);
    QImage parca(bolge.size(), QImage::Format_RGB32);
    bolgeyi_boya(cizim, bolge, parca);
    const auto piksel = [&](double x, double y) {
        return QColor(parca.pixel(static_cast<int>(x) - bolge.x(), static_cast<int>(y) - bolge.y()));
    };
    EXPECT_EQ(piksel(orta, (ust_kenar + 1365) / 2), p.cubuklar.back().dolgu);
    EXPECT_EQ(piksel(orta, ust_kenar), bar_kenari);
    EXPECT_EQ(piksel(orta, ust_kenar - 20).lightness(), 255);
    EXPECT_EQ(piksel(orta + 0.3 * birim, (ust_kenar + 1365) / 2), bar_kenari);
}

TEST(SutunGrafigi, RenklerOnBeseKadarTekrarlanmaz)
{
    for (int n : {1, 6, 15}) {
        for (unsigned tohum : {1u, 2u, 3u, 42u}) {
            const Parcalar p = ayir(ciz(kategori_listesi(n), std::vector<double>(n, 1), QStringLiteral("B"), tohum));
            std::set<QString> gorulen;
            for (const Cokgen& c : p.cubuklar) {
                EXPECT_TRUE(havuz.contains(c.dolgu.name())) << c.dolgu.name().toStdString();
                gorulen.insert(c.dolgu.name());
            }
            EXPECT_EQ(gorulen.size(), static_cast<std::size_t>(n)) << "n=" << n << " tohum=" << tohum;
        }
    }
    for (int n : {16, 40}) {
        const Parcalar p = ayir(ciz(kategori_listesi(n), std::vector<double>(n, 1)));
        for (const Cokgen& c : p.cubuklar)
            EXPECT_TRUE(havuz.contains(c.dolgu.name())) << c.dolgu.name().toStdString();
    }

    // The colours come from the generator: the next call draws them anew.
    std::mt19937 rastgele(5);
    const auto renkler = [&] {
        QStringList l;
        for (const Cokgen& c : ayir(sutun_grafigi_ciz(veri_kumesi(meyveler, meyve_sayilari, "B"), rastgele)).cubuklar)
            l << c.dolgu.name();
        return l;
    };
    EXPECT_NE(renkler(), renkler());
}

TEST(SutunGrafigi, PikseldeCubuklarIzgaraVeOklar)
{
    const Cizim cizim = ciz(meyveler, meyve_sayilari);
    const QImage resim = tamamini_boya(cizim);
    const Parcalar p = ayir(cizim);
    const auto piksel = [&](double x, double y) {
        return QColor(resim.pixel(static_cast<int>(x), static_cast<int>(y)));
    };
    const int yukseklikler[] = {2, 3, 6, 5, 1, 4};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const double orta = sol + (i + 0.8) * x_birim;
        const double tepe = alt - yukseklikler[i] * y_birim;
        const QColor renk = p.cubuklar[i].dolgu;
        EXPECT_EQ(piksel(orta, (tepe + alt) / 2), renk);
        // Grid lines pass behind the bars: the stop-1 line does not show through.
        if (yukseklikler[i] > 1) {
            EXPECT_EQ(piksel(orta, alt - y_birim), renk);
        }
        EXPECT_EQ(piksel(orta, tepe), bar_kenari);
        EXPECT_EQ(piksel(orta - 0.3 * x_birim, (tepe + alt) / 2), bar_kenari);
        // Above the bar only white or the pale grid.
        const QColor ustu = piksel(orta, tepe - 15);
        EXPECT_GE(ustu.lightness(), 0xcc);
        EXPECT_EQ(ustu.red(), ustu.blue());
        // The horizontal arrow lies in front of the bar's lower edge.
        EXPECT_EQ(piksel(orta, alt), QColor(Qt::black));
    }
    // Arrow shafts and the inside of the heads, a few pixels back from the tips.
    EXPECT_EQ(piksel(sol, alt - 3 * y_birim), QColor(Qt::black));
    EXPECT_EQ(piksel(sag - 8, alt), QColor(Qt::black));
    EXPECT_EQ(piksel(sol, alt - 7.0 * y_birim + 8), QColor(Qt::black));
    EXPECT_EQ(piksel(sag + 8, alt).lightness(), 255);
    // Right of the last bar the stop-3 grid line is dashed #cccccc at 0.6 on white (#e0e0e0).
    std::set<int> izgara_tonlari;
    for (int x = static_cast<int>(sol + (5.3 + 0.8) * x_birim) + 10; x < sag - 10; ++x) {
        const QColor c = piksel(x, alt - 3 * y_birim);
        EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x;
        izgara_tonlari.insert(c.red());
    }
    EXPECT_NEAR(*izgara_tonlari.begin(), 0xe0, 2);
    EXPECT_TRUE(izgara_tonlari.count(0xff)); // gaps between the dashes
}

TEST(SutunGrafigi, AltYazi)
{
    const struct {
        int n;
        const char* baslik;
        bool boy_korunur;
    } durumlar[] = {
        {1, "Sevilen Meyveler", false}, // narrow: shrinks to fit the right edge
        {5, "Hayvanlar", true},
        {6, "Sevilen Meyveler", true},
        {12, "Sevilen Meyveler", true},
        {3, "Sınıfımızdaki öğrencilerin en çok sevdiği meyveler ve sebzelerin uzun listesi", false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.baslik);
        const QString baslik = QString::fromUtf8(d.baslik);
        const Cizim cizim = ciz(kategori_listesi(d.n), std::vector<double>(d.n, 1), baslik);
        const double en = cizim.boyut.width();
        const Parcalar p = ayir(cizim);
        const Yazi* etiket = bul(p.renkli_yazilar, QStringLiteral("Grafik: "));
        ASSERT_TRUE(etiket);
        EXPECT_EQ(etiket->renk, kirmizi);
        EXPECT_NEAR(sol_uc(*etiket), 0.15 * en, 0.01);
        EXPECT_NEAR(etiket->capa.y() + etiket->taban.y(), 2100 - 63, 0.01);
        const Yazi& ad = p.renkli_yazilar.back();
        EXPECT_TRUE(ad.metin == baslik + QStringLiteral(" Grafiği") || ad.metin.endsWith(QChar(0x2026)));
        EXPECT_EQ(ad.renk, QColor(ana_renk));
        EXPECT_EQ(ad.font, etiket->font);
        EXPECT_NEAR(ad.capa.y() + ad.taban.y(), 2100 - 63, 0.01);
        // The title starts at 0.32 of the width unless the label reaches past it; it never runs off.
        EXPECT_NEAR(sol_uc(ad), std::max(0.32 * en, sag_uc(*etiket)), 0.01);
        EXPECT_LE(yazi_cevresi(ad).boundingRect().right(), en);
        EXPECT_EQ(etiket->font.pixelSize() == 92, d.boy_korunur);
    }
    const Parcalar varsayilan = ayir(ciz(meyveler, meyve_sayilari));
    EXPECT_EQ(varsayilan.renkli_yazilar.back().metin, QStringLiteral("Sevilen Meyveler Grafiği"));
}

// Long names, captions, titles and numbers shrink or move their texts, never onto one
// another and never off the picture.
TEST(SutunGrafigi, YazilarCakismazVeTasmaz)
{
    const struct {
        const char* ad;
        QStringList kategoriler;
        std::vector<double> degerler;
        const char* x_label;
        const char* y_label;
        const char* baslik;
    } durumlar[] = {
        {"varsayılan", meyveler, meyve_sayilari, "Meyve Adı", "Sayı", "Sevilen Meyveler"},
        {"tek kategori", {"Elma"}, {6}, "Meyve Adı", "Sayı", "Sevilen Meyveler"},
        {"uzun adlar",
         {"Kırmızı Elmalar Bahçeden", "Armut", "Çok Uzun Bir Kategori Adı Burada Duruyor"},
         {12500, -3, 2.5},
         "Öğrencilerin en çok sevdiği yiyecekler",
         "Öğrenci Sayısı Toplamı Burada",
         "Sınıfımızın Uzun Başlığı"},
        {"büyük sayılar", {"A", "B"}, {123456789, 0.000123456}, "Ad", "Sayı", "S"},
        {"çok durak", kategori_listesi(30), {}, "Öğrenci", "Sayı", "Sınıf Mevcudu"},
        {"60 harflik adlar",
         {"Sınıfımızdaki öğrencilerin en çok okuduğu bilim kurgu romanları", QString(60, QChar('W')),
          "Bilim Kurgu Romanları"},
         {1, 2, 3},
         "Meyve Adı",
         "Sayı",
         "Kitaplar"},
        {"60 harflik adlar ve uzun eksen adı",
         {QString(60, QChar('A')), "B", "C", "D", "E", "Öğrencilerin Okulda En Çok Okuduğu Bilim Kurgu Romanları"},
         {1, 2, 3, 4, 5, 6},
         "Öğrencilerin En Sevdiği Kitap Türleri",
         "Sayı",
         "Kitaplar"},
        {"her şeyi uzun", QStringList(12, QString("Bilim Kurgu Romanları ").repeated(8)), {},
         "Sınıfımızın En Sevdiği Kitap Türleri ve Yazarları ve Yayınevleri ve Basım Yılları ve Sayfa Sayıları",
         "Öğrenci Sayısı Toplamı Burada ve Daha Fazlası ve Daha Fazlası ve Daha Fazlası ve Daha Fazlası",
         "B"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        std::vector<double> degerler = d.degerler;
        for (int i = static_cast<int>(degerler.size()); i < d.kategoriler.size(); ++i)
            degerler.push_back(i);
        VeriKumesi veri = veri_kumesi(d.kategoriler, degerler, QString::fromUtf8(d.baslik));
        veri.x_label = QString::fromUtf8(d.x_label);
        veri.y_label = QString::fromUtf8(d.y_label);
        const Cizim cizim = ciz(veri);
        const QRectF tuval(QPointF(0, 0), cizim.boyut);
        const std::vector<Yazi> yazilar = ayir(cizim).yazilar;
        for (std::size_t i = 0; i < yazilar.size(); ++i) {
            const QPolygonF cevre = yazi_cevresi(yazilar[i]);
            EXPECT_TRUE(tuval.contains(cevre.boundingRect())) << yazilar[i].metin.toStdString();
            for (std::size_t j = i + 1; j < yazilar.size(); ++j)
                EXPECT_FALSE(cevre.intersects(yazi_cevresi(yazilar[j])))
                    << yazilar[i].metin.toStdString() << " / " << yazilar[j].metin.toStdString();
        }
    }
}

// A name too long even at the smallest size is cut short to the longest start that fits, marked
// with "…"; the names that fit are drawn in full.
TEST(SutunGrafigi, SigmayanAdKisaltilir)
{
    const QString uzun = QString(QStringLiteral("Bilim Kurgu Romanları ")).repeated(5).trimmed();
    const Parcalar p = ayir(ciz({uzun, "Elma", "Armut"}, {1, 2, 3}));
    ASSERT_EQ(p.x_etiketleri.size(), 3u);
    const QString& kisa = p.x_etiketleri[0].metin;
    ASSERT_TRUE(kisa.endsWith(QChar(0x2026))) << kisa.toStdString();
    EXPECT_GT(kisa.size(), 20);
    EXPECT_TRUE(uzun.startsWith(kisa.chopped(1))) << kisa.toStdString();
    EXPECT_EQ(p.x_etiketleri[1].metin, QStringLiteral("Elma"));
    EXPECT_EQ(p.x_etiketleri[2].metin, QStringLiteral("Armut"));
    // One character more would have left the picture, reached the footer or the caption.
    const QRectF kutu = yazi_cevresi(p.x_etiketleri[0], false).boundingRect();
    EXPECT_GE(kutu.left(), 0);
    EXPECT_LT(kutu.left(), 60);
}

// One name that does not fit is set smaller (or cut short) on its own: the other names keep
// 18 pt where they stood without it, and the caption moves below it, above the footer.
TEST(SutunGrafigi, YalnizSigmayanAdKuculur)
{
    const QString altmis_harf = QStringLiteral("Sınıfımızdaki öğrencilerin en çok sevdiği meyve suyu türleri");
    ASSERT_EQ(altmis_harf.size(), 60);
    const struct {
        const char* ad;
        qsizetype yer;
        QString kategori;
        bool kisaltilir;
    } durumlar[] = {
        {"60 harf başta, sol kenarda", 0, altmis_harf, false},
        {"60 harf ortada", 2, altmis_harf, false},
        {"60 harf sonda, eksen adının altında", 5, altmis_harf, false},
        {"orta uzunlukta ad", 3, QStringLiteral("Kırmızı Elma Bahçesi"), false},
        {"en küçük boyda da sığmayan ad", 1, QStringLiteral("Bilim Kurgu Romanları ").repeated(5).trimmed(), true},
    };
    const Parcalar kisa = ayir(ciz(meyveler, meyve_sayilari));
    ASSERT_EQ(kisa.x_etiketleri.size(), 6u);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList kategoriler = meyveler;
        kategoriler[d.yer] = d.kategori;
        const Cizim cizim = ciz(kategoriler, meyve_sayilari);
        const Parcalar p = ayir(cizim);
        ASSERT_EQ(p.x_etiketleri.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            if (static_cast<qsizetype>(i) == d.yer)
                continue;
            const Yazi& e = p.x_etiketleri[i];
            EXPECT_EQ(e.metin, meyveler[static_cast<qsizetype>(i)]);
            EXPECT_EQ(e.font.pixelSize(), 75) << i;
            const QPointF yeri = e.capa + e.taban;
            const QPointF kisa_yeri = kisa.x_etiketleri[i].capa + kisa.x_etiketleri[i].taban;
            EXPECT_DOUBLE_EQ(yeri.x(), kisa_yeri.x()) << i;
            EXPECT_DOUBLE_EQ(yeri.y(), kisa_yeri.y()) << i;
        }

        const Yazi& uzun = p.x_etiketleri[static_cast<std::size_t>(d.yer)];
        EXPECT_LT(uzun.font.pixelSize(), 75);
        EXPECT_GE(uzun.font.pixelSize(), 21); // 5 pt
        if (d.kisaltilir) {
            ASSERT_TRUE(uzun.metin.endsWith(QChar(0x2026))) << uzun.metin.toStdString();
            EXPECT_TRUE(d.kategori.startsWith(uzun.metin.chopped(1)));
            EXPECT_EQ(uzun.font.pixelSize(), 21);
        } else {
            EXPECT_EQ(uzun.metin, d.kategori);
        }

        // Layout boxes, not only ink: the caption keeps clear of every name, and the names and
        // the caption stay on the picture and above the footer's line.
        const Yazi* x_basligi = bul(p.renkli_yazilar, QStringLiteral("Meyve Adı"));
        const Yazi* alt_yazi = bul(p.renkli_yazilar, QStringLiteral("Grafik: "));
        ASSERT_TRUE(x_basligi && alt_yazi);
        const double alt_yazi_ustu = yazi_cevresi(*alt_yazi, false).boundingRect().top();
        const QRectF tuval(QPointF(0, 0), cizim.boyut);
        const QPolygonF baslik_kutusu = yazi_cevresi(*x_basligi, false);
        for (const Yazi& e : p.x_etiketleri)
            EXPECT_FALSE(yazi_cevresi(e, false).intersects(baslik_kutusu)) << e.metin.toStdString();
        std::vector<Yazi> bakilacaklar = p.x_etiketleri;
        bakilacaklar.push_back(*x_basligi);
        for (const Yazi& e : bakilacaklar) {
            const QRectF kutu = yazi_cevresi(e, false).boundingRect();
            EXPECT_TRUE(tuval.contains(kutu)) << e.metin.toStdString();
            EXPECT_LT(kutu.bottom(), alt_yazi_ustu) << e.metin.toStdString();
        }
    }
}

TEST(SutunGrafigi, AyniAdlarKendiYerindeDurur)
{
    const Parcalar p = ayir(ciz({"Elma", "Elma", "Armut"}, {1, 5, 3}));
    ASSERT_EQ(p.cubuklar.size(), 3u);
    // Range -0.8 .. 2.8 over 270 .. 1710 px: 400 px per unit.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(p.cubuklar[i].noktalar.boundingRect().center().x(), 270 + (i + 0.8) * 400, 0.01);
    EXPECT_EQ(metinler(p.x_etiketleri), (QStringList{"Elma", "Elma", "Armut"}));
}

// A turned name keeps its emoji, in colour, in the written picture: the band writer fills large
// texts from outlines, which colour emoji do not have.
TEST(SutunGrafigi, EmojiRenkliCizilir)
{
    GeciciCalismaKlasoru klasor;
    const Cizim cizim = ciz({"🍓 Çilek", "Elma"}, {3, 5});
    resmi_kaydet(cizim, "sutun.png");
    const QImage resim("sutun.png");
    const Parcalar p = ayir(cizim);
    const Yazi* ad = bul(p.x_etiketleri, "🍓 Çilek");
    ASSERT_TRUE(ad);
    const QPolygonF kutu = yazi_cevresi(*ad, false);
    int renkli = 0;
    int kirmizi_cilek = 0;
    const QRect alan = kutu.boundingRect().toAlignedRect();
    for (int y = alan.top(); y <= alan.bottom(); ++y)
        for (int x = alan.left(); x <= alan.right(); ++x) {
            if (!kutu.containsPoint(QPointF(x, y), Qt::OddEvenFill))
                continue;
            const QColor c = resim.pixelColor(x, y);
            renkli += c.hsvSaturation() > 120 && c.value() > 80 ? 1 : 0;
            kirmizi_cilek += c.red() > 180 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
        }
    EXPECT_GT(renkli, 1500);
    EXPECT_GT(kirmizi_cilek, 800);
}

// The pupil's page: no bar and no bar colour, and everything else (grid, tick marks and labels,
// arrows, captions, footer) on the pixels of the answer key drawn with the same colours, on the
// default data and with one large value.
TEST(SutunGrafigi, BosKagittaCubukYok)
{
    for (const std::vector<double>& degerler : {meyve_sayilari, std::vector<double>{6, 8, 1000, 10, 5, 9}}) {
        SCOPED_TRACE(degerler[2]);
        VeriKumesi v = veri_kumesi(meyveler, degerler);
        const Cizim cevap = ciz(v);
        v.sayfa = Sayfa::bos_kagit;
        const Cizim bos = ciz(v);
        EXPECT_TRUE(ayir(bos).cubuklar.empty());
        EXPECT_EQ(metinler(ayir(bos).y_etiketleri), metinler(ayir(cevap).y_etiketleri));

        const QImage r = tamamini_boya(bos);
        const QImage a = tamamini_boya(cevap);
        ASSERT_EQ(r.size(), a.size());
        std::vector<QRect> cubuklar;
        for (const Cokgen& c : ayir(cevap).cubuklar)
            cubuklar.push_back(c.noktalar.boundingRect().toAlignedRect().adjusted(-6, -6, 6, 6));
        ASSERT_EQ(cubuklar.size(), 6u);
        int renkli = 0;
        int farkli = 0;
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                const QRgb p = r.pixel(x, y);
                renkli += havuz.contains(QColor(p).name()) ? 1 : 0;
                const bool cubukta = std::any_of(cubuklar.begin(), cubuklar.end(),
                                                 [&](const QRect& k) { return k.contains(x, y); });
                farkli += !cubukta && p != a.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(renkli, 0);
        EXPECT_EQ(farkli, 0);
        // Where the bars stood: white and the grid behind them.
        for (const QRect& k : cubuklar) {
            const QColor orta(r.pixel(k.center()));
            EXPECT_TRUE(orta.red() == orta.green() && orta.green() == orta.blue()) << orta.name().toStdString();
            EXPECT_GE(orta.lightness(), 0xcc);
        }
    }
}

// The layout alone, without pixels: the canvas, the plot area, the stops of the bars (equal
// values share one) and the transform from data units to pixels.
TEST(SutunGrafigi, GeometriDuraklarVeDonusum)
{
    const SutunGeometrisi g = sutun_geometrisi(veri_kumesi({"A", "B", "C", "D"}, {5, -2, 5, 0.5}));
    EXPECT_EQ(g.cerceve.boyut, QSize(1800, 2100));
    EXPECT_EQ(g.durak_sayisi, 3);
    EXPECT_EQ(g.cubuk_duraklari, (std::vector<int>{3, 1, 3, 2}));
    EXPECT_EQ(g.y_etiketleri, (QStringList{"0", "-2", "0.5", "5"}));
    EXPECT_DOUBLE_EQ(g.cerceve.x_min, -0.8);
    EXPECT_DOUBLE_EQ(g.cerceve.x_max, 3.8);
    EXPECT_EQ(g.cerceve.alan, QRectF(QPointF(270, 252), QPointF(1710, 1365)));
    // The lower left corner of the range and its upper right (stops up to 3 + 1.2).
    EXPECT_NEAR(g.d.x(g.cerceve.x_min), 270, 1e-9);
    EXPECT_NEAR(g.d.y(0), 1365, 1e-9);
    EXPECT_NEAR(g.d.x(g.cerceve.x_max), 1710, 1e-9);
    EXPECT_NEAR(g.d.y(4.2), 252, 1e-9);

    // The widest canvas a chart may have (500 million pixels at 2100 px tall) holds 661 categories
    // of 360 px; one more is refused before anything else.
    EXPECT_EQ(sutun_geometrisi(veri_kumesi(kategori_listesi(661), std::vector<double>(661, 1))).cerceve.boyut,
              QSize(237960, 2100));
    EXPECT_THROW(sutun_geometrisi(veri_kumesi(kategori_listesi(662), std::vector<double>(662, 1))), Hata);
}

// Several groups: each category's bars side by side in the slot it shares, each group in its own
// colour in every category, the second and third with a dark pattern inside the bar that keeps
// them apart also in grey, and a key above the plot area that names them.
TEST(SutunGrafigi, GruplarYanYanVeDesenli)
{
    const QStringList adlar{"Kızlar", "Erkekler", "Öğretmenler"};
    for (const std::size_t gruplar : {std::size_t(2), std::size_t(3)}) {
        SCOPED_TRACE(gruplar);
        std::vector<std::vector<double>> sonraki{{5, 9, 10, 12, 7, 8}, {2, 4, 3, 6, 1, 5}};
        sonraki.resize(gruplar - 1);
        const VeriKumesi veri
            = gruplu_veri_kumesi(veri_kumesi(meyveler, meyve_sayilari), adlar.mid(0, qsizetype(gruplar)), sonraki);
        const Cizim cizim = ciz(veri);
        const CizgiGeometrisi g = cizgi_geometrisi(veri);
        const QImage resim = tamamini_boya(cizim);

        // Inside each bar, away from its outline: its group's colour, and dark pattern pixels
        // from the second group on; in grey their share tells the groups apart.
        const double en = 0.8 / static_cast<double>(gruplar);
        std::vector<double> koyu_paylari(gruplar, 0);
        for (std::size_t i = 0; i < 6; ++i) {
            for (std::size_t k = 0; k < gruplar; ++k) {
                SCOPED_TRACE(QStringLiteral("%1, grup %2").arg(i).arg(k).toStdString());
                const double x = static_cast<double>(i) - 0.4 + en * static_cast<double>(k);
                const QRect ic = QRectF(g.d(x, grup_degerleri(veri, k)[i]), g.d(x + en, 0))
                                     .normalized()
                                     .adjusted(10, 10, -10, -10)
                                     .toRect();
                int renkli = 0, koyu = 0;
                for (int py = ic.top(); py <= ic.bottom(); ++py)
                    for (int px = ic.left(); px <= ic.right(); ++px) {
                        const QRgb p = resim.pixel(px, py);
                        renkli += QColor(p) == sekil_stili::grup_dolgusu(k).renk;
                        koyu += qGray(p) < 128;
                    }
                const double alan = static_cast<double>(ic.width()) * ic.height();
                EXPECT_GT(renkli / alan, 0.7);
                if (k == 0) {
                    EXPECT_EQ(koyu, 0);
                } else {
                    EXPECT_GT(koyu / alan, 0.02);
                }
                koyu_paylari[k] += koyu / alan / 6;
            }
        }
        for (std::size_t a = 0; a < gruplar; ++a)
            for (std::size_t b = a + 1; b < gruplar; ++b)
                EXPECT_GT(std::abs(koyu_paylari[a] - koyu_paylari[b]), 0.02) << a << " / " << b;

        // The key: a box of each group's colour and its name, above the plot area, in order.
        QStringList anahtar;
        std::vector<QColor> kutular;
        for (const Adim& adim : cizim.adimlar) {
            if (const auto* y = std::get_if<Yazi>(&adim); y && y->capa.y() < g.cerceve.alan.top() && adlar.contains(y->metin))
                anahtar << y->metin;
            if (const auto* c = std::get_if<Cokgen>(&adim); c && c->kenar == bar_kenari
                && c->noktalar.boundingRect().bottom() < g.cerceve.alan.top())
                kutular.push_back(c->dolgu);
        }
        EXPECT_EQ(anahtar, adlar.mid(0, qsizetype(gruplar)));
        ASSERT_EQ(kutular.size(), gruplar);
        for (std::size_t k = 0; k < gruplar; ++k)
            EXPECT_EQ(kutular[k], sekil_stili::grup_dolgusu(k).renk);
    }
}

// Bars of several groups compare across categories on a linear axis of round steps: 70 stands ten
// times as high as 7, where one group's stops would set them a stop apart.
TEST(SutunGrafigi, GruplarDogrusalEksende)
{
    const VeriKumesi veri = gruplu_veri_kumesi(veri_kumesi({"A", "B"}, {7, 70}), {"Bu yıl", "Geçen yıl"}, {{70, 7}});
    const Cizim cizim = ciz(veri);
    std::vector<double> boylar;
    for (const Adim& adim : cizim.adimlar)
        if (const auto* c = std::get_if<Cokgen>(&adim); c && c->kenar_kalinligi == sekil_stili::pt(sekil_stili::cubuk_kenari))
            boylar.push_back(c->noktalar.boundingRect().height());
    ASSERT_EQ(boylar.size(), 4u);
    EXPECT_NEAR(boylar[1] / boylar[0], 10, 1e-9);
    EXPECT_NEAR(boylar[2] / boylar[3], 10, 1e-9);
    QStringList etiketler;
    for (const Yazi& y : ayir(cizim).y_etiketleri)
        if (y.capa.x() < cizgi_geometrisi(veri).cerceve.alan.left())
            etiketler << y.metin;
    EXPECT_EQ(etiketler, (QStringList{"0", "10", "20", "30", "40", "50", "60", "70"}));
}
