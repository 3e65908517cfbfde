#include "onizleme.h"

#include "okuma_siniri.h"
#include "png_satirlari.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int bant_satiri = 256; // rows decoded before they are scaled into the preview

void dosyadan_oku(png_structp png, png_bytep hedef, std::size_t adet)
{
    auto* dosya = static_cast<QFile*>(png_get_io_ptr(png));
    if (dosya->read(reinterpret_cast<char*>(hedef), qint64(adet)) != qint64(adet))
        png_error(png, "PNG dosyası yarıda kesilmiş");
}

// Decodes the top rows of a tall picture a band at a time and scales each band into the
// preview as soon as it is full, so that memory holds one band and the preview.
class UstKisim : public PngSatirAlici {
public:
    UstKisim(QSize alan, int not_yuksekligi)
        : m_alan(alan), m_not(not_yuksekligi)
    {
    }

    long long baslik(png_uint_32 genislik, png_uint_32 yukseklik, bool aralikli) override
    {
        // An interlaced picture would need all its rows at once; the caller reads it whole.
        if (aralikli || genislik == 0 || genislik > 100000)
            return -1;
        m_genislik = int(genislik);
        m_olcek = std::min(1.0, double(m_alan.width()) / genislik);
        const int hedef_yukseklik = std::max(1, m_alan.height() - m_not);
        const long long satirlar = std::min<long long>(yukseklik, std::llround(std::ceil(hedef_yukseklik / m_olcek)));
        m_sonuc = QImage(std::max(1, int(std::lround(genislik * m_olcek))),
                         std::max(1, int(std::lround(satirlar * m_olcek))), QImage::Format_RGB32);
        m_sonuc.fill(Qt::white);
        m_bant = QImage(m_genislik, bant_satiri, QImage::Format_BGR888);
        return satirlar;
    }

    png_bytep satir(png_uint_32 satir) override
    {
        if (satir > 0 && satir % bant_satiri == 0)
            bandi_yerlestir();
        m_sonraki = satir + 1;
        return m_bant.scanLine(int(satir % bant_satiri));
    }

    QImage bitir()
    {
        if (m_sonraki > m_bant_basi)
            bandi_yerlestir();
        return m_sonuc;
    }

private:
    // Scales the rows of the band decoded so far to where they fall in the preview.
    void bandi_yerlestir()
    {
        const int adet = int(m_sonraki - m_bant_basi);
        const int ust = int(std::lround(m_bant_basi * m_olcek));
        const int alt = std::min(m_sonuc.height(), int(std::lround(m_sonraki * m_olcek)));
        if (alt > ust) {
            const QImage olcekli = m_bant.copy(0, 0, m_genislik, adet)
                                       .scaled(m_sonuc.width(), alt - ust, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPainter boya(&m_sonuc);
            boya.drawImage(0, ust, olcekli);
        }
        m_bant_basi = m_sonraki;
    }

    QSize m_alan;
    int m_not;
    int m_genislik = 0;
    double m_olcek = 1;
    QImage m_sonuc;
    QImage m_bant;
    png_uint_32 m_bant_basi = 0;
    png_uint_32 m_sonraki = 0;
};

bool uzun_mu(QSize boyut)
{
    return qint64(boyut.height()) > 3 * qint64(boyut.width());
}

} // namespace

Onizleme onizleme_oku(const QString& yol, QSize alan, int not_yuksekligi)
{
    Onizleme sonuc;
    if (alan.width() < 1 || alan.height() < 1)
        return sonuc;
    QImageReader okuyucu(yol);
    const QSize boyut = okuyucu.size();
    if (!boyut.isValid())
        return sonuc;

    if (uzun_mu(boyut)) {
        sonuc.devami_var = true;
        if (okuyucu.format() == "png") {
            QFile dosya(yol);
            if (dosya.open(QIODevice::ReadOnly)) {
                UstKisim alici(alan, not_yuksekligi);
                png_uint_32 cozunurluk[2] = {};
                char hata[png_hata_boyu] = {};
                if (png_satirlarini_coz(dosyadan_oku, &dosya, alici, cozunurluk, hata) == Cozum::tamam) {
                    sonuc.resim = alici.bitir();
                    return sonuc;
                }
            }
        }
        // Another format, or an interlaced PNG: the reader decodes it whole and keeps the top.
        const double olcek = std::min(1.0, double(alan.width()) / boyut.width());
        const int ust = std::min(boyut.height(), int(std::ceil(std::max(1, alan.height() - not_yuksekligi) / olcek)));
        okuyucu.setClipRect(QRect(0, 0, boyut.width(), ust));
        okuyucu.setScaledSize(QSize(std::max(1, int(std::lround(boyut.width() * olcek))),
                                    std::max(1, int(std::lround(ust * olcek)))));
    } else {
        okuyucu.setScaledSize(boyut.scaled(alan.boundedTo(boyut), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    {
        // The scaled picture is small, but the reader weighs the whole one against its limit.
        const OkumaSiniri sinirsiz(0);
        sonuc.resim = okuyucu.read();
    }
    return sonuc;
}
