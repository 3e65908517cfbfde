#include "ortak.h"
#include "ornek_veri.h"
#include "png_parcalari.h"

#include "ayarlar.h"
#include "cetele.h"
#include "cizim.h"
#include "hata.h"
#include "resmi_kaydet.h"
#include "resim_satiri.h"
#include "tablo.h"
#include "yazitipleri.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

const QColor yesil(ana_renk);
const QColor baslik_zemini(QStringLiteral("#f4fbf9"));

bool renk_esit(QRgb p, const QColor& c)
{
    return qRed(p) == c.red() && qGreen(p) == c.green() && qBlue(p) == c.blue();
}

// Close to a colour, for antialiased glyph cores and JPEG pixels.
bool yakin(QRgb p, const QColor& c, int pay = 12)
{
    return std::abs(qRed(p) - c.red()) <= pay && std::abs(qGreen(p) - c.green()) <= pay
        && std::abs(qBlue(p) - c.blue()) <= pay;
}

bool beyaz(QRgb p) { return renk_esit(p, Qt::white); }
bool koyu(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
bool kirmizimsi(QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; }
bool yesilimsi(QRgb p) { return yakin(p, yesil, 40); }
// Strongly coloured: what black text on white, greys and the pale header band never are.
bool renkli(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 100; }

int sayi(const QImage& resim, const QRect& bolge, const std::function<bool(QRgb)>& uyar)
{
    int n = 0;
    const QRect r = bolge.intersected(resim.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += uyar(resim.pixel(x, y)) ? 1 : 0;
    return n;
}

// The first row of `bolge` holding a pixel that `uyar` accepts, or -1.
int ilk_satir(const QImage& resim, const QRect& bolge, const std::function<bool(QRgb)>& uyar)
{
    const QRect r = bolge.intersected(resim.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (uyar(resim.pixel(x, y)))
                return y;
    return -1;
}

// The leftmost and rightmost columns of `bolge` holding such a pixel, or -1.
int ilk_sutun(const QImage& resim, const QRect& bolge, const std::function<bool(QRgb)>& uyar)
{
    const QRect r = bolge.intersected(resim.rect());
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (uyar(resim.pixel(x, y)))
                return x;
    return -1;
}

int son_sutun(const QImage& resim, const QRect& bolge, const std::function<bool(QRgb)>& uyar)
{
    const QRect r = bolge.intersected(resim.rect());
    for (int x = r.right(); x >= r.left(); --x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (uyar(resim.pixel(x, y)))
                return x;
    return -1;
}

// A text placed at (x, y) by the top of its ascender: the first ink row of a capital letter
// lies a little below y (the space between ascender and cap height), never above it.
void metin_ust_kenari_bekle(const QImage& resim, const QRect& bolge, int y, const std::function<bool(QRgb)>& uyar,
                            int boyut)
{
    const int ilk = ilk_satir(resim, bolge, uyar);
    EXPECT_GT(ilk, y) << "metin y=" << y << " çizgisinin üstüne taşıyor";
    EXPECT_LE(ilk, y + boyut * 3 / 10) << "metin y=" << y << " çizgisinin çok altında";
}

std::vector<const Yazi*> yazilar(const Cizim& cizim)
{
    std::vector<const Yazi*> sonuc;
    for (const Adim& adim : cizim.adimlar)
        if (const auto* y = std::get_if<Yazi>(&adim))
            sonuc.push_back(y);
    return sonuc;
}

const Yazi* yazi_bul(const Cizim& cizim, QPoint capa)
{
    for (const Yazi* y : yazilar(cizim))
        if (y->capa == QPointF(capa))
            return y;
    return nullptr;
}

int resim_adimi_sayisi(const Cizim& cizim)
{
    int n = 0;
    for (const Adim& adim : cizim.adimlar)
        n += std::holds_alternative<Resim>(adim) ? 1 : 0;
    return n;
}

// A data set as the parser leaves it, with the default captions; `resim` is the picture of
// every row of a picture graph.
VeriKumesi veri_kumesi(GrafikTuru tur, const QStringList& kategoriler, const std::vector<double>& degerler,
                       double oran = 1, const QString& resim = QString())
{
    VeriKumesi v = ornek_veri_kumesi(tur, kategoriler, degerler);
    v.oran_degeri = oran;
    if (resimli(tur))
        for (qsizetype i = 0; i < kategoriler.size(); ++i)
            v.resim_yollari << resim;
    resimleri_ac(v);
    return v;
}

const QStringList meyveler{QStringLiteral("Elma"),  QStringLiteral("Armut"), QStringLiteral("Muz"),
                           QStringLiteral("Çilek"), QStringLiteral("Kivi"),  QStringLiteral("Karpuz")};
const std::vector<double> meyve_sayilari{6, 8, 12, 10, 5, 9};

Cizim varsayilan_tablo(GrafikTuru tur, double oran = 1)
{
    return tablo_ciz(veri_kumesi(tur, meyveler, meyve_sayilari, oran));
}

Cizim tek_satir(GrafikTuru tur, double deger, double oran = 1, const QString& resim = QString())
{
    VeriKumesi v = veri_kumesi(tur, {QStringLiteral("Elma")}, {deger}, oran, resim);
    v.baslik = QStringLiteral("Başlık");
    return tablo_ciz(v);
}

// A small canvas for one painter's steps.
Cizim bos_tuval(QSize boyut, QColor zemin = Qt::white)
{
    Cizim c;
    c.boyut = boyut;
    c.zemin = zemin;
    return c;
}

QImage dolu(QSize boyut, QColor renk, QImage::Format bicim = QImage::Format_RGB32)
{
    QImage r(boyut, bicim);
    r.fill(renk);
    return r;
}

QString kaydet(const GeciciCalismaKlasoru& klasor, const QString& ad, const QImage& resim, int kalite = -1)
{
    const QString yol = klasor.yol(ad);
    EXPECT_TRUE(resim.save(yol, nullptr, kalite)) << ad.toStdString();
    return yol;
}

QString yaz(const GeciciCalismaKlasoru& klasor, const QString& ad, const QByteArray& veri)
{
    QFile dosya(klasor.yol(ad));
    EXPECT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(veri);
    return dosya.fileName();
}

QByteArray oku(const QString& yol)
{
    QFile dosya(yol);
    EXPECT_TRUE(dosya.open(QIODevice::ReadOnly));
    return dosya.readAll();
}

// Whether this process still holds a descriptor on the file (Linux only).
std::optional<bool> acik_mi(const QString& yol)
{
    QDir fd(QStringLiteral("/proc/self/fd"));
    if (!fd.exists())
        return std::nullopt;
    const QString hedef = QFileInfo(yol).canonicalFilePath();
    for (const QString& ad : fd.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fd.filePath(ad)).symLinkTarget() == hedef)
            return true;
    return false;
}

// A PNG file with a valid header claiming `w` × `h` pixels and no image data behind it.
QByteArray png_basligi(quint32 w, quint32 h)
{
    return png_basi(w, h, 6) + png_parcasi("IDAT", QByteArray(16, '\0')) + png_parcasi("IEND", {});
}

class TabloTesti : public ::testing::Test {
protected:
    GeciciCalismaKlasoru klasor;
};

} // namespace

// The default data set as a tally table: every position of the worked example.
TEST_F(TabloTesti, VarsayilanCeteleTablosununGeometrisi)
{
    const QImage r = tamamini_boya(varsayilan_tablo(GrafikTuru::cetele));
    ASSERT_EQ(r.size(), QSize(2800, 3300));

    EXPECT_TRUE(renk_esit(r.pixel(500, 300), baslik_zemini));
    EXPECT_TRUE(beyaz(r.pixel(50, 300)));
    // Frame 20 px inside (100, 150)–(2700, 2800).
    for (const QPoint p : {QPoint(100, 1000), QPoint(119, 1000), QPoint(2681, 1000), QPoint(2700, 1000),
                           QPoint(1500, 150), QPoint(1500, 169), QPoint(1500, 2781), QPoint(1500, 2800)})
        EXPECT_TRUE(renk_esit(r.pixel(p), yesil)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(99, 1000), QPoint(120, 1000), QPoint(2680, 1000), QPoint(2701, 1000),
                           QPoint(1500, 2780), QPoint(1500, 2801)})
        EXPECT_TRUE(beyaz(r.pixel(p))) << p.x() << "," << p.y();
    // Header rule (width 15 at y = 400) and column line (width 15 at x = 900).
    EXPECT_TRUE(renk_esit(r.pixel(1500, 393), yesil));
    EXPECT_TRUE(renk_esit(r.pixel(1500, 406), yesil));
    EXPECT_TRUE(beyaz(r.pixel(1500, 409)));
    for (const int y : {200, 1000, 2700}) {
        EXPECT_TRUE(renk_esit(r.pixel(893, y), yesil)) << y;
        EXPECT_TRUE(renk_esit(r.pixel(906, y), yesil)) << y;
        EXPECT_FALSE(yesilimsi(r.pixel(891, y))) << y;
        EXPECT_FALSE(yesilimsi(r.pixel(908, y))) << y;
    }
    // Captions at (150, 210) and (950, 210) on the header band.
    metin_ust_kenari_bekle(r, QRect(150, 160, 700, 200), 210, koyu, 110);
    metin_ust_kenari_bekle(r, QRect(950, 160, 1700, 200), 210, koyu, 110);
    EXPECT_GE(ilk_sutun(r, QRect(120, 160, 700, 200), koyu), 150);

    for (int k = 0; k < 6; ++k) {
        const int ust = 400 + 400 * k;
        metin_ust_kenari_bekle(r, QRect(150, ust + 20, 700, 360), ust + 150, koyu, 100);
        // The first upright of the row's tally from its top + 100 to + 260.
        EXPECT_TRUE(koyu(r.pixel(960, ust + 102))) << k;
        EXPECT_TRUE(koyu(r.pixel(960, ust + 258))) << k;
        EXPECT_TRUE(beyaz(r.pixel(960, ust + 97))) << k;
        if (k < 5) {
            const int ayrac = ust + 400; // width 8, centred: rows ayrac - 4 to ayrac + 3
            EXPECT_TRUE(renk_esit(r.pixel(1500, ayrac - 4), yesil)) << k;
            EXPECT_TRUE(renk_esit(r.pixel(1500, ayrac + 3), yesil)) << k;
            EXPECT_TRUE(beyaz(r.pixel(1500, ayrac - 5))) << k;
            EXPECT_TRUE(beyaz(r.pixel(1500, ayrac + 4))) << k;
            EXPECT_TRUE(renk_esit(r.pixel(101, ayrac), yesil)) << k;
            EXPECT_TRUE(renk_esit(r.pixel(2699, ayrac), yesil)) << k;
        }
    }

    // Footer at y = 2900: the red label from x = 100, the title in the primary colour from 550.
    metin_ust_kenari_bekle(r, QRect(100, 2810, 440, 250), 2900, kirmizimsi, 110);
    metin_ust_kenari_bekle(r, QRect(550, 2810, 2250, 250), 2900, yesilimsi, 110);
    const int baslik_solu = ilk_sutun(r, QRect(540, 2810, 2260, 250), yesilimsi);
    EXPECT_GE(baslik_solu, 550);
    EXPECT_LT(baslik_solu, 580);
    EXPECT_EQ(ilk_satir(r, QRect(0, 3030, 2800, 270), [](QRgb p) { return !beyaz(p); }), -1) << "not yok";
    const Cizim cizim = varsayilan_tablo(GrafikTuru::cetele);
    const Yazi* baslik = yazi_bul(cizim, {550, 2900});
    ASSERT_NE(baslik, nullptr);
    EXPECT_EQ(baslik->metin, QStringLiteral("Sevilen Meyveler Çetele Tablosu"));
}

TEST_F(TabloTesti, SiklikTablosuSayilariYazar)
{
    const QImage r = tamamini_boya(varsayilan_tablo(GrafikTuru::siklik));
    ASSERT_EQ(r.size(), QSize(2800, 3300));
    for (int k = 0; k < 6; ++k) {
        const int y = 530 + 400 * k;
        const QRect hucre(1000, y - 60, 1600, 260);
        metin_ust_kenari_bekle(r, hucre, y, koyu, 130);
        const int sol = ilk_sutun(r, hucre, koyu);
        EXPECT_GE(sol, 1050) << k;
        EXPECT_LT(sol, 1050 + 30) << k;
    }

    // All digits of the whole part, a hyphen-minus for negatives; every row 400 px.
    const struct {
        double deger;
        const char* metin;
    } durumlar[] = {{7.9, "7"}, {-3.7, "-3"}, {1e20, "100000000000000000000"}, {-0.5, "0"}, {12, "12"}};
    for (const auto& d : durumlar) {
        const Cizim c = tek_satir(GrafikTuru::siklik, d.deger);
        EXPECT_EQ(c.boyut, QSize(2800, 1300)) << d.metin;
        const Yazi* sayi = yazi_bul(c, {1050, 530});
        ASSERT_NE(sayi, nullptr) << d.metin;
        EXPECT_EQ(sayi->metin, QString::fromLatin1(d.metin));
    }
}

// Several groups: the values' caption over a column per group headed by its name, a total column
// that adds the numbers as the row shows them, and on the pupil's page the same headers and names
// with every number left out.
TEST_F(TabloTesti, GrupluSiklikTablosu)
{
    const QStringList adlar{"Kızlar", "Erkekler", "Öğretmenler"};
    const QStringList meyveler{"Elma", "Armut", "Muz", "Çilek", "Kivi", "Karpuz"};
    const std::vector<double> birinci{6, 8, 12, 10, 5, 9};
    const std::vector<std::vector<double>> sonraki{{5.9, 9, 10, 12, 7, 8}, {2, 4, 3, 6, 1, 5}};
    const std::vector<QStringList> satirlar2{{"6", "5", "11"}, {"8", "9", "17"}, {"12", "10", "22"},
                                             {"10", "12", "22"}, {"5", "7", "12"}, {"9", "8", "17"}};
    const std::vector<QStringList> satirlar3{{"6", "5", "2", "13"}, {"8", "9", "4", "21"}, {"12", "10", "3", "25"},
                                             {"10", "12", "6", "28"}, {"5", "7", "1", "13"}, {"9", "8", "5", "22"}};
    for (const std::size_t gruplar : {std::size_t(2), std::size_t(3)}) {
        for (const Sayfa sayfa : {Sayfa::cevap_anahtari, Sayfa::bos_kagit}) {
            SCOPED_TRACE(QStringLiteral("%1 grup, %2").arg(gruplar).arg(int(sayfa)).toStdString());
            VeriKumesi veri = ornek_veri_kumesi(GrafikTuru::siklik, meyveler, birinci);
            veri.grup_adlari = adlar.mid(0, qsizetype(gruplar));
            veri.sonraki_gruplar.assign(sonraki.begin(), sonraki.begin() + std::ptrdiff_t(gruplar - 1));
            veri.sayfa = sayfa;
            const TabloGeometrisi g = tablo_geometrisi(veri);
            const Cizim cizim = tablo_ciz(veri);

            qint64 satirlar_boyu = 0;
            for (const qint64 h : g.satir_yukseklikleri)
                satirlar_boyu += h;
            const double ilk_satir_y = double(g.tablo_alt - satirlar_boyu);
            std::vector<const Yazi*> baslik;
            std::vector<std::vector<const Yazi*>> satirlar(6);
            for (const Yazi* y : yazilar(cizim)) {
                if (y->capa.y() < ilk_satir_y)
                    baslik.push_back(y);
                else if (y->capa.y() < g.tablo_alt && y->capa.x() > 900)
                    satirlar[std::size_t((y->capa.y() - ilk_satir_y) / 400)].push_back(y);
            }
            const auto bul = [&](const QString& metin) -> const Yazi* {
                for (const Yazi* y : baslik)
                    if (y->metin == metin)
                        return y;
                return nullptr;
            };
            QStringList beklenen_baslik{"Meyve Adı", "Sayı", "Toplam"};
            beklenen_baslik << adlar.mid(0, qsizetype(gruplar));
            ASSERT_EQ(baslik.size(), std::size_t(beklenen_baslik.size()));
            for (const QString& metin : beklenen_baslik)
                ASSERT_NE(bul(metin), nullptr) << metin.toStdString();
            // The caption spans the groups' names, which stand in a row below it, left to right,
            // and the total's column comes after them.
            const Yazi* sayi = bul("Sayı");
            const Yazi* ilk = bul(adlar[0]);
            const Yazi* son = bul(adlar[qsizetype(gruplar) - 1]);
            EXPECT_LT(sayi->capa.y(), ilk->capa.y());
            EXPECT_EQ(ilk->capa.y(), bul(adlar[1])->capa.y());
            EXPECT_LT(ilk->capa.x(), sayi->capa.x());
            EXPECT_GT(son->capa.x(), sayi->capa.x());
            EXPECT_GT(bul("Toplam")->capa.x(), son->capa.x());

            const std::vector<QStringList>& beklenen = gruplar == 2 ? satirlar2 : satirlar3;
            for (std::size_t i = 0; i < 6; ++i) {
                std::ranges::sort(satirlar[i], {}, [](const Yazi* y) { return y->capa.x(); });
                QStringList okunan;
                for (const Yazi* y : satirlar[i])
                    okunan << y->metin;
                EXPECT_EQ(okunan, sayfa == Sayfa::cevap_anahtari ? beklenen[i] : QStringList()) << i;
            }
        }
    }
}

TEST_F(TabloTesti, SekilGrafigiTuvaliVeBirimNotu)
{
    EXPECT_EQ(varsayilan_tablo(GrafikTuru::sekil, 1).boyut, QSize(2800, 4300));

    const QImage r = tamamini_boya(varsayilan_tablo(GrafikTuru::sekil, 2));
    ASSERT_EQ(r.size(), QSize(2800, 3300));
    metin_ust_kenari_bekle(r, QRect(100, 2990, 2700, 300), 3020, koyu, 110);
    EXPECT_GE(ilk_sutun(r, QRect(0, 3000, 2800, 300), koyu), 100);
    metin_ust_kenari_bekle(r, QRect(100, 2810, 440, 200), 2900, kirmizimsi, 110);

    // The note tells the ratio as it is whenever it is not 1, and only for the picture graphs:
    // a picture for 2.5 units is not read as 2, nor 20 pictures for 0.5 units each as 20.
    const struct {
        GrafikTuru tur;
        double oran;
        const char* not_metni; // nullptr: no note
    } durumlar[] = {
        {GrafikTuru::sekil, 2, "Not: Her şekil 2 Sayı göstermektedir."},
        {GrafikTuru::nesne, 2.5, "Not: Her şekil 2.5 Sayı göstermektedir."},
        {GrafikTuru::sekil, 1.5, "Not: Her şekil 1.5 Sayı göstermektedir."},
        {GrafikTuru::nesne, 0.5, "Not: Her şekil 0.5 Sayı göstermektedir."},
        {GrafikTuru::sekil, 0.25, "Not: Her şekil 0.25 Sayı göstermektedir."},
        {GrafikTuru::sekil, 1e20, "Not: Her şekil 100000000000000000000 Sayı göstermektedir."},
        {GrafikTuru::sekil, 1, nullptr},
        {GrafikTuru::cetele, 5, nullptr},
        {GrafikTuru::siklik, 0.5, nullptr},
    };
    for (const auto& d : durumlar) {
        const Cizim c = varsayilan_tablo(d.tur, d.oran);
        const int y_not = c.boyut.height() - 500 + 100;
        const Yazi* not_yazisi = yazi_bul(c, {100, y_not + 120});
        if (!d.not_metni) {
            EXPECT_EQ(not_yazisi, nullptr) << tur_adi(d.tur).toStdString() << " " << d.oran;
            continue;
        }
        ASSERT_NE(not_yazisi, nullptr) << tur_adi(d.tur).toStdString() << " " << d.oran;
        EXPECT_EQ(not_yazisi->metin, QString::fromUtf8(d.not_metni));
        EXPECT_EQ(not_yazisi->renk, QColor(Qt::black));
        EXPECT_EQ(not_yazisi->font.pixelSize() == 110, d.oran < 1e10) << "only a note too long shrinks";
    }

    // In pixels: ratios 2.5 and 0.5 print their note at 100, tablo_alt + 220; ratio 1 none.
    for (const double oran : {2.5, 0.5, 1.0}) {
        const QImage p = tamamini_boya(varsayilan_tablo(GrafikTuru::sekil, oran));
        const int not_ust = p.height() - 500 + 220;
        if (oran == 1) {
            EXPECT_EQ(ilk_satir(p, QRect(0, not_ust + 10, 2800, 270), [](QRgb x) { return !beyaz(x); }), -1);
            continue;
        }
        metin_ust_kenari_bekle(p, QRect(100, not_ust - 30, 2700, 300), not_ust, koyu, 110);
        EXPECT_GE(ilk_sutun(p, QRect(0, not_ust - 30, 2800, 300), koyu), 100) << oran;
    }
}

TEST_F(TabloTesti, AltSatirEtiketiTureGore)
{
    const struct {
        GrafikTuru tur;
        const char* etiket;
    } durumlar[] = {{GrafikTuru::cetele, "Tablo: "},
                    {GrafikTuru::siklik, "Tablo: "},
                    {GrafikTuru::sekil, "Grafik: "},
                    {GrafikTuru::nesne, "Grafik: "}};
    for (const auto& d : durumlar) {
        const Cizim c = varsayilan_tablo(d.tur, 2);
        const int y_not = c.boyut.height() - 400;
        const Yazi* etiket = yazi_bul(c, {100, y_not});
        const Yazi* baslik = yazi_bul(c, {550, y_not});
        ASSERT_NE(etiket, nullptr) << d.etiket;
        ASSERT_NE(baslik, nullptr) << d.etiket;
        EXPECT_EQ(etiket->metin, QString::fromLatin1(d.etiket));
        EXPECT_EQ(etiket->renk, QColor(Qt::red));
        EXPECT_EQ(baslik->metin, QStringLiteral("Sevilen Meyveler ") + tur_adi(d.tur));
        EXPECT_EQ(baslik->renk, yesil);
    }
}

// A kind that another renderer draws is refused by name, not laid out as a table.
TEST_F(TabloTesti, TabloOlmayanTurReddedilir)
{
    for (const GrafikTuru tur : grafik_turleri) {
        if (tur_bilgisi(tur).cizici == CiziciAilesi::tablo)
            continue;
        SCOPED_TRACE(tur_adi(tur).toStdString());
        try {
            varsayilan_tablo(tur);
            ADD_FAILURE() << "no error";
        } catch (const Hata& h) {
            EXPECT_EQ(h.tur(), HataTuru::tur);
            EXPECT_EQ(h.mesaj(), QStringLiteral("'%1' bir tablo türü değil: listeden bir tür seçin.").arg(tur_adi(tur)));
        }
    }
}

// A footer title too long for one line shrinks to 60 % and then goes on at blanks onto up to
// three lines, each starting where the first does, the third ending with "…" when the title
// goes on; the note and the pupil's page's picture below move down by the added lines, and
// the canvas grows by as much. The label keeps its size and place.
TEST_F(TabloTesti, UzunBaslikUcSatiraKadarBolunur)
{
    const QString mavi = kaydet(klasor, QStringLiteral("mavi.png"), dolu({200, 200}, Qt::blue));
    const QString kelimeler = QString(QStringLiteral("Sınıfımızın Sevdiği Meyveler ")).repeated(12);
    const struct {
        const char* ad;
        GrafikTuru tur;
        QString baslik;
        double oran;
        Sayfa sayfa;
        int satir;       // lines of the title
        bool uc_nokta;   // the last line ends with "…"
    } durumlar[] = {
        {"two lines, tally", GrafikTuru::cetele, kelimeler.left(90).trimmed(), 1, Sayfa::cevap_anahtari, 2, false},
        {"three lines and the note", GrafikTuru::sekil, kelimeler.left(150).trimmed(), 3, Sayfa::cevap_anahtari, 3,
         false},
        {"200 characters on the pupil's page", GrafikTuru::sekil, kelimeler.left(200).trimmed(), 1, Sayfa::bos_kagit,
         3, true},
        {"one long word", GrafikTuru::siklik, QString(200, QLatin1Char('M')), 1, Sayfa::cevap_anahtari, 3, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        VeriKumesi v = veri_kumesi(d.tur, {QStringLiteral("Elma")}, {4}, d.oran, mavi);
        v.baslik = d.baslik;
        v.sayfa = d.sayfa;
        const Cizim c = tablo_ciz(v);
        const QImage r = tamamini_boya(c);
        const int y_not = 900; // one row of 400 px: the table ends at 800
        EXPECT_EQ(yazi_bul(c, {100, y_not})->font.pixelSize(), 110);

        std::vector<const Yazi*> satirlar;
        for (const Yazi* y : yazilar(c))
            if (y->capa.x() == 550)
                satirlar.push_back(y);
        ASSERT_EQ(satirlar.size(), std::size_t(d.satir));
        const qreal aralik = QFontMetricsF(satirlar[0]->font).lineSpacing();
        QString birlesik;
        for (std::size_t k = 0; k < satirlar.size(); ++k) {
            const Yazi& y = *satirlar[k];
            const int ust = y_not + int(std::lround(aralik * qreal(k)));
            EXPECT_EQ(y.font.pixelSize(), 66);
            EXPECT_EQ(y.renk, yesil);
            EXPECT_EQ(y.capa.y(), ust);
            // Each line's ink: from the top of its ascender (read at its first letter, a capital,
            // clear of the line above's descenders), from x = 550, and inside the canvas.
            const QRect bolge(540, ust - 5, 2260, 66);
            metin_ust_kenari_bekle(r, QRect(540, ust - 5, 50, 66), ust, yesilimsi, 66);
            EXPECT_GE(ilk_sutun(r, bolge, yesilimsi), 550);
            EXPECT_LT(ilk_sutun(r, bolge, yesilimsi), 565);
            EXPECT_LT(son_sutun(r, bolge, yesilimsi), 2750);
            birlesik += (birlesik.isEmpty() || d.tur == GrafikTuru::siklik ? QString() : QStringLiteral(" ")) + y.metin;
        }
        const QString tam = d.baslik + QLatin1Char(' ') + tur_adi(d.tur);
        if (d.uc_nokta) {
            ASSERT_TRUE(birlesik.endsWith(QChar(0x2026))) << birlesik.toStdString();
            EXPECT_TRUE(tam.startsWith(birlesik.chopped(1))) << birlesik.toStdString();
        } else {
            EXPECT_EQ(birlesik, tam);
        }

        // Below the footer: nothing but the title between its last line and what moved down.
        const int uzama = int(std::ceil(aralik * (d.satir - 1)));
        const bool notlu = resimli(d.tur) && (d.oran != 1 || d.sayfa == Sayfa::bos_kagit);
        EXPECT_EQ(c.boyut.height(), 1300 + uzama);
        const int alt_y = y_not + 120 + uzama;
        if (notlu) {
            const Yazi* not_yazisi = nullptr;
            for (const Yazi* y : yazilar(c))
                if (y->metin.startsWith(QStringLiteral("Not: ")))
                    not_yazisi = y;
            ASSERT_NE(not_yazisi, nullptr);
            EXPECT_EQ(int(not_yazisi->capa.y()), alt_y);
            metin_ust_kenari_bekle(r, QRect(int(not_yazisi->capa.x()), alt_y - 30, 1500, 150), alt_y, koyu, 110);
        }
        const auto mavi_mi = [](QRgb p) { return renk_esit(p, Qt::blue); };
        const int mavi_ust = ilk_satir(r, QRect(0, 810, 2800, r.height() - 810), mavi_mi);
        if (d.sayfa == Sayfa::bos_kagit)
            EXPECT_GE(mavi_ust, alt_y);
        else
            EXPECT_EQ(mavi_ust, -1);
    }
}

// A single row, an empty caption and a name wider than its column.
TEST_F(TabloTesti, TekSatirBosBaslikVeTasanAd)
{
    const QString uzun_ad = QStringLiteral("Çok Uzun Bir Meyve Adı");
    VeriKumesi v = veri_kumesi(GrafikTuru::cetele, {uzun_ad}, {0});
    v.baslik = QString();
    v.x_label = QString();
    const Cizim c = tablo_ciz(v);
    ASSERT_EQ(c.boyut, QSize(2800, 1300));
    const QImage r = tamamini_boya(c);
    EXPECT_EQ(ilk_satir(r, QRect(125, 175, 760, 200), koyu), -1) << "boş başlık";
    const int ad_sagi = son_sutun(r, QRect(150, 420, 2500, 360), koyu);
    EXPECT_GT(ad_sagi, 600) << "ad hücreyi doldurur";
    EXPECT_LE(ad_sagi, 873) << "ad sütun çizgisine 20 pikselden fazla yaklaşmaz";
    // No separator: it would reach 3 px below the frame's bottom edge at 800.
    EXPECT_TRUE(renk_esit(r.pixel(500, 800), yesil));
    EXPECT_TRUE(beyaz(r.pixel(500, 802)));
}

// Long names, captions and numbers stay in their cells whatever their length: the neighbourhood
// of the column line and of the frame stays free of ink, and no line of the table is painted over.
TEST_F(TabloTesti, UzunYazilarHucresindeKalir)
{
    const QString bilim_kurgu = QStringLiteral("Bilim Kurgu Romanları");
    const QString tek_kelime = QString(QStringLiteral("Şemsiye")).repeated(9);
    const QString cok_uzun = QString(QStringLiteral("Bilim Kurgu Romanları ")).repeated(12).trimmed();
    const struct {
        const char* ad;
        GrafikTuru tur;
        QStringList kategoriler;
        std::vector<double> degerler;
        QString x_label, y_label;
    } durumlar[] = {
        {"uzun ad kısa adların arasında", GrafikTuru::siklik, {"Elma", bilim_kurgu, "Kivi"}, {3, 4, 5}, "Meyve Adı",
         "Sayı"},
        {"60 harflik ad, çetele", GrafikTuru::cetele,
         {"Öğrencilerin Okulda En Çok Okuduğu Bilim Kurgu Romanları Listesi"}, {36}, "Kitap", "Sayı"},
        {"boşluksuz uzun kelime", GrafikTuru::siklik, {tek_kelime}, {1}, "Ad", "Sayı"},
        {"satırlara sığmayan ad", GrafikTuru::siklik, {cok_uzun}, {1}, "Ad", "Sayı"},
        {"uzun başlık çifti", GrafikTuru::siklik, {"Elma"}, {1}, "En Sevdiğimiz Meyve",
         "Sınıfımızdaki Öğrencilerin Toplam Sayısı ve Dağılımı"},
        {"dar başlık", GrafikTuru::siklik, {"Elma"}, {1}, "Öğrencinin Adı", "Sayı"},
        {"30 basamaklı sayı", GrafikTuru::siklik, {"Elma"}, {123456789012345678901234567890.0}, "Meyve Adı", "Sayı"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        VeriKumesi v = veri_kumesi(d.tur, d.kategoriler, d.degerler);
        v.baslik = QStringLiteral("B");
        v.x_label = d.x_label;
        v.y_label = d.y_label;
        const Cizim c = tablo_ciz(v);
        const QImage r = tamamini_boya(c);
        const int alt = c.boyut.height() - 500;
        // 20 px left of the column line (893..906), the gap right of it, and 20 px left of the frame.
        EXPECT_EQ(ilk_satir(r, QRect(873, 170, 20, alt - 190), koyu), -1) << "sütun çizgisinin solu";
        EXPECT_EQ(ilk_satir(r, QRect(907, 170, 43, alt - 190), koyu), -1) << "sütun çizgisinin sağı";
        EXPECT_EQ(ilk_satir(r, QRect(2661, 170, 20, alt - 190), koyu), -1) << "çerçevenin solu";
        // Every line of the table is whole: the frame, the header rule and the row separators.
        for (int y = 150; y <= alt; y += 7)
            EXPECT_TRUE(renk_esit(r.pixel(2690, y), yesil) && renk_esit(r.pixel(899, y), yesil)) << y;
        std::vector<int> cizgiler{400};
        for (const Adim& adim : c.adimlar)
            if (const auto* cizgi = std::get_if<Cizgi>(&adim); cizgi && cizgi->kalinlik == 8)
                cizgiler.push_back(int(cizgi->bas.y()));
        for (const int y : cizgiler) {
            for (int x = 120; x < 2680; x += 5)
                EXPECT_TRUE(renk_esit(r.pixel(x, y), yesil)) << x << "," << y;
            // Texts keep clear of the lines above and below their cells.
            EXPECT_EQ(ilk_satir(r, QRect(120, y - 12, 2560, 24), koyu), -1) << y;
        }
        EXPECT_EQ(ilk_satir(r, QRect(120, 150, 2560, 30), koyu), -1) << "çerçevenin üstü";
        // The texts read in full unless a name is too long for its row.
        for (const Yazi* y : yazilar(c)) {
            const qreal sag = y->capa.x() + QFontMetricsF(y->font).horizontalAdvance(y->metin);
            if (y->capa.y() < alt) {
                EXPECT_LE(sag, y->capa.x() < 900 ? 873 : 2660) << y->metin.toStdString();
            }
        }
    }
}

// How a text that does not fit is set: smaller on one line down to 60 %, then at 60 % on lines
// broken at blanks, inside a word only where it must, centred on the middle of the line it would
// have taken; a name too long for its row is cut short with "…". Short names stay as they are.
TEST_F(TabloTesti, SigmayanYazininBicimi)
{
    const auto satirlar = [](const Cizim& c, int x, int ust, int alt) {
        std::vector<const Yazi*> l;
        for (const Yazi* y : yazilar(c))
            if (y->capa.x() == x && y->capa.y() >= ust && y->capa.y() < alt)
                l.push_back(y);
        return l;
    };
    // The middle of a line of `piksel` px placed at `y`, as the table places it.
    const auto orta = [](const std::vector<const Yazi*>& l) {
        const QFontMetricsF olcu(l.front()->font);
        return (l.front()->capa.y() + l.back()->capa.y() + olcu.height()) / 2;
    };
    const QFontMetricsF f100(tablo_yazitipi(100));

    const QString tek_kelime = QString(QStringLiteral("Şemsiye")).repeated(9);
    const QString cok_uzun = QString(QStringLiteral("Bilim Kurgu Romanları ")).repeated(12).trimmed();
    VeriKumesi v = veri_kumesi(GrafikTuru::siklik,
                               {QStringLiteral("Elma"), QStringLiteral("Bilim Kurgu Romanları"),
                                QStringLiteral("Bilim Kurgu ve Fantastik Romanlar"), tek_kelime, cok_uzun},
                               {3, 4, 5, 6, 123456789012345678901234567890.0});
    v.baslik = QStringLiteral("B");
    v.x_label = QStringLiteral("Öğrencinin Adı");
    const Cizim c = tablo_ciz(v);

    const Yazi* elma = yazi_bul(c, {150, 550});
    ASSERT_NE(elma, nullptr);
    EXPECT_EQ(elma->font.pixelSize(), 100);
    EXPECT_EQ(yazi_bul(c, {1050, 530})->font.pixelSize(), 130);

    // A little too wide: one line, smaller, on the middle of the line it would have taken.
    const auto baslik = satirlar(c, 150, 150, 400);
    ASSERT_EQ(baslik.size(), 1u);
    EXPECT_EQ(baslik[0]->metin, QStringLiteral("Öğrencinin Adı"));
    EXPECT_LT(baslik[0]->font.pixelSize(), 110);
    EXPECT_GE(baslik[0]->font.pixelSize(), 66);
    EXPECT_NEAR(orta(baslik), 210 + QFontMetricsF(tablo_yazitipi(110)).height() / 2, 1);
    const auto bilim = satirlar(c, 150, 800, 1200);
    ASSERT_EQ(bilim.size(), 1u);
    EXPECT_LT(bilim[0]->font.pixelSize(), 100);
    EXPECT_GE(bilim[0]->font.pixelSize(), 60);
    EXPECT_NEAR(orta(bilim), 950 + f100.height() / 2, 1);

    // Too wide even at 60 %: broken at blanks, at 60 px.
    const auto fantastik = satirlar(c, 150, 1200, 1600);
    ASSERT_EQ(fantastik.size(), 2u);
    EXPECT_EQ(fantastik[0]->metin + QStringLiteral(" ") + fantastik[1]->metin,
              QStringLiteral("Bilim Kurgu ve Fantastik Romanlar"));
    EXPECT_EQ(fantastik[0]->font.pixelSize(), 60);
    EXPECT_NEAR(orta(fantastik), 1350 + f100.height() / 2, 1);

    // One word wider than the cell: cut where it must, nothing lost.
    const auto kelime = satirlar(c, 150, 1600, 2000);
    ASSERT_GE(kelime.size(), 2u);
    QString birlesik;
    for (const Yazi* y : kelime)
        birlesik += y->metin;
    EXPECT_EQ(birlesik, tek_kelime);
    EXPECT_NEAR(orta(kelime), 1750 + f100.height() / 2, 1);

    // Too long for the row: as many lines as it holds, the last ending with "…".
    const auto uzun = satirlar(c, 150, 2000, 2400);
    ASSERT_GE(uzun.size(), 3u);
    EXPECT_TRUE(uzun.back()->metin.endsWith(QChar(0x2026)));
    EXPECT_GE(uzun.front()->capa.y(), 2000 + 20);
    EXPECT_LE(uzun.back()->capa.y() + QFontMetricsF(uzun.back()->font).height(), 2400 - 20);

    // The 30-digit number: all its digits, smaller, on the middle of its line.
    const auto sayi = satirlar(c, 1050, 2000, 2400);
    ASSERT_EQ(sayi.size(), 1u);
    EXPECT_EQ(sayi[0]->metin.size(), 30);
    EXPECT_LT(sayi[0]->font.pixelSize(), 130);
    EXPECT_NEAR(orta(sayi), 2130 + QFontMetricsF(tablo_yazitipi(130)).height() / 2, 1);
}

// Tally marks: the painter alone at (x, y) = (100, 100), and the height of a one-row table.
TEST_F(TabloTesti, CeteleCizgileri)
{
    constexpr int x = 100;
    constexpr int y = 100; // the first line runs from y + 20 to y + 180
    const struct {
        double deger;
        int satir_h;
        std::vector<QPoint> siyah;   // on upright strokes, near their ends
        std::vector<QPoint> kirmizi; // on diagonals
        std::vector<QPoint> bos;
    } durumlar[] = {
        {0, 400, {}, {}, {{x, y + 100}}},
        {-7, 400, {}, {}, {{x, y + 100}}},
        {4, 400,
         {{x, y + 22}, {x, y + 178}, {x + 35, y + 22}, {x + 70, y + 178}, {x + 105, y + 22}, {x + 105, y + 178}},
         {},
         {{x, y + 17}, {x, y + 183}, {x + 140, y + 100}, {x + 55, y + 100}}},
        {5, 400, {{x + 105, y + 178}}, {{x + 55, y + 100}, {x + 2, y + 145}, {x + 120, y + 45}}, {{x + 220, y + 100}}},
        {7.9, 400, {{x, y + 100}, {x + 220, y + 22}, {x + 255, y + 178}}, {{x + 55, y + 100}},
         {{x + 290, y + 100}, {x + 275, y + 100}}},
        {35, 400, {{x + 1320, y + 22}, {x + 1425, y + 178}}, {{x + 1375, y + 100}, {x + 6 * 220 + 120, y + 45}},
         {{x + 1540, y + 100}, {x, y + 350}}},
        {35.9, 400, {{x + 1425, y + 178}}, {{x + 1375, y + 100}}, {{x, y + 350}}},
        {36, 650, {{x, y + 272}, {x, y + 428}}, {{x + 1375, y + 100}}, {{x + 35, y + 350}, {x, y + 433}}},
        {70, 650, {{x + 1320, y + 272}, {x + 1425, y + 428}}, {{x + 1375, y + 350}}, {{x, y + 600}}},
        {71, 900, {{x, y + 522}, {x, y + 678}}, {{x + 1375, y + 350}}, {{x + 35, y + 600}}},
    };
    for (const auto& d : durumlar) {
        Cizim c = bos_tuval({1700, 900});
        cetele_ciz_maks_zoom(c, x, y, d.deger);
        const QImage r = tamamini_boya(c);
        for (const QPoint p : d.siyah)
            EXPECT_TRUE(renk_esit(r.pixel(p), Qt::black)) << d.deger << " siyah " << p.x() << "," << p.y();
        for (const QPoint p : d.kirmizi)
            EXPECT_TRUE(renk_esit(r.pixel(p), Qt::red)) << d.deger << " kırmızı " << p.x() << "," << p.y();
        for (const QPoint p : d.bos)
            EXPECT_TRUE(beyaz(r.pixel(p))) << d.deger << " boş " << p.x() << "," << p.y();
        if (d.kirmizi.empty()) {
            EXPECT_EQ(ilk_satir(r, r.rect(), kirmizimsi), -1) << d.deger;
        }
        EXPECT_EQ(tek_satir(GrafikTuru::cetele, d.deger).boyut.height(), 900 + d.satir_h) << d.deger;
    }
}

// Picture rows: counts, the grid of 6 across and 250 px apart, and the row heights.
TEST_F(TabloTesti, SekilSayisiVeIzgara)
{
    const QString mavi = kaydet(klasor, QStringLiteral("mavi.png"), dolu({220, 220}, Qt::blue));
    constexpr int x = 10;
    constexpr int y = 10;
    const struct {
        double deger;
        double oran;
        int sayi;
        int satir_h;
    } durumlar[] = {
        {6, 1, 6, 400},    {7, 1, 7, 650},     {12, 1, 12, 650}, {13, 1, 13, 900}, {1, 0.1, 9, 650},
        {0, 1, 0, 400},    {-4, 1, 0, 400},    {9, 2, 4, 400},   {-1, -0.5, 2, 400},
    };
    for (const auto& d : durumlar) {
        Cizim c = bos_tuval({1600, 800});
        sekilleri_diz(c, x, y, d.deger, d.oran, resim_ac(mavi));
        const QImage r = tamamini_boya(c);
        for (int j = 0; j < 18; ++j) {
            const QPoint orta(x + 250 * (j % 6) + 110, y + 250 * (j / 6) + 110);
            if (j < d.sayi)
                EXPECT_TRUE(renk_esit(r.pixel(orta), Qt::blue)) << d.deger << " kopya " << j;
            else
                EXPECT_TRUE(beyaz(r.pixel(orta))) << d.deger << " kopya " << j;
        }
        if (d.sayi > 1) {
            EXPECT_TRUE(renk_esit(r.pixel(x + 219, y + 219), Qt::blue)) << d.deger;
            EXPECT_TRUE(beyaz(r.pixel(x + 235, y + 100))) << d.deger << " aralık";
        }
        EXPECT_EQ(tek_satir(GrafikTuru::nesne, d.deger, d.oran).boyut.height(), 900 + d.satir_h) << d.deger;
    }
}

// Every row draws its own picture (the parser gives "Şekil Grafiği" one picture for all rows).
TEST_F(TabloTesti, HerSatirKendiResminiCizer)
{
    const QStringList renkler{kaydet(klasor, QStringLiteral("kirmizi.png"), dolu({100, 100}, Qt::red)),
                              kaydet(klasor, QStringLiteral("yesil.png"), dolu({100, 100}, Qt::green)),
                              kaydet(klasor, QStringLiteral("mavi.png"), dolu({100, 100}, Qt::blue))};
    VeriKumesi v = veri_kumesi(GrafikTuru::nesne, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                                   QStringLiteral("D"), QStringLiteral("E")},
                               std::vector<double>(5, 1.0));
    v.resim_yollari = {renkler[0], renkler[1], renkler[2], renkler[0], renkler[0]};
    resimleri_ac(v);
    const std::vector<QColor> beklenen{Qt::red, Qt::green, Qt::blue, Qt::red, Qt::red};
    const QImage r = tamamini_boya(tablo_ciz(v));
    for (int i = 0; i < 5; ++i) {
        const int ust = 400 + 400 * i + 40;
        EXPECT_TRUE(renk_esit(r.pixel(960, ust), beklenen[std::size_t(i)])) << i;
        EXPECT_TRUE(renk_esit(r.pixel(1059, ust + 99), beklenen[std::size_t(i)])) << i;
        EXPECT_TRUE(beyaz(r.pixel(1061, ust + 50))) << i;
    }
}

// A row without a picture: no copies, no failure, and the row keeps the height of its count.
TEST_F(TabloTesti, ResimSecilmediyseSatirBosKalir)
{
    const Cizim c = tek_satir(GrafikTuru::nesne, 7, 1, QString());
    EXPECT_EQ(resim_adimi_sayisi(c), 0);
    EXPECT_EQ(c.boyut.height(), 900 + 650);
}

// Shrunk into 220 × 220 with proportions kept, never enlarged, the shorter side at least 1 px.
TEST_F(TabloTesti, ResimKutuyaSigdirilir)
{
    const struct {
        QSize girdi;
        QSize beklenen;
    } durumlar[] = {
        {{1000, 500}, {220, 110}}, {{100, 50}, {100, 50}}, {{300, 1200}, {55, 220}},
        {{220, 220}, {220, 220}},  {{1000, 1}, {220, 1}},  {{221, 221}, {220, 220}},
    };
    for (const auto& d : durumlar) {
        const QString yol = kaydet(klasor, QStringLiteral("r.png"), dolu(d.girdi, Qt::blue));
        EXPECT_EQ(resim_ac(yol).size(), d.beklenen) << d.girdi.width() << "x" << d.girdi.height();
        Cizim c = bos_tuval({600, 300});
        sekilleri_diz(c, 20, 20, 1, 1, resim_ac(yol));
        const QImage r = tamamini_boya(c);
        const QPoint son(20 + d.beklenen.width() - 1, 20 + d.beklenen.height() - 1);
        EXPECT_TRUE(renk_esit(r.pixel(son), Qt::blue)) << d.girdi.width();
        EXPECT_TRUE(beyaz(r.pixel(son + QPoint(1, 0))));
        EXPECT_TRUE(beyaz(r.pixel(son + QPoint(0, 1))));
    }
}

// Photos: a large JPEG is decoded at a reduced size and comes out at the exact fitted size; the
// orientation tag is honoured before fitting.
TEST_F(TabloTesti, JpegFotograflar)
{
    QImage buyuk(3000, 2000, QImage::Format_RGB32);
    {
        QPainter p(&buyuk);
        QLinearGradient g(0, 0, 3000, 2000);
        g.setColorAt(0, QColor(30, 90, 200));
        g.setColorAt(1, QColor(240, 200, 80));
        p.fillRect(buyuk.rect(), g);
    }
    const QString foto = kaydet(klasor, QStringLiteral("foto.jpg"), buyuk, 85);
    const QImage kucuk = resim_ac(foto);
    EXPECT_EQ(kucuk.size(), QSize(220, 147));
    EXPECT_EQ(kucuk.format(), QImage::Format_RGB32);
    EXPECT_TRUE(yakin(kucuk.pixel(2, 2), QColor(30, 90, 200), 20));

    // Stored 1200 × 600, left half red and right half blue, tagged "turn 90° clockwise".
    QImage yatik(1200, 600, QImage::Format_RGB32);
    yatik.fill(Qt::blue);
    QPainter(&yatik).fillRect(0, 0, 600, 600, Qt::red);
    // Qt's JPEG writer turns the pixels instead of tagging them, so the Exif segment is put in
    // by hand: one IFD entry, Orientation (0x0112) = 6.
    const QByteArray exif("\xff\xe1\x00\x22"
                          "Exif\0\0"
                          "MM\x00\x2a\x00\x00\x00\x08"
                          "\x00\x01"
                          "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                          "\x00\x00\x00\x00",
                          36);
    const QByteArray duz = oku(kaydet(klasor, QStringLiteral("duz.jpg"), yatik, 95));
    const QString etiketli = yaz(klasor, QStringLiteral("dik.jpg"), duz.left(2) + exif + duz.mid(2));
    const QImage dik = resim_ac(etiketli);
    ASSERT_EQ(dik.size(), QSize(110, 220));
    EXPECT_TRUE(yakin(dik.pixel(55, 20), Qt::red, 30));
    EXPECT_TRUE(yakin(dik.pixel(55, 200), Qt::blue, 30));
}

// Transparency is kept wherever a picture has it; opaque pictures paste as opaque rectangles.
TEST_F(TabloTesti, SaydamlikKorunur)
{
    const QColor zemin(0, 200, 0);

    QImage rgba(100, 100, QImage::Format_ARGB32);
    rgba.fill(Qt::transparent);
    for (int yy = 0; yy < 100; ++yy)
        for (int xx = 50; xx < 100; ++xx)
            rgba.setPixel(xx, yy, yy < 50 ? qRgba(255, 0, 0, 255) : qRgba(255, 0, 0, 128));
    QImage paletli(100, 100, QImage::Format_Indexed8);
    paletli.setColorCount(2);
    paletli.setColor(0, qRgba(0, 0, 0, 0));
    paletli.setColor(1, qRgb(255, 0, 0));
    paletli.fill(0);
    for (int yy = 0; yy < 100; ++yy)
        for (int xx = 50; xx < 100; ++xx)
            paletli.setPixel(xx, yy, 1);

    const struct {
        const char* ad;
        QImage resim;
        QImage::Format bicim;
        QColor sol;        // at (10, 10) of the picture
        QColor sag_ust;    // at (75, 25)
        QColor sag_alt;    // at (75, 75)
    } durumlar[] = {
        {"rgba.png", rgba, QImage::Format_ARGB32_Premultiplied, zemin, Qt::red, QColor(128, 100, 0)},
        {"paletli.png", paletli, QImage::Format_ARGB32_Premultiplied, zemin, Qt::red, Qt::red},
        {"opak.png", dolu({100, 100}, Qt::blue), QImage::Format_RGB32, Qt::blue, Qt::blue, Qt::blue},
        {"opak.jpg", dolu({100, 100}, Qt::blue), QImage::Format_RGB32, Qt::blue, Qt::blue, Qt::blue},
    };
    for (const auto& d : durumlar) {
        const QString yol = kaydet(klasor, QString::fromLatin1(d.ad), d.resim, 95);
        EXPECT_EQ(resim_ac(yol).format(), d.bicim) << d.ad;
        Cizim c = bos_tuval({200, 200}, zemin);
        sekilleri_diz(c, 50, 50, 1, 1, resim_ac(yol));
        const QImage r = tamamini_boya(c);
        EXPECT_TRUE(yakin(r.pixel(60, 60), d.sol, 6)) << d.ad << " sol";
        EXPECT_TRUE(yakin(r.pixel(125, 75), d.sag_ust, 6)) << d.ad << " sağ üst";
        EXPECT_TRUE(yakin(r.pixel(125, 125), d.sag_alt, 6)) << d.ad << " sağ alt";
        EXPECT_TRUE(renk_esit(r.pixel(40, 40), zemin)) << d.ad;
    }
}

// A path that names no readable picture fails the render with the file's name, even when the
// row's count is 0 (the picture is opened with the data set), and leaves the file closed.
TEST_F(TabloTesti, OkunamayanResimHataVerir)
{
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(QColor(120, 60, 30));
    const QByteArray jpeg = oku(kaydet(klasor, QStringLiteral("tam.jpg"), foto, 90));
    const QByteArray png = oku(kaydet(klasor, QStringLiteral("tam.png"), foto));
    QDir(klasor.yol()).mkdir(QStringLiteral("klasor.png"));

    const struct {
        QString yol;
        const char* beklenen;
    } durumlar[] = {
        {yaz(klasor, QStringLiteral("metin.png"), "Bu bir resim değil.\n"), "okunabilir bir PNG ya da JPEG"},
        {yaz(klasor, QStringLiteral("bos.png"), {}), "okunabilir bir PNG ya da JPEG"},
        {klasor.yol(QStringLiteral("klasor.png")), "okunabilir bir PNG ya da JPEG"},
        {yaz(klasor, QStringLiteral("yarim.png"), png.left(png.size() / 2)), "okunabilir bir PNG ya da JPEG"},
        {yaz(klasor, QStringLiteral("yarim.jpg"), jpeg.left(jpeg.size() / 2)), "okunabilir bir PNG ya da JPEG"},
        {yaz(klasor, QStringLiteral("dev.png"), png_basligi(100000, 100000)), "çok büyük"},
    };
    {
        // The descriptor check below must be able to see an open file.
        QFile acik(durumlar[0].yol);
        ASSERT_TRUE(acik.open(QIODevice::ReadOnly));
        if (acik_mi(acik.fileName()).has_value()) {
            EXPECT_TRUE(*acik_mi(acik.fileName()));
        }
    }
    for (const auto& d : durumlar) {
        for (const double deger : {0.0, 3.0}) {
            try {
                tek_satir(GrafikTuru::sekil, deger, 1, d.yol);
                ADD_FAILURE() << "hata yok: " << d.yol.toStdString();
            } catch (const Hata& h) {
                EXPECT_TRUE(h.mesaj().contains(d.yol)) << h.mesaj().toStdString();
                EXPECT_TRUE(h.mesaj().contains(QString::fromUtf8(d.beklenen))) << h.mesaj().toStdString();
            }
        }
        if (const auto acik = acik_mi(d.yol); acik && QFileInfo(d.yol).isFile()) {
            EXPECT_FALSE(*acik) << d.yol.toStdString();
        }
    }
}

// Faults are told in the order the table meets them, though the pictures were opened with the
// data set: a row too tall before a picture that could not be opened, and such a picture only
// where it is drawn. The pupil's page of "Nesne Grafiği" draws no row's picture; that of "Şekil
// Grafiği" shows the shared one beside its note, before the rows are sized.
TEST_F(TabloTesti, HatalarBulunduklariSiradaBildirilir)
{
    const QString mavi = kaydet(klasor, QStringLiteral("mavi.png"), dolu({100, 100}, Qt::blue));
    const QString bozuk = yaz(klasor, QStringLiteral("bozuk.png"), "Bu bir resim değil.\n");
    const QString bozuk2 = yaz(klasor, QStringLiteral("bozuk2.png"), "Bu da değil.\n");
    const QString uzun_satir = QStringLiteral("2. satır (B) çizilemeyecek kadar uzun olurdu");
    const QString bozuk_resim = QStringLiteral("'%1' okunabilir bir PNG ya da JPEG resmi değil").arg(bozuk);
    const struct {
        const char* ad;
        GrafikTuru tur;
        Sayfa sayfa;
        std::vector<double> degerler;
        QStringList resimler;
        QString beklenen; // the message starts with it; empty: drawn
    } durumlar[] = {
        {"a row too tall, then a bad picture", GrafikTuru::nesne, Sayfa::cevap_anahtari, {3, 9000, 1},
         {bozuk, mavi, mavi}, uzun_satir},
        {"the same on the pupil's page", GrafikTuru::nesne, Sayfa::bos_kagit, {3, 9000, 1}, {bozuk, mavi, mavi},
         uzun_satir},
        {"the pupil's page draws no row's picture", GrafikTuru::nesne, Sayfa::bos_kagit, {3, 4, 0},
         {bozuk, bozuk2, bozuk}, {}},
        {"the answer key sizes its rows first", GrafikTuru::sekil, Sayfa::cevap_anahtari, {3, 9000, 1},
         {bozuk, bozuk, bozuk}, uzun_satir},
        {"the shared picture beside the pupil's note first", GrafikTuru::sekil, Sayfa::bos_kagit, {3, 9000, 1},
         {bozuk, bozuk, bozuk}, bozuk_resim},
        {"the first row whose picture is drawn", GrafikTuru::nesne, Sayfa::cevap_anahtari, {1, 0, 1},
         {mavi, bozuk, bozuk2}, bozuk_resim},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        VeriKumesi v = veri_kumesi(d.tur, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, d.degerler);
        v.resim_yollari = d.resimler;
        resimleri_ac(v);
        v.sayfa = d.sayfa;
        try {
            tablo_ciz(v);
            EXPECT_TRUE(d.beklenen.isEmpty()) << "no error";
        } catch (const Hata& h) {
            EXPECT_TRUE(!d.beklenen.isEmpty() && h.mesaj().startsWith(d.beklenen)) << h.mesaj().toStdString();
        }
    }
}

// PNG chunks are weighed against the file before a decoder reads them: a chunk that claims more
// than the file holds is a cut-off file, an ancillary one above 8 MB is refused, and pictures
// with chunks a decoder skips, a text of exactly 8 MB or bytes after the end open as before.
TEST_F(TabloTesti, PngParcalariDosyayaGoreTartilir)
{
    const QByteArray sekiz_mb = QByteArray("Comment", 8) + QByteArray((8 << 20) - 8, 'x');
    const QByteArray iyi[] = {
        kirmizi_4x4_png(),
        kirmizi_4x4_png(png_parcasi("tEXt", sekiz_mb)),
        kirmizi_4x4_png(png_parcasi("prVt", QByteArray(1000, '\1'))),
        kirmizi_4x4_png() + "sonda fazladan baytlar",
    };
    for (const QByteArray& bayt : iyi) {
        const QImage r = resim_ac(yaz(klasor, QStringLiteral("iyi.png"), bayt));
        ASSERT_EQ(r.size(), QSize(4, 4)) << bayt.size();
        EXPECT_TRUE(renk_esit(r.pixel(3, 3), Qt::red)) << bayt.size();
    }

    const struct {
        const char* ad;
        QByteArray bayt;
        const char* beklenen;
    } kotu[] = {
        {"yalanci.png", yalanci_metin_png(), "(dosya yarım kalmış)"},
        {"kesik.png", kirmizi_4x4_png().chopped(20), "(dosya yarım kalmış)"},
        {"cerceve.png", png_basi(4, 4, 2) + QByteArray(11, '\0'), "(dosya yarım kalmış)"},
        {"buyuk_metin.png", kirmizi_4x4_png(png_parcasi("tEXt", sekiz_mb + 'x')), "ek bilgi çok büyük (9 MB, en çok 8 MB"},
        {"buyuk_bilinmeyen.png", kirmizi_4x4_png(png_parcasi("prVt", QByteArray(20 << 20, '\1'))),
         "ek bilgi çok büyük (20 MB"},
    };
    for (const auto& d : kotu) {
        const QString yol = yaz(klasor, QString::fromLatin1(d.ad), d.bayt);
        try {
            resim_ac(yol);
            ADD_FAILURE() << "hata yok: " << d.ad;
        } catch (const Hata& h) {
            EXPECT_EQ(h.tur(), HataTuru::resim);
            EXPECT_TRUE(h.mesaj().startsWith(QStringLiteral("'") + yol + QStringLiteral("' "))) << h.mesaj().toStdString();
            EXPECT_TRUE(h.mesaj().contains(QString::fromUtf8(d.beklenen))) << h.mesaj().toStdString();
        }
    }
}

// A value with more marks or pictures than a canvas holds fails before any step exists. The
// most a row holds is exact: the largest value draws at the canvas's limit of 178 571 px, one
// more is refused by its row. (The data set never holds a value that is not a number or a ratio
// that is not above 0: veri_kumesi_oku refuses them.)
TEST_F(TabloTesti, OlanaksizDegerlerCizimdenOnceReddedilir)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 710 lines of 250 px after the first of 400, and 900 px around the rows.
    EXPECT_EQ(tek_satir(GrafikTuru::cetele, 24850).boyut.height(), 400 + 709 * 250 + 900);
    EXPECT_EQ(tek_satir(GrafikTuru::sekil, 4260).boyut.height(), 400 + 709 * 250 + 900);
    EXPECT_EQ(tek_satir(GrafikTuru::nesne, 8521, 2).boyut.height(), 400 + 709 * 250 + 900);
    const struct {
        GrafikTuru tur;
        double deger;
        double oran;
        const char* beklenen;
    } durumlar[] = {
        {GrafikTuru::cetele, 24851, 1, "en çok 24850 çizgi"},
        {GrafikTuru::cetele, 1e12, 1, "1000000000000 değeri"},
        {GrafikTuru::sekil, 4261, 1, "en çok 4260 şekil"},
        {GrafikTuru::nesne, 8522, 2, "(bu oranla en çok 8520)"},
        {GrafikTuru::sekil, 1e300, 1e-300, "en çok 4260 şekil"},
        {GrafikTuru::nesne, 1e6, 0.5, "1000000 değeri 0.5 oranıyla"},
    };
    for (const auto& d : durumlar) {
        try {
            tek_satir(d.tur, d.deger, d.oran);
            ADD_FAILURE() << "hata yok: " << d.beklenen;
        } catch (const Hata& h) {
            EXPECT_TRUE(h.mesaj().startsWith(QStringLiteral("1. satır (Elma) çizilemeyecek kadar uzun olurdu")))
                << h.mesaj().toStdString();
            EXPECT_TRUE(h.mesaj().contains(QString::fromUtf8(d.beklenen))) << h.mesaj().toStdString();
        }
    }
    // The two tables never use the ratio, and a huge negative value is an empty row.
    EXPECT_NO_THROW(tek_satir(GrafikTuru::cetele, 5, 0));
    EXPECT_NO_THROW(tek_satir(GrafikTuru::siklik, 5, nan));
    EXPECT_EQ(tek_satir(GrafikTuru::cetele, -1e300).boyut.height(), 1300);
    EXPECT_EQ(tek_satir(GrafikTuru::sekil, -1e300, 1).boyut.height(), 1300);
}

// The lines a long title adds below the footer come out of the rows' share of the canvas.
TEST_F(TabloTesti, UzunBaslikSatirPayindanDuser)
{
    VeriKumesi v = veri_kumesi(GrafikTuru::cetele, {QStringLiteral("Elma")}, {24850});
    v.baslik = QString(QStringLiteral("Sınıfımızın Sevdiği Meyveler ")).repeated(7);
    try {
        tablo_ciz(v);
        ADD_FAILURE() << "hata yok";
    } catch (const Hata& h) {
        EXPECT_TRUE(h.mesaj().contains(QStringLiteral("en çok 24815 çizgi"))) << h.mesaj().toStdString();
    }
}

// With "arialbd.ttf" unusable the embedded stand-in draws every text at the same positions.
TEST_F(TabloTesti, BozukArialYerineGomuluYuzKullanilir)
{
    yaz(klasor, QStringLiteral("arialbd.ttf"), "bozuk yazı tipi");
    bool arial = true;
    const QFontInfo yuz(tablo_yazitipi(100, &arial));
    EXPECT_FALSE(arial);
    EXPECT_TRUE(yuz.family().startsWith(QStringLiteral("Grafik Paneli "))) << yuz.family().toStdString();
    EXPECT_TRUE(yuz.bold());
    const QImage r = tamamini_boya(varsayilan_tablo(GrafikTuru::cetele));
    ASSERT_EQ(r.size(), QSize(2800, 3300));
    metin_ust_kenari_bekle(r, QRect(150, 420, 700, 360), 550, koyu, 100);
    metin_ust_kenari_bekle(r, QRect(100, 2810, 440, 250), 2900, kirmizimsi, 110);
}

// Emoji are drawn in colour from the emoji face wherever a teacher types them, also in large
// texts, which the PNG writer fills from glyph outlines that emoji do not have.
TEST_F(TabloTesti, EmojiRenkliCizilir)
{
    VeriKumesi v = veri_kumesi(GrafikTuru::siklik, {QStringLiteral("🍓 Çilek"), QStringLiteral("🍉 Karpuz")}, {3, 4});
    v.baslik = QStringLiteral("B");
    v.y_label = QStringLiteral("Sayı 🍎");
    resmi_kaydet(tablo_ciz(v), "emoji.png");
    const QImage r(QStringLiteral("emoji.png"));
    ASSERT_EQ(r.size(), QSize(2800, 1700));
    // The name at (150, 550) in 100 px: the strawberry comes first; "Çilek" after it is black.
    const QRect cilek(150, 540, 120, 130);
    EXPECT_GT(sayi(r, cilek, renkli), 2000);
    EXPECT_GT(sayi(r, cilek, kirmizimsi), 1000) << "kırmızı çilek";
    EXPECT_EQ(sayi(r, QRect(300, 540, 550, 130), renkli), 0);
    metin_ust_kenari_bekle(r, QRect(300, 520, 550, 200), 550, koyu, 100);
    // The caption at (950, 210) in 110 px: the apple follows "Sayı ".
    EXPECT_GT(sayi(r, QRect(1150, 200, 250, 150), renkli), 2000);
    // The watermelon of the second row (name at y = 950) straddles the writer's bands, 512 rows
    // each: both halves are drawn.
    EXPECT_GT(sayi(r, QRect(150, 964, 120, 60), renkli), 1000);
    EXPECT_GT(sayi(r, QRect(150, 1024, 120, 40), renkli), 500);
}

namespace {

// The middle rows of the primary-colour lines that cross the column `x` from `ust` to `alt`.
std::vector<int> ayraclar(const QImage& r, int x, int ust, int alt)
{
    std::vector<int> ortalar;
    int bas = -1;
    for (int y = ust; y <= alt; ++y) {
        const bool cizgi = renk_esit(r.pixel(x, y), yesil);
        if (cizgi && bas < 0)
            bas = y;
        if (!cizgi && bas >= 0) {
            ortalar.push_back((bas + y) / 2);
            bas = -1;
        }
    }
    return ortalar;
}

// Pixels that differ between two pictures of one size, above the row `alt` and outside `haric`.
int farkli_piksel(const QImage& a, const QImage& b, const QRect& haric, int alt)
{
    int n = 0;
    for (int y = 0; y < std::min(alt, a.height()); ++y) {
        const auto* sa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* sb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += sa[x] != sb[x] && !haric.contains(x, y) ? 1 : 0;
    }
    return n;
}

} // namespace

// The pupil's page of a worksheet, on the default data and with one large value: no ink in any
// right cell, every row as tall as the answer key's tallest, and the header, the names, the lines
// and the footer on the pixels of the answer key whose rows all have that height.
TEST_F(TabloTesti, BosKagittaSagHucrelerBosSatirlarEnUzunSatirKadar)
{
    const QString kirmizi = kaydet(klasor, QStringLiteral("kirmizi.png"), dolu({220, 220}, Qt::red));
    const std::vector<double> buyuklu{6, 8, 71, 10, 5, 9};
    const std::vector<double> sayili{6, 8, 1e6, 10, 5, 9};
    const struct {
        const char* ad;
        GrafikTuru tur;
        std::vector<double> degerler;
        double oran;
        int satir_h; // the answer key's tallest row
    } durumlar[] = {
        {"tally, default", GrafikTuru::cetele, meyve_sayilari, 1, 400},
        {"tally, 71", GrafikTuru::cetele, buyuklu, 1, 900},
        {"frequency, default", GrafikTuru::siklik, meyve_sayilari, 1, 400},
        {"frequency, a million", GrafikTuru::siklik, sayili, 1, 400},
        {"shared picture, default", GrafikTuru::sekil, meyve_sayilari, 1, 650},
        {"shared picture, 71 by 6", GrafikTuru::sekil, buyuklu, 6, 650},
        {"picture per row, default", GrafikTuru::nesne, meyve_sayilari, 1, 650},
        {"picture per row, 71 by 6", GrafikTuru::nesne, buyuklu, 6, 650},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        VeriKumesi v = veri_kumesi(d.tur, meyveler, d.degerler, d.oran, kirmizi);
        const QImage cevap = tamamini_boya(tablo_ciz(v));
        const int cevap_alt = cevap.height() - 500;
        std::vector<int> sinirlar{400};
        for (const int y : ayraclar(cevap, 2670, 410, cevap_alt - 25))
            sinirlar.push_back(y);
        sinirlar.push_back(cevap_alt);
        ASSERT_EQ(sinirlar.size(), 7u);
        int en_uzun = 0;
        for (std::size_t k = 1; k < sinirlar.size(); ++k)
            en_uzun = std::max(en_uzun, sinirlar[k] - sinirlar[k - 1]);
        EXPECT_EQ(en_uzun, d.satir_h);

        v.sayfa = Sayfa::bos_kagit;
        const QImage bos = tamamini_boya(tablo_ciz(v));
        const int tablo_alt = 400 + 6 * d.satir_h;
        ASSERT_EQ(bos.size(), QSize(2800, tablo_alt + 500));
        std::vector<int> beklenen;
        for (int k = 1; k < 6; ++k)
            beklenen.push_back(400 + k * d.satir_h);
        EXPECT_EQ(ayraclar(bos, 2670, 410, tablo_alt - 25), beklenen);
        EXPECT_EQ(ayraclar(bos, 500, 410, tablo_alt - 25), beklenen);
        // Inside the right cells, between the column line, the frame and the row lines.
        for (int k = 0; k < 6; ++k) {
            const QRect hucre(QPoint(910, 400 + k * d.satir_h + 8), QPoint(2680, 400 + (k + 1) * d.satir_h - 21));
            EXPECT_EQ(sayi(bos, hucre, [](QRgb p) { return !beyaz(p); }), 0) << "row " << k;
        }
        // The answer key whose rows all have the tallest height: every value the largest.
        VeriKumesi esit = v;
        esit.sayfa = Sayfa::cevap_anahtari;
        esit.degerler.assign(6, *std::max_element(d.degerler.begin(), d.degerler.end()));
        const QImage esit_cevap = tamamini_boya(tablo_ciz(esit));
        ASSERT_EQ(esit_cevap.size(), bos.size());
        const QRect sag_hucreler(QPoint(908, 407), QPoint(2680, tablo_alt - 21));
        // The shared picture's note differs below the footer (its own test follows).
        const int karsilastirma_alti = d.tur == GrafikTuru::sekil ? tablo_alt + 220 : bos.height();
        EXPECT_EQ(farkli_piksel(bos, esit_cevap, sag_hucreler, karsilastirma_alti), 0);
        if (cevap.size() == bos.size()) {
            EXPECT_EQ(farkli_piksel(bos, cevap, sag_hucreler, karsilastirma_alti), 0) << "the answer key's geometry";
        }
    }
}

// The pupil's page of "Şekil Grafiği" shows what to draw: one copy of the shared picture as tall
// as the note's line, then the note, for a ratio of 1 too. Without a picture (no row had any to
// draw) the note stands alone; "Nesne Grafiği" keeps the answer key's note, without a picture.
TEST_F(TabloTesti, BosSekilGrafigininResimAnahtari)
{
    const QString mavi = kaydet(klasor, QStringLiteral("mavi.png"), dolu({200, 100}, Qt::blue));
    const std::vector<double> sifirlar(6, 0);
    const struct {
        const char* ad;
        GrafikTuru tur;
        double oran;
        std::vector<double> degerler;
        QString resim;
        const char* not_metni; // nullptr: no note
        bool anahtar;
    } durumlar[] = {
        {"ratio 1", GrafikTuru::sekil, 1, meyve_sayilari, mavi, "Not: Her şekil 1 Sayı göstermektedir.", true},
        {"ratio 2.5", GrafikTuru::sekil, 2.5, meyve_sayilari, mavi, "Not: Her şekil 2.5 Sayı göstermektedir.", true},
        {"no picture", GrafikTuru::sekil, 1, sifirlar, QString(), "Not: Her şekil 1 Sayı göstermektedir.", false},
        {"picture per row, ratio 2", GrafikTuru::nesne, 2, meyve_sayilari, mavi,
         "Not: Her şekil 2 Sayı göstermektedir.", false},
        {"picture per row, ratio 1", GrafikTuru::nesne, 1, meyve_sayilari, mavi, nullptr, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        VeriKumesi v = veri_kumesi(d.tur, meyveler, d.degerler, d.oran, d.resim);
        v.sayfa = Sayfa::bos_kagit;
        const Cizim c = tablo_ciz(v);
        EXPECT_EQ(resim_adimi_sayisi(c), d.anahtar ? 1 : 0);
        const QImage r = tamamini_boya(c);
        const int not_ust = r.height() - 500 + 220;
        const QRect not_satiri(0, not_ust - 30, 2800, 300);
        const auto murekkep = [](QRgb p) { return !beyaz(p); };
        if (!d.not_metni) {
            EXPECT_EQ(ilk_satir(r, QRect(0, not_ust + 10, 2800, 270), murekkep), -1);
            continue;
        }
        const Yazi* not_yazisi = nullptr;
        for (const Yazi* y : yazilar(c))
            if (y->metin == QString::fromUtf8(d.not_metni))
                not_yazisi = y;
        ASSERT_NE(not_yazisi, nullptr);
        const int satir_boyu = int(std::ceil(QFontMetricsF(not_yazisi->font).height()));
        const int metin_x = d.anahtar ? 100 + satir_boyu + 30 : 100;
        EXPECT_EQ(not_yazisi->capa, QPointF(metin_x, not_ust));
        metin_ust_kenari_bekle(r, QRect(metin_x, not_ust - 30, 2700 - metin_x, 300), not_ust, koyu, 110);
        const int metin_solu = ilk_sutun(r, QRect(metin_x - 20, not_ust - 30, 2700, 300), koyu);
        EXPECT_GE(metin_solu, metin_x);
        EXPECT_LT(metin_solu, metin_x + 20);
        const auto mavi_mi = [](QRgb p) { return renk_esit(p, Qt::blue); };
        if (!d.anahtar) {
            EXPECT_EQ(sayi(r, not_satiri, mavi_mi), 0);
            EXPECT_GE(ilk_sutun(r, not_satiri, murekkep), 100);
            continue;
        }
        // 200 × 100 fitted into the line's square: as wide as the line is tall, half as tall,
        // centred on the line, from x = 100.
        const int yari = (satir_boyu + 1) / 2;
        EXPECT_NEAR(sayi(r, not_satiri, mavi_mi), satir_boyu * yari, 2 * satir_boyu);
        EXPECT_EQ(ilk_sutun(r, not_satiri, mavi_mi), 100);
        EXPECT_NEAR(son_sutun(r, not_satiri, mavi_mi), 100 + satir_boyu - 1, 1);
        EXPECT_NEAR(ilk_satir(r, not_satiri, mavi_mi), not_ust + (satir_boyu - yari) / 2, 1);
        EXPECT_EQ(sayi(r, QRect(0, 400, 2800, r.height() - 900), mavi_mi), 0) << "no picture in the table";
    }
}

// The layout alone, without pixels: rows 400 px and 250 px more for every further line, the
// pupil's page with every row as tall as the tallest, the canvas 150 + 250 px above the rows and
// 500 px below them plus the lines a long title or note adds.
TEST_F(TabloTesti, GeometriSatirlariVeTuvali)
{
    const QString mavi = kaydet(klasor, QStringLiteral("mavi.png"), dolu({200, 200}, Qt::blue));
    const QString uzun_baslik = QString(QStringLiteral("Sınıfımızın Sevdiği Meyveler ")).repeated(6).trimmed();
    const struct {
        const char* ad;
        GrafikTuru tur;
        std::vector<double> degerler;
        double oran;
        Sayfa sayfa;
        QString baslik;
        std::vector<qint64> satirlar; // px
        int baslik_satiri;
        int not_satiri;
    } durumlar[] = {
        {"frequency", GrafikTuru::siklik, {0, 1e20, 3}, 1, Sayfa::cevap_anahtari, {}, {400, 400, 400}, 1, 0},
        {"tally: 0, 35, 36, 245, 246", GrafikTuru::cetele, {0, 35, 36, 245, 246}, 1, Sayfa::cevap_anahtari, {},
         {400, 400, 650, 1900, 2150}, 1, 0},
        {"tally, pupil's page", GrafikTuru::cetele, {0, 36, 5}, 1, Sayfa::bos_kagit, {}, {650, 650, 650}, 1, 0},
        {"pictures 6 and 13 by 1", GrafikTuru::nesne, {6, 13}, 1, Sayfa::cevap_anahtari, {}, {400, 900}, 1, 0},
        {"pictures 13 by 2.5, with a note", GrafikTuru::sekil, {13, 2}, 2.5, Sayfa::cevap_anahtari, {},
         {400, 400}, 1, 1},
        {"a title on three lines", GrafikTuru::cetele, {4}, 1, Sayfa::cevap_anahtari, uzun_baslik, {400}, 3, 0},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList adlar;
        for (std::size_t i = 0; i < d.degerler.size(); ++i)
            adlar << QStringLiteral("Satır %1").arg(i + 1);
        VeriKumesi v = veri_kumesi(d.tur, adlar, d.degerler, d.oran, mavi);
        v.sayfa = d.sayfa;
        if (!d.baslik.isEmpty())
            v.baslik = d.baslik;
        const TabloGeometrisi g = tablo_geometrisi(v);
        EXPECT_EQ(g.satir_yukseklikleri, d.satirlar);
        EXPECT_EQ(g.baslik.satirlar.size(), d.baslik_satiri);
        EXPECT_EQ(g.not_metni.satirlar.size(), d.not_satiri);
        EXPECT_EQ(g.baslik_uzamasi > 0, d.baslik_satiri > 1);
        qint64 toplam = 0;
        for (const qint64 h : d.satirlar)
            toplam += h;
        EXPECT_EQ(g.tablo_alt, 150 + 250 + toplam);
        EXPECT_EQ(g.yukseklik, g.tablo_alt + 500 + g.baslik_uzamasi);
        // The drawing takes the canvas the layout settled.
        EXPECT_EQ(tablo_ciz(v).boyut, QSize(2800, g.yukseklik));
    }
}
