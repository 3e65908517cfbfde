#include "ortak.h"
#include "ornek_veri.h"

#include "cizim.h"
#include "grafik_komutu.h"
#include "grafik_uygulamasi.h"
#include "veritabani.h"
#include "hata.h"
#include "pdf_sayfalari.h"
#include "sutun_grafigi.h"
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
        EXPECT_LE((p.alt - p.ust) + (p.baslik_tekrari ? bant : 0) + (s == 0 ? ilk_pay : 0), d.sayfa_boyu + 1);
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
        EXPECT_LE((2100 + ilk_pay) * g.olcek, yatay.height() + 1e-6);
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

// --- The PDF file, read back with Poppler's tools ------------------------------------------

QString calistir(const QString& program, const QStringList& argumanlar)
{
    QProcess p;
    p.start(program, argumanlar);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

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
    etkilesim.yazdirma_sor = [&](QWidget*, QPrinter& yazici) {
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
