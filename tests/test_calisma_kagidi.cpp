#include "ortak.h"

#include "calisma_kagidi.h"
#include "metin.h"
#include "olculer.h"
#include "soru_bloklari.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Without blanks and with the PDF's ligatures ("ﬁ") as their letters.
QString bosluksuz(QString metin)
{
    return metin.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
}

// The record with a picture for every row, so that the picture graphs can be drawn.
GrafikVerileri resimli_veriler(const QString& resim)
{
    GrafikVerileri veriler = varsayilan_veriler();
    QStringList dosyalar;
    for (int i = 0; i < 6; ++i)
        dosyalar << resim;
    veriler[anahtar::dosyalar] = dosyalar.join(QStringLiteral(", "));
    return veriler;
}

class CalismaKagidiPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* arac : {"pdfinfo", "pdftotext"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(arac)).isEmpty())
                GTEST_SKIP() << arac << " yok (poppler-utils)";
        QImage elma(64, 64, QImage::Format_ARGB32);
        elma.fill(QColor(220, 40, 40));
        m_resim = m_klasor.filePath(QStringLiteral("elma.png"));
        ASSERT_TRUE(elma.save(m_resim));
    }

    QTemporaryDir m_klasor;
    QString m_resim;
};

// The words of pdftotext -bbox from page `ilk` to `son` (1-based) with their heights in pt.
struct Kelime {
    QString metin;
    double boy = 0;
};

std::vector<Kelime> kelimeler(const QString& yol, int ilk, int son)
{
    const QRegularExpression desen(
        QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)<"));
    std::vector<Kelime> sonuc;
    const QString cikti = calistir("pdftotext", {"-bbox", "-f", QString::number(ilk), "-l", QString::number(son), yol, "-"});
    for (const auto& m : desen.globalMatch(cikti))
        sonuc.push_back({m.captured(3).normalized(QString::NormalizationForm_KC),
                         m.captured(2).toDouble() - m.captured(1).toDouble()});
    return sonuc;
}

} // namespace

// A worksheet through its PDF for a table of (given, target, grade): A4 portrait pages, the
// worksheet's pages first and the answer key's after them; the instruction and every name as
// text; "CEVAP ANAHTARI" on the key only; the numbers of a frequency table on the key and not on
// the worksheet; the list holding each name as often as its value; and no word smaller than the
// grade's size among those a pupil reads across the page (the names, the numbers, the title's and
// the instruction's words: a turned name comes apart into pieces of letters). A word's box in pdftotext -bbox is its face's ascent and descent: 1.164 of the
// size in DejaVu Sans and 1.117 in the table face, so dividing by the smaller never makes a text
// look larger than it is by more than 4 %.
TEST_F(CalismaKagidiPdf, VerilenHedefSinifTablosu)
{
    struct Durum {
        std::optional<GrafikTuru> verilen;
        GrafikTuru hedef;
        int sinif;
    };
    using enum GrafikTuru;
    const std::vector<Durum> durumlar{
        {std::nullopt, cetele, 2}, {std::nullopt, siklik, 3}, {siklik, sutun, 4}, {cetele, cizgi, 5},
        {siklik, daire, 6},        {siklik, sekil, 3},        {sutun, nesne, 1},  {cizgi, siklik, 8},
    };
    const GrafikVerileri veriler = resimli_veriler(m_resim);
    QStringList adlar = virgul_bol(veriler.value(anahtar::kategoriler));
    QStringList degerler = virgul_bol(veriler.value(anahtar::degerler));
    for (QStringList* l : {&adlar, &degerler})
        for (QString& oge : *l)
            oge = oge.trimmed();
    for (const Durum& d : durumlar) {
        const CalismaSecimi secim{d.hedef, d.verilen, d.sinif, 7, 11};
        SCOPED_TRACE(yonerge(secim).toStdString() + " sınıf " + std::to_string(d.sinif));
        const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
        const QString yol = m_klasor.filePath(QStringLiteral("kagit.pdf"));
        calisma_pdf_yaz(kagit, yol);

        const int ogrenci = int(kagit.ogrenci.size());
        const int toplam = ogrenci + int(kagit.cevap.size());
        const QString bilgi = calistir("pdfinfo", {yol});
        EXPECT_TRUE(bilgi.contains(QStringLiteral("595 x 842 pts (A4)"))) << bilgi.toStdString();
        EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(toplam))));

        const QString calisma = calistir("pdftotext", {"-l", QString::number(ogrenci), yol, "-"});
        const QString cevap = calistir("pdftotext", {"-f", QString::number(ogrenci + 1), yol, "-"});
        EXPECT_TRUE(bosluksuz(calisma).contains(bosluksuz(yonerge(secim))));
        EXPECT_TRUE(bosluksuz(cevap).contains(bosluksuz(yonerge(secim))));
        EXPECT_FALSE(calisma.contains(cevap_anahtari_basligi));
        EXPECT_TRUE(cevap.contains(cevap_anahtari_basligi));
        for (const QString& ad : adlar)
            EXPECT_TRUE(calisma.contains(ad) && cevap.contains(ad)) << ad.toStdString();

        const QStringList calisma_kelimeleri = calisma.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QStringList cevap_kelimeleri = cevap.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (!d.verilen) {
            // Each name once in the frame's first column and once for each observation in the list.
            for (qsizetype i = 0; i < adlar.size(); ++i)
                EXPECT_EQ(calisma_kelimeleri.count(adlar[i]), degerler[i].toInt() + 1) << adlar[i].toStdString();
        }
        if (d.hedef == siklik && d.verilen != sutun && d.verilen != cizgi && d.verilen != daire) {
            // The given data holds no numbers here, so every number on the key is an answer.
            for (const QString& deger : degerler) {
                EXPECT_EQ(calisma_kelimeleri.count(deger), 0) << deger.toStdString();
                EXPECT_GE(cevap_kelimeleri.count(deger), 1) << deger.toStdString();
            }
        }

        QStringList okunan = adlar;
        okunan << yonerge(secim).split(QLatin1Char(' ')) << veriler.value(anahtar::baslik).split(QLatin1Char(' '));
        const QRegularExpression sayi(QStringLiteral("^[0-9]+$"));
        double en_kucuk = 1e9;
        QString en_kucuk_kelime;
        int olculen = 0;
        for (const Kelime& k : kelimeler(yol, 1, ogrenci)) {
            if (!okunan.contains(k.metin) && !sayi.match(k.metin).hasMatch())
                continue;
            ++olculen;
            if (k.boy / 1.117 < en_kucuk) {
                en_kucuk = k.boy / 1.117;
                en_kucuk_kelime = k.metin;
            }
        }
        EXPECT_GT(olculen, adlar.size() + 5);
        EXPECT_GE(en_kucuk, sinif_puntosu(d.sinif) - 0.05) << en_kucuk_kelime.toStdString();
    }
}

// The default data: one page for the worksheet and one for its key (never more than the
// worksheet's, since the key's blocks begin on the worksheet's pages), for every target with every
// given the window offers, at a grade of each text size and the highest. Tables are set with rows
// of a pupil's height and a picture graph's table as wide as the page, so they fit with anything;
// the pie chart sets its key beside the circle where the page is wide enough for both; at 14 pt it
// is not, and the pie (166 mm tall with its key below) leaves no room for anything.
TEST(CalismaKagidiDuzeni, VarsayilanVeriHerCiftteTekSayfa)
{
    QTemporaryDir klasor;
    QImage elma(64, 64, QImage::Format_ARGB32);
    elma.fill(Qt::red);
    ASSERT_TRUE(elma.save(klasor.filePath(QStringLiteral("elma.png"))));
    const GrafikVerileri veriler = resimli_veriler(klasor.filePath(QStringLiteral("elma.png")));
    for (const int sinif : {1, 3, 8}) {
        for (const GrafikTuru hedef : grafik_turleri) {
            std::vector<std::optional<GrafikTuru>> verilenler{std::nullopt};
            for (const GrafikTuru tur : grafik_turleri)
                if (tur != hedef)
                    verilenler.push_back(tur);
            for (const auto& verilen : verilenler) {
                const CalismaSecimi secim{hedef, verilen, sinif, 1, 2};
                SCOPED_TRACE(yonerge(secim).toStdString() + " sınıf " + std::to_string(sinif));
                const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
                const bool daire = hedef == GrafikTuru::daire || verilen == GrafikTuru::daire;
                const bool iki_sayfa = daire && sinif_puntosu(sinif) > 12;
                EXPECT_EQ(kagit.ogrenci.size(), iki_sayfa ? 2u : 1u);
                // A table's rows (those under a header band, not the list's boxes) leave room to write.
                for (const CalismaSayfasi& sayfa : kagit.ogrenci)
                    for (const Yerlesim& y : sayfa.parcalar)
                        for (std::size_t r = 1; y.cizim->tekrar_alt > 0 && r < y.cizim->kesme_yerleri.size(); ++r)
                            EXPECT_GE((y.cizim->kesme_yerleri[r] - y.cizim->kesme_yerleri[r - 1]) * y.olcek,
                                      12 * baski_dpi / 25.4);
                EXPECT_GE(kagit.cevap.size(), 1u);
                EXPECT_LE(kagit.cevap.size(), kagit.ogrenci.size());
            }
        }
    }
}

namespace {

// The default data set with thirty categories of values 1 to 9.
GrafikVerileri otuz_kategori()
{
    GrafikVerileri veriler = varsayilan_veriler();
    QStringList adlar, degerler;
    for (int i = 1; i <= 30; ++i) {
        adlar << QStringLiteral("Kategori %1").arg(i);
        degerler << QString::number(1 + (i * 7) % 9);
    }
    veriler[anahtar::kategoriler] = adlar.join(QStringLiteral(", "));
    veriler[anahtar::degerler] = degerler.join(QStringLiteral(", "));
    return veriler;
}

} // namespace

// Thirty categories: the tables go on over pages cut between rows only, each further page's part
// under the header band again; each graph part stands whole on one page; nothing leaves a page.
TEST(CalismaKagidiDuzeni, OtuzKategoriBlokKesmeden)
{
    const GrafikVerileri veriler = otuz_kategori();
    const QSizeF alan = calisma_alani();
    for (const auto& [verilen, hedef] : std::vector<std::pair<GrafikTuru, GrafikTuru>>{
             {GrafikTuru::siklik, GrafikTuru::sutun}, {GrafikTuru::cizgi, GrafikTuru::cetele}}) {
        const CalismaSecimi secim{hedef, verilen, varsayilan_sinif, 1, 2};
        SCOPED_TRACE(yonerge(secim).toStdString());
        const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
        EXPECT_GT(kagit.ogrenci.size(), 1u);
        std::map<const Cizim*, int> grafik_parcalari;
        for (const CalismaSayfasi& sayfa : kagit.ogrenci) {
            for (const Yerlesim& y : sayfa.parcalar) {
                EXPECT_LE(y.yer.y() + y.bolge.height() * y.olcek, alan.height() + 0.5);
                EXPECT_LE(y.yer.x() + y.bolge.width() * y.olcek, alan.width() + 0.5);
                const Cizim& c = *y.cizim;
                if (c.kesme_yerleri.empty()) {
                    ++grafik_parcalari[&c];
                    continue;
                }
                // A table's part ends under a row, or is the header band repeated.
                const int alt = y.bolge.top() + y.bolge.height();
                const bool satir_sonu = std::ranges::find(c.kesme_yerleri, alt) != c.kesme_yerleri.end()
                    || alt >= c.kesme_yerleri.back();
                EXPECT_TRUE(satir_sonu || (y.bolge.top() == c.tekrar_ust && alt == c.tekrar_alt)) << alt;
            }
        }
        for (const auto& [cizim, kez] : grafik_parcalari)
            EXPECT_EQ(kez, 1);
    }
}

// The list shows each category as often as its value, in an order the seed alone decides.
TEST(CalismaKagidiDuzeni, KarisikListe)
{
    const std::vector<double> degerler{3, 0, 5, 1};
    const std::vector<int> liste = karisik_liste(degerler, 42);
    ASSERT_EQ(liste.size(), 9u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::ranges::count(liste, i), int(degerler[std::size_t(i)]));
    EXPECT_EQ(karisik_liste(degerler, 42), liste);
    EXPECT_NE(karisik_liste(degerler, 43), liste);

    EXPECT_TRUE(veri_listesi_olur({0, 50, 50}));
    EXPECT_FALSE(veri_listesi_olur({0, 50, 51}));
    EXPECT_FALSE(veri_listesi_olur({2.5, 1}));
    EXPECT_FALSE(veri_listesi_olur({-1, 3}));
}

// A list of observations has one category per observation: with a second group there is none,
// whatever the values, and a worksheet asked for one anyway is refused with the same words.
TEST(CalismaKagidiDuzeni, GrupluVeriListesiOlmaz)
{
    GrafikVerileri veriler = varsayilan_veriler();
    EXPECT_EQ(liste_engeli(veriler, GrafikTuru::siklik), std::nullopt);
    veriler[anahtar::grup_adlari] = QStringLiteral("Kızlar,Erkekler");
    veriler[anahtar::degerler_2] = QStringLiteral("1, 2, 3, 4, 5, 6");
    for (const GrafikTuru hedef : {GrafikTuru::siklik, GrafikTuru::sutun, GrafikTuru::cetele})
        EXPECT_EQ(liste_engeli(veriler, hedef), veri_listesi_grup_engeli) << tur_adi(hedef).toStdString();
    CalismaSecimi secim;
    secim.hedef = GrafikTuru::siklik;
    try {
        calisma_kagidi_hazirla(veriler, secim);
        ADD_FAILURE() << "gruplu veri listesi hazırlandı";
    } catch (const Hata& hata) {
        EXPECT_EQ(hata.tur(), HataTuru::grup);
        EXPECT_EQ(hata.mesaj(), veri_listesi_grup_engeli);
    }
}

namespace {

// A question's block on a page: the one whose first step is its number.
std::optional<int> soru_numarasi(const Cizim& cizim)
{
    const auto* y = cizim.adimlar.empty() ? nullptr : std::get_if<Yazi>(&cizim.adimlar.front());
    static const QRegularExpression numara(QStringLiteral("^([0-9]+)\\.$"));
    const auto m = y ? numara.match(y->metin) : QRegularExpressionMatch();
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}

// The texts of a block in the main colour, one after another.
QString ana_renkli_metin(const Cizim& cizim)
{
    QStringList parcalar;
    for (const Adim& a : cizim.adimlar)
        if (const auto* y = std::get_if<Yazi>(&a); y && y->renk == QColor(ana_renk)) {
            EXPECT_TRUE(y->font.bold()) << y->metin.toStdString();
            parcalar << y->metin;
        }
    return parcalar.join(QLatin1Char(' '));
}

} // namespace

// Questions after the task, for grades and forms across the kinds, through the PDF: each numbered
// from 2 with its sentence (and its options) on the worksheet and the key alike; an open answer as
// text on the key only, right under its sentence; every answer drawn in the main colour and bold on
// the key (with a ring round a right option's letter) and nothing in that colour on the worksheet's
// questions; every word a pupil reads at least the grade's size.
TEST_F(CalismaKagidiPdf, SorularVeCevaplari)
{
    struct Durum {
        std::optional<GrafikTuru> verilen;
        GrafikTuru hedef;
        int sinif;
        SoruBicimi bicim;
    };
    using enum GrafikTuru;
    using enum SoruBicimi;
    const std::vector<Durum> durumlar{
        {std::nullopt, cetele, 2, coktan_secmeli}, {siklik, sutun, 4, acik_uclu}, {siklik, daire, 5, acik_uclu},
        {siklik, daire, 5, coktan_secmeli},        {siklik, cizgi, 7, coktan_secmeli}, {cetele, cizgi, 7, acik_uclu},
    };
    const GrafikVerileri veriler = varsayilan_veriler();
    const QStringList adlar = virgul_bol(veriler.value(anahtar::kategoriler));
    for (const Durum& d : durumlar) {
        CalismaSecimi secim{d.hedef, d.verilen, d.sinif, 7, 11};
        secim.soru_sayisi = 5;
        secim.soru_bicimi = d.bicim;
        secim.soru_tohumu = 3;
        SCOPED_TRACE(yonerge(secim).toStdString() + " sınıf " + std::to_string(d.sinif));
        const std::vector<Soru> sorular = sorulari_uret(calisma_soru_istegi(veriler, secim)).sorular;
        ASSERT_EQ(sorular.size(), 5u);
        const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
        const QString yol = m_klasor.filePath(QStringLiteral("sorular.pdf"));
        calisma_pdf_yaz(kagit, yol);
        const int ogrenci = int(kagit.ogrenci.size());
        // In the order of the page's content: options side by side would be read down their columns.
        const QString calisma = bosluksuz(calistir("pdftotext", {"-raw", "-l", QString::number(ogrenci), yol, "-"}));
        const QString cevap = bosluksuz(calistir("pdftotext", {"-raw", "-f", QString::number(ogrenci + 1), yol, "-"}));
        for (std::size_t i = 0; i < sorular.size(); ++i) {
            const Soru& soru = sorular[i];
            SCOPED_TRACE(soru.cumle.toStdString());
            QString soru_metni = QStringLiteral("%1.%2").arg(i + 2).arg(soru.cumle);
            for (qsizetype k = 0; k < soru.secenekler.size(); ++k)
                soru_metni += secenek_harfi(int(k)) + soru.secenekler[k];
            soru_metni = bosluksuz(soru_metni);
            EXPECT_TRUE(calisma.contains(soru_metni)) << calisma.toStdString();
            EXPECT_TRUE(cevap.contains(soru_metni)) << cevap.toStdString();
            EXPECT_EQ(soru.secenekler.isEmpty(), d.bicim == acik_uclu);
            if (soru.secenekler.isEmpty()) {
                // On the worksheet the next question's number or the end follows the sentence.
                EXPECT_TRUE(cevap.contains(soru_metni + bosluksuz(soru.cevap)));
                const QRegularExpression bos(QRegularExpression::escape(soru_metni) + QStringLiteral("([0-9]+\\.|$)"));
                EXPECT_TRUE(bos.match(calisma).hasMatch());
            }
        }

        std::map<int, QString> ana_renkli;
        std::map<int, int> halkalar;
        for (const auto* sayfalar : {&kagit.ogrenci, &kagit.cevap})
            for (const CalismaSayfasi& sayfa : *sayfalar)
                for (const Yerlesim& y : sayfa.parcalar)
                    if (const std::optional<int> n = soru_numarasi(*y.cizim)) {
                        const QString metin = ana_renkli_metin(*y.cizim);
                        const int halka = int(std::ranges::count_if(y.cizim->adimlar, [](const Adim& a) {
                            return std::holds_alternative<Cokgen>(a);
                        }));
                        if (sayfalar == &kagit.ogrenci) {
                            EXPECT_TRUE(metin.isEmpty() && halka == 0) << *n;
                        } else {
                            ana_renkli[*n] = metin;
                            halkalar[*n] = halka;
                        }
                    }
        ASSERT_EQ(ana_renkli.size(), sorular.size());
        for (std::size_t i = 0; i < sorular.size(); ++i) {
            const Soru& soru = sorular[i];
            const int n = int(i) + 2;
            if (soru.secenekler.isEmpty()) {
                EXPECT_EQ(bosluksuz(ana_renkli[n]), bosluksuz(soru.cevap));
                EXPECT_EQ(halkalar[n], 0);
            } else {
                EXPECT_EQ(bosluksuz(ana_renkli[n]), bosluksuz(secenek_harfi(soru.dogru) + soru.secenekler[soru.dogru]));
                EXPECT_TRUE(soru.cevap.endsWith(soru.secenekler[soru.dogru])); // "yaklaşık 8,33" as "8,33"
                EXPECT_EQ(halkalar[n], 1);
            }
        }

        // The questions' words, on the worksheet and on the key.
        QStringList soru_kelimeleri;
        for (const Soru& soru : sorular)
            soru_kelimeleri << soru.cumle.split(QLatin1Char(' ')) << soru.cevap.split(QLatin1Char(' '))
                            << soru.secenekler.join(QLatin1Char(' ')).split(QLatin1Char(' '));
        double en_kucuk = 1e9;
        QString en_kucuk_kelime;
        int olculen = 0;
        for (const Kelime& k : kelimeler(yol, 1, ogrenci + int(kagit.cevap.size()))) {
            // A turned name comes apart into pieces of letters, which may look like words.
            const bool ad_parcasi = std::ranges::any_of(adlar, [&](const QString& ad) { return ad.contains(k.metin); });
            if (!soru_kelimeleri.contains(k.metin) || ad_parcasi)
                continue;
            ++olculen;
            if (k.boy / 1.117 < en_kucuk) {
                en_kucuk = k.boy / 1.117;
                en_kucuk_kelime = k.metin;
            }
        }
        EXPECT_GT(olculen, 40);
        EXPECT_GE(en_kucuk, sinif_puntosu(d.sinif) - 0.05) << en_kucuk_kelime.toStdString();
    }
}

// When the pupil completes no frame, the given data is the whole task: the instruction says to
// answer the questions, no frame follows (each name once on the page, in the given table), and the
// questions are numbered from 1.
TEST_F(CalismaKagidiPdf, YalnizcaSorular)
{
    const GrafikVerileri veriler = varsayilan_veriler();
    QStringList adlar = virgul_bol(veriler.value(anahtar::kategoriler));
    for (QString& ad : adlar)
        ad = ad.trimmed();
    for (const bool yalnizca : {false, true}) {
        for (const int sayi : {0, 3}) {
            CalismaSecimi secim{GrafikTuru::siklik, GrafikTuru::cetele, 4, 7, 11};
            secim.yalnizca_sorular = yalnizca;
            secim.soru_sayisi = sayi;
            SCOPED_TRACE(yonerge(secim).toStdString() + " " + std::to_string(sayi));
            EXPECT_EQ(yonerge(secim), yalnizca ? QStringLiteral("Çetele tablosundaki verilere göre soruları cevaplayınız.")
                                               : QStringLiteral("1. Çetele tablosundaki verilere göre sıklık tablosunu doldurunuz."));
            const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
            const QString yol = m_klasor.filePath(QStringLiteral("yalnizca.pdf"));
            calisma_pdf_yaz(kagit, yol);
            const QString calisma = calistir("pdftotext", {"-l", QString::number(kagit.ogrenci.size()), yol, "-"});
            const QStringList kelime = calisma.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (sayi == 0) {
                for (const QString& ad : adlar)
                    EXPECT_EQ(kelime.count(ad), yalnizca ? 1 : 2) << ad.toStdString();
            }
            std::vector<int> numaralar;
            for (const CalismaSayfasi& sayfa : kagit.ogrenci)
                for (const Yerlesim& y : sayfa.parcalar)
                    if (const std::optional<int> n = soru_numarasi(*y.cizim))
                        numaralar.push_back(*n);
            std::vector<int> beklenen;
            for (int n = 0; n < sayi; ++n)
                beklenen.push_back(n + (yalnizca ? 1 : 2));
            EXPECT_EQ(numaralar, beklenen);
        }
    }
}

// Thirty categories and ten questions, open and multiple choice: every question block stands
// whole on one page at its own size, on the same page of the worksheet and of the key.
TEST(CalismaKagidiDuzeni, OtuzKategoriOnSoruBolunmez)
{
    const GrafikVerileri veriler = otuz_kategori();
    const QSizeF alan = calisma_alani();
    for (const SoruBicimi bicim : {SoruBicimi::acik_uclu, SoruBicimi::coktan_secmeli}) {
        for (const auto& [verilen, hedef] : std::vector<std::pair<GrafikTuru, GrafikTuru>>{
                 {GrafikTuru::siklik, GrafikTuru::sutun}, {GrafikTuru::cizgi, GrafikTuru::cetele}}) {
            CalismaSecimi secim{hedef, verilen, 7, 1, 2};
            secim.soru_sayisi = 10;
            secim.soru_bicimi = bicim;
            SCOPED_TRACE(yonerge(secim).toStdString() + (bicim == SoruBicimi::acik_uclu ? " açık" : " çoktan"));
            const CalismaKagidi kagit = calisma_kagidi_hazirla(veriler, secim);
            std::map<int, int> ogrenci_sayfasi, cevap_sayfasi;
            for (const auto* sayfalar : {&kagit.ogrenci, &kagit.cevap})
                for (std::size_t s = 0; s < sayfalar->size(); ++s)
                    for (const Yerlesim& y : (*sayfalar)[s].parcalar)
                        if (const std::optional<int> n = soru_numarasi(*y.cizim)) {
                            EXPECT_EQ(y.bolge, QRect(QPoint(0, 0), y.cizim->boyut)) << *n;
                            EXPECT_EQ(y.olcek, 1) << *n;
                            EXPECT_LE(y.yer.y() + y.bolge.height(), alan.height() + 0.5) << *n;
                            auto& yer = sayfalar == &kagit.ogrenci ? ogrenci_sayfasi : cevap_sayfasi;
                            EXPECT_FALSE(yer.contains(*n)) << *n;
                            yer[*n] = int(s);
                        }
            EXPECT_EQ(ogrenci_sayfasi.size(), 10u);
            EXPECT_EQ(ogrenci_sayfasi, cevap_sayfasi);
        }
    }
}
