#include "bozuk_veriler.h"
#include "ortak.h"

#include "grafik_komutu.h"
#include "grafik_turu.h"
#include "hata.h"
#include "veritabani.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <functional>

namespace {

const QString ilk_yol = QStringLiteral("Çıktılar/Sütun Grafiği_14_03_22.png");

// A working folder with its database, a stopped clock and a renderer that records its calls
// and draws a small picture whose width tells the calls apart.
struct Ortam {
    GeciciCalismaKlasoru klasor;
    Veritabani conn = Veritabani::veritabani_ac();
    CizimAraclari araclar{[this] { return saat; }, std::mt19937(1)};
    GrafikVerileri veriler = varsayilan_veriler();
    QTime saat{14, 3, 22};
    int cagri = 0;
    VeriKumesi son_veri;
    std::function<Cizim()> cizim_ozel; // replaces the picture, e.g. to fail

    Cizici cizici()
    {
        return [this](const VeriKumesi& veri, std::mt19937&) {
            ++cagri;
            son_veri = veri;
            if (cizim_ozel)
                return cizim_ozel();
            Cizim c;
            c.boyut = QSize(20 + cagri, 10);
            c.ekle(DoluDikdortgen{QRect(0, 0, 5, 5), Qt::red});
            return c;
        };
    }

    CizimSonucu olustur(const QString& secim, Sayfa sayfa = Sayfa::cevap_anahtari)
    {
        return grafik_olustur(TurSecimi::oku(secim), veriler, conn, araclar, cizici(), sayfa);
    }
    CizimSonucu olustur(GrafikTuru tur = GrafikTuru::sutun, Sayfa sayfa = Sayfa::cevap_anahtari)
    {
        return olustur(tur_adi(tur), sayfa);
    }

    std::optional<QString> kayit(GrafikTuru tur = GrafikTuru::sutun)
    {
        return conn.grafik_kaydi_bul(onbellek_anahtari(tur, veriler));
    }

    int kayit_sayisi() { return conn.baglanti().execAndGet("SELECT count(*) FROM grafikler").getInt(); }

    QStringList resimler() const { return QDir(cikti_klasoru).entryList({QStringLiteral("*.png")}, QDir::Files); }
};

Hata yakalanan_hata(const std::function<void()>& is)
{
    try {
        is();
    } catch (const Hata& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return Hata(HataTuru::deger, QString());
}

QString hata_mesaji(const std::function<void()>& is)
{
    return yakalanan_hata(is).mesaj();
}

int resim_genisligi(const QString& yol)
{
    return QImage(yol).width();
}

} // namespace

TEST(GrafikKomutu, IlkIstekCizerAyniIstekOnbellektenGelir)
{
    Ortam o;
    const CizimSonucu ilk = o.olustur();
    EXPECT_FALSE(ilk.onbellekten);
    EXPECT_EQ(ilk.dosya_yolu, ilk_yol);
    EXPECT_EQ(resim_genisligi(ilk_yol), 21);
    EXPECT_EQ(o.kayit(), ilk_yol);
    EXPECT_EQ(o.son_veri.tur, GrafikTuru::sutun);
    EXPECT_EQ(o.son_veri.kategoriler, QStringList({"Elma", "Armut", "Muz", "Çilek", "Kivi", "Karpuz"}));
    EXPECT_EQ(o.son_veri.degerler, std::vector<double>({6, 8, 12, 10, 5, 9}));
    EXPECT_EQ(o.son_veri.baslik, QStringLiteral("Sevilen Meyveler"));
    EXPECT_EQ(o.son_veri.oran_degeri, 1.0);

    o.saat = QTime(15, 0, 0);
    const CizimSonucu ikinci = o.olustur();
    EXPECT_TRUE(ikinci.onbellekten);
    EXPECT_EQ(ikinci.dosya_yolu, ilk_yol);
    EXPECT_EQ(o.cagri, 1);
    EXPECT_EQ(o.resimler().size(), 1);
    EXPECT_EQ(o.kayit_sayisi(), 1);
}

TEST(GrafikKomutu, SilinenResimYeniAdlaCizilirKaydiYenilenir)
{
    Ortam o;
    o.olustur();
    ASSERT_TRUE(QFile::remove(ilk_yol));
    o.saat = QTime(9, 5, 7);
    const CizimSonucu sonuc = o.olustur();
    EXPECT_FALSE(sonuc.onbellekten);
    EXPECT_EQ(sonuc.dosya_yolu, QStringLiteral("Çıktılar/Sütun Grafiği_09_05_07.png"));
    EXPECT_TRUE(QFileInfo::exists(sonuc.dosya_yolu));
    EXPECT_EQ(o.kayit(), sonuc.dosya_yolu);
    EXPECT_EQ(o.kayit_sayisi(), 1);
    EXPECT_EQ(o.cagri, 2);
}

TEST(GrafikKomutu, ResmiDegistirenHerGirdiYeniCizimIster)
{
    struct Degisiklik {
        const char* ad;
        std::function<void(GrafikVerileri&, GrafikTuru&)> uygula;
    };
    const Degisiklik degisiklikler[] = {
        {"title", [](GrafikVerileri& v, GrafikTuru&) { v[anahtar::baslik] = "Sevilen Sebzeler"; }},
        {"x caption", [](GrafikVerileri& v, GrafikTuru&) { v[anahtar::x_label] = "Meyve"; }},
        {"y caption", [](GrafikVerileri& v, GrafikTuru&) { v[anahtar::y_label] = "Öğrenci"; }},
        {"ratio", [](GrafikVerileri& v, GrafikTuru&) { v[anahtar::oran] = "2"; }},
        {"picture paths", [](GrafikVerileri& v, GrafikTuru&) { v[anahtar::dosyalar] = "yok.png"; }},
        {"blanks of the saved lists",
         [](GrafikVerileri& v, GrafikTuru&) {
             v[anahtar::kategoriler] = "Elma,Armut,Muz,Çilek,Kivi,Karpuz";
             v[anahtar::degerler] = "6,8,12,10,5,9";
         }},
        {"a value", [](GrafikVerileri& v, GrafikTuru&) { v[anahtar::degerler] = "6, 8, 12, 10, 5, 10"; }},
        {"the kind", [](GrafikVerileri&, GrafikTuru& tur) { tur = GrafikTuru::cetele; }},
    };
    for (const Degisiklik& d : degisiklikler) {
        SCOPED_TRACE(d.ad);
        Ortam o;
        o.olustur();
        GrafikTuru tur = GrafikTuru::sutun;
        d.uygula(o.veriler, tur);
        const CizimSonucu sonuc = o.olustur(tur);
        EXPECT_FALSE(sonuc.onbellekten);
        EXPECT_EQ(o.cagri, 2);
        const QString sira = tur == GrafikTuru::sutun ? QStringLiteral("_2") : QString();
        EXPECT_EQ(sonuc.dosya_yolu, QStringLiteral("Çıktılar/%1_14_03_22%2.png").arg(tur_adi(tur), sira));
        EXPECT_EQ(resim_genisligi(ilk_yol), 21) << "the first picture stays as it was";
    }
}

TEST(GrafikKomutu, ResminIcerigiDegisinceYenidenCizilir)
{
    Ortam o;
    {
        QFile resim("kedi.png");
        ASSERT_TRUE(resim.open(QIODevice::WriteOnly));
        resim.write("ilk kedi");
    }
    o.veriler[anahtar::dosyalar] = QStringLiteral(" kedi.png ,Seçilmedi...");
    EXPECT_FALSE(o.olustur(GrafikTuru::sekil).onbellekten);
    EXPECT_TRUE(o.olustur(GrafikTuru::sekil).onbellekten);

    const QDateTime zaman = QFileInfo("kedi.png").lastModified();
    {
        QFile resim("kedi.png");
        ASSERT_TRUE(resim.open(QIODevice::ReadWrite));
        ASSERT_TRUE(resim.setFileTime(zaman.addSecs(60), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(o.olustur(GrafikTuru::sekil).onbellekten) << "a newer picture under the same name";
    EXPECT_TRUE(o.olustur(GrafikTuru::sekil).onbellekten);

    {
        QFile resim("kedi.png");
        ASSERT_TRUE(resim.open(QIODevice::Append));
        resim.write(" ve yavrusu");
        ASSERT_TRUE(resim.setFileTime(zaman.addSecs(60), QFileDevice::FileModificationTime));
    }
    EXPECT_FALSE(o.olustur(GrafikTuru::sekil).onbellekten) << "same time, other size";
    EXPECT_EQ(o.cagri, 3);
}

TEST(GrafikKomutu, AnahtarBirlesenMetinleriAyirtEder)
{
    struct Cift {
        const char* ad;
        QString kategoriler1, degerler1, kategoriler2, degerler2;
    };
    const Cift ciftler[] = {
        {"the joining underscore moves", "a_b", "1", "a", "b_1"},
        {"a quote inside a text", "a\",\"b", "1", "a", "\"b\",\"1"},
    };
    for (const Cift& c : ciftler) {
        SCOPED_TRACE(c.ad);
        GrafikVerileri v1 = varsayilan_veriler();
        GrafikVerileri v2 = v1;
        v1[anahtar::kategoriler] = c.kategoriler1;
        v1[anahtar::degerler] = c.degerler1;
        v2[anahtar::kategoriler] = c.kategoriler2;
        v2[anahtar::degerler] = c.degerler2;
        EXPECT_NE(onbellek_anahtari(GrafikTuru::sutun, v1), onbellek_anahtari(GrafikTuru::sutun, v2));
    }
}

// A data set of one group, its group keys missing or empty, keeps the key of earlier versions;
// two data sets that differ only in a further group's values or names have two keys.
TEST(GrafikKomutu, AnahtarVeriGruplariniAyirtEder)
{
    const GrafikVerileri tek = varsayilan_veriler();
    GrafikVerileri bos_gruplu = tek;
    bos_gruplu[anahtar::grup_adlari] = QString();
    bos_gruplu[anahtar::degerler_2] = QString();
    EXPECT_EQ(onbellek_anahtari(GrafikTuru::sutun, bos_gruplu), onbellek_anahtari(GrafikTuru::sutun, tek));

    GrafikVerileri iki = tek;
    iki[anahtar::grup_adlari] = QStringLiteral("Kızlar,Erkekler");
    iki[anahtar::degerler_2] = QStringLiteral("1, 2, 3, 4, 5, 6");
    GrafikVerileri baska_deger = iki;
    baska_deger[anahtar::degerler_2] = QStringLiteral("1, 2, 3, 4, 5, 7");
    GrafikVerileri baska_ad = iki;
    baska_ad[anahtar::grup_adlari] = QStringLiteral("Kızlar,Oğlanlar");
    const QStringList anahtarlar{onbellek_anahtari(GrafikTuru::sutun, tek), onbellek_anahtari(GrafikTuru::sutun, iki),
                                 onbellek_anahtari(GrafikTuru::sutun, baska_deger),
                                 onbellek_anahtari(GrafikTuru::sutun, baska_ad),
                                 onbellek_anahtari(GrafikTuru::sutun, iki, Sayfa::bos_kagit)};
    EXPECT_EQ(QSet<QString>(anahtarlar.begin(), anahtarlar.end()).size(), anahtarlar.size()) << anahtarlar.join('\n').toStdString();
}

TEST(GrafikKomutu, AyniSaniyedekiResimlerSiraNumarasiAlir)
{
    Ortam o;
    {
        // Something else already holds the third name; it is left alone.
        QDir().mkdir(cikti_klasoru);
        QFile baska(QStringLiteral("Çıktılar/Sütun Grafiği_14_03_22_3.png"));
        ASSERT_TRUE(baska.open(QIODevice::WriteOnly));
        baska.write("baska");
    }
    QStringList yollar;
    for (const QString degerler : {"1, 2, 3, 4, 5, 6", "2, 2, 3, 4, 5, 6", "3, 2, 3, 4, 5, 6"}) {
        o.veriler[anahtar::degerler] = degerler;
        yollar << o.olustur().dosya_yolu;
        EXPECT_EQ(o.kayit(), yollar.back());
    }
    EXPECT_EQ(yollar, QStringList({ilk_yol, "Çıktılar/Sütun Grafiği_14_03_22_2.png",
                                   "Çıktılar/Sütun Grafiği_14_03_22_4.png"}));
    EXPECT_EQ(resim_genisligi(yollar[0]), 21);
    EXPECT_EQ(resim_genisligi(yollar[1]), 22);
    EXPECT_EQ(resim_genisligi(yollar[2]), 23);
    QFile baska(QStringLiteral("Çıktılar/Sütun Grafiği_14_03_22_3.png"));
    ASSERT_TRUE(baska.open(QIODevice::ReadOnly));
    EXPECT_EQ(baska.readAll(), "baska");
}

// The pupil's page is drawn through the same command under its own name and its own cache row;
// the answer key and the pupil's page of one data set never serve each other.
TEST(GrafikKomutu, BosKagitKendiAdiylaVeKendiKaydiylaCizilir)
{
    Ortam o;
    const QString cevap_yolu = QStringLiteral("Çıktılar/Çetele Tablosu_14_03_22.png");
    const QString bos_yolu = QStringLiteral("Çıktılar/Çetele Tablosu_14_03_22_boş.png");
    const CizimSonucu bos = o.olustur(GrafikTuru::cetele, Sayfa::bos_kagit);
    EXPECT_FALSE(bos.onbellekten);
    EXPECT_EQ(bos.dosya_yolu, bos_yolu);
    EXPECT_EQ(o.son_veri.sayfa, Sayfa::bos_kagit);
    EXPECT_EQ(o.olustur(GrafikTuru::cetele, Sayfa::bos_kagit).dosya_yolu, bos_yolu);
    EXPECT_EQ(o.cagri, 1) << "the pupil's page from the cache";

    const CizimSonucu cevap = o.olustur(GrafikTuru::cetele);
    EXPECT_FALSE(cevap.onbellekten) << "the pupil's page does not serve the answer key";
    EXPECT_EQ(cevap.dosya_yolu, cevap_yolu);
    EXPECT_EQ(o.son_veri.sayfa, Sayfa::cevap_anahtari);
    EXPECT_EQ(o.olustur(GrafikTuru::cetele).dosya_yolu, cevap_yolu);
    EXPECT_TRUE(o.olustur(GrafikTuru::cetele, Sayfa::bos_kagit).onbellekten);
    EXPECT_EQ(o.cagri, 2);
    EXPECT_EQ(o.kayit_sayisi(), 2);
    EXPECT_EQ(o.conn.grafik_kaydi_bul(onbellek_anahtari(GrafikTuru::cetele, o.veriler, Sayfa::bos_kagit)), bos_yolu);
    EXPECT_EQ(o.kayit(GrafikTuru::cetele), cevap_yolu);

    // Another data set in the same second: the number comes before "_boş".
    o.veriler[anahtar::degerler] = QStringLiteral("1, 2, 3, 4, 5, 6");
    EXPECT_EQ(o.olustur(GrafikTuru::cetele, Sayfa::bos_kagit).dosya_yolu, QStringLiteral("Çıktılar/Çetele Tablosu_14_03_22_2_boş.png"));
    EXPECT_EQ(o.olustur(GrafikTuru::cetele).dosya_yolu, QStringLiteral("Çıktılar/Çetele Tablosu_14_03_22_2.png"));
    EXPECT_EQ(o.resimler().size(), 4);
}

// The answer key keeps the key under which earlier versions stored it, so their rows still serve
// (those of the column chart once their files keep the seed of their colours).
TEST(GrafikKomutu, CevapAnahtarininOnbellekAnahtariDegismez)
{
    Ortam o;
    const QString eski_anahtar = QStringLiteral(
        R"(["Sütun Grafiği","Sevilen Meyveler","Meyve Adı","Sayı","Elma, Armut, Muz, Çilek, Kivi, Karpuz",)"
        R"("6, 8, 12, 10, 5, 9","1","",[null]])");
    EXPECT_EQ(onbellek_anahtari(GrafikTuru::sutun, o.veriler), eski_anahtar);
    EXPECT_EQ(onbellek_anahtari(GrafikTuru::sutun, o.veriler, Sayfa::cevap_anahtari), eski_anahtar);
    EXPECT_NE(onbellek_anahtari(GrafikTuru::sutun, o.veriler, Sayfa::bos_kagit), eski_anahtar);

    QDir().mkdir(cikti_klasoru);
    Cizim tohumlu;
    tohumlu.boyut = QSize(4, 3);
    tohumlu.tohum = 7;
    resmi_kaydet(tohumlu, QStringLiteral("Çıktılar/eski.png"));
    o.conn.grafik_kaydi_ekle(eski_anahtar, QStringLiteral("Çıktılar/eski.png"));
    const CizimSonucu eski = o.olustur();
    EXPECT_TRUE(eski.onbellekten);
    EXPECT_EQ(eski.dosya_yolu, QStringLiteral("Çıktılar/eski.png"));
    EXPECT_FALSE(o.olustur(GrafikTuru::sutun, Sayfa::bos_kagit).onbellekten);
}

// Faults in the data set stop the command before the folder is touched or a renderer runs.
TEST(GrafikKomutu, OkunamayanVeriAnlasilirBirHataVerirHicbirSeyYazmaz)
{
    for (const BozukVeri& d : bozuk_veriler) {
        SCOPED_TRACE(d.ad);
        Ortam o;
        o.veriler[anahtar::kategoriler] = QString::fromUtf8(d.kategoriler);
        o.veriler[anahtar::degerler] = QString::fromUtf8(d.degerler);
        o.veriler[anahtar::oran] = QString::fromUtf8(d.oran);
        EXPECT_EQ(yakalanan_hata([&] { o.olustur(d.tur); }).tur(), d.hata_turu);
        EXPECT_EQ(o.cagri, 0);
        EXPECT_FALSE(QFileInfo::exists(cikti_klasoru));
        EXPECT_EQ(o.kayit_sayisi(), 0);
    }
    Ortam o;
    const Hata bilinmeyen = yakalanan_hata([&] { o.olustur(QStringLiteral("Pasta Grafiği")); });
    EXPECT_TRUE(bilinmeyen.mesaj().startsWith(QStringLiteral("'Pasta Grafiği' bilinen bir grafik türü değil")))
        << bilinmeyen.what();
    EXPECT_EQ(bilinmeyen.tur(), HataTuru::tur);
    EXPECT_EQ(o.cagri, 0);
    EXPECT_FALSE(QFileInfo::exists(cikti_klasoru));
    EXPECT_EQ(o.kayit_sayisi(), 0);
}

// Only the picture graphs read the ratio: a ratio left over from one of them does not block the
// kinds whose window has no field to mend it, and they get 1.
TEST(GrafikKomutu, OranYalnizResimliTurlerdeOkunur)
{
    for (const GrafikTuru tur : {GrafikTuru::sutun, GrafikTuru::cetele, GrafikTuru::siklik}) {
        for (const QString& oran : {QStringLiteral("abc"), QString(), QStringLiteral("0"), QStringLiteral("-2")}) {
            SCOPED_TRACE(tur_adi(tur).toStdString() + " / '" + oran.toStdString() + "'");
            Ortam o;
            o.veriler[anahtar::oran] = oran;
            EXPECT_FALSE(o.olustur(tur).onbellekten);
            EXPECT_EQ(o.cagri, 1);
            EXPECT_EQ(o.son_veri.oran_degeri, 1.0);
        }
    }
    Ortam o;
    QFile(QStringLiteral("kedi.png")).open(QIODevice::WriteOnly);
    o.veriler[anahtar::dosyalar] = QStringLiteral("kedi.png");
    o.veriler[anahtar::oran] = QStringLiteral(" 2.5 ");
    o.olustur(GrafikTuru::nesne);
    EXPECT_EQ(o.son_veri.oran_degeri, 2.5);
}

// A picture graph in which no row that has pictures to draw has a picture file would come out
// as an empty table: it is refused before anything is written, naming the kind and the button
// where pictures are chosen. Rows without a picture beside rows with one still draw.
TEST(GrafikKomutu, CizilecekResmiOlmayanResimliGrafikReddedilir)
{
    struct Durum {
        const char* ad;
        GrafikTuru tur;
        QString kategoriler, degerler, oran, dosyalar;
        bool cizilir;
    };
    const QString meyveler = QStringLiteral("Elma, Armut, Muz, Çilek, Kivi, Karpuz");
    const QString alti = QStringLiteral("6, 8, 12, 10, 5, 9");
    const Durum durumlar[] = {
        {"no picture chosen", GrafikTuru::sekil, meyveler, alti, "1", "", false},
        {"the placeholder", GrafikTuru::sekil, meyveler, alti, "1", "Seçilmedi...", false},
        {"a picture since deleted", GrafikTuru::sekil, meyveler, alti, "1", " yok.png ", false},
        {"no row has its picture", GrafikTuru::nesne, meyveler, alti, "1", "Seçilmedi...,,yok.png", false},
        {"only a row without pictures to draw has one", GrafikTuru::nesne, "Elma, Armut", "0, 3", "1",
         "kedi.png, yok.png", false},
        {"the ratio leaves the row without a picture empty", GrafikTuru::nesne, "Elma, Armut", "3, 1", "2",
         "kedi.png, yok.png", true},
        {"one row of several has its picture", GrafikTuru::nesne, meyveler, alti, "1", "Seçilmedi...,kedi.png", true},
        {"the first picture serves the rows beyond the list", GrafikTuru::nesne, meyveler, alti, "1", "kedi.png", true},
        {"the shared picture", GrafikTuru::sekil, meyveler, alti, "1", "kedi.png,yok.png", true},
        {"nothing to draw in any row", GrafikTuru::sekil, "Elma, Armut", "0, -2", "1", "", true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Ortam o;
        QFile(QStringLiteral("kedi.png")).open(QIODevice::WriteOnly);
        o.veriler[anahtar::kategoriler] = d.kategoriler;
        o.veriler[anahtar::degerler] = d.degerler;
        o.veriler[anahtar::oran] = d.oran;
        o.veriler[anahtar::dosyalar] = d.dosyalar;
        if (d.cizilir) {
            EXPECT_FALSE(o.olustur(d.tur).onbellekten);
            EXPECT_EQ(o.cagri, 1);
            continue;
        }
        const QString mesaj = hata_mesaji([&] { o.olustur(d.tur); });
        EXPECT_TRUE(mesaj.startsWith(tur_adi(d.tur) + QStringLiteral(" için resim seçilmedi"))) << mesaj.toStdString();
        EXPECT_TRUE(mesaj.contains(QStringLiteral("\"📝 Verileri ve Görselleri Düzenle\" ile"))) << mesaj.toStdString();
        EXPECT_EQ(o.cagri, 0);
        EXPECT_FALSE(QFileInfo::exists(cikti_klasoru));
        EXPECT_EQ(o.kayit_sayisi(), 0);
    }
}

TEST(GrafikKomutu, YarimKalanCizimResimDeKayitDaBirakmaz)
{
    struct Durum {
        const char* ad;
        std::function<void(Ortam&)> hazirla;
        QString mesajda;
    };
    const Durum durumlar[] = {
        {"the renderer fails",
         [](Ortam& o) { o.cizim_ozel = []() -> Cizim { throw Hata(HataTuru::boyut, QStringLiteral("Çizici bozuldu.")); }; },
         "Çizici bozuldu."},
        {"the picture would be too large",
         [](Ortam& o) {
             o.cizim_ozel = [] {
                 Cizim c;
                 c.boyut = QSize(40'000, 20'000);
                 return c;
             };
         },
         "Resim çok büyük olurdu"},
        {"a file named like the output folder",
         [](Ortam&) {
             QFile dosya(cikti_klasoru);
             ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
         },
         "'Çıktılar' bir klasör değil"},
        {"the cache row cannot be written",
         [](Ortam& o) {
             o.conn.baglanti().exec("CREATE TRIGGER yasak BEFORE INSERT ON grafikler "
                                    "BEGIN SELECT RAISE(ABORT, 'kayit yasak'); END");
         },
         "kayit yasak"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        Ortam o;
        d.hazirla(o);
        const QString mesaj = hata_mesaji([&] { o.olustur(); });
        EXPECT_TRUE(mesaj.contains(d.mesajda)) << mesaj.toStdString();
        EXPECT_EQ(o.cagri, 1);
        EXPECT_EQ(o.resimler(), QStringList());
        EXPECT_EQ(QDir(cikti_klasoru).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList()) << "no temporary file either";
        EXPECT_EQ(o.kayit_sayisi(), 0);
    }
}

TEST(GrafikKomutu, OkunamayanOnbellekCizimdenOnceDurdurur)
{
    Ortam o;
    o.conn.baglanti().exec("DROP TABLE grafikler");
    o.conn.baglanti().exec("CREATE VIEW grafikler AS SELECT 1 AS baska");
    const QString mesaj = hata_mesaji([&] { o.olustur(); });
    EXPECT_TRUE(mesaj.contains(veritabani_dosyasi)) << mesaj.toStdString();
    EXPECT_EQ(o.cagri, 0);
    EXPECT_FALSE(QFileInfo::exists(cikti_klasoru));
}

// A kind that is none of the five is refused before the cache is asked: not even a cache that
// cannot be read is reported in its place.
TEST(GrafikKomutu, BilinmeyenTurOnbellegeBakilmadanReddedilir)
{
    Ortam o;
    o.conn.baglanti().exec("DROP TABLE grafikler");
    o.conn.baglanti().exec("CREATE VIEW grafikler AS SELECT 1 AS baska");
    for (const QString& secim : {QStringLiteral("Pasta Grafiği"), QString()}) {
        const QString mesaj = hata_mesaji([&] { o.olustur(secim); });
        EXPECT_TRUE(mesaj.startsWith(QStringLiteral("'%1' bilinen bir grafik türü değil").arg(secim)))
            << mesaj.toStdString();
    }
    EXPECT_EQ(o.cagri, 0);
    EXPECT_FALSE(QFileInfo::exists(cikti_klasoru));
}

// Holds whether or not the real renderers can draw the record's defaults yet: a kind is
// either drawn and recorded, or it fails and leaves nothing behind.
// Every kind draws the default data (the picture graphs with a picture chosen) through its real
// renderer into a file that the cache then serves.
TEST(GrafikKomutu, GercekCizicilerHerTuruCizer)
{
    for (const GrafikTuru tur : grafik_turleri) {
        const QString secim = tur_adi(tur);
        SCOPED_TRACE(secim.toStdString());
        Ortam o;
        if (resimli(tur)) {
            QImage resim(80, 60, QImage::Format_ARGB32);
            resim.fill(QColor(30, 120, 200));
            ASSERT_TRUE(resim.save(QStringLiteral("resim.png")));
            o.veriler[anahtar::dosyalar] = QStringLiteral("resim.png");
        }
        const CizimSonucu sonuc = grafik_olustur(tur, o.veriler, o.conn, o.araclar);
        EXPECT_FALSE(sonuc.onbellekten);
        EXPECT_EQ(sonuc.dosya_yolu, QStringLiteral("Çıktılar/%1_14_03_22.png").arg(secim));
        EXPECT_FALSE(QImage(sonuc.dosya_yolu).isNull());
        EXPECT_EQ(o.kayit(tur), sonuc.dosya_yolu);
        EXPECT_TRUE(grafik_olustur(tur, o.veriler, o.conn, o.araclar).onbellekten);
    }
}

// A picture can be described again as it was drawn: its file keeps the seed of its colours, also
// for the next run of the program, whose colours start elsewhere. A cached file without a seed
// (an earlier version's) is drawn anew.
TEST(GrafikKomutu, ResimTohumunuSaklarAyniTarifYenidenCizilir)
{
    Ortam o;
    const CizimSonucu ilk = grafik_olustur(GrafikTuru::sutun, o.veriler, o.conn, o.araclar);
    const QImage png(ilk.dosya_yolu);
    ASSERT_TRUE(resim_tohumu(ilk.dosya_yolu));

    CizimAraclari sonraki_calisma{[] { return QTime(15, 0, 0); }, std::mt19937(99)};
    const CizimSonucu isabet = grafik_olustur(GrafikTuru::sutun, o.veriler, o.conn, sonraki_calisma);
    ASSERT_TRUE(isabet.onbellekten);
    EXPECT_EQ(isabet.tarif.tur, GrafikTuru::sutun);
    EXPECT_EQ(isabet.tarif.veriler, o.veriler);
    const Cizim tarif = resmi_yeniden_tarif_et(isabet.tarif, isabet.dosya_yolu);
    EXPECT_EQ(tarif.boyut, png.size());
    // Every bar's fill is the colour of the file's pixel at the bar's centre.
    int cubuk = 0;
    for (const Adim& adim : tarif.adimlar)
        if (const auto* c = std::get_if<Cokgen>(&adim); c && c->kenar.isValid() && c->noktalar.size() == 5) {
            const QPoint orta = c->noktalar.boundingRect().center().toPoint();
            EXPECT_EQ(png.pixelColor(orta), c->dolgu) << "bar " << cubuk;
            ++cubuk;
        }
    EXPECT_EQ(cubuk, 6);

    ASSERT_TRUE(QFile::remove(ilk.dosya_yolu));
    QImage eski(30, 20, QImage::Format_RGB32);
    eski.fill(Qt::white);
    ASSERT_TRUE(eski.save(ilk.dosya_yolu));
    EXPECT_THROW(resmi_yeniden_tarif_et(isabet.tarif, ilk.dosya_yolu), Hata);
    const CizimSonucu yeni = grafik_olustur(GrafikTuru::sutun, o.veriler, o.conn, sonraki_calisma);
    EXPECT_FALSE(yeni.onbellekten);
    EXPECT_TRUE(resim_tohumu(yeni.dosya_yolu));
    EXPECT_EQ(o.kayit(), yeni.dosya_yolu);

    // A table has no random colours: an earlier version's file still serves and is described.
    const CizimSonucu tablo = grafik_olustur(GrafikTuru::siklik, o.veriler, o.conn, o.araclar);
    ASSERT_TRUE(QFile::remove(tablo.dosya_yolu));
    ASSERT_TRUE(eski.save(tablo.dosya_yolu));
    const CizimSonucu eski_tablo = grafik_olustur(GrafikTuru::siklik, o.veriler, o.conn, sonraki_calisma);
    EXPECT_TRUE(eski_tablo.onbellekten);
    EXPECT_FALSE(resmi_yeniden_tarif_et(eski_tablo.tarif, eski_tablo.dosya_yolu).adimlar.empty());
}

// A press drawing with the same picture files again takes the pictures that an earlier press (or
// the data-entry window's save) opened, and opens a file anew when its size or time has changed.
// A picture replaced under the same size and time is what tells the kept one from a new decoding.
TEST(GrafikKomutu, AcilanResimlerSonrakiBasistaKullanilir)
{
    Ortam o;
    const auto kaydet = [](QColor renk, const QDateTime& zaman) {
        QImage resim(80, 60, QImage::Format_ARGB32);
        resim.fill(renk);
        ASSERT_TRUE(resim.save(QStringLiteral("resim.png")));
        QFile dosya(QStringLiteral("resim.png"));
        ASSERT_TRUE(dosya.open(QIODevice::ReadWrite));
        ASSERT_TRUE(dosya.setFileTime(zaman, QFileDevice::FileModificationTime));
    };
    const auto cizilen_renk = [&] {
        return o.son_veri.satir_resimleri.front().resim().pixelColor(40, 30).rgb();
    };
    const QDateTime zaman = QDateTime::currentDateTime().addSecs(-600);
    kaydet(Qt::red, zaman);
    o.veriler[anahtar::dosyalar] = QStringLiteral("resim.png");
    resimleri_hazirla(o.veriler, o.araclar);

    kaydet(Qt::blue, zaman); // the same size and time: the kept picture stands
    o.olustur(GrafikTuru::sekil);
    EXPECT_EQ(cizilen_renk(), QColor(Qt::red).rgb());
    o.veriler[anahtar::degerler] = QStringLiteral("1,2,3,4,5,6");
    ASSERT_FALSE(o.olustur(GrafikTuru::sekil).onbellekten);
    EXPECT_EQ(cizilen_renk(), QColor(Qt::red).rgb());

    kaydet(Qt::blue, zaman.addSecs(60));
    o.veriler[anahtar::degerler] = QStringLiteral("2,2,3,4,5,6");
    ASSERT_FALSE(o.olustur(GrafikTuru::sekil).onbellekten);
    EXPECT_EQ(cizilen_renk(), QColor(Qt::blue).rgb());
}
