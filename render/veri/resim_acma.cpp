#include "resim_acma.h"

#include "hata.h"
#include "okuma_siniri.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr int bellek_siniri_mb = 256;      // decoded size a picture may take
constexpr qint64 dosya_siniri = 256 << 20; // bytes read from a picture file
// A large JPEG is decoded at about twice the final size and then shrunk smoothly, which looks
// the same as shrinking the full picture at a fraction of the cost.
constexpr int cozme_payi = 2;
constexpr int jpeg_en_cok_kucultme = 8; // libjpeg decodes at 1/1, 1/2, 1/4 or 1/8
// Bytes a PNG chunk not needed to draw the picture (text, colour profile, metadata) may hold:
// libpng's own default limit for one chunk, which Qt's reader lifts.
constexpr qint64 ek_parca_siniri = 8 << 20;

const QString yarim_kalmis = QStringLiteral("dosya yarım kalmış");

Hata okunamaz(const QString& yol, const QString& neden)
{
    return Hata(HataTuru::resim, QStringLiteral("'%1' okunabilir bir PNG ya da JPEG resmi değil (%2). Bu satır için başka bir resim "
                               "seçin.")
                    .arg(yol, neden));
}

// The box-fitting size: the longer side becomes 220 and the shorter follows, at least 1 px.
QSize kutuya_sigdir(QSize boyut)
{
    if (boyut.width() <= sekil_kutusu && boyut.height() <= sekil_kutusu)
        return boyut;
    const double olcek = double(sekil_kutusu) / std::max(boyut.width(), boyut.height());
    const auto kenar = [&](int uzunluk) { return std::clamp(int(std::lround(uzunluk * olcek)), 1, sekil_kutusu); };
    return {kenar(boyut.width()), kenar(boyut.height())};
}

// libjpeg only warns about a JPEG file that ends early and paints the missing part grey, so the
// markers are walked to the end-of-image marker first. Segments are skipped by their length,
// since an embedded thumbnail carries an end marker of its own.
bool jpeg_eksiksiz(const QByteArray& veri)
{
    const auto bayt = [&](qsizetype i) { return static_cast<uchar>(veri[i]); };
    const qsizetype n = veri.size();
    if (n < 4 || bayt(0) != 0xFF || bayt(1) != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 1 < n) {
        if (bayt(i) != 0xFF) { // compressed data, or stray bytes libjpeg also skips
            ++i;
            continue;
        }
        const uchar isaret = bayt(i + 1);
        if (isaret == 0xD9)
            return true;
        if (isaret == 0xFF) { // fill byte before a marker
            ++i;
            continue;
        }
        // A stuffed zero, a restart marker or TEM has no length field.
        if (isaret == 0x00 || isaret == 0x01 || (isaret >= 0xD0 && isaret <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= n)
            return false;
        const qsizetype uzunluk = (qsizetype(bayt(i + 2)) << 8) | bayt(i + 3);
        if (uzunluk < 2)
            return false;
        i += 2 + uzunluk;
    }
    return false;
}

// Qt's PNG reader allocates, and clears, as many bytes as a chunk's length field claims before
// it reads the chunk, so a 641-byte file that claims a 2 GB text chunk would cost 2 GB. The
// chunks are walked first, from the signature to the end marker: each must lie within the file,
// and an ancillary one (a lower-case first letter) within ek_parca_siniri. Throws Hata naming
// the file for the first that does not.
void png_parcalarini_denetle(const QByteArray& veri, const QString& yol)
{
    constexpr qsizetype imza = 8;
    constexpr qsizetype cerceve = 12; // length, type and CRC around a chunk's data
    const qsizetype n = veri.size();
    qsizetype i = imza;
    while (i < n) {
        if (n - i < cerceve)
            throw okunamaz(yol, yarim_kalmis);
        const qint64 uzunluk = qFromBigEndian<quint32>(veri.constData() + i);
        if (uzunluk > n - i - cerceve)
            throw okunamaz(yol, yarim_kalmis);
        const QByteArray tur = veri.mid(i + 4, 4);
        if ((tur[0] & 0x20) != 0 && uzunluk > ek_parca_siniri)
            throw Hata(HataTuru::resim, QStringLiteral("'%1' resminin içindeki ek bilgi çok büyük (%2 MB, en çok %3 MB olabilir). "
                                                       "Resmi bir resim düzenleyicide yeniden kaydedip seçin ya da başka bir "
                                                       "resim seçin.")
                                            .arg(yol)
                                            .arg((uzunluk + (1 << 20) - 1) >> 20)
                                            .arg(ek_parca_siniri >> 20));
        if (tur == "IEND")
            return;
        i += cerceve + uzunluk;
    }
}

} // namespace

QImage resim_ac(const QString& yol)
{
    if (QFileInfo(yol).isDir())
        throw okunamaz(yol, QStringLiteral("bu bir klasör"));
    QByteArray veri;
    {
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly))
            throw okunamaz(yol, dosya.errorString());
        if (dosya.size() > dosya_siniri)
            throw Hata(HataTuru::resim, QStringLiteral("'%1' dosyası çok büyük (%2 MB): en çok %3 MB'lık bir resim seçin.")
                           .arg(yol)
                           .arg(dosya.size() >> 20)
                           .arg(dosya_siniri >> 20));
        veri = dosya.readAll();
        if (dosya.error() != QFileDevice::NoError)
            throw okunamaz(yol, dosya.errorString());
    }

    QBuffer tampon(&veri);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    okuyucu.setAutoTransform(true);
    const QByteArray bicim = okuyucu.format();
    if (bicim.isEmpty())
        throw okunamaz(yol, okuyucu.errorString());
    const bool jpeg = bicim == "jpeg";
    if (jpeg && !jpeg_eksiksiz(veri))
        throw okunamaz(yol, yarim_kalmis);
    if (bicim == "png")
        png_parcalarini_denetle(veri, yol);

    const QSize kayitli = okuyucu.size();
    const bool donuk = okuyucu.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize dik = donuk ? kayitli.transposed() : kayitli;
    const QSize hedef = kutuya_sigdir(dik);
    const bool kucuk_coz = jpeg && kayitli.isValid() && okuyucu.supportsOption(QImageIOHandler::ScaledSize)
        && dik.width() > cozme_payi * hedef.width();

    if (kayitli.isValid()) {
        const qint64 w = kayitli.width();
        const qint64 h = kayitli.height();
        qint64 piksel = w * h;
        if (kucuk_coz) {
            const qint64 bolen = jpeg_en_cok_kucultme;
            piksel = std::max<qint64>((w + bolen - 1) / bolen * ((h + bolen - 1) / bolen),
                                      qint64(hedef.width()) * hedef.height() * cozme_payi * cozme_payi);
        }
        const qint64 gereken_mb = (piksel * 4 + (1 << 20) - 1) >> 20;
        if (gereken_mb > bellek_siniri_mb)
            throw Hata(HataTuru::resim, QStringLiteral("'%1' resmi çok büyük (%2 × %3 piksel): açmak için %4 MB bellek gerekirdi, "
                                      "sınır %5 MB. Resmi küçültüp yeniden seçin.")
                           .arg(yol)
                           .arg(w)
                           .arg(h)
                           .arg(gereken_mb)
                           .arg(bellek_siniri_mb));
    }
    if (kucuk_coz)
        okuyucu.setScaledSize((donuk ? hedef.transposed() : hedef) * cozme_payi);

    QImage resim;
    {
        const OkumaSiniri sinir(bellek_siniri_mb);
        if (!okuyucu.read(&resim))
            throw okunamaz(yol, okuyucu.errorString());
    }
    // Premultiplied pixels blend and shrink without dark fringes; opaque ones paste as a copy.
    resim.convertTo(resim.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QSize son = kucuk_coz ? hedef : kutuya_sigdir(resim.size());
    if (resim.size() != son)
        resim = resim.scaled(son, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return resim;
}
