#include "pano.h"

#include "hata.h"

#ifdef _WIN32
#include "pano_windows.h"
#else
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#endif

#ifdef _WIN32

void panoya_koy(const QString& yol)
{
    // The payload is complete before the clipboard is opened, so that a picture that cannot be
    // read never touches what the clipboard holds.
    const QByteArray veri = pano_verisi(yol);
    const auto hata = dib_panoya_koy(reinterpret_cast<const unsigned char*>(veri.constData()), std::size_t(veri.size()));
    if (hata)
        throw Hata(QStringLiteral("'%1' panoya kopyalanamadı. %2").arg(yol, QString::fromStdString(*hata)));
}

#else

void panoya_koy(const QString& yol)
{
    QClipboard* pano = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!pano)
        throw Hata(QStringLiteral("'%1' panoya kopyalanamadı: bu ortamda pano yok.").arg(yol));

    const PanoResmi okunan = pano_resmi_oku(yol);
    const QByteArray dib = dib_verisi(okunan.resim);
    // Every form carries the picture of the BMP: the colours as stored, any alpha dropped.
    const QImage rgb = okunan.resim.convertToFormat(QImage::Format_RGB888);
    QByteArray png = okunan.dosya;
    if (okunan.bicim != "png" || okunan.resim.hasAlphaChannel()) {
        png.clear();
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        rgb.save(&tampon, "PNG");
    }

    auto* veri = new QMimeData;
    veri->setData(QStringLiteral("image/png"), png);
    veri->setData(QStringLiteral("image/bmp"), bmp_dosyasi(dib));
    veri->setImageData(rgb);
    pano->setMimeData(veri, QClipboard::Clipboard);
    // On X11 another client may keep the selection; the clipboard then still offers its old content.
    if (!pano->ownsClipboard() && pano->mimeData(QClipboard::Clipboard) != veri)
        throw Hata(QStringLiteral("'%1' panoya kopyalanamadı: pano başka bir programın elinde. O programı kapatıp "
                                  "yeniden deneyin.")
                       .arg(yol));
}

#endif
