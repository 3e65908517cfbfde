#include "ortak.h"

#include "metin_sigdirma.h"
#include "sekil_stili.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace {

using sekil_stili::kalin_yuz;

constexpr int en_buyuk = 60; // px
constexpr int en_kucuk = 36; // px

const QString cumle = QStringLiteral("Öğrencilerin en çok sevdiği meyveler ve sebzeler Ağustos ayı");

// px across that `metin` takes in the bold face at `piksel`.
qreal eni(const QString& metin, int piksel) { return genislik(kalin_yuz(piksel), metin); }

// `satir` is a start of `metin` followed by "…", no wider than `en`.
void kisaltilmis_mi(const QString& satir, const QString& metin, const QFont& font, qreal en)
{
    EXPECT_TRUE(satir.endsWith(uc_nokta)) << satir.toStdString();
    EXPECT_TRUE(metin.startsWith(satir.chopped(1))) << satir.toStdString();
    EXPECT_LE(genislik(font, satir), en) << satir.toStdString();
}

} // namespace

TEST(MetinSigdirma, OranliEnKucuk)
{
    const std::vector<std::pair<int, int>> durumlar{{92, 56}, {83, 50}, {60, 36}, {10, 6}, {1, 1}, {0, 1}};
    for (const auto& [piksel, beklenen] : durumlar)
        EXPECT_EQ(oranli_en_kucuk(piksel), beklenen) << piksel;
}

// The sizes are asked for from the largest down and no further than the first that fits, so that
// a test that lays out what it measures leaves the last size it was asked laid out.
TEST(MetinSigdirma, SiganBoyuttaBuyuktenKucugeSorar)
{
    struct Durum {
        const char* ad;
        int en_buyuk, en_kucuk;
        int sinir; // px: the largest size that fits
        std::optional<int> beklenen;
        std::vector<int> sorulanlar;
    };
    const std::vector<Durum> durumlar{
        {"en büyük sığar", 60, 40, 100, 60, {60}},
        {"ilk sığan", 60, 40, 57, 57, {60, 59, 58, 57}},
        {"taban sığar", 60, 57, 57, 57, {60, 59, 58, 57}},
        {"hiçbiri sığmaz: son sorulan taban", 60, 57, 10, std::nullopt, {60, 59, 58, 57}},
        {"boş aralık", 40, 50, 100, std::nullopt, {}},
    };
    for (const Durum& d : durumlar) {
        std::vector<int> sorulanlar;
        const std::optional<QFont> font = sigan_boyutta(d.en_buyuk, d.en_kucuk, kalin_yuz, [&](const QFont& f) {
            sorulanlar.push_back(f.pixelSize());
            return f.pixelSize() <= d.sinir;
        });
        EXPECT_EQ(font.has_value(), d.beklenen.has_value()) << d.ad;
        if (font && d.beklenen) {
            EXPECT_EQ(font->pixelSize(), *d.beklenen) << d.ad;
        }
        EXPECT_EQ(sorulanlar, d.sorulanlar) << d.ad;
    }
}

// One text: it keeps its size where it fits, else takes the largest size at which it fits; at
// the floor it stays whole, is cut by Qt, is cut to the longest start that fits or is broken
// at blanks, as the rule says.
TEST(MetinSigdirma, TekMetinKuralinaGore)
{
    enum class Sonuc { butun, kesik, satirlara, satirlara_kesik };
    struct Durum {
        const char* ad;
        qreal en; // px
        Kisaltma kisaltma;
        qsizetype en_cok_satir;
        int piksel; // the size expected
        Sonuc sonuc;
    };
    const qreal dar = eni(cumle, en_kucuk) * 0.7;
    const std::vector<Durum> durumlar{
        {"sığan metin boyunu korur", eni(cumle, en_buyuk), Kisaltma::yok, 1, en_buyuk, Sonuc::butun},
        {"en büyük sığan boy", eni(cumle, 45), Kisaltma::yok, 1, 45, Sonuc::butun},
        {"sığan metni Qt kesmez", eni(cumle, 45), Kisaltma::kenarda, 1, 45, Sonuc::butun},
        {"tabanda sığan bölünmez", eni(cumle, en_kucuk), Kisaltma::satirlara, 3, en_kucuk, Sonuc::butun},
        {"tabanda bütün kalır", dar, Kisaltma::yok, 1, en_kucuk, Sonuc::butun},
        {"tabanda Qt keser", dar, Kisaltma::kenarda, 1, en_kucuk, Sonuc::kesik},
        {"tabanda sığana kadar kısalır", dar, Kisaltma::sigana_kadar, 1, en_kucuk, Sonuc::kesik},
        {"tabanda satırlara bölünür", dar, Kisaltma::satirlara, 4, en_kucuk, Sonuc::satirlara},
        {"satırlar yetmez: sonuncusu … ile biter", eni(cumle, en_kucuk) / 4, Kisaltma::satirlara, 2, en_kucuk,
         Sonuc::satirlara_kesik},
        {"tek satır: bir boşlukta kesilir", dar, Kisaltma::satirlara, 1, en_kucuk, Sonuc::satirlara_kesik},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Dizgi dizgi = metni_sigdir(cumle, kalin_yuz, {en_buyuk, en_kucuk, ayni_oda(d.en), d.kisaltma, d.en_cok_satir});
        EXPECT_EQ(dizgi.font.pixelSize(), d.piksel);
        const QStringList& satirlar = dizgi.satirlar;
        ASSERT_FALSE(satirlar.isEmpty());
        switch (d.sonuc) {
        case Sonuc::butun:
            EXPECT_EQ(satirlar, QStringList{cumle});
            break;
        case Sonuc::kesik:
            ASSERT_EQ(satirlar.size(), 1);
            kisaltilmis_mi(satirlar.front(), cumle, dizgi.font, d.en);
            break;
        case Sonuc::satirlara:
            EXPECT_GE(satirlar.size(), 2);
            EXPECT_LE(satirlar.size(), d.en_cok_satir);
            EXPECT_EQ(satirlar.join(' '), cumle);
            for (const QString& s : satirlar)
                EXPECT_LE(genislik(dizgi.font, s), d.en) << s.toStdString();
            break;
        case Sonuc::satirlara_kesik:
            ASSERT_EQ(satirlar.size(), d.en_cok_satir);
            kisaltilmis_mi(satirlar.join(' '), cumle, dizgi.font, std::numeric_limits<qreal>::infinity());
            for (const QString& s : satirlar)
                EXPECT_LE(genislik(dizgi.font, s), d.en) << s.toStdString();
            // Broken at blanks: every line but the cut last one ends with a whole word.
            for (qsizetype k = 0; k + 1 < satirlar.size(); ++k)
                EXPECT_TRUE(cumle.contains(satirlar[k] + QLatin1Char(' '))) << satirlar[k].toStdString();
            break;
        }
    }

    // Cut to the longest start that fits, blanks at its end left out: one letter more and the
    // same test fails.
    const Dizgi kisa = metni_sigdir(cumle, kalin_yuz, {en_buyuk, en_kucuk, ayni_oda(dar), Kisaltma::sigana_kadar});
    const QString bas = kisa.satirlar.front().chopped(1);
    qsizetype uzun = bas.size() + 1;
    while (cumle.left(uzun).trimmed() == bas)
        ++uzun;
    EXPECT_GT(genislik(kisa.font, cumle.left(uzun).trimmed() + uc_nokta), dar);
}

// A test of the caller's own decides the size and where a text is cut short, in place of the
// room's width: here a text fits while it has no more than 12 letters and the size is 50 px or less.
TEST(MetinSigdirma, KendiSigmaSinamasi)
{
    const Sigar on_iki = [](const QFont& f, const QString& metin) {
        return f.pixelSize() <= 50 && metin.size() <= 12;
    };
    const Dizgi kisa = metni_sigdir(QStringLiteral("Elma"), kalin_yuz, {en_buyuk, en_kucuk, {}, Kisaltma::sigana_kadar}, on_iki);
    EXPECT_EQ(kisa.font.pixelSize(), 50);
    EXPECT_EQ(kisa.satirlar, QStringList{"Elma"});
    const Dizgi uzun = metni_sigdir(cumle, kalin_yuz, {en_buyuk, en_kucuk, {}, Kisaltma::sigana_kadar}, on_iki);
    EXPECT_EQ(uzun.font.pixelSize(), en_kucuk);
    EXPECT_EQ(uzun.satirlar, QStringList{cumle.left(11) + uc_nokta});
}

// The room may depend on the size: a title that follows its label has less room at a larger
// size, and Qt cuts it where that room ends at the size it is set.
TEST(MetinSigdirma, OdaBoyaGore)
{
    const QString etiket = QStringLiteral("Grafik: ");
    const qreal sag = eni(etiket, 50) + eni(cumle, 50);
    const Oda oda = [&](const QFont& f, qsizetype) { return sag - genislik(f, etiket); };
    const Dizgi sigan = metni_sigdir(cumle, kalin_yuz, {en_buyuk, en_kucuk, oda, Kisaltma::kenarda});
    EXPECT_EQ(sigan.font.pixelSize(), 50);
    EXPECT_EQ(sigan.satirlar, QStringList{cumle});

    const qreal dar = eni(etiket, en_kucuk) + eni(cumle, en_kucuk) / 2;
    const Oda dar_oda = [&](const QFont& f, qsizetype) { return dar - genislik(f, etiket); };
    const Dizgi kesik = metni_sigdir(cumle, kalin_yuz, {en_buyuk, en_kucuk, dar_oda, Kisaltma::kenarda});
    EXPECT_EQ(kesik.font.pixelSize(), en_kucuk);
    ASSERT_EQ(kesik.satirlar.size(), 1);
    kisaltilmis_mi(kesik.satirlar.front(), cumle, kesik.font, dar_oda(kesik.font, 0));
}

// Texts set together take one size, the largest at which each fits its own room; at the floor
// only a text that does not fit is broken, the others keep their one line.
TEST(MetinSigdirma, BirBoydaBirdenCokMetin)
{
    const QStringList metinler{QStringLiteral("Kısa"), cumle, QStringLiteral("Orta uzunlukta bir ad")};
    const auto oda = [&](qreal uzunun_odasi) {
        return [=](const QFont&, qsizetype k) { return k == 1 ? uzunun_odasi : 10000.0; };
    };
    const Dizgiler sigan = metinleri_sigdir(metinler, kalin_yuz, {en_buyuk, en_kucuk, oda(eni(cumle, 45)), Kisaltma::satirlara, 4});
    EXPECT_EQ(sigan.font.pixelSize(), 45);
    ASSERT_EQ(sigan.satirlar.size(), 3u);
    for (qsizetype k = 0; k < metinler.size(); ++k)
        EXPECT_EQ(sigan.satirlar[static_cast<std::size_t>(k)], QStringList{metinler[k]}) << k;

    const Dizgiler dar = metinleri_sigdir(metinler, kalin_yuz, {en_buyuk, en_kucuk, oda(eni(cumle, en_kucuk) / 2), Kisaltma::satirlara, 4});
    EXPECT_EQ(dar.font.pixelSize(), en_kucuk);
    EXPECT_EQ(dar.satirlar[0], QStringList{metinler[0]});
    EXPECT_GE(dar.satirlar[1].size(), 2);
    EXPECT_EQ(dar.satirlar[1].join(' '), cumle);
    EXPECT_EQ(dar.satirlar[2], QStringList{metinler[2]});

    // Nothing to fit fits at once.
    const Dizgiler bos = metinleri_sigdir({}, kalin_yuz, {en_buyuk, en_kucuk, oda(0), Kisaltma::satirlara, 4});
    EXPECT_EQ(bos.font.pixelSize(), en_buyuk);
    EXPECT_TRUE(bos.satirlar.empty());
}

// A box of a table's cell: one line at the font's size where it fits, else smaller down to
// 60 %, else at 60 % on the lines the box's height holds, the last cut with "…".
TEST(MetinSigdirma, KutuyaSigdirilmis)
{
    const QFont font = kalin_yuz(en_buyuk);
    const QFontMetricsF taban(kalin_yuz(oranli_en_kucuk(en_buyuk)));
    const qreal dar = eni(cumle, en_kucuk) / 3;
    struct Durum {
        const char* ad;
        qreal en, boy; // px
        int piksel;
        qsizetype satir; // 0: as many as it takes
        bool kesik;
    };
    const std::vector<Durum> durumlar{
        {"sığar", eni(cumle, en_buyuk), 0, en_buyuk, 1, false},
        {"küçülür", eni(cumle, 45), 0, 45, 1, false},
        {"iki satırlık kutu", dar, taban.height() + taban.lineSpacing() + 0.5, en_kucuk, 2, true},
        {"bir satırdan alçak kutu", dar, taban.height() / 2, en_kucuk, 1, true},
        {"sınırsız boy", dar, std::numeric_limits<qreal>::infinity(), en_kucuk, 0, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const Dizgi dizgi = sigdirilmis(cumle, font, d.en, d.boy);
        EXPECT_EQ(dizgi.font.pixelSize(), d.piksel);
        if (d.satir > 0) {
            EXPECT_EQ(dizgi.satirlar.size(), d.satir);
        }
        EXPECT_EQ(dizgi.satirlar.back().endsWith(uc_nokta), d.kesik);
        if (!d.kesik) {
            EXPECT_EQ(dizgi.satirlar.join(' '), cumle);
        }
        for (const QString& s : dizgi.satirlar)
            EXPECT_LE(genislik(dizgi.font, s), d.en) << s.toStdString();
    }
}

// A word wider than its line is cut between graphemes, never inside a letter with its marks.
TEST(MetinSigdirma, UzunKelimeHarfBolunmez)
{
    QString kelime;
    for (int i = 0; i < 12; ++i)
        kelime += QStringLiteral("e\u0301");
    const QFont font = kalin_yuz(en_kucuk);
    const QStringList parcalar = satirlara_bol(kelime, font, genislik(font, kelime) / 3);
    EXPECT_GE(parcalar.size(), 3);
    EXPECT_EQ(parcalar.join(QString()), kelime);
    for (const QString& p : parcalar) {
        EXPECT_FALSE(p.startsWith(QChar(0x0301))) << p.toStdString();
        EXPECT_LE(genislik(font, p), genislik(font, kelime) / 3) << p.toStdString();
    }
}
