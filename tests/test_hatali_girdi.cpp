// Whatever a teacher types, picks or leaves on the disk: the real commands on a real database
// file and real files, each failure checked for what the teacher finds afterwards. One "Hata"
// box that names the cause, nothing new in "Çıktılar", the settings and cache rows as they were,
// and the next render working.

#include "bozuk_veriler.h"
#include "ortak.h"
#include "png_parcalari.h"

#include "ayarlar.h"
#include "grafik_turu.h"
#include "grafik_uygulamasi.h"
#include "veri_kumesi.h"
#include "veri_penceresi.h"
#include "veritabani.h"
#include "yuz_adi.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QWidget>
#include <QtEndian>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>

namespace {

const QString basarili = QStringLiteral("Başarılı|Tesvira v3.0\nİşlem başarıyla tamamlandı!");
const QString hata_basi = QStringLiteral("Hata|Beklenmedik bir hata oluştu: ");

// Every row of a table as another program sees it: each column's storage class and value. A
// long text is shown by its start, its length and a checksum, so a failure stays readable. The
// connection may write, as any program's may, so that it can roll back what a write that
// failed half-way left in SQLite's journal.
QStringList tablo_icerigi(const char* tablo)
{
    SQLite::Database db(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement sorgu(db, std::string("SELECT * FROM ") + tablo + " ORDER BY rowid");
    QStringList satirlar;
    while (sorgu.executeStep()) {
        QStringList sutunlar;
        for (int i = 0; i < sorgu.getColumnCount(); ++i) {
            const SQLite::Column sutun = sorgu.getColumn(i);
            const QByteArray bayt(static_cast<const char*>(sutun.getBlob()), sutun.getBytes());
            QString deger = sutun.isBlob() ? QString::fromLatin1(bayt.toHex()) : QString::fromUtf8(bayt);
            if (deger.size() > 80)
                deger = deger.left(40) + QStringLiteral("…(%1, %2)").arg(deger.size()).arg(qChecksum(bayt));
            sutunlar << QString::number(sutun.getType()) + QLatin1Char(':') + deger;
        }
        satirlar << sutunlar.join(QLatin1Char('|'));
    }
    return satirlar;
}

// Everything under a folder, hidden files included, as paths relative to it.
QStringList klasordekiler(const QString& klasor)
{
    QStringList sonuc;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        sonuc << QDir(klasor).relativeFilePath(it.next());
    sonuc.sort();
    return sonuc;
}

void dosya_yaz(const QString& yol, const QByteArray& icerik)
{
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly)) << yol.toStdString();
    ASSERT_EQ(dosya.write(icerik), icerik.size());
}

QByteArray dosya_oku(const QString& yol)
{
    QFile dosya(yol);
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

QByteArray resim_baytlari(const QImage& resim, const char* bicim, int kalite = -1)
{
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    EXPECT_TRUE(resim.save(&tampon, bicim, kalite));
    return bayt;
}

QImage duz_resim(QSize boyut, const QColor& renk)
{
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(renk);
    return resim;
}

// A valid PNG that says it is 100000 × 100000 pixels: a header and one compressed row of a few
// hundred bytes, so a reader that trusts the header would ask for 40 GB.
QByteArray dev_png()
{
    constexpr quint32 kenar = 100000;
    // qCompress puts a 4-byte length before the zlib stream that PNG wants.
    const QByteArray ilk_satir = qCompress(QByteArray(1 + 3 * kenar, '\0'), 9).mid(4);
    return png_basi(kenar, kenar, 2) + png_parcasi("IDAT", ilk_satir) + png_parcasi("IEND", {});
}

// Mounting needs a mount namespace of this test process's own: nothing mounted is seen
// outside it, and everything goes when the process ends. Only a user who may mount (root in
// the test machine) gets one. Each thread has its own view of the mounts and a new thread
// takes the view of the thread that starts it, so the namespace is made before main() starts
// any thread (the PNG writer's workers included).
const bool baglama_alani = [] {
    if (::unshare(CLONE_NEWNS) != 0)
        return false;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}();

bool kendi_baglama_alani()
{
    return baglama_alani;
}

// A mount on a folder for the length of one case.
class Baglama {
public:
    // A tmpfs of `boyut` bytes: a disk that fills up.
    static std::unique_ptr<Baglama> kucuk_disk(const QString& klasor, int boyut)
    {
        if (!kendi_baglama_alani())
            return nullptr;
        const QByteArray secenek = "size=" + QByteArray::number(boyut);
        if (::mount("tmpfs", QFile::encodeName(klasor).constData(), "tmpfs", 0, secenek.constData()) != 0)
            return nullptr;
        return std::unique_ptr<Baglama>(new Baglama(klasor));
    }

    // The folder mounted read-only on itself, as a write-protected memory stick is.
    static std::unique_ptr<Baglama> salt_okunur(const QString& klasor)
    {
        if (!kendi_baglama_alani())
            return nullptr;
        const QByteArray yol = QFile::encodeName(klasor);
        if (::mount(yol.constData(), yol.constData(), nullptr, MS_BIND, nullptr) != 0)
            return nullptr;
        auto baglama = std::unique_ptr<Baglama>(new Baglama(klasor));
        if (::mount(nullptr, yol.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return nullptr;
        return baglama;
    }

    ~Baglama() { ::umount2(QFile::encodeName(m_klasor).constData(), MNT_DETACH); }
    Baglama(const Baglama&) = delete;
    Baglama& operator=(const Baglama&) = delete;

private:
    explicit Baglama(QString klasor)
        : m_klasor(std::move(klasor))
    {
    }
    QString m_klasor;
};

// The settings the teacher saved before the run.
GrafikVerileri kayitli_veriler()
{
    GrafikVerileri v = varsayilan_veriler();
    v[anahtar::baslik] = QStringLiteral("Kayıtlı Başlık");
    v[anahtar::kategoriler] = QStringLiteral("Elma,Armut,Muz");
    v[anahtar::degerler] = QStringLiteral("3,4,5");
    return v;
}

// A small data set that draws quickly (a 2800 × 1300 frequency table).
GrafikVerileri kucuk_veri(const QString& baslik)
{
    GrafikVerileri v = varsayilan_veriler();
    v[anahtar::baslik] = baslik;
    v[anahtar::kategoriler] = QStringLiteral("Elma");
    v[anahtar::degerler] = QStringLiteral("3");
    return v;
}

// A program started in a fresh folder on a database with a saved settings row, which has
// already drawn one image into its cache.
class HataliGirdi : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            auto db = Veritabani::veritabani_ac();
            db.ayarlari_kaydet(kayitli_veriler(), GrafikTuru::siklik);
        }
        baslat();
        uyg->grafik_verileri = kucuk_veri(QStringLiteral("İlk resim"));
        olustur();
        ASSERT_EQ(kayit.hatalar, QStringList());
        ASSERT_EQ(kayit.bilgiler, QStringList{basarili});
        kayitlari_sakla();
    }

    // A start of the program, as main() does it: the constructor opens the database and loads
    // the settings; nothing else survives from an earlier object.
    void baslat()
    {
        uyg.reset();
        root = std::make_unique<QWidget>();
        uyg = std::make_unique<GrafikUygulamasi>(root.get(), kayit.etkilesim());
    }

    void kayitlari_sakla()
    {
        ayar_satirlari = tablo_icerigi("grafik_ayarlari");
        onbellek_satirlari = tablo_icerigi("grafikler");
    }

    // Presses "📊 Görseli Oluştur".
    void olustur()
    {
        auto* dugme = root->findChild<QPushButton*>(QStringLiteral("btn_olustur"));
        ASSERT_NE(dugme, nullptr);
        dugme->click();
    }

    // The save of the data-entry window, opened by its button for the selected kind.
    void kaydet()
    {
        uyg->parametre_penceresi_ac();
        auto* pencere = root->findChild<VeriPenceresi*>();
        ASSERT_NE(pencere, nullptr);
        pencere->verileri_topla();
        // Saved or not, the window goes, so the next save opens a fresh one. The "Başarılı" box
        // of a save comes up from the event loop once the window is gone.
        delete pencere;
        QCoreApplication::processEvents();
    }

    // Presses "📊 Görseli Oluştur" and checks what the teacher finds after a failure: one
    // "Hata" box whose text names the cause, nothing new in "Çıktılar" (no image, no part of
    // one, no temporary file), the last image and the copy button as they were and, where
    // the database can still be read, its rows as they were.
    void hata_bekle(std::initializer_list<QString> mesajda, bool kayitlari_denetle = true)
    {
        const QStringList onceki_dosyalar = klasordekiler(cikti_klasoru);
        const QString onceki_yol = uyg->son_dosya_yolu;
        const bool onceki_dugme = uyg->btn_word->isEnabled();
        const QStringList onceki_bilgiler = kayit.bilgiler;
        kayit.hatalar.clear();
        olustur();
        ASSERT_EQ(kayit.hatalar.size(), 1) << kayit.bilgiler.join(QLatin1Char('\n')).toStdString();
        const QString& hata = kayit.hatalar.front();
        EXPECT_TRUE(hata.startsWith(hata_basi)) << hata.toStdString();
        for (const QString& parca : mesajda)
            EXPECT_TRUE(hata.contains(parca)) << "'" << parca.toStdString() << "' yok: " << hata.toStdString();
        EXPECT_EQ(kayit.bilgiler, onceki_bilgiler);
        EXPECT_EQ(klasordekiler(cikti_klasoru), onceki_dosyalar);
        EXPECT_EQ(uyg->son_dosya_yolu, onceki_yol);
        EXPECT_EQ(uyg->btn_word->isEnabled(), onceki_dugme);
        if (kayitlari_denetle)
            kayitlar_ayni();
    }

    void kayitlar_ayni()
    {
        EXPECT_EQ(tablo_icerigi("grafik_ayarlari"), ayar_satirlari);
        EXPECT_EQ(tablo_icerigi("grafikler"), onbellek_satirlari);
    }

    // Presses "📊 Görseli Oluştur" and expects a new image: the box "Başarılı", a picture that
    // decodes, and its cache row beside the earlier ones.
    QImage cizim_bekle()
    {
        const qsizetype onceki_kayit = tablo_icerigi("grafikler").size();
        kayit.hatalar.clear();
        kayit.bilgiler.clear();
        olustur();
        EXPECT_EQ(kayit.hatalar, QStringList());
        EXPECT_EQ(kayit.bilgiler, QStringList{basarili});
        const QImage resim(uyg->son_dosya_yolu);
        EXPECT_FALSE(resim.isNull()) << uyg->son_dosya_yolu.toStdString();
        EXPECT_EQ(tablo_icerigi("grafikler").size(), onceki_kayit + 1);
        EXPECT_TRUE(uyg->btn_word->isEnabled());
        return resim;
    }

    // A data set never drawn before, drawn after a failure: nothing was left broken.
    void sonraki_cizim_calisir()
    {
        uyg->grafik_turu = GrafikTuru::siklik;
        uyg->grafik_verileri = kucuk_veri(QStringLiteral("Sonraki resim %1").arg(++sonraki));
        cizim_bekle();
    }

    GeciciCalismaKlasoru klasor;
    KayitliEtkilesim kayit;
    std::unique_ptr<QWidget> root;
    std::unique_ptr<GrafikUygulamasi> uyg;
    QStringList ayar_satirlari;
    QStringList onbellek_satirlari;
    int sonraki = 0;
};

} // namespace

TEST_F(HataliGirdi, OkunamayanDegerlerVeOranlarCizmedenDurur)
{
    // The box says, after the command's lead-in, what the data set says.
    for (const BozukVeri& d : bozuk_veriler) {
        SCOPED_TRACE(d.ad);
        uyg->grafik_turu = TurSecimi(d.tur);
        uyg->grafik_verileri[anahtar::kategoriler] = QString::fromUtf8(d.kategoriler);
        uyg->grafik_verileri[anahtar::degerler] = QString::fromUtf8(d.degerler);
        uyg->grafik_verileri[anahtar::oran] = QString::fromUtf8(d.oran);
        QString mesaj;
        try {
            veri_kumesi_oku(d.tur, uyg->grafik_verileri);
        } catch (const Hata& e) {
            mesaj = e.mesaj();
        }
        ASSERT_FALSE(mesaj.isEmpty());
        hata_bekle({mesaj});
        EXPECT_EQ(kayit.hatalar.value(0), hata_basi + mesaj);
        sonraki_cizim_calisir();
        kayitlari_sakla();
    }
    const struct {
        const char* ad;
        GrafikTuru tur;
        QString kategoriler, degerler, oran;
        std::initializer_list<QString> mesajda;
    } durumlar[] = {
        {"a billion tally units", GrafikTuru::cetele, "Elma", "1e9", "1", {"1. satır (Elma)", "1000000000 değeri"}},
        {"1e308 tally units", GrafikTuru::cetele, "Elma", "1e308", "1", {"1. satır (Elma)", "en çok 24850 çizgi"}},
        {"a billion pictures", GrafikTuru::sekil, "Elma", "1000000000", "1", {"1. satır (Elma)", "en çok 4260 şekil"}},
        {"1e308 pictures", GrafikTuru::nesne, "Elma", "1e308", "1", {"1. satır (Elma)", "en çok 4260 şekil"}},
        {"a tiny ratio", GrafikTuru::sekil, "Elma", "3", "1e-300", {"1. satır (Elma)", "en çok 4260 şekil"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        uyg->grafik_turu = d.tur;
        uyg->grafik_verileri[anahtar::kategoriler] = d.kategoriler;
        uyg->grafik_verileri[anahtar::degerler] = d.degerler;
        uyg->grafik_verileri[anahtar::oran] = d.oran;
        hata_bekle(d.mesajda);
        sonraki_cizim_calisir();
        kayitlari_sakla();
    }
}

// A data set too large to draw is refused with what is too large and what would help for its
// kind: the row by number and category when one row alone is too long, the number of rows and
// the tallest row when only all of them are, the pupil's page by its equal rows; the ratio only
// for the picture graphs, the values not for the frequency table or the column chart.
TEST_F(HataliGirdi, SinirMesajlariSatiriAdlandirirYalnizcaIseYarayaniOnerir)
{
    dosya_yaz(QStringLiteral("iyi.png"), resim_baytlari(duz_resim({100, 100}, Qt::blue), "PNG"));
    const auto liste = [](int n, const std::function<QString(int)>& oge) {
        QStringList ogeler;
        for (int i = 0; i < n; ++i)
            ogeler << oge(i);
        return ogeler.join(QStringLiteral(", "));
    };
    const QString otuz_kategori = liste(30, [](int i) { return QStringLiteral("Kategori %1").arg(i + 1); });
    // Values up to 200: the answer key draws, 40 900 px tall; the pupil's page would need 260 400.
    const QString ikiyuze_kadar = liste(30, [](int i) { return QString::number(i == 4 ? 200 : 5 + i); });
    const QStringList oran_yok{QStringLiteral("oran"), QStringLiteral("Oran")};
    const QStringList deger_yok{QStringLiteral("değer")};
    const struct {
        const char* ad;
        GrafikTuru tur;
        QString kategoriler, degerler, oran;
        bool bos_kagit;
        std::initializer_list<QString> mesajda;
        QStringList yok;
    } durumlar[] = {
        {"a tally of 30 000", GrafikTuru::cetele, "Elma, Armut, Muz", "6, 30000, 3", "1", false,
         {"2. satır (Armut) çizilemeyecek kadar uzun", "30000 değeri", "en çok 24850"}, oran_yok},
        {"a tally of 100 000", GrafikTuru::cetele, "Elma, Armut, Muz", "6, 8, 100000", "0", false,
         {"3. satır (Muz)", "100000 değeri", "en çok 24850"}, oran_yok},
        {"tally rows only together", GrafikTuru::cetele, otuz_kategori, liste(30, [](int i) {
             return QString::number(i == 7 ? 20000 : 10000);
         }),
         "1", false, {"30 satır birlikte", "En uzun satır: 8. satır (Kategori 8)", "Satır sayısını azaltın"}, oran_yok},
        {"pictures in one row", GrafikTuru::nesne, "Elma, Armut", "9000, 1", "2", false,
         {"1. satır (Elma)", "9000 değeri 2 oranıyla", "en çok 4260 şekil", "en çok 8520", "oranı büyütün"}, {}},
        {"frequency rows only together", GrafikTuru::siklik, liste(500, [](int i) { return QString::number(i); }),
         liste(500, [](int) { return QStringLiteral("1"); }), "1", false,
         {"500 satır birlikte sığmıyor. Satır sayısını azaltın."}, oran_yok + deger_yok},
        {"the pupil's page of pictures", GrafikTuru::sekil, otuz_kategori, ikiyuze_kadar, "1", true,
         {"Boş çalışma kâğıdı çizilemeyecek kadar uzun", "2800 × 260400", "her satır en uzun satır kadar",
          "5. satır (Kategori 5)", "Cevap anahtarı çizilebilir (2800 × 40900", "Oranı büyütün"},
         {QStringLiteral("birlikte")}},
        {"the pupil's page of a tally", GrafikTuru::cetele, otuz_kategori, liste(30, [](int i) {
             return QString::number(i == 2 ? 1500 : 5);
         }),
         "1", true, {"Boş çalışma kâğıdı", "3. satır (Kategori 3)", "en büyük değeri küçültün"}, oran_yok},
        {"a column chart of 1000 categories", GrafikTuru::sutun, liste(1000, [](int i) { return QString::number(i); }),
         liste(1000, [](int) { return QStringLiteral("1"); }), "1", false,
         {"1000 kategori", "en çok 661 kategori", "kategori sayısını azaltın"}, oran_yok + deger_yok},
        {"ratio 0", GrafikTuru::sekil, "Elma", "3", "0", false, {"0'dan büyük bir sayı"}, {"1 ya da daha büyük"}},
        {"ratio -1", GrafikTuru::nesne, "Elma", "3", "-1", false, {"Oran '-1' olamaz", "0'dan büyük bir sayı"},
         {"1 ya da daha büyük"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        uyg->grafik_turu = d.tur;
        uyg->chk_bos_kagit->setChecked(d.bos_kagit);
        uyg->grafik_verileri[anahtar::kategoriler] = d.kategoriler;
        uyg->grafik_verileri[anahtar::degerler] = d.degerler;
        uyg->grafik_verileri[anahtar::oran] = d.oran;
        uyg->grafik_verileri[anahtar::dosyalar] = QStringLiteral("iyi.png");
        hata_bekle(d.mesajda);
        const QString mesaj = kayit.hatalar.value(0).mid(hata_basi.size());
        for (const QString& parca : d.yok)
            EXPECT_FALSE(mesaj.contains(parca)) << "'" << parca.toStdString() << "' var: " << mesaj.toStdString();
    }
    // Ratios below 1 are drawn; the answer key of the pupil's page above draws too.
    for (const char* oran : {"0.5", "0.25"}) {
        uyg->grafik_turu = GrafikTuru::sekil;
        uyg->chk_bos_kagit->setChecked(false);
        uyg->grafik_verileri[anahtar::kategoriler] = QStringLiteral("Elma");
        uyg->grafik_verileri[anahtar::degerler] = QStringLiteral("2");
        uyg->grafik_verileri[anahtar::oran] = QString::fromLatin1(oran);
        cizim_bekle();
    }
    uyg->grafik_verileri[anahtar::kategoriler] = otuz_kategori;
    uyg->grafik_verileri[anahtar::degerler] = ikiyuze_kadar;
    uyg->grafik_verileri[anahtar::oran] = QStringLiteral("1");
    // Too large for QImage to load whole (its 256 MB limit): only its header is read.
    kayit.hatalar.clear();
    kayit.bilgiler.clear();
    olustur();
    EXPECT_EQ(kayit.hatalar, QStringList());
    EXPECT_EQ(kayit.bilgiler, QStringList{basarili});
    EXPECT_EQ(QImageReader(uyg->son_dosya_yolu).size(), QSize(2800, 40900));
}

// Extreme values that still make a picture are drawn, not refused; so is any ratio where no
// picture is drawn, since only the picture graphs read it.
TEST_F(HataliGirdi, UcDegerlerResmiYineCizer)
{
    dosya_yaz(QStringLiteral("iyi.png"), resim_baytlari(duz_resim({100, 100}, Qt::blue), "PNG"));
    const struct {
        const char* ad;
        GrafikTuru tur;
        QString degerler, oran;
    } durumlar[] = {
        {"1e308 as a number", GrafikTuru::siklik, "1e308, -1e308", "1"},
        {"1e308 in columns", GrafikTuru::sutun, "1e308, 1", "1"},
        {"a billion in columns", GrafikTuru::sutun, "1e9, 2", "1"},
        {"negative tally units", GrafikTuru::cetele, "-1e308, -5", "1"},
        {"pictures of a huge ratio", GrafikTuru::sekil, "1e308, 5", "1e308"},
        {"a negative ratio where no picture is drawn", GrafikTuru::sutun, "1, 2", "-2"},
        {"a ratio word in columns", GrafikTuru::sutun, "1, 2", "abc"},
        {"a ratio word in a tally table", GrafikTuru::cetele, "1, 2", "abc"},
        {"an emptied ratio in a frequency table", GrafikTuru::siklik, "1, 2", ""},
        {"ratio 0 in a tally table", GrafikTuru::cetele, "1, 2", "0"},
        {"the smallest numbers", GrafikTuru::siklik, "4.9e-324, -0", "1"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        uyg->grafik_turu = d.tur;
        uyg->grafik_verileri[anahtar::kategoriler] = QStringLiteral("Elma, Armut");
        uyg->grafik_verileri[anahtar::degerler] = d.degerler;
        uyg->grafik_verileri[anahtar::oran] = d.oran;
        uyg->grafik_verileri[anahtar::dosyalar] = QStringLiteral("iyi.png");
        cizim_bekle();
    }
}

TEST_F(HataliGirdi, OkunamayanResimHataylaDururDosyayiAdlandirir)
{
    const QImage foto = duz_resim({300, 200}, QColor(200, 40, 40));
    const QByteArray png = resim_baytlari(foto, "PNG");
    const QByteArray jpeg = resim_baytlari(foto, "JPEG", 90);
    dosya_yaz(QStringLiteral("metin.png"), "Bu bir resim değil, bir alışveriş listesi.\n");
    dosya_yaz(QStringLiteral("yarim.png"), png.left(png.size() * 2 / 3));
    dosya_yaz(QStringLiteral("yarim.jpg"), jpeg.left(jpeg.size() * 2 / 3));
    dosya_yaz(QStringLiteral("dev.png"), dev_png());
    dosya_yaz(QStringLiteral("yalanci.png"), yalanci_metin_png());
    dosya_yaz(QStringLiteral("uzun_metin.png"),
              kirmizi_4x4_png(png_parcasi("tEXt", QByteArray("Comment", 8) + QByteArray((12 << 20) - 8, 'x'))));
    dosya_yaz(QStringLiteral("iyi.png"), png);
    ASSERT_LT(QFileInfo(QStringLiteral("dev.png")).size(), 1000);
    ASSERT_EQ(QFileInfo(QStringLiteral("yalanci.png")).size(), 641);
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("klasör.png")));

    const struct {
        const char* ad;
        GrafikTuru tur;
        QString kategoriler, degerler, dosyalar;
        std::initializer_list<QString> mesajda;
    } durumlar[] = {
        {"a text file named .png", GrafikTuru::sekil, "Elma", "3", "metin.png", {"'metin.png'", "PNG ya da JPEG"}},
        {"a truncated PNG", GrafikTuru::sekil, "Elma", "3", "yarim.png", {"'yarim.png'", "PNG ya da JPEG"}},
        {"a truncated JPEG", GrafikTuru::nesne, "Elma", "3", "yarim.jpg", {"'yarim.jpg'", "yarım kalmış"}},
        {"a PNG claiming 100000 × 100000 px", GrafikTuru::sekil, "Elma", "3", "dev.png",
         {"'dev.png'", "100000 × 100000", "çok büyük"}},
        {"a PNG of 641 bytes whose text chunk claims 2 GB", GrafikTuru::sekil, "Elma", "3", "yalanci.png",
         {"'yalanci.png' okunabilir bir PNG ya da JPEG resmi değil (dosya yarım kalmış)."}},
        {"a PNG with a 12 MB text chunk", GrafikTuru::nesne, "Elma", "3", "uzun_metin.png",
         {"'uzun_metin.png' resminin içindeki ek bilgi çok büyük (12 MB, en çok 8 MB olabilir).", "yeniden kaydedip"}},
        {"a folder", GrafikTuru::sekil, "Elma", "3", "klasör.png", {"'klasör.png'", "klasör"}},
        {"a bad picture in a row that draws none", GrafikTuru::sekil, "Elma", "0", "metin.png", {"'metin.png'"}},
        {"the second row's own picture", GrafikTuru::nesne, "Elma, Armut", "1, 1", "iyi.png, yarim.png",
         {"'yarim.png'"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        uyg->grafik_turu = d.tur;
        uyg->grafik_verileri[anahtar::kategoriler] = d.kategoriler;
        uyg->grafik_verileri[anahtar::degerler] = d.degerler;
        uyg->grafik_verileri[anahtar::dosyalar] = d.dosyalar;
        hata_bekle(d.mesajda);
        sonraki_cizim_calisir();
        kayitlari_sakla();
    }
}

// The first picture row's grid begins at (960, 440); pictures stand 250 px apart.
TEST_F(HataliGirdi, ResimYollari)
{
    const QColor mavi(20, 60, 220);
    const QString turkce = QStringLiteral("Öğrenci Resimleri/şekil ÇĞİÖŞÜ çğıöşü 1.png");
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Öğrenci Resimleri")));
    dosya_yaz(turkce, resim_baytlari(duz_resim({100, 100}, mavi), "PNG"));
    dosya_yaz(QStringLiteral("silinecek.png"), resim_baytlari(duz_resim({100, 100}, mavi), "PNG"));

    uyg->grafik_turu = GrafikTuru::sekil;
    uyg->grafik_verileri[anahtar::kategoriler] = QStringLiteral("Elma");
    uyg->grafik_verileri[anahtar::degerler] = QStringLiteral("2");
    uyg->grafik_verileri[anahtar::dosyalar] = QStringLiteral(" ") + klasor.yol(turkce) + QStringLiteral(" ");
    {
        SCOPED_TRACE("a full path with blanks and Turkish letters");
        const QImage resim = cizim_bekle();
        EXPECT_EQ(QColor(resim.pixel(1010, 490)), mavi);
        EXPECT_EQ(QColor(resim.pixel(1260, 490)), mavi);
        EXPECT_EQ(QColor(resim.pixel(1510, 490)), QColor(Qt::white)) << "only two pictures";
    }
    {
        SCOPED_TRACE("the only picture no longer exists: refused, nothing drawn");
        uyg->grafik_verileri[anahtar::dosyalar] = QStringLiteral("silinecek.png");
        ASSERT_TRUE(QFile::remove(QStringLiteral("silinecek.png")));
        kayitlari_sakla();
        hata_bekle({QStringLiteral("Şekil Grafiği için resim seçilmedi"),
                    QStringLiteral("\"📝 Verileri ve Görselleri Düzenle\" ile bir resim seçin")});
    }
    {
        SCOPED_TRACE("a Nesne graph in which one row's picture no longer exists: that row stays empty");
        uyg->grafik_turu = GrafikTuru::nesne;
        uyg->grafik_verileri[anahtar::kategoriler] = QStringLiteral("Elma, Armut");
        uyg->grafik_verileri[anahtar::degerler] = QStringLiteral("2, 2");
        uyg->grafik_verileri[anahtar::dosyalar] = klasor.yol(turkce) + QStringLiteral(",silinecek.png");
        const QImage resim = cizim_bekle();
        EXPECT_EQ(QColor(resim.pixel(1010, 490)), mavi);
        EXPECT_EQ(QColor(resim.pixel(1260, 490)), mavi);
        EXPECT_EQ(QColor(resim.pixel(1010, 890)), QColor(Qt::white));
        EXPECT_EQ(QColor(resim.pixel(1260, 890)), QColor(Qt::white));
    }
}

// The database file is overwritten, swapped or deleted while the program runs. A file that is
// not a database is named in the message, which says to move it away; once the teacher has done
// that, or put the old file back, or when the file was simply deleted, the next render and the
// next save work without a restart: on the old rows, or on a new file with both tables.
TEST_F(HataliGirdi, CalisirkenBozulanVeSilinenVeritabani)
{
    const QByteArray saglam = dosya_oku(veritabani_dosyasi);
    ASSERT_FALSE(saglam.isEmpty());
    std::mt19937 rastgele(8);
    QByteArray cop(saglam.size(), '\0');
    for (char& b : cop)
        b = char(rastgele());
    const auto uzerine_yaz = [](const QByteArray& icerik) {
        QFile dosya(veritabani_dosyasi);
        ASSERT_TRUE(dosya.open(QIODevice::ReadWrite));
        dosya.write(icerik);
    };
    const auto yerine_cop_koy = [&] {
        ASSERT_TRUE(QFile::rename(veritabani_dosyasi, QStringLiteral("eski.db")));
        dosya_yaz(veritabani_dosyasi, cop);
    };

    const struct {
        const char* ad;
        std::function<void()> boz, onar; // onar: what the teacher does after the message
        bool hata_var;
        bool eski_kayitlar; // afterwards the file holds the rows it held before
    } durumlar[] = {
        {"random bytes written over the file, then the old bytes back", [&] { uzerine_yaz(cop); },
         [&] { uzerine_yaz(saglam); }, true, true},
        {"another file moved into its place, then the old file back", yerine_cop_koy,
         [&] {
             ASSERT_TRUE(QFile::remove(veritabani_dosyasi));
             ASSERT_TRUE(QFile::rename(QStringLiteral("eski.db"), veritabani_dosyasi));
         },
         true, true},
        {"another file moved into its place, then moved away as the message says", yerine_cop_koy,
         [&] { ASSERT_TRUE(QFile::rename(veritabani_dosyasi, QStringLiteral("bozuk.db"))); }, true, false},
        {"the file deleted", [&] { ASSERT_TRUE(QFile::remove(veritabani_dosyasi)); }, [] {}, false, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QFile::remove(QStringLiteral("eski.db"));
        QFile::remove(QStringLiteral("bozuk.db"));
        d.boz();
        uyg->grafik_turu = GrafikTuru::siklik;
        uyg->grafik_verileri = kucuk_veri(QStringLiteral("Bozuk dosyayla %1").arg(d.ad));
        if (d.hata_var) {
            hata_bekle({veritabani_dosyasi, QStringLiteral("bir SQLite veritabanı değil ya da bozuk"),
                        QStringLiteral("başka bir yere taşıyın")},
                       false);
            kayit.hatalar.clear();
            kaydet();
            ASSERT_EQ(kayit.hatalar.size(), 1);
            EXPECT_TRUE(kayit.hatalar.front().startsWith(QStringLiteral("Hata|"))) << kayit.hatalar.front().toStdString();
            EXPECT_TRUE(kayit.hatalar.front().contains(veritabani_dosyasi)) << kayit.hatalar.front().toStdString();
        }
        d.onar();

        // The very next save and render: the settings row is written again from the record, and
        // the picture is drawn and recorded.
        kayit.hatalar.clear();
        kayit.bilgiler.clear();
        kaydet();
        olustur();
        EXPECT_EQ(kayit.hatalar, QStringList());
        EXPECT_EQ(kayit.bilgiler.size(), 2);
        EXPECT_EQ(kayit.bilgiler.value(1), basarili);
        EXPECT_FALSE(QImage(uyg->son_dosya_yolu).isNull());
        const QStringList ayarlar = tablo_icerigi("grafik_ayarlari");
        const QStringList onbellek = tablo_icerigi("grafikler");
        ASSERT_EQ(ayarlar.size(), 1);
        EXPECT_TRUE(ayarlar.front().contains(QStringLiteral("Bozuk dosyayla"))) << ayarlar.front().toStdString();
        if (d.eski_kayitlar) {
            EXPECT_EQ(onbellek.mid(0, onbellek_satirlari.size()), onbellek_satirlari);
            EXPECT_EQ(onbellek.size(), onbellek_satirlari.size() + 1);
        } else {
            EXPECT_EQ(onbellek.size(), 1);
        }
        EXPECT_TRUE(onbellek.last().contains(uyg->son_dosya_yolu)) << onbellek.last().toStdString();
        kayitlari_sakla();
    }
}

TEST_F(HataliGirdi, KilitliVeritabaniBekleyipAnlasilirHataVerir)
{
    const struct {
        const char* ad;
        const char* kilit;
    } durumlar[] = {
        {"another program writes: even the lookup waits", "BEGIN EXCLUSIVE"},
        {"another program is about to write: the drawing is done, recording it waits", "BEGIN IMMEDIATE"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SQLite::Database baska(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
        baska.exec(d.kilit);
        uyg->grafik_turu = GrafikTuru::siklik;
        uyg->grafik_verileri = kucuk_veri(QStringLiteral("Kilitliyken %1").arg(d.kilit));
        QElapsedTimer sure;
        sure.start();
        hata_bekle({veritabani_dosyasi, QStringLiteral("başka bir program tarafından kilitli")}, false);
        EXPECT_GE(sure.elapsed(), 1500) << "the busy timeout was not waited for";
        baska.exec("ROLLBACK");
        kayitlar_ayni();
        sonraki_cizim_calisir();
        kayitlari_sakla();
    }
}

// Root may write any file whatever its mode, so the file is made immutable instead.
TEST_F(HataliGirdi, SaltOkunurVeritabani)
{
    for (const bool baslamadan : {true, false}) {
        SCOPED_TRACE(baslamadan ? "read-only before the start" : "read-only while the program runs");
        if (!baslamadan)
            baslat();
        Degismez kilit(klasor.yol(veritabani_dosyasi));
        if (!kilit.tamam())
            GTEST_SKIP() << "this file system or user cannot make a file immutable";
        if (baslamadan)
            baslat();
        uyg->grafik_turu = GrafikTuru::siklik;
        uyg->grafik_verileri = kucuk_veri(QStringLiteral("Salt okunur %1").arg(baslamadan));
        // A write that failed half-way leaves SQLite's journal beside the file, and only a
        // writable file can be rolled back: the rows are compared once it is writable again.
        hata_bekle({veritabani_dosyasi, QStringLiteral("yazılamıyor")}, false);

        kayit.hatalar.clear();
        kaydet();
        ASSERT_EQ(kayit.hatalar.size(), 1);
        EXPECT_TRUE(kayit.hatalar.front().contains(veritabani_dosyasi)) << kayit.hatalar.front().toStdString();

        // Made writable again, the file holds every row as it was, and takes the save and the
        // next image without a restart.
        kilit.kaldir();
        kayitlar_ayni();
        kayit.hatalar.clear();
        kaydet();
        EXPECT_EQ(kayit.hatalar, QStringList());
        EXPECT_NE(tablo_icerigi("grafik_ayarlari"), ayar_satirlari);
        sonraki_cizim_calisir();
        kayitlari_sakla();
    }
}

// Another program wrote several rows with values of every storage class; the program starts,
// loads the newest row without losing any, and its save touches only row 1.
TEST_F(HataliGirdi, TuhafAyarSatirlari)
{
    const QString uzun_baslik = QString(200000, QChar(0x015F)); // 200 000 × "ş"
    {
        SQLite::Database db(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
        const std::string sutunlar = "INSERT INTO grafik_ayarlari (id, baslik, kategoriler, degerler, x_label, y_label, tur) ";
        db.exec(sutunlar + "VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL)");
        SQLite::Statement yaz(db, sutunlar + "VALUES (9, ?, 42, 2.5, x'ff00fe', 7, 'Sıklık Tablosu')");
        yaz.bind(1, uzun_baslik.toStdString());
        yaz.exec();
    }
    kayitlari_sakla();
    baslat();
    EXPECT_EQ(uyg->grafik_turu.ad, tur_adi(GrafikTuru::siklik));
    EXPECT_EQ(uyg->grafik_verileri[anahtar::baslik], uzun_baslik);
    EXPECT_EQ(uyg->grafik_verileri[anahtar::kategoriler], QStringLiteral("42"));
    EXPECT_EQ(uyg->grafik_verileri[anahtar::degerler], QStringLiteral("2.5"));
    EXPECT_EQ(uyg->grafik_verileri[anahtar::y_label], QStringLiteral("7"));
    {
        SCOPED_TRACE("the newest row draws");
        cizim_bekle();
    }
    {
        SCOPED_TRACE("a list too long for a column chart");
        QStringList kategoriler, degerler;
        for (int i = 0; i < 3000; ++i) {
            kategoriler << QStringLiteral("K%1").arg(i);
            degerler << QString::number(i);
        }
        uyg->grafik_turu = GrafikTuru::sutun;
        uyg->grafik_verileri[anahtar::kategoriler] = kategoriler.join(QLatin1Char(','));
        uyg->grafik_verileri[anahtar::degerler] = degerler.join(QLatin1Char(','));
        kayitlari_sakla();
        hata_bekle({QStringLiteral("3000 kategori"), QStringLiteral("kategori sayısını azaltın")});
    }
    {
        SCOPED_TRACE("the save replaces row 1 and leaves the others");
        uyg->grafik_turu = GrafikTuru::siklik;
        kayit.hatalar.clear();
        kaydet();
        EXPECT_EQ(kayit.hatalar, QStringList());
        const QStringList sonra = tablo_icerigi("grafik_ayarlari");
        ASSERT_EQ(sonra.size(), 3);
        EXPECT_NE(sonra[0], ayar_satirlari[0]);
        EXPECT_EQ(sonra.mid(1), ayar_satirlari.mid(1));
    }
    {
        SCOPED_TRACE("a row of NULLs is the newest: empty texts and no kind");
        SQLite::Database db(veritabani_dosyasi.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM grafik_ayarlari WHERE id = 9");
    }
    baslat();
    EXPECT_EQ(uyg->grafik_turu.ad, QString());
    EXPECT_EQ(uyg->grafik_verileri[anahtar::kategoriler], QString());
    kayitlari_sakla();
    hata_bekle({QStringLiteral("bilinen bir grafik türü değil")});
    sonraki_cizim_calisir();
}

TEST_F(HataliGirdi, BilinmeyenKayitliTur)
{
    {
        auto db = Veritabani::veritabani_ac();
        db.ayarlari_kaydet(kayitli_veriler(), TurSecimi::oku(QStringLiteral("Pasta Grafiği")));
    }
    kayitlari_sakla();
    baslat();
    EXPECT_EQ(uyg->grafik_turu.ad, QStringLiteral("Pasta Grafiği"));
    hata_bekle({QStringLiteral("'Pasta Grafiği' bilinen bir grafik türü değil"), tur_adi(GrafikTuru::sutun)});

    // Picking one of the five in the selector draws again.
    QTest::keyClick(uyg->tur_secici, Qt::Key_Down);
    EXPECT_EQ(uyg->grafik_turu.ad, tur_adi(GrafikTuru::sutun));
    cizim_bekle();
}

TEST_F(HataliGirdi, CiktilarAdliDosyaYerindeKalir)
{
    ASSERT_TRUE(QDir().rename(cikti_klasoru, QStringLiteral("eski Çıktılar")));
    dosya_yaz(cikti_klasoru, "öğretmenin notları");
    uyg->grafik_verileri = kucuk_veri(QStringLiteral("Dosya engelinde"));
    hata_bekle({QStringLiteral("'Çıktılar' bir klasör değil")});
    EXPECT_EQ(dosya_oku(cikti_klasoru), QByteArray("öğretmenin notları"));

    ASSERT_TRUE(QFile::remove(cikti_klasoru));
    ASSERT_TRUE(QDir().rename(QStringLiteral("eski Çıktılar"), cikti_klasoru));
    sonraki_cizim_calisir();
}

// Root writes through any mode, so the folder is made immutable, or mounted read-only where
// this process may mount.
TEST_F(HataliGirdi, YazilamayanCiktiKlasoru)
{
    int denenen = 0;
    for (const bool baglama : {false, true}) {
        SCOPED_TRACE(baglama ? "a read-only mount" : "an immutable folder");
        std::unique_ptr<Baglama> salt_okunur;
        std::optional<Degismez> degismez;
        if (baglama) {
            salt_okunur = Baglama::salt_okunur(klasor.yol(cikti_klasoru));
            if (!salt_okunur)
                continue;
        } else {
            degismez.emplace(klasor.yol(cikti_klasoru));
            if (!degismez->tamam())
                continue;
        }
        ++denenen;
        uyg->grafik_verileri = kucuk_veri(QStringLiteral("Yazılamayan klasör %1").arg(baglama));
        hata_bekle({QStringLiteral("kaydedilemedi"), cikti_klasoru, QStringLiteral("yazılabilir")});
        salt_okunur.reset();
        degismez.reset();
        sonraki_cizim_calisir();
        kayitlari_sakla();
    }
    if (denenen == 0)
        GTEST_SKIP() << "this machine can neither make a folder immutable nor mount one read-only";
}

// A 64 KB tmpfs over "Çıktılar" fills up in the middle of the picture.
TEST_F(HataliGirdi, DoluDisk)
{
    constexpr int disk = 64 * 1024;
    auto dolu = Baglama::kucuk_disk(klasor.yol(cikti_klasoru), disk);
    if (!dolu)
        GTEST_SKIP() << "this process may not mount a tmpfs";
    uyg->grafik_turu = GrafikTuru::sutun;
    uyg->grafik_verileri = varsayilan_veriler();
    hata_bekle({QStringLiteral("yazılamadı"), QStringLiteral("Diskte yer"), QStringLiteral("resim kaydedilmedi")});
    EXPECT_EQ(klasordekiler(cikti_klasoru), QStringList()) << "nothing left on the full disk";

    dolu.reset();
    cizim_bekle();
    EXPECT_GT(QFileInfo(uyg->son_dosya_yolu).size(), disk) << "the picture would not have fitted";
}

// Starts the stand-in program of tests/cizim_surucusu.cpp in `klasor`, drawing offscreen, with
// `ek_ortam` added to its environment.
void surucuyu_baslat(QProcess& program, const QString& klasor, const QStringList& argumanlar,
                     const QMap<QString, QString>& ek_ortam = {})
{
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto it = ek_ortam.begin(); it != ek_ortam.end(); ++it)
        ortam.insert(it.key(), it.value());
    program.setProcessEnvironment(ortam);
    program.setWorkingDirectory(klasor);
    program.start(QStringLiteral(CIZIM_SURUCUSU), argumanlar);
}

// The real program, killed while it writes a large picture: at the next start the database
// opens with the settings as saved and no image stands half-written under an image name.
TEST(ProgramOldurulunce, VeritabaniVeAyarlarSaglamYarimResimYok)
{
    GeciciCalismaKlasoru klasor;
    // 4000 copies of a noisy picture: a 2800 × 167 800 px pictograph of about 100 MB, which
    // takes seconds to write however fast the writer gets.
    const QString resim = klasor.yol(QStringLiteral("gürültü.png"));
    {
        QImage gurultu(220, 220, QImage::Format_RGB32);
        QRandomGenerator rastgele(7);
        for (int y = 0; y < gurultu.height(); ++y)
            for (int x = 0; x < gurultu.width(); ++x)
                gurultu.setPixel(x, y, rastgele.generate() | 0xff000000u);
        ASSERT_TRUE(gurultu.save(resim));
    }
    GrafikVerileri kayitli = varsayilan_veriler();
    kayitli[anahtar::baslik] = QStringLiteral("Kedilerimiz");
    kayitli[anahtar::kategoriler] = QStringLiteral("Kedi");
    kayitli[anahtar::degerler] = QStringLiteral("4000");
    {
        auto db = Veritabani::veritabani_ac();
        db.ayarlari_kaydet(kayitli, GrafikTuru::sekil);
    }
    ASSERT_TRUE(QDir().mkdir(cikti_klasoru));
    const QStringList ayarlar = tablo_icerigi("grafik_ayarlari");

    QProcess program;
    surucuyu_baslat(program, klasor.yol(), {resim});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray cikti;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            cikti += program.readAllStandardOutput();
            return cikti.contains("ciziliyor\n") || program.state() != QProcess::Running;
        },
        60000))
        << "the program did not come up";

    // Killed once the file it writes in "Çıktılar" holds a megabyte: part of the picture is on
    // the disk and most of it is not.
    constexpr qint64 yazilan = 1 << 20;
    const QString fd_klasoru = QStringLiteral("/proc/%1/fd").arg(program.processId());
    const QString cikti_yolu = QDir(klasor.yol(cikti_klasoru)).canonicalPath();
    const auto yarisini_yazdi = [&] {
        const QFileInfoList fdler = QDir(fd_klasoru).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& fd : fdler)
            if (fd.symLinkTarget().startsWith(cikti_yolu + QLatin1Char('/')) && fd.size() >= yazilan)
                return true;
        return program.state() != QProcess::Running;
    };
    ASSERT_TRUE(QTest::qWaitFor(yarisini_yazdi, 120000)) << "the picture was not being written";
    ASSERT_EQ(program.state(), QProcess::Running)
        << "the render ended before it could be killed: " << (cikti + program.readAll()).toStdString();
    program.kill(); // SIGKILL
    ASSERT_TRUE(program.waitForFinished(30000));
    cikti += program.readAllStandardOutput();
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(cikti.contains("bitti")) << cikti.toStdString();

    const QStringList kalanlar = klasordekiler(cikti_klasoru);
    ::testing::Test::RecordProperty("kalan_dosyalar", kalanlar.join(QStringLiteral(", ")).toStdString());
    std::cout << "Left in Çıktılar after the kill: [" << kalanlar.join(QStringLiteral(", ")).toStdString() << "]\n";
    for (const QString& ad : kalanlar)
        EXPECT_FALSE(ad.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) << ad.toStdString();

    // The next start: the database opens, the settings are as saved and nothing was cached.
    EXPECT_EQ(tablo_icerigi("grafik_ayarlari"), ayarlar);
    EXPECT_EQ(tablo_icerigi("grafikler"), QStringList());
    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    EXPECT_EQ(uyg.grafik_turu.ad, tur_adi(GrafikTuru::sekil));
    EXPECT_EQ(uyg.grafik_verileri, kayitli);
    uyg.grafik_verileri = kucuk_veri(QStringLiteral("Sonraki açılış"));
    uyg.grafik_verileri[anahtar::dosyalar] = resim; // pictures are not kept from one run to the next
    uyg.grafik_ciz();
    EXPECT_EQ(kayit.hatalar, QStringList());
    EXPECT_EQ(kayit.bilgiler, QStringList{basarili});
    EXPECT_FALSE(QImage(uyg.son_dosya_yolu).isNull());
}

// Where the system has no files without a name (FAT, exFAT and network folders; Windows), a
// picture is written under a hidden temporary name. The program killed while it writes one
// leaves that file; the next start removes it, but not while the program writing it lives.
TEST(ProgramOldurulunce, AdsizDosyaYokkenKalanGeciciDosyaSonrakiAcilistaSilinir)
{
    GeciciCalismaKlasoru klasor;
    const QString resim = klasor.yol(QStringLiteral("gürültü.png"));
    {
        QImage gurultu(220, 220, QImage::Format_RGB32);
        QRandomGenerator rastgele(7);
        for (int y = 0; y < gurultu.height(); ++y)
            for (int x = 0; x < gurultu.width(); ++x)
                gurultu.setPixel(x, y, rastgele.generate() | 0xff000000u);
        ASSERT_TRUE(gurultu.save(resim));
    }
    GrafikVerileri kayitli = varsayilan_veriler();
    kayitli[anahtar::kategoriler] = QStringLiteral("Kedi");
    kayitli[anahtar::degerler] = QStringLiteral("4000");
    {
        auto db = Veritabani::veritabani_ac();
        db.ayarlari_kaydet(kayitli, GrafikTuru::sekil);
    }
    ASSERT_TRUE(QDir().mkdir(cikti_klasoru));
    const QString eski_resim = QStringLiteral("Sütun Grafiği_09_00_00.png");
    {
        QFile eski(QDir(cikti_klasoru).filePath(eski_resim));
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski resim");
    }

    QProcess yazan;
    surucuyu_baslat(yazan, klasor.yol(), {resim, QStringLiteral("--adli-gecici")});
    ASSERT_TRUE(yazan.waitForStarted());
    // Stopped once its hidden file holds a megabyte of the picture: a stopped program still
    // holds its file, and cannot finish before the checks below.
    const QDir ciktilar(klasor.yol(cikti_klasoru));
    QString gecici;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QFileInfoList dosyalar = ciktilar.entryInfoList({QStringLiteral(".*.yaziliyor")}, QDir::Files | QDir::Hidden);
            if (!dosyalar.isEmpty() && dosyalar.first().size() >= (1 << 20))
                gecici = dosyalar.first().fileName();
            return !gecici.isEmpty() || yazan.state() != QProcess::Running;
        },
        120000))
        << "the picture was not being written";
    ASSERT_EQ(yazan.state(), QProcess::Running) << yazan.readAll().toStdString();
    ASSERT_EQ(::kill(pid_t(yazan.processId()), SIGSTOP), 0);

    // The real program, started in the same folder; its start is over (and the window about to
    // come up) once it has opened the database.
    const auto programi_ac = [&](QProcess& program) {
        program.setWorkingDirectory(klasor.yol());
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(ortam);
        program.start(QStringLiteral(GRAFIK_PROGRAMI), QStringList());
        if (!program.waitForStarted())
            return false;
        const QString fd_klasoru = QStringLiteral("/proc/%1/fd").arg(program.processId());
        const QString veritabani = QFileInfo(veritabani_dosyasi).canonicalFilePath();
        return QTest::qWaitFor(
                   [&] {
                       for (const QFileInfo& fd : QDir(fd_klasoru).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                           if (fd.symLinkTarget() == veritabani)
                               return true;
                       return program.state() != QProcess::Running;
                   },
                   60000)
            && program.state() == QProcess::Running;
    };
    {
        QProcess ikinci;
        ASSERT_TRUE(programi_ac(ikinci)) << ikinci.readAllStandardError().toStdString();
        EXPECT_TRUE(ciktilar.exists(gecici)) << "a file a running program writes stays";
        ikinci.kill();
        ikinci.waitForFinished();
    }

    yazan.kill(); // SIGKILL
    ASSERT_TRUE(yazan.waitForFinished(30000));
    EXPECT_EQ(yazan.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(ciktilar.exists(gecici)) << "the killed program left its temporary file";

    QProcess sonraki;
    ASSERT_TRUE(programi_ac(sonraki)) << sonraki.readAllStandardError().toStdString();
    EXPECT_EQ(ciktilar.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{eski_resim})
        << "only the left-over file is removed";
    QFile eski(ciktilar.filePath(eski_resim));
    ASSERT_TRUE(eski.open(QIODevice::ReadOnly));
    EXPECT_EQ(eski.readAll(), "eski resim");
    sonraki.kill();
    sonraki.waitForFinished();
}

// Runs the stand-in program offscreen on `resim` as the picture of "Şekil Grafiği", its standard
// output into `cikti`, and returns its peak resident memory in kB from the kernel's account of
// the finished process. A spawned process starts its account from this process's size, so only
// differences between two runs say what the program itself took.
long surucu_tepe_bellegi(const QString& resim, const char* cikti)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    posix_spawn_file_actions_t yonlendirme;
    posix_spawn_file_actions_init(&yonlendirme);
    posix_spawn_file_actions_addopen(&yonlendirme, STDOUT_FILENO, cikti, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray tur = QStringLiteral("--tur=%1").arg(tur_adi(GrafikTuru::sekil)).toUtf8();
    const QByteArray yol = QFile::encodeName(resim);
    char* argumanlar[] = {const_cast<char*>(CIZIM_SURUCUSU), const_cast<char*>(tur.constData()),
                          const_cast<char*>(yol.constData()), nullptr};
    pid_t pid = 0;
    const int baslatma = posix_spawn(&pid, CIZIM_SURUCUSU, &yonlendirme, nullptr, argumanlar, environ);
    posix_spawn_file_actions_destroy(&yonlendirme);
    EXPECT_EQ(baslatma, 0);
    int durum = 0;
    struct rusage kullanim = {};
    EXPECT_EQ(wait4(pid, &durum, 0, &kullanim), pid);
    EXPECT_TRUE(WIFEXITED(durum));
    return kullanim.ru_maxrss;
}

// The real render command on a picture file of 641 bytes whose text chunk claims 2 GB: refused
// as unreadable with the file's name, and the program's peak memory stays within what drawing a
// good picture of that size takes, far below the 256 MB a picture may take decoded.
TEST(ProgramBellegi, YalanciParcaBoyuBellegiSisirmez)
{
    GeciciCalismaKlasoru klasor;
    const QString iyi = klasor.yol(QStringLiteral("iyi.png"));
    dosya_yaz(iyi, kirmizi_4x4_png());
    const long olagan = surucu_tepe_bellegi(iyi, "iyi.txt");
    ASSERT_FALSE(klasordekiler(cikti_klasoru).isEmpty()) << dosya_oku(QStringLiteral("iyi.txt")).toStdString();
    QDir(cikti_klasoru).removeRecursively();

    const QString resim = klasor.yol(QStringLiteral("yalanci.png"));
    dosya_yaz(resim, yalanci_metin_png());
    const long tepe = surucu_tepe_bellegi(resim, "cikti.txt");
    const QString cikti = QString::fromUtf8(dosya_oku(QStringLiteral("cikti.txt")));
    EXPECT_TRUE(cikti.contains(QStringLiteral("hata|") + hata_basi + QStringLiteral("'") + resim
                               + QStringLiteral("' okunabilir bir PNG ya da JPEG resmi değil (dosya yarım kalmış).")))
        << cikti.toStdString();
    constexpr long pay_kb = 64 << 10;
    EXPECT_LT(tepe, olagan + pay_kb) << "peak resident memory in kB, against " << olagan << " for a good picture";
    EXPECT_TRUE(klasordekiler(cikti_klasoru).isEmpty());
}

// Two programs in one folder (two teachers on a shared folder, or the program started twice)
// draw two data sets in the same second. Each picture gets a name of its own, and each cache
// row names the picture of its own data set.
TEST(IkiProgram, AyniSaniyedeIkiResimIkiAd)
{
    GeciciCalismaKlasoru klasor;
    // Tables of 10 rows, which take long enough to draw that the two renders overlap.
    QStringList kategoriler, uc, dort;
    for (int i = 1; i <= 10; ++i) {
        kategoriler << QStringLiteral("Öğrenci %1").arg(i);
        uc << QStringLiteral("3");
        dort << QStringLiteral("4");
    }
    GrafikVerileri kayitli = kucuk_veri(QStringLiteral("Kayıtlı"));
    kayitli[anahtar::kategoriler] = kategoriler.join(QLatin1Char(','));
    {
        auto db = Veritabani::veritabani_ac();
        db.ayarlari_kaydet(kayitli, GrafikTuru::siklik);
    }
    const QString saat = QStringLiteral("14:03:22");
    const struct {
        QString baslik, degerler;
    } veri_kumeleri[] = {{QStringLiteral("Birinci Sınıf"), uc.join(QLatin1Char(','))},
                         {QStringLiteral("İkinci Sınıf"), dort.join(QLatin1Char(','))}};

    // Each data set drawn alone, in a folder of its own, is what its picture must show.
    QMap<QString, QImage> beklenen;
    for (const auto& v : veri_kumeleri) {
        GeciciCalismaKlasoru yalniz;
        auto conn = Veritabani::veritabani_ac();
        GrafikVerileri veriler = kayitli;
        veriler[anahtar::baslik] = v.baslik;
        veriler[anahtar::degerler] = v.degerler;
        CizimAraclari araclar;
        araclar.saat = [] { return QTime(14, 3, 22); };
        beklenen[v.baslik] = QImage(grafik_olustur(GrafikTuru::siklik, veriler, conn, araclar).dosya_yolu);
        ASSERT_FALSE(beklenen[v.baslik].isNull());
    }
    ASSERT_NE(beklenen.first(), beklenen.last());

    // Both come up and wait; then both press "📊 Görseli Oluştur" at once.
    QProcess programlar[2];
    for (int i = 0; i < 2; ++i) {
        surucuyu_baslat(programlar[i], klasor.yol(),
                        {QStringLiteral("--saat=") + saat, QStringLiteral("--baslik=") + veri_kumeleri[i].baslik,
                         QStringLiteral("--degerler=") + veri_kumeleri[i].degerler, QStringLiteral("--bekle")});
    }
    QByteArray ciktilar[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                ciktilar[i] += programlar[i].readAllStandardOutput();
                return ciktilar[i].contains("hazir\n") || programlar[i].state() == QProcess::NotRunning;
            },
            60000));
        ASSERT_TRUE(ciktilar[i].contains("hazir\n")) << programlar[i].readAllStandardError().toStdString();
    }
    for (QProcess& program : programlar)
        program.write("\n");
    for (QProcess& program : programlar)
        ASSERT_TRUE(program.waitForBytesWritten());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(programlar[i].waitForFinished(120000));
        ciktilar[i] += programlar[i].readAllStandardOutput();
        EXPECT_EQ(programlar[i].exitCode(), 0) << programlar[i].readAllStandardError().toStdString();
        EXPECT_TRUE(QString::fromUtf8(ciktilar[i]).contains(QStringLiteral("bilgi|") + basarili)) << ciktilar[i].toStdString();
    }

    const QStringList resimler{QStringLiteral("Çıktılar/Sıklık Tablosu_14_03_22.png"),
                               QStringLiteral("Çıktılar/Sıklık Tablosu_14_03_22_2.png")};
    EXPECT_EQ(klasordekiler(cikti_klasoru), resimler) << "two pictures and nothing else";
    SQLite::Database db(veritabani_dosyasi.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement sorgu(db, "SELECT anahtar, dosya_yolu FROM grafikler");
    QStringList yollar;
    while (sorgu.executeStep()) {
        const QString anahtar_metni = QString::fromUtf8(sorgu.getColumn(0).getText());
        const QString yol = QString::fromUtf8(sorgu.getColumn(1).getText());
        yollar << yol;
        const QString baslik = anahtar_metni.contains(veri_kumeleri[0].baslik) ? veri_kumeleri[0].baslik
                                                                                : veri_kumeleri[1].baslik;
        SCOPED_TRACE(baslik.toStdString());
        EXPECT_TRUE(anahtar_metni.contains(baslik));
        EXPECT_EQ(QImage(yol), beklenen[baslik]) << yol.toStdString();
    }
    yollar.sort();
    EXPECT_EQ(yollar, resimler);
}

// How many pixels of two pictures of one size differ; -1 when the sizes differ.
qint64 farkli_piksel(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 fark = 0;
    for (int satir = 0; satir < x.height(); ++satir) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(satir));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(satir));
        for (int i = 0; i < x.width(); ++i)
            fark += p[i] != q[i];
    }
    return fark;
}

// The system has faces of other designs that claim the families the pictures are drawn with
// ("DejaVu Sans", "Liberation Sans", "Arial": what a second version of a font package, or another
// package, may bring), and the program builds its main window before its first picture without
// the start-up's set-up of drawing. Every kind and page still comes out as the same data drawn
// alone, also with an "arialbd.ttf" in the working directory.
// A face whose head table lies inside its own table directory: rewriting the head's checksum
// would overwrite the directory that the renaming has just made, so the face is not renamed
// (the embedded face stands in). The same face with the head table after the directory is.
TEST(YaziTipleri, DizinIcindekiBasTablosuYeniAdAlmaz)
{
    const auto yuz = [](quint32 bas_yeri) {
        QByteArray b(200, '\0');
        const auto yaz16 = [&](int konum, quint16 d) { qToBigEndian(d, b.data() + konum); };
        const auto yaz32 = [&](int konum, quint32 d) { qToBigEndian(d, b.data() + konum); };
        yaz32(0, 0x00010000u);
        yaz16(4, 2);
        const quint32 girdiler[2][3] = {{0x68656164u /* head */, bas_yeri, 54}, {0x6E616D65u /* name */, 100, 6}};
        for (int i = 0; i < 2; ++i) {
            yaz32(12 + 16 * i, girdiler[i][0]);
            yaz32(12 + 16 * i + 8, girdiler[i][1]);
            yaz32(12 + 16 * i + 12, girdiler[i][2]);
        }
        yaz16(104, 6); // the name table: no records, its texts right after its header
        return b;
    };
    EXPECT_FALSE(aile_adiyla(yuz(12), QStringLiteral("Grafik Paneli 1 deneme")).has_value());
    EXPECT_FALSE(aile_adiyla(yuz(28), QStringLiteral("Grafik Paneli 1 deneme")).has_value());
    const std::optional<QByteArray> adli = aile_adiyla(yuz(140), QStringLiteral("Grafik Paneli 1 deneme"));
    ASSERT_TRUE(adli.has_value());
    EXPECT_TRUE(aile_adiyla(*adli, QStringLiteral("Grafik Paneli 1 deneme")).has_value());
}

TEST(YaziTipleri, AyniAdliSistemYuzuVeAnaPencereResmiDegistirmez)
{
    const QString sahte = QStringLiteral(SAHTE_YUZLER);
    QTemporaryDir ayar;
    ASSERT_TRUE(ayar.isValid());
    const QString fontconfig = ayar.filePath(QStringLiteral("fonts.conf"));
    {
        QFile dosya(fontconfig);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                   "<fontconfig>\n  <include>/etc/fonts/fonts.conf</include>\n"
                                   "  <dir>%1/sistem</dir>\n  <cachedir>%2</cachedir>\n</fontconfig>\n")
                        .arg(sahte, ayar.filePath(QStringLiteral("onbellek")))
                        .toUtf8());
    }
    const QMap<QString, QString> ortam{{QStringLiteral("FONTCONFIG_FILE"), fontconfig}};
    {
        // The faces are there for the program: the system's lookup answers with them.
        QProcess fc_match;
        QProcessEnvironment fc_ortami = QProcessEnvironment::systemEnvironment();
        fc_ortami.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfig);
        fc_match.setProcessEnvironment(fc_ortami);
        fc_match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"),
                                                   QStringLiteral("Liberation Sans:bold")});
        ASSERT_TRUE(fc_match.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(fc_match.readAllStandardOutput()), sahte + QStringLiteral("/sistem/liberation_sans_kalin.ttf"));
    }
    const QString resim = ayar.filePath(QStringLiteral("şekil.png"));
    {
        QImage kare(120, 120, QImage::Format_ARGB32);
        kare.fill(QColor(QStringLiteral("#d03030")));
        ASSERT_TRUE(kare.save(resim));
    }

    const struct {
        GrafikTuru tur;
        Sayfa sayfa;
        bool arial;
    } durumlar[] = {
        // A table first: the first face a process loads is the one a system face of its family
        // could take the place of.
        {GrafikTuru::cetele, Sayfa::cevap_anahtari, false}, {GrafikTuru::cetele, Sayfa::bos_kagit, false},
        {GrafikTuru::siklik, Sayfa::cevap_anahtari, false}, {GrafikTuru::siklik, Sayfa::bos_kagit, false},
        {GrafikTuru::sekil, Sayfa::cevap_anahtari, false},  {GrafikTuru::sekil, Sayfa::bos_kagit, false},
        {GrafikTuru::nesne, Sayfa::cevap_anahtari, false},  {GrafikTuru::nesne, Sayfa::bos_kagit, false},
        {GrafikTuru::sutun, Sayfa::cevap_anahtari, false},  {GrafikTuru::sutun, Sayfa::bos_kagit, false},
        {GrafikTuru::siklik, Sayfa::cevap_anahtari, true},
    };
    GrafikVerileri veriler = varsayilan_veriler();
    veriler[anahtar::dosyalar] = resim;
    for (const auto& d : durumlar) {
        const bool bos = d.sayfa == Sayfa::bos_kagit;
        SCOPED_TRACE(tur_adi(d.tur).toStdString() + (bos ? " (boş kağıt)" : "") + (d.arial ? " (arialbd.ttf)" : ""));
        const auto arial_koy = [&] {
            if (d.arial) {
                ASSERT_TRUE(QFile::copy(sahte + QStringLiteral("/calisma/arialbd.ttf"), QStringLiteral("arialbd.ttf")));
            }
        };
        QImage yalniz;
        {
            GeciciCalismaKlasoru klasor;
            arial_koy();
            auto conn = Veritabani::veritabani_ac();
            CizimAraclari araclar;
            araclar.saat = [] { return QTime(14, 3, 22); };
            araclar.rastgele.seed(7);
            yalniz = QImage(grafik_olustur(TurSecimi(d.tur), veriler, conn, araclar, d.sayfa).dosya_yolu);
            ASSERT_FALSE(yalniz.isNull());
        }

        GeciciCalismaKlasoru klasor;
        arial_koy();
        Veritabani::veritabani_ac().ayarlari_kaydet(veriler, TurSecimi(d.tur));
        QStringList argumanlar{QStringLiteral("--saat=14:03:22"), QStringLiteral("--tohum=7"), resim};
        if (bos)
            argumanlar.prepend(QStringLiteral("--bos-kagit"));
        QProcess program;
        surucuyu_baslat(program, klasor.yol(), argumanlar, ortam);
        ASSERT_TRUE(program.waitForFinished(120000));
        const QString cikti = QString::fromUtf8(program.readAllStandardOutput());
        ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        ASSERT_TRUE(cikti.contains(QStringLiteral("bilgi|") + basarili)) << cikti.toStdString();
        const QStringList resimler = QDir(klasor.yol(cikti_klasoru)).entryList(QDir::Files);
        ASSERT_EQ(resimler.size(), 1) << resimler.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(farkli_piksel(QImage(klasor.yol(cikti_klasoru + QLatin1Char('/') + resimler.front())), yalniz), 0);
    }
}
