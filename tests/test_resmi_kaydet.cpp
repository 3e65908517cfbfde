/*
 * Saves small drawings with resmi_kaydet, reads the files back and compares them with the same
 * drawing painted in one piece by tamamini_boya. Helpers build the drawings, write and reload
 * them, split a PNG into its chunks and list a folder down to its hidden entries. Later tests
 * provoke failures, expecting a Hata and an unchanged folder, then turn to the sweep of temporary
 * files and to cizime_hazirlan. Each test makes a GeciciCalismaKlasoru before it touches a file;
 * relative names land in that folder, so it has to come first.
 */
#include "ortak.h"

#include "ayarlar.h"
#include "cizim.h"
#include "cizim_hazirligi.h"
#include "gecici_dosya.h"
#include "grafik_komutu.h"
#include "hata.h"
#include "resmi_kaydet.h"
#include "veritabani.h"
#include "yazitipleri.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The chunks of a PNG file by type (the first of each), read straight from the bytes so the
// test sees what was written, not what a reader makes of it.
std::map<std::string, QByteArray> png_parcalari(const QString& yol)
{
    QFile dosya(yol);
    EXPECT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QByteArray veri = dosya.readAll();
    std::map<std::string, QByteArray> parcalar;
    // Without the signature the lengths read below would be arbitrary, so the walk is given up
    // with an empty map. Callers ask count() before at(), which throws on a missing key.
    if (!veri.startsWith("\x89PNG\r\n\x1a\n")) {
        ADD_FAILURE() << "no PNG signature";
        return parcalar;
    }
    qsizetype i = 8;
    // A chunk is a four-byte length, a four-byte type, the data and a four-byte checksum, so even
    // an empty one takes 12 bytes. IHDR, with 13 bytes of data, starts at 8 and the next chunk at
    // 8 + 12 + 13 = 33. The checksums are stepped over, not verified.
    while (i + 12 <= veri.size()) {
        const auto uzunluk = qFromBigEndian<quint32>(veri.constData() + i);
        const std::string tur(veri.constData() + i + 4, 4);
        parcalar.try_emplace(tur, veri.mid(i + 8, uzunluk));
        i += 12 + qsizetype(uzunluk);
    }
    // The walk must end exactly at the file's size: a remainder under 12 bytes leaves i short of
    // it, and a length that claims too much carries i beyond.
    EXPECT_EQ(i, veri.size());
    return parcalar;
}

// Reads four bytes without a bounds check, so the chunk must hold at least konum + 4 bytes.
quint32 buyuk_endian(const QByteArray& veri, int konum)
{
    return qFromBigEndian<quint32>(veri.constData() + konum);
}

// QImage's comparison looks at the format too, and the row checks below compare four raw bytes per
// pixel, so what was read is first brought to RGB32.
QImage rgb32(const QImage& resim)
{
    return resim.convertToFormat(QImage::Format_RGB32);
}

// Every kind of step, placed so that each one crosses band and tile seams of the picture.
Cizim her_adimdan(QSize boyut)
{
    // The size decides what is drawn: at a height of 240 the strips lie at y 40, 137 and 234 and
    // the single text at 60, while a drawing 40 pixels high or less gets neither. Where strips are
    // drawn, the width must exceed 20.
    Cizim c;
    c.boyut = boyut;
    const int w = boyut.width();
    const int h = boyut.height();
    c.ekle(CerceveDikdortgen{QRect(0, 0, w, h), 7, QColor("#099369")});
    for (int y = 40; y < h; y += 97)
        c.ekle(DoluDikdortgen{QRect(10, y, w - 20, 3), QColor("#FFB7B2")});
    c.ekle(Cizgi{QPointF(0, 0), QPointF(w - 1, h - 1), 9, Qt::black, Qt::RoundCap});
    c.ekle(Cizgi{QPointF(w - 1, 0), QPointF(0, h - 1), 4, Qt::red, Qt::FlatCap, {3, 2}, 0.4});
    c.ekle(Cokgen{QPolygonF({QPointF(w * 0.2, h * 0.3), QPointF(w * 0.8, h * 0.35), QPointF(w * 0.5, h * 0.7)}),
                  QColor("#85E3FF"), Qt::black, 3});
    // The spacing of 211 varies the texts: 60 is even and divisible by 3, so the flag is true and
    // the text is turned by -90°; 271 is odd and 482 even, both upright; 693 is turned again.
    for (int y = 60; y < h; y += 211)
        c.ekle(Yazi{QStringLiteral("Çilek ğüşıöç %1").arg(y), dejavu_sans(48, y % 2 == 0), Qt::black,
                    QPointF(w * 0.1, y), QPointF(0, 0), y % 3 == 0 ? -90.0 : 0.0});
    QImage saydam(40, 30, QImage::Format_ARGB32);
    saydam.fill(QColor(255, 0, 0, 128));
    c.ekle(Resim{saydam, QPoint(w / 2, h / 2)});
    return c;
}

// The picture as the band writer stores it and as QImage reads it back.
QImage yaz_ve_oku(const Cizim& cizim, const QString& yol)
{
    // resmi_kaydet returns the name it really used, which differs from the one asked for when that
    // is taken. So yol must still be free, and a caller that reuses a name has to delete the file
    // first.
    EXPECT_EQ(resmi_kaydet(cizim, yol), yol);
    QImage okunan(yol);
    EXPECT_FALSE(okunan.isNull()) << yol.toStdString();
    return rgb32(okunan);
}

QStringList klasordekiler(const QString& yol)
{
    // QDir leaves out dot files unless Hidden is given, and links that lead nowhere unless System
    // is. Both matter: temporary files begin with a dot, and some tests place dangling links. The
    // list comes back sorted by name, so two calls can be compared directly.
    return QDir(yol).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Pixels that zlib cannot shrink, so the file outgrows a small limit.
Cizim gurultulu(QSize boyut)
{
    Cizim c;
    c.boyut = boyut;
    QImage gurultu(boyut, QImage::Format_RGB32);
    // The fixed seed repeats the same noise in each run. Each pixel carries 24 random bits, so the
    // file needs about three bytes per pixel however it is packed.
    std::mt19937 uretec(7);
    for (int y = 0; y < boyut.height(); ++y) {
        auto* satir = reinterpret_cast<quint32*>(gurultu.scanLine(y));
        for (int x = 0; x < boyut.width(); ++x)
            satir[x] = 0xff000000u | (uretec() & 0xffffffu);
    }
    c.ekle(Resim{gurultu, QPoint(0, 0)});
    return c;
}

} // namespace

TEST(ResmiKaydet, KucukResimAyniPikselleriRgbVe300DpiOlarakYazilir)
{
    GeciciCalismaKlasoru klasor;
    const Cizim cizim = her_adimdan(QSize(320, 240));
    EXPECT_EQ(yaz_ve_oku(cizim, "kucuk.png"), tamamini_boya(cizim));

    const auto parcalar = png_parcalari("kucuk.png");
    ASSERT_TRUE(parcalar.count("IHDR"));
    // IHDR holds the width at byte 0, the height at 4, the bit depth at 8, the colour type at 9
    // and the interlace method at 12.
    const QByteArray& ihdr = parcalar.at("IHDR");
    EXPECT_EQ(buyuk_endian(ihdr, 0), 320u);
    EXPECT_EQ(buyuk_endian(ihdr, 4), 240u);
    EXPECT_EQ(quint8(ihdr[8]), 8) << "bit depth";
    EXPECT_EQ(quint8(ihdr[9]), 2) << "colour type RGB, no alpha";
    EXPECT_EQ(quint8(ihdr[12]), 0) << "not interlaced";
    ASSERT_TRUE(parcalar.count("pHYs"));
    const QByteArray& phys = parcalar.at("pHYs");
    // 300 dots per inch are 300 / 0.0254 = 11811.02 dots per metre, stored as the whole number
    // 11811 for x and again for y.
    EXPECT_EQ(buyuk_endian(phys, 0), 11811u);
    EXPECT_EQ(buyuk_endian(phys, 4), 11811u);
    EXPECT_EQ(quint8(phys[8]), 1) << "unit is the metre";
    EXPECT_FALSE(parcalar.count("tRNS"));
    EXPECT_TRUE(parcalar.count("IEND"));
}

TEST(ResmiKaydet, BirkacBanttanUzunResimTekParcaBoyanmislaAyni)
{
    GeciciCalismaKlasoru klasor;
    const QSize boyut(300, 3000);
    // These two conditions keep the test on its subject. If a new bant_yuksekligi makes them fail,
    // the height of the picture has to change, not the comparison.
    ASSERT_GT(boyut.height(), 4 * bant_yuksekligi(boyut.width()));
    ASSERT_NE(boyut.height() % bant_yuksekligi(boyut.width()), 0) << "the last band should be a short one";
    const Cizim cizim = her_adimdan(boyut);
    const QImage okunan = yaz_ve_oku(cizim, "uzun.png");
    const QImage beklenen = tamamini_boya(cizim);
    ASSERT_EQ(okunan.size(), beklenen.size());
    // Going row by row names the first row that differs, and ASSERT stops there instead of
    // reporting every row after it. A first difference at a multiple of the band height points to
    // a seam.
    for (int y = 0; y < beklenen.height(); ++y)
        ASSERT_EQ(0, std::memcmp(okunan.constScanLine(y), beklenen.constScanLine(y), std::size_t(boyut.width()) * 4))
            << "row " << y;
}

TEST(ResmiKaydet, RessaminSinirindanGenisResimDogruOkunur)
{
    GeciciCalismaKlasoru klasor;
    Cizim cizim;
    cizim.boyut = QSize(40000, 8);
    cizim.ekle(DoluDikdortgen{QRect(39990, 2, 4, 4), Qt::red});
    // Crosses the seam between the two tiles a painter can address.
    cizim.ekle(DoluDikdortgen{QRect(32760, 0, 20, 8), Qt::blue});
    const QImage okunan = yaz_ve_oku(cizim, "genis.png");
    ASSERT_EQ(okunan.size(), QSize(40000, 8));
    // The red square covers x 39990 to 39993 and y 2 to 5. Two opposite corners and the pixels
    // just left, right and below are read, so a shift by a single pixel shows.
    EXPECT_EQ(okunan.pixel(39990, 2), qRgb(255, 0, 0));
    EXPECT_EQ(okunan.pixel(39993, 5), qRgb(255, 0, 0));
    EXPECT_EQ(okunan.pixel(39989, 2), qRgb(255, 255, 255));
    EXPECT_EQ(okunan.pixel(39994, 2), qRgb(255, 255, 255));
    EXPECT_EQ(okunan.pixel(39990, 6), qRgb(255, 255, 255));
    // Twenty pixels from 32760 reach 32779, with 32767, the largest signed 16-bit number, among
    // them. Each x is read, so a gap at the joint is reported at its place.
    for (int x = 32760; x < 32780; ++x)
        EXPECT_EQ(okunan.pixel(x, 7), qRgb(0, 0, 255)) << "x " << x;
    EXPECT_EQ(okunan.pixel(32759, 0), qRgb(255, 255, 255));
    EXPECT_EQ(okunan.pixel(32780, 0), qRgb(255, 255, 255));
}

// A large text is filled from its outline and its emoji pasted from a picture made beforehand:
// that picture turns with the text, as in a column chart's names (75 px, turned by -45°). Where a
// strawberry's leaves lie from its red turns with the text.
TEST(ResmiKaydet, DonukYazidakiEmojiYaziylaDoner)
{
    GeciciCalismaKlasoru klasor;
    // Draws the strawberry turned by aci and returns the way from the mean position of its red
    // pixels to that of its green ones. Where the text stands cancels out in the difference,
    // leaving the direction and the distance.
    const auto yapraklarin_yeri = [](qreal aci) {
        Cizim cizim;
        cizim.boyut = QSize(240, 240);
        cizim.ekle(Yazi{QStringLiteral("🍓"), dejavu_sans(75, true), Qt::black, QPointF(120, 120), QPointF(-40, 30), aci});
        const QImage r = yaz_ve_oku(cizim, "donuk.png");
        // The next call saves under the same name, and yaz_ve_oku expects to get the name it asks
        // for.
        QFile::remove(QStringLiteral("donuk.png"));
        QPointF kirmizi, yesil;
        int kirmizi_sayisi = 0, yesil_sayisi = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QColor c = r.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
                    kirmizi += QPointF(x, y);
                    ++kirmizi_sayisi;
                } else if (c.green() > 100 && c.red() < 130 && c.blue() < 130) {
                    yesil += QPointF(x, y);
                    ++yesil_sayisi;
                }
            }
        EXPECT_GT(kirmizi_sayisi, 200) << "the strawberry is drawn in colour";
        EXPECT_GT(yesil_sayisi, 20);
        // std::max keeps a picture without red or green from dividing by zero; the expectations
        // above have then already recorded the failure.
        return yesil / std::max(yesil_sayisi, 1) - kirmizi / std::max(kirmizi_sayisi, 1);
    };
    const QPointF dik = yapraklarin_yeri(0);
    constexpr qreal aci = -45; // as the column chart turns its names
    const QPointF donuk = yapraklarin_yeri(aci);
    ASSERT_GT(std::hypot(dik.x(), dik.y()), 8) << "the leaves stand apart from the red";
    // With y pointing down, a turn by -45° takes leaves straight above the red, (0, -10), to about
    // (-7.1, -7.1), up and to the left.
    const QPointF beklenen = QTransform().rotate(aci).map(dik);
    // Had the emoji stayed upright, donuk would equal dik and lie 2·sin(22.5°), about 0.77 of its
    // length, from the expected point. The 0.3 allowed here corresponds to a turn that is about
    // 17° off.
    EXPECT_LT(std::hypot(donuk.x() - beklenen.x(), donuk.y() - beklenen.y()), 0.3 * std::hypot(dik.x(), dik.y()))
        << "leaves at (" << donuk.x() << ", " << donuk.y() << "), upright at (" << dik.x() << ", " << dik.y() << ")";
}

// A table-like picture: white, thin lines and short texts, as most pictures of the program are.
TEST(ResmiKaydet, DosyaQtninKendiPngsindenCokBuyukDegil)
{
    GeciciCalismaKlasoru klasor;
    Cizim cizim;
    cizim.boyut = QSize(1400, 1650);
    cizim.ekle(DoluDikdortgen{QRect(0, 0, 1400, 150), QColor("#099369")});
    for (int satir = 0; satir < 10; ++satir) {
        const int y = 200 + satir * 140;
        cizim.ekle(DoluDikdortgen{QRect(50, y, 1300, 3), QColor("#099369")});
        cizim.ekle(Yazi{QStringLiteral("Kategori %1").arg(satir), dejavu_sans(40, true), Qt::black,
                        QPointF(80, y + 90), QPointF(0, 0)});
        cizim.ekle(Yazi{QString::number(satir * 7), dejavu_sans(40, false), Qt::black, QPointF(900, y + 90),
                        QPointF(0, 0)});
    }
    resmi_kaydet(cizim, "tablo.png");
    QBuffer qt_pngsi;
    qt_pngsi.open(QIODevice::WriteOnly);
    ASSERT_TRUE(tamamini_boya(cizim).save(&qt_pngsi, "PNG"));
    // The same drawing saved by QImage is the measure, and a quarter more is allowed: against 40
    // 000 bytes the writer may use 50 000.
    EXPECT_LE(QFileInfo("tablo.png").size(), qt_pngsi.size() * 5 / 4);
}

TEST(ResmiKaydet, YazilamayanYerdeHataVerirVeHicbirSeyBirakmaz)
{
    GeciciCalismaKlasoru klasor;
    const Cizim cizim = her_adimdan(QSize(64, 64));

    struct Durum {
        const char* ad;
        QString klasor_hazirla; // what stands where the folder should be: "dosya", "yok"
        QString yol;
        QString mesajda;
    };
    const Durum durumlar[] = {
        {"a file named like the folder", "dosya", QStringLiteral("Çıktılar/resim.png"), "bir klasör değil"},
        {"the folder is missing", "yok", QStringLiteral("Çıktılar/resim.png"), "klasörü yok"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new folder for each row, so the file made for the first one is not there for the
        // second.
        GeciciCalismaKlasoru ic;
        if (d.klasor_hazirla == "dosya") {
            QFile dosya(QStringLiteral("Çıktılar"));
            ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
            dosya.write("benim");
        }
        // Listed after the preparation and before the save, so the comparison below catches a
        // leftover temporary file as well as a folder created on the way.
        const QStringList onceki = klasordekiler(ic.yol());
        try {
            resmi_kaydet(cizim, d.yol);
            ADD_FAILURE() << "no error";
        } catch (const Hata& e) {
            EXPECT_TRUE(e.mesaj().contains(d.yol)) << e.mesaj().toStdString();
            EXPECT_TRUE(e.mesaj().contains(d.mesajda)) << e.mesaj().toStdString();
        }
        EXPECT_EQ(klasordekiler(ic.yol()), onceki);
        if (d.klasor_hazirla == "dosya") {
            QFile dosya(QStringLiteral("Çıktılar"));
            ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
            EXPECT_EQ(dosya.readAll(), "benim");
        }
    }
}

TEST(ResmiKaydet, YarimKalanYazmaEskiDosyayaDokunmazGeciciDosyaBirakmaz)
{
    GeciciCalismaKlasoru klasor;
    {
        QFile eski(QStringLiteral("resim.png"));
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski resim");
    }
    // The noise is 300 · 300 · 3 = 270 000 bytes, over four times the 65 536 given to sinir, so
    // writing has to break off partway. sinir lives inside the try block and is gone before the
    // checks.
    const Cizim cizim = gurultulu(QSize(300, 300));
    try {
        DosyaBoyutuSiniri sinir(64 * 1024);
        resmi_kaydet(cizim, QStringLiteral("resim.png"));
        ADD_FAILURE() << "no error";
    } catch (const Hata& e) {
        EXPECT_TRUE(e.mesaj().contains(QStringLiteral("'resim.png' yazılamadı"))) << e.mesaj().toStdString();
    }
    // A single entry means neither a temporary file nor a picture under a second name, although
    // resim.png was already taken.
    EXPECT_EQ(klasordekiler(klasor.yol()), QStringList{QStringLiteral("resim.png")});
    QFile eski(QStringLiteral("resim.png"));
    ASSERT_TRUE(eski.open(QIODevice::ReadOnly));
    EXPECT_EQ(eski.readAll(), "eski resim");
}

TEST(ResmiKaydet, YazmaIzniOlmayanKlasordeHataVerir)
{
    // Permission bits do not keep root from creating files, so the expected error would not come.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    GeciciCalismaKlasoru klasor;
    ASSERT_TRUE(QDir().mkdir("kilitli"));
    QFile::setPermissions("kilitli", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(resmi_kaydet(her_adimdan(QSize(16, 16)), "kilitli/resim.png"), Hata);
    // EXPECT_THROW does not end the test, so the write permission comes back whether or not the
    // save threw. Without it a file left inside could not be deleted.
    QFile::setPermissions("kilitli", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(klasordekiler("kilitli").isEmpty());
}

TEST(ResmiKaydet, SinirinOtesindekiTuvaliAyirmadanReddeder)
{
    GeciciCalismaKlasoru klasor;
    // One pixel past a million on either side, two moderate sides that together cover 600 million
    // pixels, and an empty side on either axis. No step is added, so the size alone must be
    // refused.
    const QSize boyutlar[] = {{1'000'001, 1}, {1, 1'000'001}, {30'000, 20'000}, {0, 10}, {10, 0}};
    for (const QSize& boyut : boyutlar) {
        SCOPED_TRACE(testing::Message() << boyut.width() << " x " << boyut.height());
        Cizim cizim;
        cizim.boyut = boyut;
        EXPECT_THROW(resmi_kaydet(cizim, "buyuk.png"), Hata);
        EXPECT_FALSE(QFileInfo::exists("buyuk.png"));
    }
}

// The writer's own deflate stream must decode to exactly the painted pixels for any content:
// repeated rows, single-colour runs, short and long matches, noise, and widths that leave
// odd remainders. Seeded, so a failure repeats.
TEST(ResmiKaydet, RastgeleResimlerBireBirGeriOkunur)
{
    GeciciCalismaKlasoru klasor;
    std::mt19937 uretec(20261216);
    // An RGB row takes one filter byte and three bytes per pixel: 4 bytes at width 1, 22 at 7 and
    // 1000 at 333.
    const QSize boyutlar[] = {{1, 1}, {2, 3}, {7, 300}, {333, 77}, {1024, 600}, {2800, 700}, {40000, 5}};
    // Runs on through both loops, giving the 21 pictures 21 names in one folder, because
    // yaz_ve_oku fails on a taken name.
    int sira = 0;
    for (const QSize boyut : boyutlar) {
        for (int tekrar = 0; tekrar < 3; ++tekrar, ++sira) {
            Cizim c;
            c.boyut = boyut;
            std::uniform_int_distribution<int> x(0, boyut.width() - 1), y(0, boyut.height() - 1);
            const auto renk = [&] { return QColor::fromRgb(uretec() & 0xffffffu); };
            for (int i = 0; i < 12; ++i) {
                const QPoint a(x(uretec), y(uretec)), b(x(uretec), y(uretec));
                c.ekle(DoluDikdortgen{QRect(a, b), renk()});
            }
            // Noise patches (no matches) and a patch of a few colours (short matches). Only
            // steps that paint the same pixels in any band, so a difference is the encoder's.
            QImage gurultu(std::min(boyut.width(), 64), std::min(boyut.height(), 48), QImage::Format_RGB32);
            QImage az_renk(gurultu.size(), QImage::Format_RGB32);
            for (int yy = 0; yy < gurultu.height(); ++yy)
                for (int xx = 0; xx < gurultu.width(); ++xx) {
                    gurultu.setPixel(xx, yy, 0xff000000u | (uretec() & 0xffffffu));
                    az_renk.setPixel(xx, yy, (uretec() % 3 == 0) ? 0xff102030u : 0xff405060u);
                }
            c.ekle(Resim{gurultu, QPoint(x(uretec), y(uretec))});
            c.ekle(Resim{az_renk, QPoint(x(uretec), y(uretec))});
            const QString yol = klasor.yol(QStringLiteral("rastgele_%1.png").arg(sira));
            const QImage okunan = yaz_ve_oku(c, yol);
            const QImage beklenen = tamamini_boya(c);
            ASSERT_EQ(okunan.size(), beklenen.size()) << sira;
            for (int yy = 0; yy < beklenen.height(); ++yy)
                ASSERT_EQ(std::memcmp(okunan.constScanLine(yy), beklenen.constScanLine(yy), std::size_t(beklenen.width()) * 4), 0)
                    << "resim " << sira << ", satır " << yy;
        }
    }
}

// Giving the finished picture its name never replaces what stands there, whichever way the
// system offers: a file without a name linked in, a rename that refuses to replace, or a hard
// link. Taken names are skipped, and a name the file system refuses is told as the picture's.
TEST(ResmiKaydet, HerYayimlamaYoluBosAdiAlirDoluAdaDokunmaz)
{
    const struct {
        const char* ad;
        Yayimlama yol;
    } yollar[] = {
        {"a file without a name", Yayimlama::adsiz_dosya},
        {"rename without replacing", Yayimlama::yeniden_adlandirma},
        {"hard link", Yayimlama::baglama},
    };
    const Cizim cizim = her_adimdan(QSize(40, 30));
    for (const auto& y : yollar) {
        SCOPED_TRACE(y.ad);
        GeciciCalismaKlasoru klasor;
        {
            QFile dosya(QStringLiteral("şekil.png"));
            ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
            dosya.write("başka resim");
        }
        // The three taken names differ in kind: a file, a folder and a link that leads nowhere.
        // The link is the subtle one, since QFileInfo::exists follows it and would call the name
        // free. The first name left is şekil_4.png.
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("şekil_2.png")));
        ASSERT_TRUE(QFile::link(QStringLiteral("hiçbir yer"), QStringLiteral("şekil_3.png")));
        QStringList beklenenler = klasordekiler(klasor.yol()) << QStringLiteral("şekil_4.png");
        beklenenler.sort();

        EXPECT_EQ(resmi_kaydet(cizim, QStringLiteral("şekil.png"), y.yol),
                  QStringLiteral("şekil_4.png"));
        EXPECT_EQ(rgb32(QImage(QStringLiteral("şekil_4.png"))), tamamini_boya(cizim));
        EXPECT_EQ(klasordekiler(klasor.yol()), beklenenler) << "no temporary file left";
        QFile dosya(QStringLiteral("şekil.png"));
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
        EXPECT_EQ(dosya.readAll(), QByteArray("başka resim"));
        EXPECT_TRUE(QFileInfo(QStringLiteral("şekil_2.png")).isDir());
        EXPECT_EQ(QFileInfo(QStringLiteral("şekil_3.png")).symLinkTarget(),
                  QDir().absoluteFilePath(QStringLiteral("hiçbir yer")));

        // At 304 bytes the name exceeds the 255 that common file systems allow, so the refusal
        // comes from the file system and not from the drawing.
        const QString uzun_ad = QString(300, QLatin1Char('a')) + QStringLiteral(".png");
        try {
            resmi_kaydet(cizim, uzun_ad, y.yol);
            ADD_FAILURE() << "no error";
        } catch (const Hata& e) {
            EXPECT_TRUE(e.mesaj().startsWith(QLatin1Char('\'') + uzun_ad + QStringLiteral("' kaydedilemedi")))
                << e.mesaj().toStdString();
        }
        EXPECT_EQ(klasordekiler(klasor.yol()), beklenenler);
    }
}

// What the start removes from "Çıktılar": the hidden files of a writer that is gone, and only
// those. A file a writer holds stays, also after another descriptor of it in the same process
// was opened and closed (which would drop a classic POSIX lock), and so does everything that
// only resembles the name.
TEST(GeciciDosyalar, YalnizKimseninTutmadigiKendiGecicilerimizSilinir)
{
    GeciciCalismaKlasoru klasor;
    // The program's own names are a dot, some text, another dot, sixteen small hexadecimal digits
    // and .yaziliyor. In bos_adli the text is empty, which leaves two dots in front.
    const QString sahipsiz = QStringLiteral(".Sütun Grafiği_14_03_22.0123456789abcdef.yaziliyor");
    const QString bos_adli = QStringLiteral("..00000000ffffffff.yaziliyor");
    const QString tutulan = QStringLiteral(".Nesne Grafiği_14_03_23.fedcba9876543210.yaziliyor");
    const QStringList benzerler = {
        QStringLiteral("notlar.yaziliyor"),
        QStringLiteral(".notlar.yaziliyor"),
        QStringLiteral("a.0123456789abcdef.yaziliyor"),     // not hidden
        QStringLiteral(".a.0123456789ABCDEF.yaziliyor"),    // the program writes small digits
        QStringLiteral(".a.0123456789abcde.yaziliyor"),     // 15 digits
        QStringLiteral(".a0123456789abcdef.yaziliyor"),     // no dot before the digits
        QStringLiteral(".a.0123456789abcdef.yaziliyor.png"),
        QStringLiteral("Sütun Grafiği_14_03_22.png"),
    };
    const QStringList yazilacaklar = QStringList(benzerler) << sahipsiz << bos_adli;
    for (const QString& ad : yazilacaklar) {
        QFile dosya(ad);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly)) << ad.toStdString();
        dosya.write("yarım resim");
    }
    // These three names fit the pattern but belong to a folder and two links. They stay in the
    // expected list, so the sweep must look at the kind of entry as well as the name.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral(".klasör.0123456789abcdef.yaziliyor")));
    ASSERT_TRUE(QFile::link(QStringLiteral("Sütun Grafiği_14_03_22.png"), QStringLiteral(".bağ.0123456789abcdef.yaziliyor")));
    ASSERT_TRUE(QFile::link(QStringLiteral("hiçbir yer"), QStringLiteral(".boş.0123456789abcdef.yaziliyor")));

    const int fd = tutulan_dosya_ac(QFile::encodeName(tutulan).toStdString());
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // The word has five letters but six bytes in UTF-8, as ı takes two.
    ASSERT_EQ(::write(fd, "yarım", 6), 6);
    EXPECT_EQ(tutulan_dosya_ac(QFile::encodeName(tutulan).toStdString()), -1) << "a held name is not taken again";
    {
        QFile baska(tutulan);
        ASSERT_TRUE(baska.open(QIODevice::ReadOnly));
    }
    QStringList kalanlar = klasordekiler(klasor.yol());
    kalanlar.removeOne(sahipsiz);
    kalanlar.removeOne(bos_adli);

    EXPECT_EQ(sahipsiz_gecicileri_sil(QFile::encodeName(klasor.yol()).toStdString()), 2);
    EXPECT_EQ(klasordekiler(klasor.yol()), kalanlar) << "the held file and the look-alikes stay";

    ::close(fd); // the writer is gone
    // Closing the descriptor gave up the hold, so the same file is now ownerless and the second
    // sweep removes exactly this one.
    kalanlar.removeOne(tutulan);
    EXPECT_EQ(sahipsiz_gecicileri_sil(QFile::encodeName(klasor.yol()).toStdString()), 1);
    EXPECT_EQ(klasordekiler(klasor.yol()), kalanlar);
    // The link .bağ points to this file; its 12 bytes show that nothing was emptied or deleted
    // through the link.
    EXPECT_EQ(QFileInfo(QStringLiteral("Sütun Grafiği_14_03_22.png")).size(), qint64(sizeof("yarım resim") - 1));

    EXPECT_EQ(sahipsiz_gecicileri_sil("yok"), 0) << "a missing folder";
}

// The set-up done while the banner is typed changes no picture: every kind drawn on this thread
// before it and after it gives the same file.
TEST(CizimHazirligi, ResimleriDegistirmez)
{
    // What could differ between two calls is pinned: the clock stands at 14:03:22, the generator
    // starts from seed 1, and the folder and elma.png are made anew. conn is declared after klasor
    // and so is destroyed before it.
    const auto ciz = [](const QString& secim) {
        GeciciCalismaKlasoru klasor;
        QImage elma(300, 200, QImage::Format_ARGB32);
        elma.fill(QColor(200, 30, 40, 180));
        EXPECT_TRUE(elma.save(QStringLiteral("elma.png")));
        Veritabani conn = Veritabani::veritabani_ac();
        CizimAraclari araclar{[] { return QTime(14, 3, 22); }, std::mt19937(1)};
        GrafikVerileri veriler = varsayilan_veriler();
        veriler[anahtar::dosyalar] = QStringLiteral("elma.png");
        QFile dosya(grafik_olustur(TurSecimi::oku(secim), veriler, conn, araclar).dosya_yolu);
        EXPECT_TRUE(dosya.open(QIODevice::ReadOnly));
        return dosya.readAll();
    };
    std::map<GrafikTuru, QByteArray> once;
    // Every kind has to be drawn before cizime_hazirlan runs, hence two loops: in a single one,
    // the later kinds would have no picture from before it.
    for (const GrafikTuru tur : grafik_turleri)
        once[tur] = ciz(tur_adi(tur));
    cizime_hazirlan();
    for (const GrafikTuru tur : grafik_turleri)
        EXPECT_TRUE(ciz(tur_adi(tur)) == once[tur]) << tur_adi(tur).toStdString();
}
