/*
 * Exercises the settings store against real SQLite files. Tests open it through
 * Veritabani::veritabani_ac(), save or load through the returned object, and then check the
 * outcome either through a second opening or through a raw SQLite connection that bypasses the
 * class. Raw connections also set up the hard cases: tables in an older layout, extra rows, a
 * dropped table, a held lock. Everything meets in the one file named by veritabani_dosyasi, so
 * each test first creates its own GeciciCalismaKlasoru, and inner blocks end one connection's life
 * before the next step starts.
 */
#include "ortak.h"

#include "ayarlar.h"
#include "grafik_turu.h"
#include "hata.h"
#include "veritabani.h"

#include <QFile>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

// Counts through its own connection, so the result is what the file holds and not what a
// Veritabani object remembers. SQLiteCpp opens read-only by default, so a missing file or table
// throws instead of being created. The table name is joined into the SQL because SQLite can't bind
// identifiers; pass only fixed names.
int satir_sayisi(const QString& tablo)
{
    SQLite::Database db(veritabani_dosyasi.toStdString());
    return db.execAndGet(("SELECT COUNT(*) FROM " + tablo).toStdString()).getInt();
}

// Sorting by name lets callers compare with a literal list, whatever order the tables were created
// in. The query doesn't filter out SQLite's internal tables, so an AUTOINCREMENT column, which
// brings in sqlite_sequence, would change the result.
QStringList tablolar()
{
    SQLite::Database db(veritabani_dosyasi.toStdString());
    SQLite::Statement s(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    QStringList adlar;
    while (s.executeStep())
        adlar << QString::fromUtf8(s.getColumn(0).getText());
    return adlar;
}

} // namespace

TEST(Veritabani, IlkAcilistaTablolarVeVarsayilanlar)
{
    // Declared before the database object because locals are destroyed in reverse order: the
    // database object goes first, the folder object last. The other tests keep the same order.
    GeciciCalismaKlasoru klasor;
    auto db = Veritabani::veritabani_ac();
    EXPECT_TRUE(QFile::exists(veritabani_dosyasi));
    // An exact match, in alphabetical order: a table added to the schema has to be added here and
    // in the test that empties the file.
    EXPECT_EQ(tablolar(), (QStringList{"calisma_ayarlari", "grafik_ayarlari", "grafikler"}));
    GrafikVerileri veriler = varsayilan_veriler();
    // The chart type is the return value, while the texts are written into the argument. Starting
    // from the defaults and comparing with them again shows that loading from a new database
    // changes nothing.
    EXPECT_EQ(db.ayarlari_yukle(veriler), TurSecimi(GrafikTuru::sutun));
    EXPECT_EQ(veriler, varsayilan_veriler());
    // Pins the number of default keys, so a new default entry has to update this count.
    EXPECT_EQ(veriler.size(), 7);
}

// The worksheet's choices and seeds survive a restart (seeds up to the largest 32-bit one); a
// database of an earlier version, without their table, opens with the defaults and gets it.
TEST(Veritabani, CalismaAyarlariKalirEskiVeritabaniVarsayilanlaAcilir)
{
    GeciciCalismaKlasoru klasor;
    {
        // OPEN_CREATE is needed because no file exists yet. The enclosing block closes this
        // connection before the class opens the same file.
        SQLite::Database eski(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        eski.exec("CREATE TABLE grafik_ayarlari (id INTEGER PRIMARY KEY, baslik TEXT, kategoriler TEXT, degerler TEXT, "
                  "x_label TEXT, y_label TEXT, tur TEXT)");
        eski.exec("CREATE TABLE grafikler (anahtar TEXT PRIMARY KEY, dosya_yolu TEXT)");
    }
    // The values are matched to the members by position, so reordering the members changes what is
    // tested. 4294967295 is 2^32 - 1: read back through a signed 32-bit integer it would turn into
    // -1 and the comparison below would fail.
    const CalismaAyarlari kayit{6,    QStringLiteral("Daire Grafiği"), QStringLiteral("Çetele Tablosu"), true,
                                QStringLiteral("Elma\n3"), 4294967295u, 17, 0, QStringLiteral("Açık uçlu"),
                                4294967295u, true};
    {
        auto db = Veritabani::veritabani_ac();
        EXPECT_EQ(db.calisma_ayarlarini_yukle(), CalismaAyarlari{});
        db.calisma_ayarlarini_kaydet(kayit);
    }
    // A new object opened after the first one is gone, so the values must come from the file.
    auto db = Veritabani::veritabani_ac();
    EXPECT_EQ(db.calisma_ayarlarini_yukle(), kayit);
    EXPECT_EQ(satir_sayisi(QStringLiteral("calisma_ayarlari")), 1);
}

// A worksheet table of the version before the questions: its choices load with the questions'
// defaults, and saving adds the questions' columns.
TEST(Veritabani, SorusuzCalismaTablosuVarsayilanSorularlaAcilir)
{
    GeciciCalismaKlasoru klasor;
    {
        SQLite::Database eski(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        eski.exec("CREATE TABLE calisma_ayarlari (id INTEGER PRIMARY KEY, sinif INTEGER, hedef TEXT, verilen TEXT, "
                  "cevap_da INTEGER, veri TEXT, liste_tohumu INTEGER, renk_tohumu INTEGER)");
        // No column names are given, so the eight values must follow the order of the CREATE TABLE
        // above. C++ turns \n into a real line break before SQLite sees the text, which is why it
        // equals the expected string below.
        eski.exec("INSERT INTO calisma_ayarlari VALUES (1, 7, 'Çizgi Grafiği', 'Sıklık Tablosu', 1, 'Elma\n3', 9, 10)");
    }
    // Only the first seven members are listed; the rest keep their defaults, and those are what
    // loading must supply for the columns this table lacks.
    CalismaAyarlari beklenen{7, QStringLiteral("Çizgi Grafiği"), QStringLiteral("Sıklık Tablosu"), true,
                             QStringLiteral("Elma\n3"), 9, 10};
    auto db = Veritabani::veritabani_ac();
    EXPECT_EQ(db.calisma_ayarlarini_yukle(), beklenen);
    beklenen.soru_sayisi = 10;
    beklenen.soru_bicimi = QStringLiteral("Çoktan seçmeli");
    beklenen.soru_tohumu = 12345;
    db.calisma_ayarlarini_kaydet(beklenen);
    // Read through a second object while the first is still alive, so the save must already be
    // committed, along with the added columns.
    EXPECT_EQ(Veritabani::veritabani_ac().calisma_ayarlarini_yukle(), beklenen);
}

TEST(Veritabani, KayitHepTekSatirVeSonrakiAcilistaYuklenir)
{
    GeciciCalismaKlasoru klasor;
    {
        auto db = Veritabani::veritabani_ac();
        GrafikVerileri veriler = varsayilan_veriler();
        // Three saves must leave one row holding the last one: i runs 0, 1, 2, so the title read
        // back is "  Başlık 2 ", with its outer spaces kept.
        for (int i = 0; i < 3; ++i) {
            veriler[anahtar::baslik] = QStringLiteral("  Başlık %1 ").arg(i);
            veriler[anahtar::kategoriler] = QStringLiteral("Elma,Armut");
            // The second value is not a number; it must be stored and returned as typed, since
            // saving doesn't validate.
            veriler[anahtar::degerler] = QStringLiteral("1,abc");
            veriler[anahtar::dosyalar] = QStringLiteral("/tmp/a.png");
            veriler[anahtar::oran] = QStringLiteral("3");
            db.ayarlari_kaydet(veriler, GrafikTuru::nesne);
        }
    }
    EXPECT_EQ(satir_sayisi("grafik_ayarlari"), 1);
    auto db = Veritabani::veritabani_ac();
    GrafikVerileri veriler = varsayilan_veriler();
    EXPECT_EQ(db.ayarlari_yukle(veriler), TurSecimi(GrafikTuru::nesne));
    EXPECT_EQ(veriler[anahtar::baslik], QStringLiteral("  Başlık 2 "));
    EXPECT_EQ(veriler[anahtar::kategoriler], QStringLiteral("Elma,Armut"));
    EXPECT_EQ(veriler[anahtar::degerler], QStringLiteral("1,abc"));
    // The file list and the ratio are not kept between runs: "/tmp/a.png" and "3" went in with
    // each save, yet an empty text and "1" come back.
    EXPECT_EQ(veriler[anahtar::dosyalar], QString());
    EXPECT_EQ(veriler[anahtar::oran], QStringLiteral("1"));
    SQLite::Database ham(veritabani_dosyasi.toStdString());
    EXPECT_EQ(ham.execAndGet("SELECT id FROM grafik_ayarlari").getInt(), 1);
}

TEST(Veritabani, BirdenCokSatirdaEnBuyukKimlikYuklenirKayitBirinciSatiraGider)
{
    GeciciCalismaKlasoru klasor;
    auto db = Veritabani::veritabani_ac();
    {
        SQLite::Database ham(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
        const std::string sutunlar = "INSERT INTO grafik_ayarlari (id, baslik, kategoriler, degerler, x_label, y_label, tur) ";
        // The highest id goes in first and the lowest last, so a load that took the latest insert
        // would pick row 2 and one that took the first id would miss row 5. The unknown type name
        // must come back as that same text's TurSecimi instead of falling back to a known type.
        ham.exec(sutunlar + "VALUES (5, 'Beş', 'a', '1', 'x', 'y', 'Bilinmeyen Tür')");
        ham.exec(sutunlar + "VALUES (3, 'Üç', 'b', '2', 'x', 'y', 'Sıklık Tablosu')");
        ham.exec("INSERT INTO grafik_ayarlari (id, baslik) VALUES (2, NULL)");
    }
    GrafikVerileri veriler = varsayilan_veriler();
    EXPECT_EQ(db.ayarlari_yukle(veriler), TurSecimi::oku(QStringLiteral("Bilinmeyen Tür")));
    EXPECT_EQ(veriler[anahtar::baslik], QStringLiteral("Beş"));
    db.ayarlari_kaydet(veriler, GrafikTuru::cetele);
    // Rows 2, 3 and 5 stay and the save lands in row 1, which makes four. The loaded row 5 is not
    // the one written back.
    EXPECT_EQ(satir_sayisi("grafik_ayarlari"), 4);
    SQLite::Database ham(veritabani_dosyasi.toStdString());
    EXPECT_EQ(ham.execAndGet("SELECT tur FROM grafik_ayarlari WHERE id=1").getString(),
              tur_adi(GrafikTuru::cetele).toStdString());
}

TEST(Veritabani, OnbellekKaydiBulunurDegisirVeSilinenTabloYenidenKurulur)
{
    GeciciCalismaKlasoru klasor;
    auto db = Veritabani::veritabani_ac();
    EXPECT_FALSE(db.grafik_kaydi_bul(QStringLiteral("k")).has_value());
    db.grafik_kaydi_ekle(QStringLiteral("k"), QStringLiteral("Çıktılar/a.png"));
    // The same key again replaces the path instead of failing or adding a row, hence the count of
    // 1 below.
    db.grafik_kaydi_ekle(QStringLiteral("k"), QStringLiteral("Çıktılar/b.png"));
    EXPECT_EQ(db.grafik_kaydi_bul(QStringLiteral("k")), QStringLiteral("Çıktılar/b.png"));
    EXPECT_EQ(satir_sayisi("grafikler"), 1);
    {
        SQLite::Database ham(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
        // Dropped behind the back of the open object, so the next lookup meets a missing table and
        // must report a plain miss, not an error.
        ham.exec("DROP TABLE grafikler");
    }
    EXPECT_FALSE(db.grafik_kaydi_bul(QStringLiteral("k")).has_value());
    // The count itself would throw if the table were absent, so 0 proves the lookup made it again.
    EXPECT_EQ(satir_sayisi("grafikler"), 0);
}

TEST(Veritabani, VeritabaniOlmayanDosyaAdiylaHataVerir)
{
    GeciciCalismaKlasoru klasor;
    QFile dosya(veritabani_dosyasi);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    // The content must be non-empty, because an empty file is treated as a missing one and would
    // open normally. 4096 x characters carry no SQLite header.
    dosya.write(QByteArray(4096, 'x'));
    dosya.close();
    // Caught by hand so that the kind and the message can both be checked. FAIL() returns from the
    // test without throwing, so it can't end up in the catch.
    try {
        Veritabani::veritabani_ac();
        FAIL() << "açıldı";
    } catch (const Hata& e) {
        EXPECT_EQ(e.tur(), HataTuru::veritabani);
        EXPECT_TRUE(e.mesaj().contains(veritabani_dosyasi)) << e.what();
        EXPECT_TRUE(e.mesaj().contains(QStringLiteral("SQLite veritabanı değil"))) << e.what();
    }
}

TEST(Veritabani, KilitliDosyaBeklerSonraAnlasilirHataVerir)
{
    GeciciCalismaKlasoru klasor;
    auto db = Veritabani::veritabani_ac();
    SQLite::Database kilitleyen(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
    // EXCLUSIVE takes the lock at once instead of at the first write, so the save below meets it
    // even though this transaction changes nothing.
    kilitleyen.exec("BEGIN EXCLUSIVE");
    try {
        db.ayarlari_kaydet(varsayilan_veriler(), GrafikTuru::sutun);
        FAIL() << "yazıldı";
    } catch (const Hata& e) {
        EXPECT_EQ(e.tur(), HataTuru::veritabani);
        EXPECT_TRUE(e.mesaj().contains(QStringLiteral("kilitli"))) << e.what();
    }
    kilitleyen.exec("ROLLBACK");
    // The same object must work again once the lock is released; a failed save may not leave it
    // unusable.
    db.ayarlari_kaydet(varsayilan_veriler(), GrafikTuru::sutun);
    EXPECT_EQ(satir_sayisi("grafik_ayarlari"), 1);
}

// A file emptied to 0 bytes while the program runs is taken for a missing one: the tables are
// made again and the first save after it works, and so does the cache.
TEST(Veritabani, BosaltilanDosyaEksikDosyaGibiYenidenKurulur)
{
    GeciciCalismaKlasoru klasor;
    auto db = Veritabani::veritabani_ac();
    GrafikVerileri veriler = varsayilan_veriler();
    db.ayarlari_kaydet(veriler, GrafikTuru::siklik);
    db.grafik_kaydi_ekle(QStringLiteral("k"), QStringLiteral("Çıktılar/a.png"));
    // ASSERT macros need a function returning void, and on failure they leave only this lambda,
    // not the test around it.
    const auto bosalt = [] {
        QFile dosya(veritabani_dosyasi);
        ASSERT_TRUE(dosya.resize(0));
        ASSERT_EQ(QFileInfo(veritabani_dosyasi).size(), 0);
    };

    // Each of the three emptyings is followed by a different first operation (save, cache lookup,
    // load), because each must rebuild the tables by itself.
    bosalt();
    veriler[anahtar::baslik] = QStringLiteral("Boşaltıldıktan sonra");
    EXPECT_NO_THROW(db.ayarlari_kaydet(veriler, GrafikTuru::cetele));
    EXPECT_EQ(tablolar(), (QStringList{"calisma_ayarlari", "grafik_ayarlari", "grafikler"}));
    GrafikVerileri okunan = varsayilan_veriler();
    EXPECT_EQ(Veritabani::veritabani_ac().ayarlari_yukle(okunan), TurSecimi(GrafikTuru::cetele));
    EXPECT_EQ(okunan[anahtar::baslik], QStringLiteral("Boşaltıldıktan sonra"));

    bosalt();
    EXPECT_FALSE(db.grafik_kaydi_bul(QStringLiteral("k")).has_value());
    db.grafik_kaydi_ekle(QStringLiteral("k"), QStringLiteral("Çıktılar/b.png"));
    EXPECT_EQ(db.grafik_kaydi_bul(QStringLiteral("k")), QStringLiteral("Çıktılar/b.png"));

    bosalt();
    // Reset first, since loading writes into its argument and the texts of the earlier load would
    // otherwise still be there.
    okunan = varsayilan_veriler();
    EXPECT_EQ(db.ayarlari_yukle(okunan), TurSecimi(GrafikTuru::sutun));
    EXPECT_EQ(okunan, varsayilan_veriler());
}

// The groups' names and further values survive a restart; a settings table of an earlier version
// (without their columns) opens with one group and its data as stored, gains the columns when it
// is opened, and a row written by an earlier version, which leaves them empty, reads as one group.
TEST(Veritabani, VeriGruplariKalirEskiTabloTekGrupluAcilir)
{
    GeciciCalismaKlasoru klasor;
    {
        SQLite::Database eski(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        eski.exec("CREATE TABLE grafik_ayarlari (id INTEGER PRIMARY KEY, baslik TEXT, kategoriler TEXT, degerler TEXT, "
                  "x_label TEXT, y_label TEXT, tur TEXT)");
        eski.exec("INSERT INTO grafik_ayarlari VALUES (1, 'Eski', 'Elma,Armut', '3,4', 'Meyve', 'Sayı', 'Daire Grafiği')");
    }
    {
        auto db = Veritabani::veritabani_ac();
        GrafikVerileri veriler = varsayilan_veriler();
        EXPECT_EQ(db.ayarlari_yukle(veriler), TurSecimi(GrafikTuru::daire));
        // The label 'Sayı' is not set here because it already equals the default, so only four
        // entries differ from the defaults.
        GrafikVerileri beklenen = varsayilan_veriler();
        beklenen[anahtar::baslik] = QStringLiteral("Eski");
        beklenen[anahtar::kategoriler] = QStringLiteral("Elma,Armut");
        beklenen[anahtar::degerler] = QStringLiteral("3,4");
        beklenen[anahtar::x_label] = QStringLiteral("Meyve");
        EXPECT_EQ(veriler, beklenen);

        veriler[anahtar::grup_adlari] = QStringLiteral("Kızlar,Erkekler,Öğretmenler");
        veriler[anahtar::degerler_2] = QStringLiteral("5,6");
        veriler[anahtar::degerler_3] = QStringLiteral("7,abc");
        db.ayarlari_kaydet(veriler, GrafikTuru::siklik);
        // The first group's values stay where earlier versions read them.
        SQLite::Database ham(veritabani_dosyasi.toStdString());
        EXPECT_EQ(ham.execAndGet("SELECT degerler FROM grafik_ayarlari WHERE id=1").getString(), "3,4");
    }
    {
        auto db = Veritabani::veritabani_ac();
        GrafikVerileri veriler = varsayilan_veriler();
        db.ayarlari_yukle(veriler);
        EXPECT_EQ(veriler[anahtar::grup_adlari], QStringLiteral("Kızlar,Erkekler,Öğretmenler"));
        EXPECT_EQ(veriler[anahtar::degerler_2], QStringLiteral("5,6"));
        EXPECT_EQ(veriler[anahtar::degerler_3], QStringLiteral("7,abc"));
        EXPECT_EQ(grup_sayisi(veriler), 3);
    }
    {
        // An earlier version saves: it names its columns and leaves the groups' empty.
        SQLite::Database eski(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
        // OR REPLACE deletes row 1 and inserts a new one, so the columns not named here lose the
        // group data saved above instead of keeping it. The names are required: the table has
        // gained columns, and seven bare values would no longer match.
        eski.exec("INSERT OR REPLACE INTO grafik_ayarlari (id, baslik, kategoriler, degerler, x_label, y_label, tur) "
                  "VALUES (1, 'Eski', 'Elma', '9', 'Meyve', 'Sayı', 'Sütun Grafiği')");
    }
    auto db = Veritabani::veritabani_ac();
    GrafikVerileri veriler = varsayilan_veriler();
    // Plants a leftover value to show that loading a one-group row removes the key, not merely
    // leaves it unset.
    veriler[anahtar::degerler_2] = QStringLiteral("kalmamalı");
    db.ayarlari_yukle(veriler);
    EXPECT_EQ(grup_sayisi(veriler), 1);
    EXPECT_FALSE(veriler.contains(anahtar::grup_adlari));
    EXPECT_FALSE(veriler.contains(anahtar::degerler_2));
    EXPECT_EQ(veriler[anahtar::degerler], QStringLiteral("9"));
}
