#include "png_libpng.h"

#include "resmi_kaydet.h"

#include <QSaveFile>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr png_uint_32 metre_basina_nokta = 11811; // 300 dpi in pixels per metre
// Larger IDAT chunks mean fewer chunk headers and callback calls; readers accept any size.
constexpr std::size_t sikistirma_tamponu = std::size_t(1) << 17; // bytes

// What libpng's callbacks report back. They fill it before libpng jumps out, so no
// destructor is skipped by the jump.
struct PngDurumu {
    QSaveFile* dosya = nullptr;
    QString dosya_hatasi;
    char png_hatasi[256] = {};
};

void png_hatasi(png_structp png, png_const_charp mesaj)
{
    auto* durum = static_cast<PngDurumu*>(png_get_error_ptr(png));
    qstrncpy(durum->png_hatasi, mesaj, sizeof durum->png_hatasi);
    png_longjmp(png, 1);
}

void png_uyarisi(png_structp, png_const_charp) {}

void png_yazmasi(png_structp png, png_bytep veri, std::size_t uzunluk)
{
    auto* durum = static_cast<PngDurumu*>(png_get_io_ptr(png));
    if (durum->dosya->write(reinterpret_cast<const char*>(veri), qint64(uzunluk)) != qint64(uzunluk)) {
        durum->dosya_hatasi = durum->dosya->errorString();
        png_error(png, "write failed");
    }
}

// The file is committed as a whole at the end; there is nothing to flush on the way.
void png_bosaltmasi(png_structp) {}

// One PNG stream on an open file: the header goes out at construction, then rows band by
// band, then the end. Every libpng call runs under `korumali`, which turns libpng's jump
// into an exception.
class PngAkisi {
public:
    PngAkisi(QSaveFile& dosya, int genislik, int yukseklik, const PngAyarlari& ayarlar)
    {
        m_durum.dosya = &dosya;
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_durum, png_hatasi, png_uyarisi);
        if (m_png)
            m_bilgi = png_create_info_struct(m_png);
        if (!m_png || !m_bilgi)
            throw std::bad_alloc();
        korumali([&] {
            png_set_write_fn(m_png, &m_durum, png_yazmasi, png_bosaltmasi);
            png_set_compression_buffer_size(m_png, sikistirma_tamponu);
            png_set_compression_level(m_png, ayarlar.zlib_duzeyi);
            png_set_compression_strategy(m_png, ayarlar.zlib_stratejisi);
            png_set_filter(m_png, PNG_FILTER_TYPE_BASE, ayarlar.suzgecler);
            png_set_IHDR(m_png, m_bilgi, png_uint_32(genislik), png_uint_32(yukseklik), 8, PNG_COLOR_TYPE_RGB,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
            png_set_pHYs(m_png, m_bilgi, metre_basina_nokta, metre_basina_nokta, PNG_RESOLUTION_METER);
            png_write_info(m_png, m_bilgi);
            // RGB32 rows go in as they are; libpng drops the unused byte and reorders the channels.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            png_set_bgr(m_png);
            png_set_filler(m_png, 0, PNG_FILLER_AFTER);
#else
            png_set_filler(m_png, 0, PNG_FILLER_BEFORE);
#endif
        });
    }

    PngAkisi(const PngAkisi&) = delete;
    PngAkisi& operator=(const PngAkisi&) = delete;

    ~PngAkisi() { png_destroy_write_struct(&m_png, &m_bilgi); }

    // Compresses every row of `bant` (RGB32, the picture's width), in order.
    void satirlari_yaz(const QImage& bant)
    {
        m_satirlar.resize(std::size_t(bant.height()));
        for (int y = 0; y < bant.height(); ++y)
            m_satirlar[std::size_t(y)] = const_cast<png_bytep>(bant.constScanLine(y)); // libpng copies rows before transforming
        korumali([&] { png_write_rows(m_png, m_satirlar.data(), png_uint_32(m_satirlar.size())); });
    }

    void bitir()
    {
        korumali([&] { png_write_end(m_png, m_bilgi); });
    }

private:
    template <class Is>
    void korumali(Is&& is)
    {
        if (!atlamali_calistir(is))
            throw std::runtime_error(m_durum.dosya_hatasi.isEmpty() ? std::string("libpng: ") + m_durum.png_hatasi
                                                                    : m_durum.dosya_hatasi.toStdString());
    }

    // The frame that libpng's error jumps back to. Nothing with a destructor lives between
    // here and libpng, so the jump skips no cleanup.
    template <class Is>
    bool atlamali_calistir(Is& is)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        is();
        return true;
    }

    PngDurumu m_durum;
    png_structp m_png = nullptr;
    png_infop m_bilgi = nullptr;
    std::vector<png_bytep> m_satirlar;
};

} // namespace

void libpng_ile_yaz(const Cizim& cizim, const QString& yol, const PngAyarlari& ayarlar)
{
    const int genislik = cizim.boyut.width();
    const int yukseklik = cizim.boyut.height();
    const int bant = std::min(bant_yuksekligi(genislik), yukseklik);
    QImage tampon(genislik, bant, QImage::Format_RGB32);
    if (tampon.isNull())
        throw std::bad_alloc();
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        throw std::runtime_error(dosya.errorString().toStdString());

    PngAkisi akis(dosya, genislik, yukseklik, ayarlar);
    for (int ust = 0; ust < yukseklik; ust += bant) {
        const int satir = std::min(bant, yukseklik - ust);
        // A view on the band buffer, so the last, shorter band needs no memory of its own.
        QImage parca(tampon.bits(), genislik, satir, tampon.bytesPerLine(), QImage::Format_RGB32);
        bolgeyi_boya(cizim, QRect(0, ust, genislik, satir), parca);
        akis.satirlari_yaz(parca);
    }
    akis.bitir();
    if (!dosya.commit())
        throw std::runtime_error(dosya.errorString().toStdString());
}
