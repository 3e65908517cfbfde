#include "ortak.h"

#include "ayarlar.h"
#include "baslangic.h"
#include "hata.h"
#include "klasor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

std::string dosya_icerigi(std::FILE* f)
{
    std::rewind(f);
    std::string icerik;
    char tampon[256];
    std::size_t n;
    while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
        icerik.append(tampon, n);
    return icerik;
}

} // namespace

TEST(Karsilama, HarfHarfYazarVeAyniBaytlariVerir)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    int bekleme = 0;
    karsilama_ekrani(f, [&] { ++bekleme; }, false);
    const std::string cizgi(43, '-');
    const std::string beklenen = cizgi + "\n>>> KARVONA v3.0\n" + cizgi + "\n>>> Yazilim: www.example.org\n"
        + ">>> Sistem Modulleri Yukleniyor...\n>>> Lutfen Bekleyiniz...\n\n" + std::string(43, '=') + "\n";
    EXPECT_EQ(dosya_icerigi(f), beklenen);
    // One pause after every typed character, none after line breaks or the closing rule.
    std::size_t harf = 0;
    for (const auto& satir : karsilama_mesaji())
        harf += satir.size();
    EXPECT_EQ(bekleme, int(harf));
    std::fclose(f);
}

TEST(Karsilama, RenkliKonsolOnceRenkVeTemizlikGonderir)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    karsilama_ekrani(f, [] {}, true);
    const std::string icerik = dosya_icerigi(f);
#ifndef _WIN32
    EXPECT_EQ(icerik.rfind("\x1b[1;37;44m\x1b[2J\x1b[H", 0), 0u);
#endif
    EXPECT_NE(icerik.find(">>> KARVONA v3.0"), std::string::npos);
    std::fclose(f);
}

TEST(Karsilama, YazilamayanCiktiHataVerir)
{
    std::FILE* f = std::fopen("/dev/full", "w");
    if (!f)
        GTEST_SKIP() << "/dev/full yok";
    EXPECT_THROW(karsilama_ekrani(f, [] {}, false), Hata);
    std::fclose(f);
}

TEST(AcilisResmi, YoklugunuBildirirVeIkinciKapatmaZararsiz)
{
    EXPECT_FALSE(acilis_resmini_kapat());
    EXPECT_FALSE(acilis_resmini_kapat());
}

TEST(CiktiKlasoru, YoksaOlusturulurVarsaDokunulmaz)
{
    GeciciCalismaKlasoru klasor;
    cikti_klasorunu_hazirla();
    EXPECT_TRUE(QFileInfo(cikti_klasoru).isDir());
    // Exactly the eight characters, NFC.
    EXPECT_EQ(QDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Çıktılar")});
    EXPECT_EQ(cikti_klasoru.size(), 8);
    EXPECT_EQ(cikti_klasoru.normalized(QString::NormalizationForm_C), cikti_klasoru);

    QFile eski(QStringLiteral("Çıktılar/eski.png"));
    ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
    eski.write("x");
    eski.close();
    cikti_klasorunu_hazirla();
    EXPECT_TRUE(QFile::exists(QStringLiteral("Çıktılar/eski.png")));
}

TEST(CiktiKlasoru, AyniAdliDosyaOlduguGibiKalir)
{
    GeciciCalismaKlasoru klasor;
    QFile dosya(cikti_klasoru);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write("benim dosyam");
    dosya.close();
    EXPECT_NO_THROW(cikti_klasorunu_hazirla());
    EXPECT_TRUE(QFileInfo(cikti_klasoru).isFile());
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    EXPECT_EQ(dosya.readAll(), QByteArray("benim dosyam"));
}

namespace {

struct ProgramSonucu {
    int cikis_kodu;
    QByteArray cikti;
    QByteArray hata;
};

// Runs the real program in the current working directory, drawing offscreen; a shell's
// `yonlendirme` of its standard output (">&-" starts it without one, as a launcher without a
// console does) or none.
ProgramSonucu programi_calistir(const QString& yonlendirme = QString())
{
    QProcess surec;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    surec.setProcessEnvironment(ortam);
    if (!yonlendirme.isEmpty())
        surec.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + yonlendirme,
                                                QStringLiteral(GRAFIK_PROGRAMI)});
    else
        surec.start(QStringLiteral(GRAFIK_PROGRAMI));
    EXPECT_TRUE(surec.waitForFinished(30000));
    return {surec.exitCode(), surec.readAllStandardOutput(), surec.readAllStandardError()};
}

} // namespace

TEST(Program, VeritabaniOlmayanDosyaylaAcikMesajVeCikisKoduBir)
{
    for (const bool kapali_cikti : {false, true}) {
        GeciciCalismaKlasoru klasor;
        QFile dosya(veritabani_dosyasi);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(QByteArray(2048, '\x5a'));
        dosya.close();
        const ProgramSonucu sonuc = programi_calistir(kapali_cikti ? QStringLiteral(">&-") : QString());
        EXPECT_EQ(sonuc.cikis_kodu, 1);
        const QString hata = QString::fromUtf8(sonuc.hata);
        EXPECT_TRUE(hata.contains(QStringLiteral("grafik_kayitlari.db"))) << hata.toStdString();
        EXPECT_TRUE(hata.contains(QStringLiteral("SQLite veritabanı değil"))) << hata.toStdString();
        EXPECT_EQ(sonuc.cikti.contains(">>> KARVONA v3.0"), !kapali_cikti);
        // The banner comes before the folder, the folder before the database.
        EXPECT_TRUE(QFileInfo(cikti_klasoru).isDir());
    }
}

// The banner is typed on a thread of its own while drawing is set up; its failure still stops
// start-up before the folder is made.
TEST(Program, YazilamayanKarsilamaBaslangiciDurdurur)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "/dev/full yok";
    GeciciCalismaKlasoru klasor;
    const ProgramSonucu sonuc = programi_calistir(QStringLiteral(">/dev/full"));
    EXPECT_EQ(sonuc.cikis_kodu, 1);
    EXPECT_TRUE(QString::fromUtf8(sonuc.hata).contains(QStringLiteral("Hata: Karşılama yazısı konsola yazılamadı.")))
        << sonuc.hata.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cikti_klasoru));
}

TEST(Program, BaslayincaKlasoruVeIkiTablolukVeritabaniniKurar)
{
    GeciciCalismaKlasoru klasor;
    QProcess surec;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    surec.setProcessEnvironment(ortam);
    surec.start(QStringLiteral(GRAFIK_PROGRAMI));
    ASSERT_TRUE(surec.waitForStarted());
    const auto iki_tablo_var = [] {
        if (!QFile::exists(veritabani_dosyasi))
            return false;
        try {
            SQLite::Database db(veritabani_dosyasi.toStdString());
            return db.tableExists("grafik_ayarlari") && db.tableExists("grafikler");
        } catch (const SQLite::Exception&) {
            return false; // the program is still creating it
        }
    };
    EXPECT_TRUE(QTest::qWaitFor(iki_tablo_var, 20000));
    EXPECT_TRUE(QFileInfo(cikti_klasoru).isDir());
    EXPECT_EQ(surec.state(), QProcess::Running);
    surec.kill();
    surec.waitForFinished();
}

namespace {

// Runs the real program on the test's X server, as a teacher starts it from a menu, and
// closes a "Hata" box as soon as one appears. Gives back the result and whether a box came.
struct KutuluSonuc {
    ProgramSonucu sonuc;
    bool kutu = false;
};

KutuluSonuc ekranda_calistir(const QProcessEnvironment& ortam, const QStringList& argumanlar = {})
{
    QProcess surec;
    surec.setProcessEnvironment(ortam);
    surec.start(QStringLiteral(GRAFIK_PROGRAMI), argumanlar);
    EXPECT_TRUE(surec.waitForStarted());
    const qint64 pid = surec.processId();
    // The windows titled "Hata" of this very process (Qt names its process on each window).
    const auto kutular = [&] {
        QProcess ara;
        ara.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"),
                                              QString::number(pid), QStringLiteral("--name"),
                                              QStringLiteral("^Hata$")});
        ara.waitForFinished();
        return QString::fromUtf8(ara.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    KutuluSonuc s;
    // Whatever comes first: the box, or the end of the program.
    (void)QTest::qWaitFor(
        [&] {
            s.kutu = s.kutu || !kutular().isEmpty();
            return s.kutu || surec.state() == QProcess::NotRunning;
        },
        30000);
    // Return on the box closes it: the box is given the keyboard, then the key is pressed and
    // released as on a keyboard. (A key sent to the window alone can be pressed and never
    // released when the box closes in between, and the held key would then close the next box
    // on this display at once.) Qt may have more than one window of that name, of which only the
    // box takes the keyboard; a key the box was not yet ready for is sent again a little later.
    for (int deneme = 0; deneme < 5 && surec.state() != QProcess::NotRunning; ++deneme) {
        QTest::qWait(300);
        for (const QString& pencere : kutular()) {
            QProcess tus;
            tus.start(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), pencere, QStringLiteral("key"),
                                                  QStringLiteral("Return")});
            tus.waitForFinished();
        }
        surec.waitForFinished(3000);
    }
    if (surec.state() != QProcess::NotRunning) {
        ADD_FAILURE() << "the program did not end";
        surec.kill();
        surec.waitForFinished();
    }
    s.sonuc = {surec.exitCode(), surec.readAllStandardOutput(), surec.readAllStandardError()};
    return s;
}

} // namespace

// A start that fails shows the "Hata" box where a person could see it, then ends with status 1
// and the same line on standard error as before; without a display there is the line alone.
TEST(Program, BaslangicHatasiEkrandaKutuylaGosterilir)
{
    const struct {
        const char* ad;
        bool ekran;
        bool veritabani_bozuk; // otherwise the working folder cannot be written
        const char* mesajda;
    } durumlar[] = {
        {"a file that is no database, on a display", true, true, "bir SQLite veritabanı değil"},
        {"a working folder that cannot be written, on a display", true, false, "klasörü oluşturulamadı"},
        {"a working folder that cannot be written, without a display", false, false, "klasörü oluşturulamadı"},
    };
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run this test on an X server";
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GeciciCalismaKlasoru klasor;
        std::optional<Degismez> kilit;
        if (d.veritabani_bozuk) {
            QFile dosya(veritabani_dosyasi);
            ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
            dosya.write(QByteArray(2048, '\x5a'));
        } else {
            // Root writes through any mode, so the folder is made immutable instead.
            kilit.emplace(klasor.yol());
            if (!kilit->tamam())
                GTEST_SKIP() << "this file system or user cannot make a folder immutable";
        }
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!d.ekran) {
            ortam.remove(QStringLiteral("DISPLAY"));
            ortam.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        const KutuluSonuc s = ekranda_calistir(ortam);
        EXPECT_EQ(s.kutu, d.ekran) << s.sonuc.hata.toStdString();
        EXPECT_EQ(s.sonuc.cikis_kodu, 1);
        const QString hata = QString::fromUtf8(s.sonuc.hata);
        const QString satir = hata.split(QLatin1Char('\n')).filter(QStringLiteral("Hata: ")).value(0);
        EXPECT_TRUE(satir.startsWith(QStringLiteral("Hata: '"))) << hata.toStdString();
        EXPECT_TRUE(satir.contains(QString::fromUtf8(d.mesajda))) << hata.toStdString();
    }
}

// The package's launcher hands over a working folder it could not make, enter or write. The
// program tells which folder, what stands in the way and what to do, as it tells any failed
// start: the "Hata" box on the display, the line on standard error, status 1, and nothing made.
TEST(Program, KlasorHatasiNedeniVeYapilacagiylaKutudaGosterilir)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run this test on an X server";
    const struct {
        const char* ad;
        const char* dosya;  // made as a file, relative to the test folder, or nothing
        const char* klasor; // what is handed over
        QStringList mesajda;
    } durumlar[] = {
        {"a file with the folder's name", "Belgeler/Grafik ve Tablo Paneli", "Belgeler/Grafik ve Tablo Paneli",
         {QStringLiteral("klasörü oluşturulamadı: bu adda bir dosya var."), QStringLiteral("başka bir yere taşıyın")}},
        {"a file in place of the documents folder", "Belgeler", "Belgeler/Grafik ve Tablo Paneli",
         {QStringLiteral("Belgeler' bir klasör değil, bir dosya."), QStringLiteral("adını değiştirin")}},
        {"a folder that cannot be written", nullptr, "Belgeler",
         {QStringLiteral("klasörüne yazılamıyor."), QStringLiteral("yazma iznini açın")}},
        {"a folder above that cannot be written", nullptr, "Belgeler/yeni/Grafik ve Tablo Paneli",
         {QStringLiteral("klasörü oluşturulamadı."), QStringLiteral("Belgeler' klasörüne yazma izniniz olduğundan")}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GeciciCalismaKlasoru klasor;
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("Belgeler")));
        if (d.dosya) {
            QDir().rmdir(QString::fromUtf8(d.dosya));
            QFile dosya(QString::fromUtf8(d.dosya));
            ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        }
        const QStringList onceki = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QString yol = klasor.yol(QString::fromUtf8(d.klasor));
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const KutuluSonuc s = ekranda_calistir(ortam, {QStringLiteral("--klasor-hatasi"), yol});
        EXPECT_TRUE(s.kutu);
        EXPECT_EQ(s.sonuc.cikis_kodu, 1);
        EXPECT_FALSE(s.sonuc.cikti.contains(">>> KARVONA")) << "no banner: the program does not start";
        const QString hata = QString::fromUtf8(s.sonuc.hata);
        const QString satir = hata.split(QLatin1Char('\n')).filter(QStringLiteral("Hata: ")).value(0);
        EXPECT_TRUE(satir.startsWith(QStringLiteral("Hata: '") + yol + QStringLiteral("' "))) << hata.toStdString();
        for (const QString& parca : d.mesajda)
            EXPECT_TRUE(satir.contains(parca)) << hata.toStdString();
        EXPECT_TRUE(satir.endsWith(QStringLiteral("sonra programı yeniden başlatın."))) << hata.toStdString();
        EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), onceki);
    }
}

// An empty folder name, or the option with no folder after it, is a failed start like any
// other: the box, the line and status 1, and no search that never ends for a folder to blame.
// ekranda_calistir gives up and fails when the program does not end.
TEST(Program, BosKlasorAdiDaKutuylaBiter)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run this test on an X server";
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QStringList& argumanlar : {QStringList{QStringLiteral("--klasor-hatasi"), QString()},
                                          QStringList{QStringLiteral("--klasor-hatasi")}}) {
        SCOPED_TRACE(argumanlar.size());
        GeciciCalismaKlasoru klasor;
        const KutuluSonuc s = ekranda_calistir(ortam, argumanlar);
        EXPECT_TRUE(s.kutu);
        EXPECT_EQ(s.sonuc.cikis_kodu, 1);
        const QString hata = QString::fromUtf8(s.sonuc.hata);
        EXPECT_TRUE(hata.contains(QStringLiteral("Hata: Programın çalışma klasörü belirlenemedi: başlatıcı klasörün adını "
                                                 "boş verdi.")))
            << hata.toStdString();
        EXPECT_TRUE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}
