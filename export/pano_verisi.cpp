#include "pano.h"

#include "hata.h"
#include "okuma_siniri.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr int dosya_basligi = 14;  // bytes of the BMP file header before the payload
constexpr int bilgi_basligi = 40;  // bytes of BITMAPINFOHEADER
constexpr int bant_satiri = 256;   // rows converted at a time, so that memory stays flat

[[noreturn]] void okunamadi(const QString& yol, const QString& neden)
{
    throw Hata(QStringLiteral("'%1' okunamadı: dosya yok ya da bir resim değil (%2). Görseli yeniden oluşturun.")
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

} // namespace

PanoResmi pano_resmi_oku(const QString& yol)
{
    PanoResmi sonuc;
    QFile dosya(yol);
    if (yol.isEmpty() || !dosya.open(QIODevice::ReadOnly))
        okunamadi(yol, yol.isEmpty() ? QStringLiteral("dosya adı boş") : dosya.errorString());
    sonuc.dosya = dosya.readAll();
    if (dosya.error() != QFileDevice::NoError)
        okunamadi(yol, dosya.errorString());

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
        throw Hata(QStringLiteral("Panoya konacak resim boş. Görseli yeniden oluşturun."));
    const int genislik = resim.width();
    const int yukseklik = resim.height();
    const qint64 adim = (qint64(genislik) * 3 + 3) / 4 * 4;
    const qint64 satirlar = adim * yukseklik;
    // biSizeImage is a 32-bit field; the Windows clipboard cannot take more either.
    if (satirlar > qint64(std::numeric_limits<qint32>::max()) - bilgi_basligi)
        throw Hata(QStringLiteral("Resim panoya sığmayacak kadar büyük (%1 × %2 piksel). Daha az veriyle yeniden oluşturun.")
                       .arg(genislik)
                       .arg(yukseklik));

    QByteArray veri;
    try {
        veri = QByteArray(qsizetype(bilgi_basligi + satirlar), '\0');
    } catch (const std::bad_alloc&) {
        throw Hata(QStringLiteral("Resmi panoya koymak için yeterli bellek yok (%1 × %2 piksel). Başka programları "
                                  "kapatıp yeniden deneyin.")
                       .arg(genislik)
                       .arg(yukseklik));
    }
    char* bas = veri.data();
    yaz32(bas + 0, bilgi_basligi);
    yaz32(bas + 4, quint32(genislik));
    yaz32(bas + 8, quint32(yukseklik)); // positive: the rows are stored bottom-up
    yaz16(bas + 12, 1);
    yaz16(bas + 14, 24);
    yaz32(bas + 16, 0); // BI_RGB
    yaz32(bas + 20, quint32(satirlar));
    // The picture's own resolution, so that a word processor pastes it at its printed size.
    yaz32(bas + 24, quint32(std::max(0, resim.dotsPerMeterX())));
    yaz32(bas + 28, quint32(std::max(0, resim.dotsPerMeterY())));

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
    char* bas = dosya.data();
    bas[0] = 'B';
    bas[1] = 'M';
    yaz32(bas + 2, quint32(dosya_basligi + dib.size()));
    yaz32(bas + 10, quint32(dosya_basligi + bilgi_basligi)); // the rows follow the header directly
    return dosya + dib;
}
