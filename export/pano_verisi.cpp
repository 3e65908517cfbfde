#include "pano.h"

#include "hata.h"
#include "okuma_siniri.h"
#include "png_satirlari.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int dosya_basligi = 14;  // bytes of the BMP file header before the payload
constexpr int bilgi_basligi = 40;  // bytes of BITMAPINFOHEADER
constexpr int bant_satiri = 256;   // rows converted at a time, so that memory stays flat

[[noreturn]] void okunamadi(const QString& yol, const QString& neden)
{
    throw Hata(HataTuru::dosya, QStringLiteral("'%1' okunamadı: dosya yok ya da bir resim değil (%2). Görseli yeniden oluşturun.")
                   .arg(yol, neden));
}

void yaz16(char* hedef, quint16 deger)
{
    qToLittleEndian(deger, hedef);
}

void yaz32(char* hedef, quint32 deger)
{
    qToLittleEndian(deger, hedef);
}

// `boy` bytes, left as they are: the caller writes every one of them.
QByteArray bellek_ayir(qint64 boy, int genislik, int yukseklik)
{
    try {
        return QByteArray(qsizetype(boy), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        throw Hata(HataTuru::boyut, QStringLiteral("Resmi panoya koymak için yeterli bellek yok (%1 × %2 piksel). Başka programları "
                                  "kapatıp yeniden deneyin.")
                       .arg(genislik)
                       .arg(yukseklik));
    }
}

// The BITMAPINFOHEADER of a 24-bit bottom-up picture; `satirlar` is the size of its rows.
void bilgi_basligi_yaz(char* bas, int genislik, int yukseklik, qint64 satirlar, int x_cozunurluk, int y_cozunurluk)
{
    std::memset(bas, 0, bilgi_basligi);
    yaz32(bas + 0, bilgi_basligi);
    yaz32(bas + 4, quint32(genislik));
    yaz32(bas + 8, quint32(yukseklik)); // positive: the rows are stored bottom-up
    yaz16(bas + 12, 1);
    yaz16(bas + 14, 24);
    yaz32(bas + 16, 0); // BI_RGB
    yaz32(bas + 20, quint32(satirlar));
    // The picture's own resolution, so that a word processor pastes it at its printed size.
    yaz32(bas + 24, quint32(std::max(0, x_cozunurluk)));
    yaz32(bas + 28, quint32(std::max(0, y_cozunurluk)));
}

// The zero bytes that fill each row up to a multiple of 4.
void satir_dolgusunu_sifirla(char* satirlar, int genislik, int yukseklik)
{
    const qint64 dolu = qint64(genislik) * 3;
    const qint64 adim = (dolu + 3) / 4 * 4;
    if (adim != dolu)
        for (int y = 0; y < yukseklik; ++y)
            std::memset(satirlar + adim * y + dolu, 0, std::size_t(adim - dolu));
}

void dosya_basligi_yaz(char* bas, qint64 dib_boyu)
{
    bas[0] = 'B';
    bas[1] = 'M';
    yaz32(bas + 2, quint32(dosya_basligi + dib_boyu));
    yaz16(bas + 6, 0);
    yaz16(bas + 8, 0);
    yaz32(bas + 10, quint32(dosya_basligi + bilgi_basligi)); // the rows follow the header directly
}

} // namespace

QByteArray pano_dosyasi_oku(const QString& yol)
{
    QFile dosya(yol);
    if (yol.isEmpty() || !dosya.open(QIODevice::ReadOnly))
        okunamadi(yol, yol.isEmpty() ? QStringLiteral("dosya adı boş") : dosya.errorString());
    QByteArray baytlar = dosya.readAll();
    if (dosya.error() != QFileDevice::NoError)
        okunamadi(yol, dosya.errorString());
    return baytlar;
}

PanoResmi pano_resmi_oku(const QString& yol)
{
    PanoResmi sonuc;
    sonuc.dosya = pano_dosyasi_oku(yol);

    QBuffer tampon(&sonuc.dosya);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    sonuc.bicim = okuyucu.format();
    {
        // Tables are 2800 px wide and have no height bound, so their decoded pictures may pass
        // the reader's default limit of 256 MB; the limit is lifted for this one read only.
        const OkumaSiniri sinirsiz(0);
        sonuc.resim = okuyucu.read();
    }
    if (sonuc.resim.isNull())
        okunamadi(yol, okuyucu.errorString());
    return sonuc;
}

QByteArray dib_verisi(const QImage& resim)
{
    if (resim.isNull())
        throw Hata(HataTuru::resim, QStringLiteral("Panoya konacak resim boş. Görseli yeniden oluşturun."));
    const int genislik = resim.width();
    const int yukseklik = resim.height();
    const qint64 adim = (qint64(genislik) * 3 + 3) / 4 * 4;
    const qint64 satirlar = dib_satirlari_boyu(genislik, yukseklik);

    QByteArray veri = bellek_ayir(bilgi_basligi + satirlar, genislik, yukseklik);
    char* bas = veri.data();
    bilgi_basligi_yaz(bas, genislik, yukseklik, satirlar, resim.dotsPerMeterX(), resim.dotsPerMeterY());
    satir_dolgusunu_sifirla(bas + bilgi_basligi, genislik, yukseklik);

    // Blue, green, red in memory order is exactly a BMP row. Qt converts from grey, palette and
    // non-premultiplied alpha pictures by copying the stored colours, so alpha is dropped without
    // blending and a fully transparent pixel keeps the colour it stores.
    for (int ilk = 0; ilk < yukseklik; ilk += bant_satiri) {
        const int adet = std::min(bant_satiri, yukseklik - ilk);
        const QImage bant = resim.copy(0, ilk, genislik, adet).convertToFormat(QImage::Format_BGR888);
        for (int y = 0; y < adet; ++y)
            std::memcpy(bas + bilgi_basligi + adim * (yukseklik - 1 - (ilk + y)), bant.constScanLine(y),
                        std::size_t(genislik) * 3);
    }
    return veri;
}

QByteArray pano_verisi(const QString& yol)
{
    return dib_verisi(pano_resmi_oku(yol).resim);
}

QByteArray bmp_dosyasi(const QByteArray& dib)
{
    QByteArray dosya(dosya_basligi, '\0');
    dosya_basligi_yaz(dosya.data(), dib.size());
    return dosya + dib;
}

qint64 dib_satirlari_boyu(int genislik, int yukseklik)
{
    const qint64 satirlar = (qint64(genislik) * 3 + 3) / 4 * 4 * yukseklik;
    // biSizeImage is a 32-bit field; the Windows clipboard cannot take more either.
    if (satirlar > qint64(std::numeric_limits<qint32>::max()) - bilgi_basligi - dosya_basligi)
        throw Hata(HataTuru::boyut, QStringLiteral("Resim panoya sığmayacak kadar büyük (%1 × %2 piksel). Daha az veriyle yeniden oluşturun.")
                       .arg(genislik)
                       .arg(yukseklik));
    return satirlar;
}

namespace {

constexpr uchar png_imzasi[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int png_renk_alfa = 4; // the bit of the IHDR colour type that says "with alpha"

bool bolum_turu(const uchar* tur, const char (&ad)[5])
{
    return std::memcmp(tur, ad, 4) == 0;
}

struct PngKaynagi {
    const uchar* veri;
    std::size_t boy;
    std::size_t yer;
};

void png_kaynaktan_oku(png_structp png, png_bytep hedef, std::size_t adet)
{
    auto* kaynak = static_cast<PngKaynagi*>(png_get_io_ptr(png));
    if (adet > kaynak->boy - kaynak->yer)
        png_error(png, "PNG dosyası yarıda kesilmiş");
    std::memcpy(hedef, kaynak->veri + kaynak->yer, adet);
    kaynak->yer += adet;
}

// The clipboard's receiver: bottom-up BMP rows of `adim` bytes, every row of the picture whose
// header was read before.
class BmpSatirlari : public PngSatirAlici {
public:
    BmpSatirlari(char* satirlar, qint64 adim, png_uint_32 genislik, png_uint_32 yukseklik, const std::atomic<bool>* iptal)
        : m_satirlar(satirlar), m_adim(adim), m_genislik(genislik), m_yukseklik(yukseklik), m_iptal(iptal)
    {
    }
    long long baslik(png_uint_32 genislik, png_uint_32 yukseklik, bool) override
    {
        return genislik == m_genislik && yukseklik == m_yukseklik ? (long long)yukseklik : -1;
    }
    png_bytep satir(png_uint_32 satir) override
    {
        return reinterpret_cast<png_bytep>(m_satirlar + m_adim * (m_yukseklik - 1 - satir));
    }
    bool iptal_edildi() override { return m_iptal && m_iptal->load(std::memory_order_relaxed); }

private:
    char* m_satirlar;
    qint64 m_adim;
    png_uint_32 m_genislik, m_yukseklik;
    const std::atomic<bool>* m_iptal;
};

} // namespace

std::optional<PngBasligi> png_basligi(const QString& yol, const QByteArray& dosya)
{
    const auto* bas = reinterpret_cast<const uchar*>(dosya.constData());
    if (dosya.size() < qsizetype(sizeof png_imzasi) || std::memcmp(bas, png_imzasi, sizeof png_imzasi) != 0)
        return std::nullopt;
    const QString kesik = QStringLiteral("PNG dosyası yarıda kesilmiş");
    PngBasligi baslik;
    bool ihdr = false, idat = false;
    for (qsizetype yer = sizeof png_imzasi;;) {
        // A chunk is its length, its type, its data and the CRC of type and data.
        if (dosya.size() - yer < 12)
            okunamadi(yol, kesik);
        const quint32 uzunluk = qFromBigEndian<quint32>(bas + yer);
        if (uzunluk > quint32(std::numeric_limits<qint32>::max()) || dosya.size() - yer - 12 < qsizetype(uzunluk))
            okunamadi(yol, kesik);
        const uchar* tur = bas + yer + 4;
        const uchar* veri = tur + 4;
        if (crc32(crc32(0, nullptr, 0), tur, uInt(4 + uzunluk)) != qFromBigEndian<quint32>(veri + uzunluk))
            okunamadi(yol, QStringLiteral("PNG dosyası bozuk: %1 bölümünün sağlaması tutmuyor")
                               .arg(QString::fromLatin1(reinterpret_cast<const char*>(tur), 4)));
        if (!ihdr) {
            if (!bolum_turu(tur, "IHDR") || uzunluk != 13)
                okunamadi(yol, QStringLiteral("PNG dosyası bozuk: başlık yok"));
            const quint32 genislik = qFromBigEndian<quint32>(veri);
            const quint32 yukseklik = qFromBigEndian<quint32>(veri + 4);
            if (genislik == 0 || yukseklik == 0 || genislik > quint32(std::numeric_limits<qint32>::max())
                || yukseklik > quint32(std::numeric_limits<qint32>::max()))
                okunamadi(yol, QStringLiteral("PNG dosyası bozuk: boyutu geçersiz"));
            baslik.genislik = int(genislik);
            baslik.yukseklik = int(yukseklik);
            baslik.saydam = (veri[9] & png_renk_alfa) != 0;
            ihdr = true;
        } else if (bolum_turu(tur, "IDAT")) {
            idat = true;
        } else if (bolum_turu(tur, "tRNS")) {
            baslik.saydam = true;
        } else if (bolum_turu(tur, "IEND")) {
            break;
        }
        yer += 12 + qsizetype(uzunluk);
    }
    if (!idat)
        okunamadi(yol, QStringLiteral("PNG dosyası bozuk: resim verisi yok"));
    return baslik;
}

QByteArray png_bmp_dosyasi(const QString& yol, const QByteArray& dosya, const std::atomic<bool>* iptal)
{
    const std::optional<PngBasligi> baslik = png_basligi(yol, dosya);
    if (!baslik)
        okunamadi(yol, QStringLiteral("PNG dosyası değil"));
    const int genislik = baslik->genislik;
    const int yukseklik = baslik->yukseklik;
    const qint64 satirlar = dib_satirlari_boyu(genislik, yukseklik);
    QByteArray bmp = bellek_ayir(dosya_basligi + bilgi_basligi + satirlar, genislik, yukseklik);
    char* bas = bmp.data();
    char* satir_basi = bas + dosya_basligi + bilgi_basligi;
    satir_dolgusunu_sifirla(satir_basi, genislik, yukseklik);

    // Without a pHYs chunk the picture has the resolution Qt's reader would give it.
    const QImage varsayilan(1, 1, QImage::Format_RGB32);
    png_uint_32 cozunurluk[2] = {png_uint_32(varsayilan.dotsPerMeterX()), png_uint_32(varsayilan.dotsPerMeterY())};
    char hata[png_hata_boyu] = {};
    PngKaynagi kaynak{reinterpret_cast<const uchar*>(dosya.constData()), std::size_t(dosya.size()), 0};
    BmpSatirlari alici(satir_basi, (qint64(genislik) * 3 + 3) / 4 * 4, png_uint_32(genislik), png_uint_32(yukseklik), iptal);
    switch (png_satirlarini_coz(png_kaynaktan_oku, &kaynak, alici, cozunurluk, hata)) {
    case Cozum::tamam:
        break;
    case Cozum::iptal:
        return {};
    case Cozum::hata:
        okunamadi(yol, hata[0] ? QString::fromUtf8(hata) : QStringLiteral("PNG başlığı değişti"));
    }
    dosya_basligi_yaz(bas, bilgi_basligi + satirlar);
    bilgi_basligi_yaz(bas + dosya_basligi, genislik, yukseklik, satirlar, int(std::min<png_uint_32>(cozunurluk[0], 0x7fffffff)),
                      int(std::min<png_uint_32>(cozunurluk[1], 0x7fffffff)));
    return bmp;
}
