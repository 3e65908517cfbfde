#include "bozuk_veriler.h"
#include "ortak.h"

#include "ayarlar.h"
#include "grafik_turu.h"
#include "hata.h"
#include "veri_kumesi.h"

#include <QDir>
#include <QImage>

#include <vector>

namespace {

GrafikVerileri kayit(const QString& kategoriler, const QString& degerler, const QString& oran = QStringLiteral("1"),
                     const QString& dosyalar = QString())
{
    GrafikVerileri v = varsayilan_veriler();
    v[anahtar::kategoriler] = kategoriler;
    v[anahtar::degerler] = degerler;
    v[anahtar::oran] = oran;
    v[anahtar::dosyalar] = dosyalar;
    return v;
}

} // namespace

// Categories are trimmed with their empty items kept; the title and the captions stay as stored.
// The kinds without pictures neither read the ratio nor look at the picture files.
TEST(VeriKumesi, KayittakiMetinlerOkunur)
{
    GrafikVerileri v = kayit(QStringLiteral(" Elma ,,\u00a0Muz\t"), QStringLiteral("1, 2.5 ,-0"), QStringLiteral("abc"),
                             QStringLiteral("yok.png"));
    v[anahtar::baslik] = QStringLiteral(" Sevilen Meyveler ");
    v[anahtar::x_label] = QStringLiteral(" Meyve");
    v[anahtar::y_label] = QStringLiteral("Sayı  ");
    for (const GrafikTuru tur : {GrafikTuru::sutun, GrafikTuru::cetele, GrafikTuru::siklik}) {
        SCOPED_TRACE(tur_adi(tur).toStdString());
        const VeriKumesi veri = veri_kumesi_oku(tur, v);
        EXPECT_EQ(veri.tur, tur);
        EXPECT_EQ(veri.kategoriler, QStringList({"Elma", "", "Muz"}));
        EXPECT_EQ(veri.degerler, std::vector<double>({1, 2.5, 0}));
        EXPECT_EQ(veri.baslik, QStringLiteral(" Sevilen Meyveler "));
        EXPECT_EQ(veri.x_label, QStringLiteral(" Meyve"));
        EXPECT_EQ(veri.y_label, QStringLiteral("Sayı  "));
        EXPECT_EQ(veri.oran_degeri, 1.0);
        EXPECT_TRUE(veri.resim_yollari.isEmpty());
        EXPECT_TRUE(veri.satir_resimleri.empty());
    }
}

// The picture of each row: for "Nesne Grafiği" item i of the list (item 0 when the list is
// shorter), for "Şekil Grafiği" always item 0, trimmed; empty where the item names nothing to
// open (the empty text, "Seçilmedi...", a path at which nothing exists). Each picture is opened
// with the data set; a folder is kept, and the fault of opening it waits for the table.
TEST(VeriKumesi, SatirlarinResimleri)
{
    GeciciCalismaKlasoru klasor;
    for (const char* ad : {"kirmizi.png", "yesil.png", "mavi.png"}) {
        QImage resim(1, 1, QImage::Format_RGB32);
        resim.fill(Qt::red);
        ASSERT_TRUE(resim.save(QString::fromLatin1(ad)));
    }
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("klasör.png")));
    const struct {
        const char* ad;
        GrafikTuru tur;
        const char* degerler; // one category per value
        const char* dosyalar;
        QStringList yollar;
    } durumlar[] = {
        {"own pictures, the first beyond the list", GrafikTuru::nesne, "1, 1, 1, 1, 1",
         " kirmizi.png ,yesil.png,\tmavi.png", {"kirmizi.png", "yesil.png", "mavi.png", "kirmizi.png", "kirmizi.png"}},
        {"one shared picture", GrafikTuru::sekil, "1, 1, 1, 1, 1", " kirmizi.png ,yesil.png,\tmavi.png",
         {"kirmizi.png", "kirmizi.png", "kirmizi.png", "kirmizi.png", "kirmizi.png"}},
        {"an empty item", GrafikTuru::nesne, "1, 1", "kirmizi.png,", {"kirmizi.png", ""}},
        {"a blank item", GrafikTuru::nesne, "1, 1", "kirmizi.png, ", {"kirmizi.png", ""}},
        {"the placeholder", GrafikTuru::nesne, "1, 1", "kirmizi.png,Seçilmedi...", {"kirmizi.png", ""}},
        {"a missing file", GrafikTuru::nesne, "1, 1", "kirmizi.png, yok.png", {"kirmizi.png", ""}},
        {"a folder", GrafikTuru::nesne, "1, 1", "kirmizi.png,klasör.png", {"kirmizi.png", "klasör.png"}},
        {"a blank first item", GrafikTuru::nesne, "0", " , mavi.png", {""}},
        {"no picture", GrafikTuru::sekil, "0", "", {""}},
        {"no shared picture", GrafikTuru::sekil, "0", "Seçilmedi...", {""}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString degerler = QString::fromUtf8(d.degerler);
        QStringList kategoriler;
        for (qsizetype i = 0; i < degerler.count(QLatin1Char(',')) + 1; ++i)
            kategoriler << QStringLiteral("K%1").arg(i + 1);
        const GrafikVerileri v
            = kayit(kategoriler.join(QLatin1Char(',')), degerler, QStringLiteral("1"), QString::fromUtf8(d.dosyalar));
        const VeriKumesi veri = veri_kumesi_oku(d.tur, v);
        EXPECT_EQ(veri.resim_yollari, d.yollar);
        ASSERT_EQ(veri.satir_resimleri.size(), std::size_t(d.yollar.size()));
        for (qsizetype i = 0; i < d.yollar.size(); ++i) {
            const AcilanResim& resim = veri.satir_resimleri[std::size_t(i)];
            if (d.yollar[i] == QStringLiteral("klasör.png"))
                EXPECT_THROW(resim.resim(), Hata);
            else
                EXPECT_EQ(resim.resim().size(), d.yollar[i].isEmpty() ? QSize(0, 0) : QSize(1, 1)) << i;
        }
    }
}

// Each fault is found here, once, with one wording: the renderers take only what passes.
TEST(VeriKumesi, BozukVerilerReddedilir)
{
    for (const BozukVeri& d : bozuk_veriler) {
        SCOPED_TRACE(d.ad);
        try {
            veri_kumesi_oku(d.tur, kayit(QString::fromUtf8(d.kategoriler), QString::fromUtf8(d.degerler),
                                         QString::fromUtf8(d.oran)));
            ADD_FAILURE() << "no error";
        } catch (const Hata& e) {
            EXPECT_TRUE(e.mesaj().startsWith(QString::fromUtf8(d.mesaj))) << e.what();
            EXPECT_EQ(e.tur(), d.hata_turu);
        }
    }
}

// Further groups are read beside the first, whose values stay in `degerler`; their faults are
// the first group's, naming the group. The kinds that show one group refuse several, naming the
// kinds that show groups, before they look at the further groups' values.
TEST(VeriKumesi, VeriGruplari)
{
    GrafikVerileri v = kayit(QStringLiteral("Elma, Armut"), QStringLiteral("1, 2"));
    v[anahtar::grup_adlari] = QStringLiteral(" Kızlar ,,Öğretmenler");
    v[anahtar::degerler_2] = QStringLiteral("3, 4.5");
    v[anahtar::degerler_3] = QStringLiteral("0,-1");
    for (const GrafikTuru tur : {GrafikTuru::sutun, GrafikTuru::siklik, GrafikTuru::cizgi}) {
        SCOPED_TRACE(tur_adi(tur).toStdString());
        const VeriKumesi veri = veri_kumesi_oku(tur, v);
        EXPECT_EQ(veri.degerler, std::vector<double>({1, 2}));
        ASSERT_EQ(grup_sayisi(veri), 3u);
        EXPECT_EQ(grup_degerleri(veri, 1), std::vector<double>({3, 4.5}));
        EXPECT_EQ(grup_degerleri(veri, 2), std::vector<double>({0, -1}));
        EXPECT_EQ(veri.grup_adlari, QStringList({"Kızlar", "2. Grup", "Öğretmenler"}));
    }
    const VeriKumesi tek = veri_kumesi_oku(GrafikTuru::sutun, kayit(QStringLiteral("Elma"), QStringLiteral("1")));
    EXPECT_EQ(grup_sayisi(tek), 1u);
    EXPECT_EQ(tek.grup_adlari, QStringList({"1. Grup"}));

    const struct {
        const char* ad;
        GrafikTuru tur;
        const char* degerler_2;
        HataTuru hata;
        const char* mesaj;
    } durumlar[] = {
        {"a word", GrafikTuru::sutun, "3, abc", HataTuru::deger,
         "'Kızlar' veri grubunda 2. değer okunamadı: 'abc' bir sayı değil"},
        {"a value short", GrafikTuru::siklik, "3", HataTuru::deger,
         "'Kızlar' veri grubunda 2 kategori var ama 1 değer var: her kategoriye bir değer yazın."},
        {"tally", GrafikTuru::cetele, "3, abc", HataTuru::grup, "Çetele Tablosu tek bir veri grubu gösterir"},
        {"shape", GrafikTuru::sekil, "3, 4", HataTuru::grup, "Şekil Grafiği tek bir veri grubu gösterir"},
        {"object", GrafikTuru::nesne, "3, 4", HataTuru::grup, "Nesne Grafiği tek bir veri grubu gösterir"},
        {"pie", GrafikTuru::daire, "3, 4", HataTuru::grup, "Daire Grafiği tek bir veri grubu gösterir"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GrafikVerileri iki = kayit(QStringLiteral("Elma, Armut"), QStringLiteral("1, 2"));
        iki[anahtar::grup_adlari] = QStringLiteral("Erkekler,Kızlar");
        iki[anahtar::degerler_2] = QString::fromUtf8(d.degerler_2);
        try {
            veri_kumesi_oku(d.tur, iki);
            ADD_FAILURE() << "not refused";
        } catch (const Hata& e) {
            EXPECT_EQ(e.tur(), d.hata);
            EXPECT_TRUE(e.mesaj().contains(QString::fromUtf8(d.mesaj))) << e.mesaj().toStdString();
            if (d.hata == HataTuru::grup) {
                EXPECT_TRUE(e.mesaj().contains(QStringLiteral("verilerde 2 veri grubu var"))) << e.mesaj().toStdString();
                EXPECT_TRUE(e.mesaj().contains(QStringLiteral("Sütun Grafiği, Sıklık Tablosu, Çizgi Grafiği")));
            }
        }
    }
}
