#include "ortak.h"

#include "ayarlar.h"
#include "grafik_uygulamasi.h"
#include "hata.h"
#include "pano.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <optional>
#include <vector>

namespace {

constexpr int nokta_metre_300 = 11811; // 300 dpi in pixels per metre

QByteArray baytlar(std::initializer_list<int> degerler)
{
    QByteArray b;
    for (int d : degerler)
        b.append(char(d));
    return b;
}

quint32 oku32(const QByteArray& b, int yer)
{
    return quint32(uchar(b[yer])) | quint32(uchar(b[yer + 1])) << 8 | quint32(uchar(b[yer + 2])) << 16
        | quint32(uchar(b[yer + 3])) << 24;
}

qsizetype satir_adimi(int genislik)
{
    return (qsizetype(genislik) * 3 + 3) / 4 * 4;
}

// The colour that the payload holds at (x, y), counted from the top as in the picture.
QRgb dib_pikseli(const QByteArray& dib, int x, int y)
{
    const int genislik = int(oku32(dib, 4));
    const int yukseklik = int(oku32(dib, 8));
    const qsizetype yer = 40 + satir_adimi(genislik) * (yukseklik - 1 - y) + 3 * x;
    return qRgb(uchar(dib[yer + 2]), uchar(dib[yer + 1]), uchar(dib[yer]));
}

QString png_kaydet(const QImage& resim, const QString& ad)
{
    EXPECT_TRUE(resim.save(ad, "PNG")) << ad.toStdString();
    return ad;
}

// The 2 × 2 picture whose top row is red, green and whose bottom row is blue, white.
QImage iki_iki()
{
    QImage r(2, 2, QImage::Format_RGB32);
    r.setPixel(0, 0, qRgb(255, 0, 0));
    r.setPixel(1, 0, qRgb(0, 255, 0));
    r.setPixel(0, 1, qRgb(0, 0, 255));
    r.setPixel(1, 1, qRgb(255, 255, 255));
    return r;
}

// A picture in which every pixel differs from its neighbours, so that a shifted byte shows.
QImage desenli(int genislik, int yukseklik)
{
    QImage r(genislik, yukseklik, QImage::Format_RGB32);
    for (int y = 0; y < yukseklik; ++y)
        for (int x = 0; x < genislik; ++x)
            r.setPixel(x, y, qRgb(x % 256, (y * 37) % 256, (x * 7 + y) % 256));
    r.setDotsPerMeterX(nokta_metre_300);
    r.setDotsPerMeterY(nokta_metre_300);
    return r;
}

} // namespace

TEST(PanoVerisi, IkiyeIkiOrnegiBaytBaytTutar)
{
    GeciciCalismaKlasoru klasor;
    QImage resim = iki_iki();
    resim.setDotsPerMeterX(nokta_metre_300);
    resim.setDotsPerMeterY(nokta_metre_300);
    const QByteArray dib = pano_verisi(png_kaydet(resim, QStringLiteral("iki.png")));

    ASSERT_EQ(dib.size(), 56);
    EXPECT_EQ(dib.left(20), baytlar({0x28, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0x18, 0, 0, 0, 0, 0}));
    EXPECT_EQ(oku32(dib, 20), 16u);
    // The picture's own 300 dpi, so that it pastes at its printed size.
    EXPECT_EQ(oku32(dib, 24), quint32(nokta_metre_300));
    EXPECT_EQ(oku32(dib, 28), quint32(nokta_metre_300));
    EXPECT_EQ(dib.mid(32, 8), QByteArray(8, '\0'));
    EXPECT_EQ(dib.mid(40),
              baytlar({0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, //
                       0, 0, 0xFF, 0, 0xFF, 0, 0, 0}));
}

TEST(PanoVerisi, SatirAdimlariDolguVeGeriOkuma)
{
    GeciciCalismaKlasoru klasor;
    const struct {
        int genislik;
        int adim;
    } durumlar[] = {{1, 4}, {2, 8}, {4, 12}, {5, 16}, {2800, 8400}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.genislik);
        const int yukseklik = 3;
        const QImage resim = desenli(d.genislik, yukseklik);
        const QByteArray dib = pano_verisi(png_kaydet(resim, QStringLiteral("desen.png")));
        ASSERT_EQ(dib.size(), 40 + d.adim * yukseklik);
        EXPECT_EQ(oku32(dib, 20), quint32(d.adim * yukseklik));
        for (int y = 0; y < yukseklik; ++y) {
            const QByteArray dolgu = dib.mid(40 + d.adim * y + 3 * d.genislik, d.adim - 3 * d.genislik);
            EXPECT_EQ(dolgu, QByteArray(dolgu.size(), '\0')) << "satır " << y;
        }
        // Round trip: Qt's own BMP reader sees the same picture in the full file.
        const QImage geri = QImage::fromData(bmp_dosyasi(dib), "BMP");
        ASSERT_FALSE(geri.isNull());
        EXPECT_EQ(geri.convertToFormat(QImage::Format_RGB32), resim);
    }
}

TEST(PanoVerisi, GriPaletVeSaydamResimlerSakliRenkleriyleAcilir)
{
    GeciciCalismaKlasoru klasor;
    // Each picture is one row of three pixels; the expected colours are the stored ones, alpha
    // dropped without blending.
    const QRgb renkler[3] = {qRgba(10, 20, 30, 0), qRgba(200, 100, 50, 128), qRgba(1, 254, 127, 255)};

    QImage saydam8(3, 1, QImage::Format_ARGB32);
    QImage saydam16(3, 1, QImage::Format_RGBA64);
    QImage palet(3, 1, QImage::Format_Indexed8);
    palet.setColorTable({renkler[2], renkler[0], renkler[1]});
    QImage gri(3, 1, QImage::Format_Grayscale8);
    for (int x = 0; x < 3; ++x) {
        saydam8.setPixel(x, 0, renkler[x]);
        const QRgb c = renkler[x];
        reinterpret_cast<QRgba64*>(saydam16.scanLine(0))[x] =
            QRgba64::fromRgba64(quint16(qRed(c) * 257), quint16(qGreen(c) * 257), quint16(qBlue(c) * 257),
                                quint16(qAlpha(c) * 257));
        palet.setPixel(x, 0, uint((x + 1) % 3));
        gri.scanLine(0)[x] = uchar(x * 127);
    }

    const struct {
        const char* ad;
        QImage resim;
        QImage::Format okunan_bicim; // what the decoder gives, so that each row tries its own path
        std::vector<QRgb> beklenen;
    } durumlar[] = {
        {"RGBA 8 bit", saydam8, QImage::Format_ARGB32, {qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(1, 254, 127)}},
        {"RGBA 16 bit", saydam16, QImage::Format_RGBA64, {qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(1, 254, 127)}},
        {"saydam paletli", palet, QImage::Format_Indexed8, {qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(1, 254, 127)}},
        {"gri", gri, QImage::Format_Grayscale8, {qRgb(0, 0, 0), qRgb(127, 127, 127), qRgb(254, 254, 254)}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString yol = png_kaydet(d.resim, QStringLiteral("bicim.png"));
        ASSERT_EQ(QImageReader(yol).read().format(), d.okunan_bicim);
        const QByteArray dib = pano_verisi(yol);
        ASSERT_EQ(dib.size(), 40 + 12);
        EXPECT_EQ(dib[14], char(24));
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dib_pikseli(dib, x, 0), d.beklenen[std::size_t(x)]) << "x=" << x;
    }
}

TEST(PanoVerisi, IkiKopyaAyniVeDosyaDegismez)
{
    GeciciCalismaKlasoru klasor;
    const QString yol = png_kaydet(desenli(37, 11), QStringLiteral("ayni.png"));
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QByteArray once = dosya.readAll();
    dosya.close();
    EXPECT_EQ(pano_verisi(yol), pano_verisi(yol));
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    EXPECT_EQ(dosya.readAll(), once);
}

TEST(PanoVerisi, OkunamayanDosyaDosyayiAdlandiranHataVerir)
{
    GeciciCalismaKlasoru klasor;
    ASSERT_TRUE(QDir().mkdir(cikti_klasoru));
    const QString bozuk = cikti_klasoru + QStringLiteral("/yarım.png");
    {
        QFile tam(png_kaydet(desenli(50, 50), QStringLiteral("tam.png")));
        ASSERT_TRUE(tam.open(QIODevice::ReadOnly));
        QFile f(bozuk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tam.read(tam.size() / 3));
    }
    {
        QFile f(cikti_klasoru + QStringLiteral("/yazı.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bu bir resim değil");
    }
    const QString durumlar[] = {
        cikti_klasoru + QStringLiteral("/Sütun Grafiği_10_00_00.png"), // never written
        bozuk,                                                         // a render that stopped halfway
        cikti_klasoru + QStringLiteral("/yazı.png"),
        cikti_klasoru, // a folder
        QString(),     // nothing drawn yet
    };
    for (const QString& yol : durumlar) {
        SCOPED_TRACE(yol.toStdString());
        try {
            pano_verisi(yol);
            ADD_FAILURE() << "Hata bekleniyordu";
        } catch (const Hata& e) {
            EXPECT_EQ(e.tur(), HataTuru::dosya);
            EXPECT_TRUE(e.mesaj().startsWith(QLatin1Char('\'') + yol + QStringLiteral("' okunamadı: dosya yok ya da bir resim değil")))
                << e.mesaj().toStdString();
            EXPECT_TRUE(e.mesaj().endsWith(QStringLiteral("Görseli yeniden oluşturun."))) << e.mesaj().toStdString();
        }
    }
}

// The BMP that the clipboard makes straight from a PNG file is the one made through Qt's decoder.
TEST(PanoVerisi, PngdenDogrudanBmpQtCozucusuylaAyni)
{
    GeciciCalismaKlasoru klasor;
    QImage saydam(3, 2, QImage::Format_ARGB32);
    saydam.fill(qRgba(200, 100, 50, 0));
    saydam.setPixel(1, 1, qRgba(1, 254, 127, 128));
    QImage palet(5, 2, QImage::Format_Indexed8);
    palet.setColorTable({qRgb(10, 20, 30), qRgba(200, 100, 50, 0)});
    palet.fill(1);
    palet.setPixel(2, 1, 0);
    QImage gri(5, 3, QImage::Format_Grayscale8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            gri.scanLine(y)[x] = uchar(x * 50 + y);
    QImage derin(4, 2, QImage::Format_RGBA64);
    derin.fill(QColor::fromRgba64(qRgba64(257 * 9, 257 * 99, 257 * 199, 257 * 40)));
    QImage cozunurluksuz = desenli(5, 2);
    cozunurluksuz.setDotsPerMeterX(2835);
    cozunurluksuz.setDotsPerMeterY(5000);

    const struct {
        const char* ad;
        QImage resim;
    } durumlar[] = {
        {"1 px", desenli(1, 3)},     {"2 px", desenli(2, 3)},        {"5 px", desenli(5, 3)},
        {"2800 px", desenli(2800, 3)}, {"RGBA", saydam},             {"paletli", palet},
        {"gri", gri},                {"16 bit", derin},              {"başka çözünürlük", cozunurluksuz},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString yol = png_kaydet(d.resim, QStringLiteral("resim.png"));
        const QByteArray dosya = pano_dosyasi_oku(yol);
        const QByteArray bmp = png_bmp_dosyasi(yol, dosya);
        EXPECT_TRUE(bmp == bmp_dosyasi(pano_verisi(yol)));
        const std::optional<PngBasligi> baslik = png_basligi(yol, dosya);
        ASSERT_TRUE(baslik);
        EXPECT_EQ(QSize(baslik->genislik, baslik->yukseklik), d.resim.size());
        EXPECT_EQ(baslik->saydam, QImage(yol).hasAlphaChannel());
    }
    // Not a PNG at all: the caller decodes it with Qt.
    EXPECT_FALSE(png_basligi(QStringLiteral("x.jpg"), QByteArray("\xFF\xD8\xFF\xE0 JFIF")));
}

// A PNG that is not whole is refused by the look at its chunks, as Qt's decoder refuses it.
TEST(PanoVerisi, EksikYaDaBozukPngBolumlerindenAnlasilir)
{
    GeciciCalismaKlasoru klasor;
    const QString yol = png_kaydet(desenli(300, 200), QStringLiteral("tam.png"));
    const QByteArray tam = pano_dosyasi_oku(yol);
    QByteArray bozuk = tam;
    bozuk[bozuk.indexOf("IDAT") + 40] = char(bozuk[bozuk.indexOf("IDAT") + 40] ^ 0x10);
    const struct {
        const char* ad;
        QByteArray dosya;
    } durumlar[] = {
        {"üçte biri", tam.left(tam.size() / 3)},
        {"son bölüm yok", tam.left(tam.size() - 12)},
        {"son baytı yok", tam.chopped(1)},
        {"yalnız imza", tam.left(8)},
        {"bozuk bayt", bozuk},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        try {
            png_basligi(yol, d.dosya);
            ADD_FAILURE() << "Hata bekleniyordu";
        } catch (const Hata& e) {
            EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("'tam.png' okunamadı: dosya yok ya da bir resim değil")))
                << e.mesaj().toStdString();
        }
    }
}

namespace {

// Another X client that reads or holds the clipboard. The clipboard of this process is served by
// its event loop, so the loop keeps running while the other client works.
struct XclipSonucu {
    bool bitti = false;
    int cikis = -1;
    QByteArray cikti;
};

XclipSonucu xclip_oku(const QString& hedef)
{
    QProcess p;
    p.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), hedef,
                                      QStringLiteral("-o")});
    XclipSonucu s;
    s.bitti = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000);
    if (!s.bitti) {
        p.kill();
        p.waitForFinished();
    }
    s.cikis = p.exitCode();
    s.cikti = p.readAllStandardOutput();
    return s;
}

// Puts `metin` on the clipboard from another program, which keeps serving it until something
// else takes the clipboard or the test ends.
void baska_programla_metin_koy(QProcess& xclip, const QByteArray& metin)
{
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i"),
                                          QStringLiteral("-quiet")});
    ASSERT_TRUE(xclip.waitForStarted());
    xclip.write(metin);
    xclip.closeWriteChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return xclip_oku(QStringLiteral("UTF8_STRING")).cikti == metin; }, 10000))
        << "xclip metni panoya koyamadı";
}

void durdur(QProcess& xclip)
{
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
    }
}

bool x11_panosu_var()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

} // namespace

class X11Panosu : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!x11_panosu_var())
            GTEST_SKIP() << "X11 panosu yok (platform: " << QGuiApplication::platformName().toStdString() << ")";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            << "xclip bulunamadı: Debian'da xclip paketini kurun";
    }
    void TearDown() override
    {
        pano_bmp_yapimini_tut(false);
        durdur(m_xclip);
    }

    GeciciCalismaKlasoru m_klasor;
    QProcess m_xclip;
};

TEST_F(X11Panosu, BaskaProgramResmiPngVeBmpOlarakOkurMetinGider)
{
    baska_programla_metin_koy(m_xclip, "önceki metin");
    // Large enough that the X server hands the BMP over in pieces.
    const QString yol = png_kaydet(desenli(2800, 40), QStringLiteral("tablo.png"));
    panoya_koy(yol);
    const QByteArray dib = pano_verisi(yol);

    const XclipSonucu hedefler = xclip_oku(QStringLiteral("TARGETS"));
    ASSERT_TRUE(hedefler.bitti);
    const QList<QByteArray> liste = hedefler.cikti.split('\n');
    EXPECT_TRUE(liste.contains("image/png")) << hedefler.cikti.toStdString();
    EXPECT_TRUE(liste.contains("image/bmp")) << hedefler.cikti.toStdString();
    for (const char* metin_turu : {"UTF8_STRING", "STRING", "TEXT", "text/plain", "text/plain;charset=utf-8"})
        EXPECT_FALSE(liste.contains(metin_turu)) << metin_turu;
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_xclip.state() == QProcess::NotRunning; }, 5000))
        << "önceki sahip panoyu kaybetmedi";

    // The BMP crosses in pieces (INCR); on a loaded machine Qt's clipboard may give up on a
    // slow reader half way, so a short read is tried again before it counts.
    XclipSonucu bmp = xclip_oku(QStringLiteral("image/bmp"));
    for (int tekrar = 0; tekrar < 3 && bmp.cikti.size() != 14 + dib.size(); ++tekrar)
        bmp = xclip_oku(QStringLiteral("image/bmp"));
    ASSERT_TRUE(bmp.bitti);
    EXPECT_EQ(bmp.cikis, 0);
    ASSERT_EQ(bmp.cikti.size(), 14 + dib.size());
    EXPECT_EQ(bmp.cikti.left(2), "BM");
    EXPECT_EQ(oku32(bmp.cikti, 2), quint32(bmp.cikti.size()));
    EXPECT_EQ(oku32(bmp.cikti, 10), 54u);
    EXPECT_TRUE(bmp.cikti.mid(14) == dib);

    const XclipSonucu png = xclip_oku(QStringLiteral("image/png"));
    ASSERT_TRUE(png.bitti);
    EXPECT_EQ(QImage::fromData(png.cikti, "PNG").convertToFormat(QImage::Format_RGB32), desenli(2800, 40));
}

// The copy button returns before the BMP is made: the window serves other programs (the list of
// formats, the PNG as the file's bytes) while the BMP is still held back. The BMP is the picture
// as it was at copy time, and two copies give the same bytes.
TEST_F(X11Panosu, KopyaBmpYapilmadanDonerPencereCevapVerir)
{
    ASSERT_TRUE(QDir().mkdir(cikti_klasoru));
    const QString yol = cikti_klasoru + QStringLiteral("/Çetele Tablosu_10_00_00.png");
    const QImage resim = desenli(2800, 400);
    png_kaydet(resim, yol);
    const QByteArray dosya = pano_dosyasi_oku(yol);
    const QByteArray beklenen_bmp = bmp_dosyasi(pano_verisi(yol));

    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    uyg.son_dosya_yolu = yol;
    uyg.btn_word->setEnabled(true);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));

    QByteArray onceki_png, onceki_bmp;
    for (int kopya = 0; kopya < 2; ++kopya) {
        SCOPED_TRACE(kopya);
        pano_bmp_yapimini_tut(true);
        const int yapilan = pano_yapilan_bmp_sayisi();
        kayit.mesajlar.clear();
        QTest::mouseClick(uyg.btn_word, Qt::LeftButton);
        EXPECT_EQ(kayit.mesajlar, QStringList{QStringLiteral("Tamam|Kopyalandı!")});

        const XclipSonucu hedefler = xclip_oku(QStringLiteral("TARGETS"));
        ASSERT_TRUE(hedefler.bitti);
        EXPECT_TRUE(hedefler.cikti.split('\n').contains("image/bmp")) << hedefler.cikti.toStdString();
        const XclipSonucu png = xclip_oku(QStringLiteral("image/png"));
        ASSERT_TRUE(png.bitti);
        EXPECT_TRUE(png.cikti == dosya);
        EXPECT_EQ(pano_yapilan_bmp_sayisi(), yapilan) << "BMP kopyayla birlikte yapıldı";

        // The file changes after the copy: the clipboard keeps the picture it was given.
        if (kopya == 0)
            png_kaydet(desenli(30, 30), yol);
        pano_bmp_yapimini_tut(false);
        XclipSonucu bmp = xclip_oku(QStringLiteral("image/bmp"));
        for (int tekrar = 0; tekrar < 3 && bmp.cikti.size() != beklenen_bmp.size(); ++tekrar)
            bmp = xclip_oku(QStringLiteral("image/bmp"));
        ASSERT_TRUE(bmp.bitti);
        EXPECT_EQ(bmp.cikis, 0);
        ASSERT_EQ(bmp.cikti.size(), 14 + 40 + 8400 * 400);
        EXPECT_TRUE(bmp.cikti == beklenen_bmp);
        EXPECT_EQ(pano_yapilan_bmp_sayisi(), yapilan + 1);
        // Qt's own image, for a paste inside this program and the other image formats.
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), resim);

        if (kopya == 1) {
            EXPECT_TRUE(png.cikti == onceki_png);
            EXPECT_TRUE(bmp.cikti == onceki_bmp);
        }
        onceki_png = png.cikti;
        onceki_bmp = bmp.cikti;
        png_kaydet(resim, yol);
    }
}

// Pictures that cannot go on the clipboard as they are: a PNG with transparency and a JPEG. The
// PNG a paste gets holds the BMP's colours, alpha dropped.
TEST_F(X11Panosu, SaydamPngVeJpegBmpVePngOlarakOkunur)
{
    QImage saydam = desenli(60, 20).convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 60; ++x)
        saydam.setPixel(x, 5, qRgba(x, 200, 7, x % 3 == 0 ? 0 : 128));
    const QString saydam_yolu = png_kaydet(saydam, QStringLiteral("saydam.png"));
    const QString jpeg_yolu = QStringLiteral("foto.jpg");
    ASSERT_TRUE(desenli(50, 30).save(jpeg_yolu, "JPEG"));
    for (const QString& yol : {saydam_yolu, jpeg_yolu}) {
        SCOPED_TRACE(yol.toStdString());
        panoya_koy(yol);
        const QByteArray beklenen = bmp_dosyasi(pano_verisi(yol));
        const XclipSonucu bmp = xclip_oku(QStringLiteral("image/bmp"));
        EXPECT_TRUE(bmp.cikti == beklenen);
        const XclipSonucu png = xclip_oku(QStringLiteral("image/png"));
        const QImage png_resmi = QImage::fromData(png.cikti, "PNG");
        ASSERT_FALSE(png_resmi.isNull());
        EXPECT_FALSE(png_resmi.hasAlphaChannel());
        EXPECT_EQ(png_resmi.convertToFormat(QImage::Format_RGB32),
                  QImage::fromData(beklenen, "BMP").convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(X11Panosu, KopyalaDugmesiResmiKoyarDosyaSilinincePanoDegismez)
{
    ASSERT_TRUE(QDir().mkdir(cikti_klasoru));
    const QString yol = cikti_klasoru + QStringLiteral("/Sütun Grafiği_10_00_00.png");
    png_kaydet(desenli(120, 80), yol);

    KayitliEtkilesim kayit;
    QWidget root;
    GrafikUygulamasi uyg(&root, kayit.etkilesim());
    uyg.son_dosya_yolu = yol;
    uyg.btn_word->setEnabled(true);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));

    QTest::mouseClick(uyg.btn_word, Qt::LeftButton);
    EXPECT_EQ(kayit.mesajlar, QStringList{QStringLiteral("Tamam|Kopyalandı!")});
    const XclipSonucu bmp = xclip_oku(QStringLiteral("image/bmp"));
    EXPECT_TRUE(bmp.cikti.mid(14) == pano_verisi(yol));

    // The picture is gone: the error box names it and the clipboard keeps what another program put there.
    baska_programla_metin_koy(m_xclip, "önceki metin");
    ASSERT_TRUE(QFile::remove(yol));
    kayit.mesajlar.clear();
    QTest::mouseClick(uyg.btn_word, Qt::LeftButton);
    ASSERT_EQ(kayit.mesajlar.size(), 1);
    EXPECT_TRUE(kayit.mesajlar[0].startsWith(QStringLiteral("Hata|'") + yol + QStringLiteral("' okunamadı"))) << kayit.mesajlar[0].toStdString();
    EXPECT_EQ(xclip_oku(QStringLiteral("UTF8_STRING")).cikti, "önceki metin");
    EXPECT_EQ(m_xclip.state(), QProcess::Running);
}
