#include "ortak.h"

#include "calisma_penceresi.h"
#include "veritabani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct Ortam {
    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar{[] { return QTime(9, 30, 0); }, std::mt19937(5)};
};

// Whether the given selector offers `ad`, and why not when it does not (its tooltip).
struct Secenek {
    bool var = false;
    bool acik = false;
    QString neden;
};

Secenek secenek(const CalismaPenceresi& p, const QString& ad)
{
    const int i = p.verilen_secici->findText(ad);
    if (i < 0)
        return {};
    const auto* model = qobject_cast<const QStandardItemModel*>(p.verilen_secici->model());
    // A tooltip is shown wrapped only as rich text; its words are the refusal's.
    const QString ipucu = model->item(i)->toolTip();
    EXPECT_TRUE(ipucu.isEmpty() || Qt::mightBeRichText(ipucu)) << ipucu.toStdString();
    return {true, model->item(i)->isEnabled(), QTextDocumentFragment::fromHtml(ipucu).toPlainText()};
}

QString pdf_metni(const QString& yol, int ilk = 1)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(ilk), yol, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdf_sayfa_sayisi(const QString& yol)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {yol});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString bilgi = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(bilgi);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// The given selector for each target: the target itself is not offered, the default is the data
// list for the two tables and the frequency table else (the tally table for the frequency table),
// and a kind the data cannot be drawn as is disabled with its refusal as the tooltip.
TEST(CalismaPenceresi, VarsayilanVerilenVeEngeller)
{
    const struct {
        GrafikTuru hedef;
        const char* varsayilan;
    } durumlar[] = {
        {GrafikTuru::sutun, "Sıklık Tablosu"}, {GrafikTuru::cetele, "Veri listesi"}, {GrafikTuru::siklik, "Veri listesi"},
        {GrafikTuru::cizgi, "Sıklık Tablosu"}, {GrafikTuru::daire, "Sıklık Tablosu"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(tur_adi(d.hedef).toStdString());
        Ortam o;
        CalismaPenceresi p(nullptr, d.hedef, varsayilan_veriler(), o.conn, o.kayit.etkilesim(), o.araclar);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Çalışma Kâğıdı"));
        EXPECT_EQ(p.hedef_secici->currentText(), tur_adi(d.hedef));
        EXPECT_EQ(p.sinif_secici->value(), 3);
        EXPECT_FALSE(p.chk_cevap->isChecked());
        EXPECT_EQ(p.verilen_secici->currentText(), QString::fromUtf8(d.varsayilan));
        EXPECT_FALSE(secenek(p, tur_adi(d.hedef)).var);
        // The default data have no pictures.
        const Secenek sekil = secenek(p, tur_adi(GrafikTuru::sekil));
        EXPECT_TRUE(sekil.var && !sekil.acik && !sekil.neden.isEmpty());
        EXPECT_FALSE(p.calisma_onizlemesi->pixmap().isNull());
        EXPECT_FALSE(p.cevap_onizlemesi->pixmap().isNull());
    }

    // A share and a negative value: no list, no pie chart, each saying why; the default falls
    // back to the frequency table.
    Ortam o;
    GrafikVerileri veriler = varsayilan_veriler();
    veriler[anahtar::degerler] = QStringLiteral("6, 8.5, -2, 10, 5, 9");
    CalismaPenceresi p(nullptr, GrafikTuru::cetele, veriler, o.conn, o.kayit.etkilesim(), o.araclar);
    const Secenek liste = secenek(p, veri_listesi_adi);
    EXPECT_TRUE(liste.var && !liste.acik);
    EXPECT_EQ(liste.neden, veri_listesi_engeli);
    const Secenek daire = secenek(p, tur_adi(GrafikTuru::daire));
    EXPECT_TRUE(daire.var && !daire.acik);
    EXPECT_TRUE(daire.neden.contains(QStringLiteral("-2"))) << daire.neden.toStdString();
    EXPECT_EQ(p.verilen_secici->currentText(), tur_adi(GrafikTuru::siklik));

    // Two data groups: the kinds that show one are refused, saying which kinds show groups.
    GrafikVerileri gruplu = varsayilan_veriler();
    gruplu[anahtar::grup_adlari] = QStringLiteral("Kızlar,Erkekler");
    gruplu[anahtar::degerler_2] = QStringLiteral("1, 2, 3, 4, 5, 6");
    CalismaPenceresi g(nullptr, GrafikTuru::sutun, gruplu, o.conn, o.kayit.etkilesim(), o.araclar);
    for (const GrafikTuru tur : {GrafikTuru::cetele, GrafikTuru::daire}) {
        const Secenek tek = secenek(g, tur_adi(tur));
        EXPECT_TRUE(tek.var && !tek.acik);
        EXPECT_TRUE(tek.neden.contains(QStringLiteral("tek bir veri grubu"))
                    && tek.neden.contains(QStringLiteral("Sütun Grafiği, Sıklık Tablosu, Çizgi Grafiği")))
            << tek.neden.toStdString();
    }
    EXPECT_TRUE(secenek(g, tur_adi(GrafikTuru::siklik)).acik);
}

// With two data groups the data list is no choice, saying why; a table, which takes the list
// first for one group, then takes the first kind that shows the groups.
TEST(CalismaPenceresi, GrupluVeriListesiKapali)
{
    Ortam o;
    GrafikVerileri gruplu = varsayilan_veriler();
    gruplu[anahtar::grup_adlari] = QStringLiteral("Kızlar,Erkekler");
    gruplu[anahtar::degerler_2] = QStringLiteral("1, 2, 3, 4, 5, 6");
    for (const GrafikTuru hedef : {GrafikTuru::siklik, GrafikTuru::sutun}) {
        SCOPED_TRACE(tur_adi(hedef).toStdString());
        CalismaPenceresi p(nullptr, hedef, gruplu, o.conn, o.kayit.etkilesim(), o.araclar);
        const Secenek liste = secenek(p, veri_listesi_adi);
        EXPECT_TRUE(liste.var && !liste.acik);
        EXPECT_EQ(liste.neden, QStringLiteral("Veri listesi yalnızca tek veri grubu için hazırlanabilir."));
        EXPECT_EQ(p.verilen_secici->currentText(),
                  tur_adi(hedef == GrafikTuru::siklik ? GrafikTuru::sutun : GrafikTuru::siklik));
        EXPECT_FALSE(p.cevap_onizlemesi->pixmap().isNull());
        p.reject();
    }
    EXPECT_TRUE(o.kayit.hatalar.isEmpty());
}

// "PDF Olarak Kaydet" twice in the same second: two files, the second under "_2", with the same
// pages, each told in "Başarılı"; nothing else in the folder.
TEST(CalismaPenceresi, PdfIkiKezAyniSayfalarYeniAdla)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext yok (poppler-utils)";
    Ortam o;
    CalismaPenceresi p(nullptr, GrafikTuru::cetele, varsayilan_veriler(), o.conn, o.kayit.etkilesim(), o.araclar);
    QTest::mouseClick(p.btn_pdf, Qt::LeftButton);
    QTest::mouseClick(p.btn_pdf, Qt::LeftButton);
    const QString ilk = QStringLiteral("Çıktılar/Çetele Tablosu_09_30_00_çalışma_kâğıdı.pdf");
    const QString ikinci = QStringLiteral("Çıktılar/Çetele Tablosu_09_30_00_2_çalışma_kâğıdı.pdf");
    EXPECT_EQ(o.kayit.bilgiler, (QStringList{QStringLiteral("Başarılı|PDF kaydedildi: ") + ilk,
                                             QStringLiteral("Başarılı|PDF kaydedildi: ") + ikinci}));
    EXPECT_TRUE(o.kayit.hatalar.isEmpty());
    EXPECT_EQ(QDir(cikti_klasoru).entryList(QDir::Files | QDir::Hidden).size(), 2);
    const QString metin = pdf_metni(ilk);
    EXPECT_TRUE(metin.contains(QStringLiteral("CEVAP ANAHTARI")));
    EXPECT_EQ(pdf_metni(ikinci), metin);
}

// The grade, the given data, the answer key's box and the seeds survive closing the window and a
// new connection (a restart); another kind begins with its own default given; other data draw
// new seeds.
TEST(CalismaPenceresi, SecimlerVeTohumlarYenidenAcilistaKalir)
{
    Ortam o;
    CalismaSecimi once;
    {
        CalismaPenceresi p(nullptr, GrafikTuru::siklik, varsayilan_veriler(), o.conn, o.kayit.etkilesim(), o.araclar);
        p.sinif_secici->setValue(6);
        p.verilen_secici->setCurrentText(tur_adi(GrafikTuru::sutun));
        p.chk_cevap->setChecked(true);
        once = p.secim();
        p.reject();
    }
    Veritabani yeni = Veritabani::veritabani_ac();
    {
        CalismaPenceresi p(nullptr, GrafikTuru::siklik, varsayilan_veriler(), yeni, o.kayit.etkilesim(), o.araclar);
        const CalismaSecimi sonra = p.secim();
        EXPECT_EQ(sonra.sinif, 6);
        EXPECT_EQ(sonra.verilen, GrafikTuru::sutun);
        EXPECT_TRUE(p.chk_cevap->isChecked());
        EXPECT_EQ(sonra.liste_tohumu, once.liste_tohumu);
        EXPECT_EQ(sonra.renk_tohumu, once.renk_tohumu);
        p.reject();
    }
    {
        CalismaPenceresi p(nullptr, GrafikTuru::cetele, varsayilan_veriler(), yeni, o.kayit.etkilesim(), o.araclar);
        EXPECT_EQ(p.verilen_secici->currentText(), veri_listesi_adi);
        EXPECT_EQ(p.sinif_secici->value(), 6);
        p.reject();
    }
    GrafikVerileri baska = varsayilan_veriler();
    baska[anahtar::degerler] = QStringLiteral("1, 2, 3, 4, 5, 6");
    CalismaPenceresi p(nullptr, GrafikTuru::cetele, baska, yeni, o.kayit.etkilesim(), o.araclar);
    EXPECT_NE(p.secim().liste_tohumu, once.liste_tohumu);
    EXPECT_EQ(p.secim().sinif, 6);
}

// The groups are part of the data the seeds belong to: the same groups keep the seeds, another
// group's values or other names draw new ones.
TEST(CalismaPenceresi, GruplarDegisinceYeniTohumlar)
{
    Ortam o;
    GrafikVerileri gruplu = varsayilan_veriler();
    gruplu[anahtar::grup_adlari] = QStringLiteral("Kızlar,Erkekler,Veliler");
    gruplu[anahtar::degerler_2] = QStringLiteral("1, 2, 3, 4, 5, 6");
    gruplu[anahtar::degerler_3] = QStringLiteral("6, 5, 4, 3, 2, 1");
    const auto tohumlar = [&](const GrafikVerileri& veriler) {
        CalismaPenceresi p(nullptr, GrafikTuru::sutun, veriler, o.conn, o.kayit.etkilesim(), o.araclar);
        const CalismaSecimi s = p.secim();
        p.reject();
        return std::pair{s.liste_tohumu, s.renk_tohumu};
    };
    const auto ilk = tohumlar(gruplu);
    EXPECT_EQ(tohumlar(gruplu), ilk);
    GrafikVerileri baska = gruplu;
    baska[anahtar::degerler_3] = QStringLiteral("6, 5, 4, 3, 2, 0");
    const auto degerler = tohumlar(baska);
    EXPECT_NE(degerler.first, ilk.first);
    EXPECT_NE(degerler.second, ilk.second);
    baska[anahtar::grup_adlari] = QStringLiteral("Kızlar,Erkekler,Öğretmenler");
    EXPECT_NE(tohumlar(baska), degerler);
    // One group's seeds are drawn for its categories and values, as before groups.
    EXPECT_EQ(tohum_verisi(varsayilan_veriler()), varsayilan_veriler()[anahtar::kategoriler] + QLatin1Char('\n')
                                                      + varsayilan_veriler()[anahtar::degerler]);
}

// Printing to a PDF printer with two copies: the worksheet twice and the answer key once after
// it when the box is ticked, the worksheet twice alone when not.
TEST(CalismaPenceresi, YazdirCevapAnahtariTekKopya)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo yok (poppler-utils)";
    Ortam o;
    for (const bool cevap_da : {true, false}) {
        SCOPED_TRACE(cevap_da);
        const QString yol = o.klasor.yol(QStringLiteral("baski_%1.pdf").arg(cevap_da));
        Etkilesim e = o.kayit.etkilesim();
        int sorulan = 0;
        e.yazdirma_sor = [&](QWidget*, QPrinter& yazici, int sayfa) {
            sorulan = sayfa;
            yazici.setOutputFormat(QPrinter::PdfFormat);
            yazici.setOutputFileName(yol);
            yazici.setCopyCount(2);
            yazici.setCollateCopies(true);
            return true;
        };
        CalismaPenceresi p(nullptr, GrafikTuru::cetele, varsayilan_veriler(), o.conn, e, o.araclar);
        p.chk_cevap->setChecked(cevap_da);
        // No questions: the worksheet and its key are a page each.
        p.soru_sayisi_secici->setValue(0);
        QTest::mouseClick(p.btn_yazdir, Qt::LeftButton);
        EXPECT_EQ(sorulan, 1);
        const int sayfa = pdf_sayfa_sayisi(yol);
        // A printer that makes the copies itself gets the worksheet once.
        EXPECT_TRUE(cevap_da ? sayfa == 3 : (sayfa == 2 || sayfa == 1)) << sayfa;
        EXPECT_EQ(pdf_metni(yol, sayfa).contains(QStringLiteral("CEVAP ANAHTARI")), cevap_da);
        EXPECT_TRUE(o.kayit.hatalar.isEmpty());
        p.reject();
    }
}

// The questions' choices: five at first, the form following the grade (multiple choice to grade
// 3) until the teacher picks one; the count, the form, the seed and a questions-only page survive
// closing and a restart; a form left to the grade follows the grade after it too.
TEST(CalismaPenceresi, SoruSecimleriYenidenAcilistaKalir)
{
    Ortam o;
    const auto bicim = [](const CalismaPenceresi& p) { return p.soru_bicimi_secici->currentText(); };
    {
        CalismaPenceresi p(nullptr, GrafikTuru::sutun, varsayilan_veriler(), o.conn, o.kayit.etkilesim(), o.araclar);
        EXPECT_EQ(p.soru_sayisi_secici->value(), 5);
        EXPECT_EQ(p.soru_sayisi_secici->maximum(), 10);
        EXPECT_EQ(p.soru_sayisi_secici->minimum(), 0);
        EXPECT_EQ(bicim(p), coktan_secmeli_adi);
        EXPECT_EQ(p.hedef_secici->count(), 2);
        EXPECT_EQ(p.hedef_secici->itemText(1), QStringLiteral("Hiçbiri (yalnızca sorular)"));
        p.sinif_secici->setValue(4);
        EXPECT_EQ(bicim(p), acik_uclu_adi);
        p.sinif_secici->setValue(6);
        p.reject();
    }
    CalismaSecimi once;
    {
        CalismaPenceresi p(nullptr, GrafikTuru::sutun, varsayilan_veriler(), o.conn, o.kayit.etkilesim(), o.araclar);
        EXPECT_EQ(bicim(p), acik_uclu_adi);
        p.sinif_secici->setValue(2);
        EXPECT_EQ(bicim(p), coktan_secmeli_adi);
        p.soru_bicimi_secici->setCurrentText(acik_uclu_adi);
        p.sinif_secici->setValue(1);
        EXPECT_EQ(bicim(p), acik_uclu_adi);
        p.soru_sayisi_secici->setValue(7);
        p.hedef_secici->setCurrentIndex(1);
        const std::uint32_t tohum = p.secim().soru_tohumu;
        QTest::mouseClick(p.btn_baska_sorular, Qt::LeftButton);
        once = p.secim();
        EXPECT_NE(once.soru_tohumu, tohum);
        p.reject();
    }
    Veritabani yeni = Veritabani::veritabani_ac();
    CalismaPenceresi p(nullptr, GrafikTuru::sutun, varsayilan_veriler(), yeni, o.kayit.etkilesim(), o.araclar);
    const CalismaSecimi sonra = p.secim();
    EXPECT_EQ(sonra.soru_sayisi, 7);
    EXPECT_EQ(sonra.soru_bicimi, SoruBicimi::acik_uclu);
    EXPECT_EQ(sonra.soru_tohumu, once.soru_tohumu);
    EXPECT_TRUE(sonra.yalnizca_sorular);
    EXPECT_EQ(p.hedef_secici->currentText(), yalnizca_sorular_adi);
    p.sinif_secici->setValue(3);
    EXPECT_EQ(bicim(p), acik_uclu_adi);
}

// "Başka Sorular" gives other questions and changes nothing else on the pages: the worksheet's
// text up to its first question and every other choice stay as they were.
TEST(CalismaPenceresi, BaskaSorularYalnizcaSorulariDegistirir)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext yok (poppler-utils)";
    Ortam o;
    CalismaPenceresi p(nullptr, GrafikTuru::siklik, varsayilan_veriler(), o.conn, o.kayit.etkilesim(), o.araclar);
    const auto sayfalar = [&] {
        const QString yol = o.klasor.yol(QStringLiteral("sorular.pdf"));
        calisma_pdf_yaz(calisma_kagidi_hazirla(varsayilan_veriler(), p.secim()), yol);
        QProcess pdf;
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), yol, QStringLiteral("-")});
        EXPECT_TRUE(pdf.waitForFinished(60000));
        const QString metin = QString::fromUtf8(pdf.readAllStandardOutput());
        const qsizetype ilk_soru = metin.indexOf(QRegularExpression(QStringLiteral("^2\\. "), QRegularExpression::MultilineOption));
        EXPECT_GT(ilk_soru, 0);
        return std::pair(metin.left(ilk_soru), metin.mid(ilk_soru));
    };
    const CalismaSecimi once = p.secim();
    const auto [gorev, sorular] = sayfalar();
    QTest::mouseClick(p.btn_baska_sorular, Qt::LeftButton);
    CalismaSecimi sonra = p.secim();
    EXPECT_NE(sonra.soru_tohumu, once.soru_tohumu);
    const auto [yeni_gorev, yeni_sorular] = sayfalar();
    EXPECT_EQ(yeni_gorev, gorev);
    EXPECT_NE(yeni_sorular, sorular);
    sonra.soru_tohumu = once.soru_tohumu;
    EXPECT_EQ(calisma_kagidi_hazirla(varsayilan_veriler(), sonra).ogrenci.size(),
              calisma_kagidi_hazirla(varsayilan_veriler(), once).ogrenci.size());
    EXPECT_TRUE(std::tie(sonra.hedef, sonra.verilen, sonra.sinif, sonra.liste_tohumu, sonra.renk_tohumu, sonra.soru_sayisi,
                         sonra.soru_bicimi, sonra.yalnizca_sorular)
                == std::tie(once.hedef, once.verilen, once.sinif, once.liste_tohumu, once.renk_tohumu, once.soru_sayisi,
                            once.soru_bicimi, once.yalnizca_sorular));
}

// Two categories give fewer questions than ten: the window says how many, and the page has
// those; asking for no more than there are says nothing.
TEST(CalismaPenceresi, VeridenCikanSoruSayisi)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext yok (poppler-utils)";
    Ortam o;
    GrafikVerileri veriler = varsayilan_veriler();
    veriler[anahtar::kategoriler] = QStringLiteral("Elma, Armut");
    veriler[anahtar::degerler] = QStringLiteral("3, 5");
    CalismaPenceresi p(nullptr, GrafikTuru::siklik, veriler, o.conn, o.kayit.etkilesim(), o.araclar);
    p.show();
    p.sinif_secici->setValue(1);
    p.soru_sayisi_secici->setValue(10);
    const QRegularExpression uyari(QStringLiteral("^Bu veriden ([0-9]+) soru çıkıyor\\.$"));
    const auto m = uyari.match(p.soru_uyarisi->text());
    ASSERT_TRUE(m.hasMatch()) << p.soru_uyarisi->text().toStdString();
    EXPECT_TRUE(p.soru_uyarisi->isVisible());
    const int cikan = m.captured(1).toInt();
    EXPECT_GT(cikan, 0);
    EXPECT_LT(cikan, 10);

    QTest::mouseClick(p.btn_pdf, Qt::LeftButton);
    const QString yol = QStringLiteral("Çıktılar/Sıklık Tablosu_09_30_00_çalışma_kâğıdı.pdf");
    QProcess pdf;
    const int ogrenci = int(calisma_kagidi_hazirla(veriler, p.secim()).ogrenci.size());
    pdf.start(QStringLiteral("pdftotext"),
              {QStringLiteral("-raw"), QStringLiteral("-l"), QString::number(ogrenci), yol, QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(60000));
    const QString metin = QString::fromUtf8(pdf.readAllStandardOutput());
    // The instruction is number 1; the questions follow it.
    EXPECT_EQ(metin.count(QRegularExpression(QStringLiteral("^[0-9]+\\. "), QRegularExpression::MultilineOption)), cikan + 1)
        << metin.toStdString();

    p.soru_sayisi_secici->setValue(cikan);
    EXPECT_FALSE(p.soru_uyarisi->isVisible());
}
