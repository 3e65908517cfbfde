#include "ortak.h"
#include "ornek_veri.h"

#include "cizim.h"
#include "grafik_komutu.h"
#include "grafik_uygulamasi.h"
#include "veritabani.h"
#include "hata.h"
#include "pdf_sayfalari.h"
#include "sutun_grafigi.h"
#include "cizgi_grafigi.h"
#include "tablo.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <random>

namespace {

VeriKumesi veri_kumesi(GrafikTuru tur, const QStringList& kategoriler, const std::vector<double>& degerler)
{
    return ornek_veri_kumesi(tur, kategoriler, degerler);
}

const QStringList meyveler{QStringLiteral("Elma"), QStringLiteral("Armut"), QStringLiteral("Muz"),
                           QStringLiteral("Çilek"), QStringLiteral("Kivi")};
// Numbers no caption or page number holds, so that finding them means the cells.
const std::vector<double> meyve_sayilari{37, 58, 41, 66, 29};

// A table of `n` tally rows named K001, K002, ...
Cizim cetele_tablosu(int n)
{
    QStringList adlar;
    std::vector<double> degerler;
    for (int i = 1; i <= n; ++i) {
        adlar << QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
        degerler.push_back(1 + (i * 7) % 40);
    }
    return tablo_ciz(veri_kumesi(GrafikTuru::cetele, adlar, degerler));
}

// --- The layout alone ---------------------------------------------------------------------

// A4 less 15 mm margins at 300 dpi.
const QSizeF a4_alani(180 / 25.4 * 300, 267 / 25.4 * 300);

// Every page ends at an allowed cut or at the picture's end, holds no more than a page, and
// the pages follow each other without a gap; further pages repeat the header band.
void duzen_dogru(const Cizim& cizim, const SayfaDuzeni& d, const std::vector<int>& kesmeler, qreal ilk_pay = 0)
{
    ASSERT_FALSE(d.parcalar.empty());
    EXPECT_EQ(d.parcalar.front().ust, 0);
    EXPECT_EQ(d.parcalar.back().alt, cizim.boyut.height());
    const int bant = cizim.tekrar_alt - cizim.tekrar_ust;
    for (std::size_t s = 0; s < d.parcalar.size(); ++s) {
        const SayfaParcasi& p = d.parcalar[s];
        SCOPED_TRACE(s);
        EXPECT_LT(p.ust, p.alt);
        if (s > 0) {
            EXPECT_EQ(p.ust, d.parcalar[s - 1].alt);
        }
        if (s + 1 < d.parcalar.size()) {
            EXPECT_TRUE(std::ranges::binary_search(kesmeler, p.alt)) << p.alt;
        }
        EXPECT_EQ(p.baslik_tekrari, s > 0 && bant > 0);
        EXPECT_LE((p.alt - p.ust) + (p.baslik_tekrari ? bant : 0) + (s == 0 ? ilk_pay / d.olcek : 0), d.sayfa_boyu + 1);
    }
}

TEST(PdfDuzeni, KucukResimSayfaGenisligineSigarAmaBaskiBoyutunuAsmaz)
{
    const Cizim tablo = tablo_ciz(veri_kumesi(GrafikTuru::siklik, meyveler, meyve_sayilari));
    EXPECT_EQ(sayfa_yonu(tablo), tablo.boyut.width() > tablo.boyut.height() ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    const SayfaDuzeni d = sayfa_duzeni(tablo, a4_alani, 300);
    EXPECT_NEAR(d.olcek * tablo.boyut.width(), a4_alani.width(), 1e-6);
    EXPECT_EQ(d.parcalar.size(), 1u);

    Cizim kucuk;
    kucuk.boyut = QSize(600, 400);
    EXPECT_EQ(sayfa_yonu(kucuk), QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(sayfa_duzeni(kucuk, a4_alani, 300).olcek, 1.0);  // 300 dpi, not enlarged
    EXPECT_DOUBLE_EQ(sayfa_duzeni(kucuk, a4_alani * 2, 600).olcek, 2.0); // a printer's finer units
}

TEST(PdfDuzeni, UzunTabloSatirAralarindanKesilirBaslikTekrarlanir)
{
    const Cizim tablo = cetele_tablosu(100);
    ASSERT_GT(tablo.tekrar_alt, tablo.tekrar_ust);
    const SayfaDuzeni d = sayfa_duzeni(tablo, a4_alani, 300, 120);
    EXPECT_GT(d.parcalar.size(), 3u);
    // Each page ends at a row's end: no row of a few lines is cut.
    duzen_dogru(tablo, d, tablo.kesme_yerleri, 120);
}

TEST(PdfDuzeni, SayfadanUzunSatirIsaretKatlarininArasindanKesilir)
{
    // 10 000 marks fill 2 000 groups in lines of a few groups: far more than a page.
    for (GrafikTuru tur : {GrafikTuru::cetele, GrafikTuru::siklik}) {
        const Cizim tablo = tablo_ciz(veri_kumesi(tur, {QStringLiteral("Armut"), QStringLiteral("Elma")}, {12, 10000}));
        const SayfaDuzeni d = sayfa_duzeni(tablo, a4_alani, 300);
        if (tur == GrafikTuru::siklik) {
            EXPECT_EQ(d.parcalar.size(), 1u); // a number needs no more than one page
            continue;
        }
        EXPECT_GT(d.parcalar.size(), 5u);
        // The long row begins on the first page, under the short one.
        duzen_dogru(tablo, d, tablo.kat_kesmeleri);
        // No cut goes through a mark: every mark lies wholly on one page.
        for (std::size_t i = 0; i < tablo.adimlar.size(); ++i) {
            const auto* cizgi = std::get_if<Cizgi>(&tablo.adimlar[i]);
            if (!cizgi || cizgi->bas.y() == cizgi->son.y() || cizgi->kalinlik > 14)
                continue;
            const qreal ust = std::min(cizgi->bas.y(), cizgi->son.y()) - cizgi->kalinlik / 2;
            const qreal alt = std::max(cizgi->bas.y(), cizgi->son.y()) + cizgi->kalinlik / 2;
            if (alt - ust > 400)
                continue; // the column line runs the table's whole length
            for (const SayfaParcasi& p : d.parcalar)
                EXPECT_FALSE(ust < p.alt && p.alt < alt) << "kesim " << p.alt << " işaretin içinden geçer";
        }
    }
}

// A graph, which may not be cut, keeps to one page also under the pupil's name line: it is made
// a little smaller. One far taller than a page is cut at the page's bottom.
TEST(PdfDuzeni, KesmeYeriYoksaSayfaninAltindanKesilir)
{
    Cizim grafik;
    grafik.boyut = QSize(2160, 2100);
    const QSizeF yatay(a4_alani.height(), a4_alani.width());
    for (const qreal ilk_pay : {0.0, 200.0}) {
        const SayfaDuzeni g = sayfa_duzeni(grafik, yatay, 300, ilk_pay);
        ASSERT_EQ(g.parcalar.size(), 1u) << ilk_pay;
        EXPECT_LE(2100 * g.olcek + ilk_pay, yatay.height() + 1e-6);
    }
    // A table a little taller than a page: one page, not a row left on a second; a much taller
    // one keeps the page's width and goes on.
    Cizim tablo;
    tablo.kesme_yerleri = {1000, 2000, 3000};
    for (const int boy : {int(a4_alani.height() * 1.2), int(a4_alani.height() * 1.3)}) {
        tablo.boyut = QSize(int(a4_alani.width()), boy);
        const SayfaDuzeni t = sayfa_duzeni(tablo, a4_alani, 300);
        EXPECT_EQ(t.parcalar.size(), boy < a4_alani.height() * 1.25 ? 1u : 2u) << boy;
    }

    Cizim uzun;
    uzun.boyut = QSize(2000, 10000);
    const SayfaDuzeni d = sayfa_duzeni(uzun, a4_alani, 300);
    ASSERT_GT(d.parcalar.size(), 1u);
    EXPECT_EQ(d.parcalar[0].alt, int(d.sayfa_boyu));
    EXPECT_FALSE(d.parcalar[1].baslik_tekrari);
}

// `n` categories named K001, K002, ... with values 1 to 5 over and over (few stops: the labels of
// the value axis keep their size).
QStringList k_adlari(int n)
{
    QStringList adlar;
    for (int i = 1; i <= n; ++i)
        adlar << QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
    return adlar;
}
std::vector<double> bir_bes(int n)
{
    std::vector<double> degerler;
    for (int i = 0; i < n; ++i)
        degerler.push_back(1 + i % 5);
    return degerler;
}

// A graph too wide for its texts to stay 8 pt on one landscape page goes on the fewest pages that
// keep them so: the categories in order, shared as evenly as they go, at one scale at which every
// part fits its page; one narrow enough stays the picture as drawn, on one page.
TEST(PdfDuzeni, GenisGrafikKategoriAralarindanSayfalaraBolunur)
{
    const QSizeF yatay(a4_alani.height(), a4_alani.width());
    for (const qreal dpi : {300.0, 600.0}) {
        const QSizeF alan = yatay * (dpi / 300);
        for (const int n : {5, 17, 20, 30, 100, 661}) {
            SCOPED_TRACE(std::to_string(n) + " kategori, " + std::to_string(int(dpi)) + " dpi");
            std::mt19937 rastgele(1);
            const Cizim grafik = sutun_grafigi_ciz(veri_kumesi(GrafikTuru::sutun, k_adlari(n), bir_bes(n)), rastgele);
            ASSERT_TRUE(grafik.kategori_parcalari);
            const KategoriParcalari& k = *grafik.kategori_parcalari;
            const SayfaDuzeni d = sayfa_duzeni(grafik, alan, dpi, 50);
            const auto punto = [&](qreal olcek) { return k.yazi_boyu * olcek * 72 / dpi; };
            EXPECT_GE(punto(d.olcek), en_kucuk_baski_yazisi - 1e-9);
            EXPECT_LE(d.olcek, dpi / 300 + 1e-12);
            if (!d.kategorilere_gore) {
                EXPECT_EQ(d.parcalar.size(), 1u);
                EXPECT_LE(grafik.boyut.width() * d.olcek, alan.width() + 1e-6);
                continue;
            }
            ASSERT_GE(n, 18); // up to 17 categories the picture itself fits
            int ilk = 0;
            int en_cok = 0;
            int en_az = n;
            for (const SayfaParcasi& p : d.parcalar) {
                EXPECT_EQ(p.ilk_kategori, ilk);
                EXPECT_GT(p.son_kategori, p.ilk_kategori);
                const int adet = p.son_kategori - p.ilk_kategori;
                en_cok = std::max(en_cok, adet);
                en_az = std::min(en_az, adet);
                EXPECT_LE((k.sabit_en + adet * k.kategori_eni) * d.olcek, alan.width() + 1e-6);
                ilk = p.son_kategori;
            }
            EXPECT_EQ(ilk, n);
            EXPECT_LE(en_cok - en_az, 1);
            EXPECT_LE(grafik.boyut.height() * d.olcek + 50, alan.height() + 1e-6);
            // One page fewer would take its widest part below 8 pt.
            const auto p = int(d.parcalar.size());
            if (p > 1) {
                const int daha_genis = (n + p - 2) / (p - 1);
                EXPECT_LT(punto(alan.width() / (k.sabit_en + daha_genis * k.kategori_eni)), en_kucuk_baski_yazisi);
            }
        }
    }
    // A class of 30 on two pages of 15.
    std::mt19937 rastgele(1);
    const SayfaDuzeni otuz = sayfa_duzeni(
        sutun_grafigi_ciz(veri_kumesi(GrafikTuru::sutun, k_adlari(30), bir_bes(30)), rastgele), yatay, 300);
    ASSERT_EQ(otuz.parcalar.size(), 2u);
    EXPECT_EQ(otuz.parcalar[0].son_kategori, 15);
}

// Each part is drawn from the whole graph: the same value axis, scale and captions on every part,
// the bars of its own categories in their colours, the footer on the last; the line runs to a
// part's edge and on from the next one's.
TEST(PdfDuzeni, GrafikParcalariAyniEkseniTasir)
{
    const QStringList adlar = k_adlari(30);
    const std::vector<double> degerler = bir_bes(30);
    std::mt19937 rastgele(5);
    const Cizim sutun = sutun_grafigi_ciz(veri_kumesi(GrafikTuru::sutun, adlar, degerler), rastgele);
    const Cizim cizgi = cizgi_grafigi_ciz(veri_kumesi(GrafikTuru::cizgi, adlar, degerler));
    for (const Cizim* grafik : {&sutun, &cizgi}) {
        const KategoriParcalari& k = *grafik->kategori_parcalari;
        const Cizim a = k.parca(0, 15);
        const Cizim b = k.parca(15, 30);
        const auto yazilar = [](const Cizim& c) {
            QStringList l;
            for (const Adim& adim : c.adimlar)
                if (const auto* y = std::get_if<Yazi>(&adim))
                    l << y->metin;
            return l;
        };
        const QStringList ya = yazilar(a);
        const QStringList yb = yazilar(b);
        for (const QString& t : {QStringLiteral("Sayı"), QStringLiteral("Meyve Adı"), QStringLiteral("0"), QStringLiteral("5")}) {
            EXPECT_TRUE(ya.contains(t) && yb.contains(t)) << t.toStdString();
        }
        EXPECT_TRUE(ya.contains("K015") && !ya.contains("K016") && yb.contains("K016") && !yb.contains("K015"));
        EXPECT_FALSE(ya.contains(QStringLiteral("Sevilen Meyveler Grafiği")));
        EXPECT_TRUE(yb.contains(QStringLiteral("Sevilen Meyveler Grafiği")));
        EXPECT_EQ(a.boyut, b.boyut); // each has one end of the graph
        EXPECT_LE(a.boyut.width(), int(std::ceil(k.sabit_en + 15 * k.kategori_eni)));
        EXPECT_EQ(a.boyut.height(), grafik->boyut.height());
    }
    // The line leaves the first part at its plot area's right edge (a flat end) at the height at
    // which it enters the second at its left edge.
    const auto kesik_cizgiler = [](const Cizim& c) {
        std::vector<Cizgi> l;
        for (const Adim& adim : c.adimlar)
            if (const auto* cz = std::get_if<Cizgi>(&adim); cz && cz->kalinlik == 6 && cz->uc == Qt::FlatCap)
                l.push_back(*cz);
        return l;
    };
    const KategoriParcalari& k = *cizgi.kategori_parcalari;
    const std::vector<Cizgi> sag = kesik_cizgiler(k.parca(0, 15));
    const std::vector<Cizgi> sol = kesik_cizgiler(k.parca(15, 30));
    ASSERT_EQ(sag.size(), 1u);
    ASSERT_EQ(sol.size(), 1u);
    EXPECT_NEAR(sag[0].son.y(), sol[0].bas.y(), 1e-6);
    EXPECT_LT(sag[0].bas.y(), sag[0].son.y()); // from 5 (K015) down towards 1 (K016)
}

// The pages sent to a printer: those of the dialog's ranges that exist, once when the printer
// makes the copies, else every copy whole (collated) or each page's copies together.
TEST(PdfDuzeni, BasilacakSayfalarAralikVeKopya)
{
    using A = QList<QPageRanges::Range>;
    const struct {
        const char* ad;
        BaskiSecimi secim;
        std::vector<int> beklenen;
    } durumlar[] = {
        {"hepsi", {}, {0, 1, 2, 3}},
        {"2-3", {A{{2, 3}}}, {1, 2}},
        {"2-3 iki kopya, harmanlı", {A{{2, 3}}, 2}, {1, 2, 1, 2}},
        {"2-3 iki kopya, harmansız", {A{{2, 3}}, 2, false}, {1, 1, 2, 2}},
        {"yazıcı çoğaltır", {A{{2, 3}}, 3, true, true}, {1, 2}},
        {"sondan başa, iki kopya", {A{{2, 3}}, 2, true, false, true}, {2, 1, 2, 1}},
        {"1 ve 4", {A{{1, 1}, {4, 4}}}, {0, 3}},
        {"son sayfayı aşan aralık", {A{{3, 9}}}, {2, 3}},
        {"hiç sayfası olmayan aralık", {A{{7, 9}}, 2}, {}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(basilacak_sayfalar(4, d.secim), d.beklenen) << d.ad;
}

// --- The PDF file, read back with Poppler's tools ------------------------------------------

class PdfDosyasi : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* arac : {"pdfinfo", "pdffonts", "pdftotext", "pdfimages"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(arac)).isEmpty())
                GTEST_SKIP() << arac << " yok (poppler-utils)";
        // To look at the pages afterwards.
        if (qEnvironmentVariableIsSet("PDF_TESTI_SAKLA")) {
            m_klasor.setAutoRemove(false);
            std::cout << "PDF klasörü: " << m_klasor.path().toStdString() << '\n';
        }
    }

    QString yaz(const Cizim& cizim, const QString& ad, bool bos_kagit = false)
    {
        const QString yol = m_klasor.filePath(ad);
        pdf_yaz(cizim, yol, bos_kagit);
        return yol;
    }

    static int sayfa_sayisi(const QString& yol)
    {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(calistir("pdfinfo", {yol}));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    static QString metin(const QString& yol, int sayfa = 0)
    {
        QStringList a;
        if (sayfa > 0)
            a << "-f" << QString::number(sayfa) << "-l" << QString::number(sayfa);
        return calistir("pdftotext", a << yol << "-");
    }

    // Every font is embedded: each row of pdffonts below its two heading lines says "yes" in
    // the "emb" column, the third from the right after "sub" and "uni" and the object numbers.
    static void fontlar_gomulu(const QString& yol)
    {
        const QStringList satirlar = calistir("pdffonts", {yol}).split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(satirlar.size(), 2) << "hiç yazı tipi yok";
        for (qsizetype i = 2; i < satirlar.size(); ++i) {
            const QStringList s = satirlar[i].split(' ', Qt::SkipEmptyParts);
            ASSERT_GE(s.size(), 6);
            EXPECT_EQ(s[s.size() - 5], QStringLiteral("yes")) << satirlar[i].toStdString();
        }
    }

    QTemporaryDir m_klasor;
};

TEST_F(PdfDosyasi, SiklikTablosuA4VeYaziOlarakOkunur)
{
    const QString yol = yaz(tablo_ciz(veri_kumesi(GrafikTuru::siklik, meyveler, meyve_sayilari)), "siklik.pdf");
    EXPECT_TRUE(calistir("pdfinfo", {yol}).contains(QStringLiteral("(A4)")));
    fontlar_gomulu(yol);
    const QString m = metin(yol);
    for (const QString& s : meyveler + QStringList{"Sevilen Meyveler", "Meyve Adı", "Sayı", "37", "58", "41", "66", "29"})
        EXPECT_TRUE(m.contains(s)) << s.toStdString() << " yok:\n" << m.toStdString();
}

TEST_F(PdfDosyasi, EmojisizSutunGrafigindeResimYok)
{
    std::mt19937 rastgele(7);
    VeriKumesi v = veri_kumesi(GrafikTuru::sutun, meyveler, meyve_sayilari);
    const QString yol = yaz(sutun_grafigi_ciz(v, rastgele), "sutun.pdf");
    EXPECT_TRUE(calistir("pdfinfo", {yol}).contains(QStringLiteral("(A4)")));
    fontlar_gomulu(yol);
    // The turned category names come back broken into pieces; the title and the axis numbers whole.
    const QString m = metin(yol);
    for (const char* s : {"Sevilen Meyveler", "Meyve Adı", "66", "29"})
        EXPECT_TRUE(m.contains(QString::fromUtf8(s))) << s;
    // pdfimages -list prints two heading lines and then one line per image.
    EXPECT_EQ(calistir("pdfimages", {"-list", yol}).split('\n', Qt::SkipEmptyParts).size(), 2);
}

// The translucent dashed grid goes in as dashed strokes: written dash by dash as shapes, a
// 30-category chart's PDF took 274 KB (a 100-category one 2.8 MB); as strokes it takes 13 KB.
TEST_F(PdfDosyasi, IzgaraKesikCizgiOlarakYazilir)
{
    QStringList adlar;
    std::vector<double> degerler;
    for (int i = 1; i <= 30; ++i) {
        adlar << QStringLiteral("Kategori %1").arg(i);
        degerler.push_back(i * 7 % 200);
    }
    std::mt19937 rastgele(7);
    const QString yol = yaz(sutun_grafigi_ciz(veri_kumesi(GrafikTuru::sutun, adlar, degerler), rastgele), "izgara.pdf");
    EXPECT_LT(QFileInfo(yol).size(), 60 * 1024);
}

TEST_F(PdfDosyasi, YuzSatirlikCeteleSayfalaraSatirBolunmedenYayilir)
{
    const QString yol = yaz(cetele_tablosu(100), "cetele.pdf");
    const int sayfalar = sayfa_sayisi(yol);
    EXPECT_GT(sayfalar, 2);
    fontlar_gomulu(yol);
    QStringList sayfa_metinleri;
    for (int s = 1; s <= sayfalar; ++s)
        sayfa_metinleri << metin(yol, s);
    for (int i = 1; i <= 100; ++i) {
        const QRegularExpression ad(QStringLiteral("\\bK%1\\b").arg(i, 3, 10, QLatin1Char('0')));
        const auto bulunan = std::ranges::count_if(sayfa_metinleri, [&](const QString& m) { return m.contains(ad); });
        EXPECT_EQ(bulunan, 1) << ad.pattern().toStdString();
    }
    // The header band opens every page.
    for (const QString& m : sayfa_metinleri)
        EXPECT_TRUE(m.contains(QStringLiteral("Meyve Adı")));
}

// A row taller than a page has its name at its top, on the page where it begins, once; a row
// that a page holds whole keeps its name in its middle.
TEST_F(PdfDosyasi, SayfadanUzunSatirinAdiIlkSayfasinda)
{
    const QString kedi = m_klasor.filePath("kedi.png");
    QImage resim(100, 100, QImage::Format_RGB32);
    resim.fill(Qt::darkGreen);
    ASSERT_TRUE(resim.save(kedi));
    for (const GrafikTuru tur : {GrafikTuru::sekil, GrafikTuru::cetele}) {
        SCOPED_TRACE(tur_adi(tur).toStdString());
        VeriKumesi veri = veri_kumesi(tur, {QStringLiteral("Armut"), QStringLiteral("Kiraz"), QStringLiteral("Erik")},
                                      {12, tur == GrafikTuru::sekil ? 400.0 : 6000.0, 3});
        if (tur == GrafikTuru::sekil) {
            veri.resim_yollari = QStringList{kedi, kedi, kedi};
            resimleri_ac(veri);
        }
        const Cizim tablo = tablo_ciz(veri);
        ASSERT_FALSE(tablo.satir_adlari.empty()); // Kiraz takes more than a line
        const QString yol = yaz(tablo, tur == GrafikTuru::sekil ? "sekil.pdf" : "cetele.pdf");
        const int sayfalar = sayfa_sayisi(yol);
        ASSERT_GT(sayfalar, 2);
        QStringList sayfa_metinleri;
        for (int s = 1; s <= sayfalar; ++s)
            sayfa_metinleri << metin(yol, s);
        EXPECT_TRUE(sayfa_metinleri[0].contains(QStringLiteral("Armut")));
        EXPECT_TRUE(sayfa_metinleri[0].contains(QStringLiteral("Kiraz")));
        EXPECT_EQ(std::ranges::count_if(sayfa_metinleri, [](const QString& m) { return m.contains(QStringLiteral("Kiraz")); }), 1);
        EXPECT_TRUE(sayfa_metinleri.last().contains(QStringLiteral("Erik")));
        // Kiraz's name stands under its row's top line: above Armut's row's end it would be
        // Armut's; the first page's words run Armut before Kiraz.
        EXPECT_LT(sayfa_metinleri[0].indexOf(QStringLiteral("Armut")), sayfa_metinleri[0].indexOf(QStringLiteral("Kiraz")));
    }
}

TEST_F(PdfDosyasi, BosKagittaAdSatiriVarCevapYok)
{
    VeriKumesi v = veri_kumesi(GrafikTuru::siklik, meyveler, meyve_sayilari);
    v.sayfa = Sayfa::bos_kagit;
    const QString yol = yaz(tablo_ciz(v), "bos.pdf", true);
    fontlar_gomulu(yol);
    const QString m = metin(yol);
    EXPECT_TRUE(m.contains(QStringLiteral("Adı Soyadı: ____________________"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Sınıfı: ________")));
    EXPECT_TRUE(m.contains(QStringLiteral("Tarih: ____________")));
    EXPECT_TRUE(m.contains(QStringLiteral("Çilek")));
    for (const char* sayi : {"37", "58", "41", "66", "29"})
        EXPECT_FALSE(m.contains(QString::fromLatin1(sayi))) << sayi;
}

TEST_F(PdfDosyasi, EmojiResimOlurYanindakiYaziMetinKalir)
{
    const QString yol = yaz(tablo_ciz(veri_kumesi(GrafikTuru::siklik, {QStringLiteral("🍓 Çilek"), QStringLiteral("🍉 Karpuz")},
                                                  {3, 4})),
                            "emoji.pdf");
    fontlar_gomulu(yol);
    EXPECT_FALSE(calistir("pdffonts", {yol}).contains(QStringLiteral("Emoji"))); // a face no reader draws
    EXPECT_GE(calistir("pdfimages", {"-list", yol}).split('\n', Qt::SkipEmptyParts).size(), 2 + 2);
    const QString m = metin(yol);
    EXPECT_TRUE(m.contains(QStringLiteral("Çilek")) && m.contains(QStringLiteral("Karpuz"))) << m.toStdString();
}

TEST_F(PdfDosyasi, YazilamayanYerHataVerir)
{
    EXPECT_THROW(pdf_yaz(cetele_tablosu(1), m_klasor.filePath("yok/x.pdf"), false), Hata);
}

// The window's buttons: the PDF of the picture as it was drawn, under the picture's name and then
// the next free one; the print dialog's pages are the same pages; a cancelled dialog prints and
// says nothing.
TEST_F(PdfDosyasi, PencereSonResmiCizildigiGibiKaydederVeYazdirir)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QString baski;
    bool yazdirilsin = true;
    Etkilesim etkilesim = kayit.etkilesim();
    etkilesim.yazdirma_sor = [&](QWidget*, QPrinter& yazici, int) {
        EXPECT_EQ(yazici.pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(yazici.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(baski);
        return yazdirilsin;
    };
    QWidget root;
    GrafikUygulamasi uyg(&root, etkilesim);
    uyg.cizim_araclari.saat = [] { return QTime(9, 5, 0); };
    uyg.grafik_turu = TurSecimi(GrafikTuru::cetele);
    for (QPushButton* d : {uyg.btn_pdf, uyg.btn_yazdir})
        EXPECT_FALSE(d->isEnabled());
    root.findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    ASSERT_TRUE(uyg.btn_pdf->isEnabled() && uyg.btn_yazdir->isEnabled());

    // The check box and the data changed after the picture change nothing of its PDF.
    uyg.chk_bos_kagit->setChecked(true);
    uyg.grafik_verileri[anahtar::baslik] = QStringLiteral("Başka Başlık");
    kayit.mesajlar.clear();
    uyg.btn_pdf->click();
    uyg.btn_pdf->click();
    const QString ilk = QStringLiteral("Çıktılar/Çetele Tablosu_09_05_00.pdf");
    const QString ikinci = QStringLiteral("Çıktılar/Çetele Tablosu_09_05_00_2.pdf");
    EXPECT_EQ(kayit.mesajlar, (QStringList{"Başarılı|PDF kaydedildi: " + QDir::toNativeSeparators(ilk),
                                           "Başarılı|PDF kaydedildi: " + QDir::toNativeSeparators(ikinci)}));
    ASSERT_TRUE(QFileInfo(ilk).isFile() && QFileInfo(ikinci).isFile());
    const QString m = metin(ilk);
    EXPECT_TRUE(m.contains(QStringLiteral("Sevilen Meyveler")) && !m.contains(QStringLiteral("Başka Başlık"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("Adı Soyadı")));
    fontlar_gomulu(ilk);

    baski = QFileInfo(QStringLiteral("baski.pdf")).absoluteFilePath();
    kayit.mesajlar.clear();
    uyg.btn_yazdir->click();
    EXPECT_TRUE(kayit.mesajlar.isEmpty()) << kayit.mesajlar.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo(baski).isFile());
    EXPECT_EQ(sayfa_sayisi(baski), sayfa_sayisi(ilk));
    EXPECT_EQ(metin(baski), m);

    QFile::remove(baski);
    yazdirilsin = false;
    uyg.btn_yazdir->click();
    EXPECT_FALSE(QFileInfo::exists(baski));
    EXPECT_TRUE(kayit.mesajlar.isEmpty());

    // The pupil's page, drawn now, gets the name line and no marks' numbers.
    root.findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    uyg.btn_pdf->click();
    const QString bos = QStringLiteral("Çıktılar/Çetele Tablosu_09_05_00_boş.pdf");
    ASSERT_TRUE(QFileInfo(bos).isFile()) << kayit.mesajlar.join('\n').toStdString();
    EXPECT_TRUE(metin(bos).contains(QStringLiteral("Adı Soyadı:")));
}

// Printing through the window obeys the dialog: the 10-page table's pages 2 to 3 only, twice
// on a printer that does not make copies (a PDF printer), once where the printer makes them.
TEST_F(PdfDosyasi, YazdirmaAraligiVeKopyalar)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    const QString baski = QFileInfo(QStringLiteral("baski.pdf")).absoluteFilePath();
    int sunulan = 0;
    Etkilesim etkilesim = kayit.etkilesim();
    etkilesim.yazdirma_sor = [&](QWidget*, QPrinter& yazici, int sayfa_sayisi) {
        sunulan = sayfa_sayisi;
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(baski);
        yazici.setPrintRange(QPrinter::PageRange);
        yazici.setPageRanges(QPageRanges::fromString(QStringLiteral("2-3")));
        yazici.setCopyCount(2);
        return true;
    };
    QWidget root;
    GrafikUygulamasi uyg(&root, etkilesim);
    uyg.grafik_turu = TurSecimi(GrafikTuru::cetele);
    QStringList adlar;
    QStringList degerler;
    for (int i = 1; i <= 100; ++i) {
        adlar << QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
        degerler << QString::number(1 + (i * 7) % 40);
    }
    uyg.grafik_verileri[anahtar::kategoriler] = adlar.join(',');
    uyg.grafik_verileri[anahtar::degerler] = degerler.join(',');
    root.findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    kayit.mesajlar.clear();
    uyg.btn_pdf->click();
    const QString pdf = kayit.mesajlar.value(0).section(QStringLiteral(": "), 1);
    const int hepsi = sayfa_sayisi(pdf);
    ASSERT_GE(hepsi, 4);

    uyg.btn_yazdir->click();
    EXPECT_EQ(sunulan, hepsi);
    ASSERT_TRUE(QFileInfo(baski).isFile()) << kayit.mesajlar.join('\n').toStdString();
    EXPECT_EQ(sayfa_sayisi(baski), 4);
    const QString iki = metin(pdf, 2);
    const QString uc = metin(pdf, 3);
    EXPECT_EQ(metin(baski, 1), iki);
    EXPECT_EQ(metin(baski, 2), uc);
    EXPECT_EQ(metin(baski, 3), iki);
    EXPECT_EQ(metin(baski, 4), uc);

    // A printer that makes the copies itself gets the pages once.
    const Cizim cizim = resmi_yeniden_tarif_et(*uyg.son_tarif, uyg.son_dosya_yolu);
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(QFileInfo(QStringLiteral("kendi.pdf")).absoluteFilePath());
    yazici.setPageLayout(a4_duzeni(cizim));
    sayfalari_yazdir(cizim, yazici, false, BaskiSecimi{{{2, 3}}, 2, true, true, false});
    EXPECT_EQ(sayfa_sayisi(QStringLiteral("kendi.pdf")), 2);
    EXPECT_EQ(metin(QStringLiteral("kendi.pdf"), 1), iki);
}

// The colour of the middle of the first picture in the PDF at `yol`, by pdfimages.
QColor ilk_resmin_rengi(const QString& yol)
{
    const QString onek = QFileInfo(yol).absolutePath() + QStringLiteral("/resim");
    calistir("pdfimages", {"-png", "-f", "1", "-l", "1", yol, onek});
    const QImage resim(onek + QStringLiteral("-000.png"));
    for (const QString& ad : QDir(QFileInfo(yol).absolutePath()).entryList({QStringLiteral("resim-*.png")}))
        QFile::remove(QFileInfo(yol).absolutePath() + QLatin1Char('/') + ad);
    return resim.isNull() ? QColor() : resim.pixelColor(resim.width() / 2, resim.height() / 2);
}

// The PDF of a picture graph shows the picture as it was when drawn: a file replaced or removed
// since changes nothing of it. A picture served from the cache (here by a window started later)
// is described from its files, and a file gone since is named in the message.
TEST_F(PdfDosyasi, ResimliGrafikCizildigiResimleKaydedilir)
{
    GeciciCalismaKlasoru klasor;
    const auto resim_yaz = [](QColor renk) {
        QImage resim(100, 100, QImage::Format_RGB32);
        resim.fill(renk);
        ASSERT_TRUE(resim.save(QStringLiteral("kedi.png")));
    };
    resim_yaz(Qt::red);
    KayitliEtkilesim kayit;
    auto uyg = std::make_unique<GrafikUygulamasi>(new QWidget, kayit.etkilesim());
    const auto hazirla = [](GrafikUygulamasi& u) {
        u.grafik_turu = TurSecimi(GrafikTuru::sekil);
        u.grafik_verileri[anahtar::dosyalar] = QStringLiteral("kedi.png");
        u.cizim_araclari.saat = [] { return QTime(8, 0, 0); };
    };
    hazirla(*uyg);
    uyg->root->findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    ASSERT_TRUE(uyg->btn_pdf->isEnabled()) << kayit.mesajlar.join('\n').toStdString();

    // Replaced by a blue picture, then removed.
    QFile::remove(QStringLiteral("kedi.png"));
    resim_yaz(Qt::blue);
    for (int kez = 0; kez < 2; ++kez) {
        kayit.mesajlar.clear();
        uyg->btn_pdf->click();
        ASSERT_EQ(kayit.hatalar, QStringList()) << kez;
        const QString pdf = kayit.mesajlar.value(0).section(QStringLiteral(": "), 1);
        const QColor renk = ilk_resmin_rengi(pdf);
        EXPECT_GT(renk.red(), 200) << kez << " " << renk.name().toStdString();
        EXPECT_LT(renk.blue(), 60) << kez << " " << renk.name().toStdString();
        QFile::remove(QStringLiteral("kedi.png"));
    }
    delete uyg->root;
    uyg.reset();

    // A later start serves the blue picture's drawing from the cache, then the file goes.
    resim_yaz(Qt::blue);
    uyg = std::make_unique<GrafikUygulamasi>(new QWidget, kayit.etkilesim());
    hazirla(*uyg);
    uyg->root->findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    uyg->root->findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    ASSERT_TRUE(kayit.mesajlar.last().startsWith(QStringLiteral("Hızlı Erişim|"))) << kayit.mesajlar.join('\n').toStdString();
    QFile::remove(QStringLiteral("kedi.png"));
    kayit.mesajlar.clear();
    uyg->btn_pdf->click();
    EXPECT_EQ(kayit.mesajlar, QStringList{QStringLiteral(
                                  "Hata|PDF yazılamadı: çizimde kullanılan 'kedi.png' artık yok (silinmiş ya da taşınmış). "
                                  "Resmi yeniden seçip görseli tekrar oluşturun.")});
    delete uyg->root;
}

// A PDF that the disk cannot hold says that the PDF was not saved, and leaves no file.
TEST_F(PdfDosyasi, DoluDiskteKaydedilmeyenPdfAdiniSoyler)
{
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    uyg.grafik_turu = TurSecimi(GrafikTuru::sutun);
    root.findChild<QPushButton*>(QStringLiteral("btn_olustur"))->click();
    ASSERT_TRUE(uyg.btn_pdf->isEnabled());
    const QStringList once = QDir(cikti_klasoru).entryList(QDir::Files | QDir::Hidden);
    kayit.mesajlar.clear();
    {
        DosyaBoyutuSiniri sinir(2000);
        uyg.btn_pdf->click();
    }
    ASSERT_EQ(kayit.hatalar.size(), 1) << kayit.mesajlar.join('\n').toStdString();
    EXPECT_TRUE(kayit.hatalar[0].contains(QStringLiteral("PDF kaydedilmedi"))) << kayit.hatalar[0].toStdString();
    EXPECT_FALSE(kayit.hatalar[0].contains(QStringLiteral("resim kaydedilmedi")));
    EXPECT_EQ(QDir(cikti_klasoru).entryList(QDir::Files | QDir::Hidden), once);
}

// Wide graphs through the render command and the PDF as the button writes it: A4 landscape pages,
// every category's name on exactly one page, the value axis and caption on every page, the footer
// on the last only, and no level text below 8 pt (a word's box in pdftotext -bbox is the face's
// ascent and descent, 1.164 of its size in DejaVu Sans). The names are letters only, so that
// every number on a page is a level label: an axis tick or a point's value.
TEST_F(PdfDosyasi, GenisGrafikOkunurBoyuttaSayfalaraYayilir)
{
    GeciciCalismaKlasoru klasor;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar{[] { return QTime(10, 0, 0); }, std::mt19937(3)};
    // Three letters for the three digits of i; no "f", which the PDF sets in ligatures.
    const auto harfli_ad = [](int i) {
        const QString harfler = QStringLiteral("abcdeghijk");
        return QStringLiteral("K") + harfler[i / 100] + harfler[i / 10 % 10] + harfler[i % 10];
    };
    for (const GrafikTuru tur : {GrafikTuru::sutun, GrafikTuru::cizgi}) {
        for (const int n : {30, 100, 661}) {
            SCOPED_TRACE(tur_adi(tur).toStdString() + ", " + std::to_string(n) + " kategori");
            QStringList adlar;
            QStringList degerler;
            for (int i = 0; i < n; ++i) {
                adlar << harfli_ad(i);
                degerler << QString::number(1 + i % 5);
            }
            GrafikVerileri veriler = varsayilan_veriler();
            veriler[anahtar::kategoriler] = adlar.join(',');
            veriler[anahtar::degerler] = degerler.join(',');
            const CizimSonucu sonuc = grafik_olustur(tur, veriler, conn, araclar);
            const QString yol = pdf_kaydet(resmi_yeniden_tarif_et(sonuc.tarif, sonuc.dosya_yolu), sonuc.dosya_yolu, false);
            const int sayfa = sayfa_sayisi(yol);
            EXPECT_GT(sayfa, 1);
            EXPECT_TRUE(calistir("pdfinfo", {yol}).contains(QStringLiteral("842 x 595 pts (A4)")));
            QStringList sayfa_metinleri;
            for (int s = 1; s <= sayfa; ++s)
                sayfa_metinleri << calistir("pdftotext", {"-raw", "-f", QString::number(s), "-l", QString::number(s), yol, "-"})
                                       .remove(QRegularExpression(QStringLiteral("\\s")));
            for (const QString& ad : adlar) {
                const auto sayi = std::count_if(sayfa_metinleri.begin(), sayfa_metinleri.end(),
                                                [&](const QString& m) { return m.count(ad) == 1; });
                const auto hic = std::count_if(sayfa_metinleri.begin(), sayfa_metinleri.end(),
                                               [&](const QString& m) { return m.contains(ad); });
                EXPECT_TRUE(sayi == 1 && hic == 1) << ad.toStdString();
            }
            for (int s = 0; s < sayfa; ++s) {
                EXPECT_TRUE(sayfa_metinleri[s].contains(QStringLiteral("Sayı"))) << s + 1;
                EXPECT_EQ(sayfa_metinleri[s].contains(QStringLiteral("SevilenMeyveler")), s == sayfa - 1) << s + 1;
            }
            const QRegularExpression kelime(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)<"));
            qreal en_kucuk = 1e9;
            int sayilar = 0;
            for (const auto& m : kelime.globalMatch(calistir("pdftotext", {"-bbox", yol, "-"}))) {
                const QString metin = m.captured(3);
                const bool sayi = QRegularExpression(QStringLiteral("^[0-9.]+$")).match(metin).hasMatch();
                if (!sayi && metin != QStringLiteral("Sayı"))
                    continue;
                sayilar += sayi;
                en_kucuk = std::min(en_kucuk, m.captured(2).toDouble() - m.captured(1).toDouble());
            }
            EXPECT_GE(sayilar, 6 * sayfa); // at least the value axis's 0 to 5 on every page
            EXPECT_GE(en_kucuk / 1.164, en_kucuk_baski_yazisi - 0.05);
            std::cout << tur_adi(tur).toStdString() << ' ' << n << " kategori: " << sayfa << " sayfa, en küçük yazı "
                      << en_kucuk / 1.164 << " pt\n";
        }
    }
}

// Every kind, answer key and pupil's page, through the render command and the PDF as the button
// writes it: A4, every font embedded, the title as text, and the name line on the pupil's page only.
TEST_F(PdfDosyasi, HerTurunIkiSayfasiA4VeYaziOlarak)
{
    GeciciCalismaKlasoru klasor;
    QImage elma(120, 120, QImage::Format_ARGB32);
    elma.fill(QColor(220, 40, 40));
    ASSERT_TRUE(elma.save(QStringLiteral("elma.png")));
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar{[] { return QTime(11, 0, 0); }, std::mt19937(3)};
    GrafikVerileri veriler = varsayilan_veriler();
    veriler[anahtar::dosyalar] = QStringLiteral("elma.png");
    for (const GrafikTuru tur : grafik_turleri) {
        for (const Sayfa sayfa : {Sayfa::cevap_anahtari, Sayfa::bos_kagit}) {
            SCOPED_TRACE(tur_adi(tur).toStdString() + (sayfa == Sayfa::bos_kagit ? " boş" : ""));
            const CizimSonucu sonuc = grafik_olustur(tur, veriler, conn, araclar, sayfa);
            const bool bos = sayfa == Sayfa::bos_kagit;
            const QString yol = pdf_kaydet(resmi_yeniden_tarif_et(sonuc.tarif, sonuc.dosya_yolu), sonuc.dosya_yolu, bos);
            EXPECT_EQ(yol, QString(sonuc.dosya_yolu).replace(QStringLiteral(".png"), QStringLiteral(".pdf")));
            EXPECT_TRUE(calistir("pdfinfo", {yol}).contains(QStringLiteral("(A4)")));
            fontlar_gomulu(yol);
            const QString m = metin(yol);
            EXPECT_TRUE(m.contains(QStringLiteral("Sevilen Meyveler"))) << m.toStdString();
            EXPECT_EQ(m.contains(QStringLiteral("Adı Soyadı:")), bos);
        }
    }
}

} // namespace
