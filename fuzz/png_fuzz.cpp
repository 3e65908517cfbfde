// The PNG writer's deflate encoders, filters and band workers: a picture made of filled
// rectangles, outlines and pasted pictures (runs, repeated rows and noise, all on whole pixels)
// is written with the encoder the input chooses and read back with Qt's decoder, and must come
// back pixel for pixel as the same picture painted in one piece.

#include "cizim.h"
#include "fuzz_ortak.h"
#include "hata.h"
#include "kodlayicilar.h"
#include "resmi_kaydet.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int en_cok_kenar = 1200;  // px; up to three bands tall at this width
constexpr int en_cok_adim = 12;
constexpr int en_cok_resim = 96;    // px, side of a pasted picture

const QString png_yolu = QStringLiteral("resim.png");

QColor renk(FuzzedDataProvider& s)
{
    // Few distinct colours make runs and repeated rows; any byte makes noise.
    const auto r = s.ConsumeIntegral<std::uint8_t>();
    return s.ConsumeBool() ? QColor(r & 0xc0, (r << 2) & 0xc0, (r << 4) & 0xc0) : QColor(QRgb(s.ConsumeIntegral<std::uint32_t>()));
}

QRect kutu(FuzzedDataProvider& s, QSize tuval)
{
    const int x = s.ConsumeIntegralInRange<int>(-20, tuval.width() + 20);
    const int y = s.ConsumeIntegralInRange<int>(-20, tuval.height() + 20);
    return QRect(x, y, s.ConsumeIntegralInRange<int>(1, tuval.width() + 40), s.ConsumeIntegralInRange<int>(1, tuval.height() + 40));
}

QImage resim(FuzzedDataProvider& s)
{
    const bool saydam = s.ConsumeBool();
    QImage r(s.ConsumeIntegralInRange<int>(1, en_cok_resim), s.ConsumeIntegralInRange<int>(1, en_cok_resim),
             saydam ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QColor zemin = renk(s);
    r.fill(saydam ? qPremultiply(QColor(zemin.red(), zemin.green(), zemin.blue(), 128).rgba()) : zemin.rgb());
    // The rest of the input, a pixel at a time, as long as it lasts.
    for (int y = 0; y < r.height() && s.remaining_bytes() >= 4; ++y)
        for (int x = 0; x < r.width() && s.remaining_bytes() >= 4; ++x) {
            const QRgb p = s.ConsumeIntegral<std::uint32_t>();
            r.setPixel(x, y, saydam ? qPremultiply(p) : (p | 0xff000000u));
        }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut)
{
    FuzzedDataProvider s(veri, boyut);
    const Sikistirici sikistirici =
        butun_sikistiricilar[s.ConsumeIntegralInRange<std::size_t>(0, butun_sikistiricilar.size() - 1)];
    Cizim cizim;
    cizim.boyut = QSize(s.ConsumeIntegralInRange<int>(1, en_cok_kenar), s.ConsumeIntegralInRange<int>(1, en_cok_kenar));
    cizim.zemin = renk(s);
    const int adim_sayisi = s.ConsumeIntegralInRange<int>(0, en_cok_adim);
    for (int i = 0; i < adim_sayisi; ++i) {
        switch (s.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            cizim.ekle(DoluDikdortgen{kutu(s, cizim.boyut), renk(s)});
            break;
        case 1:
            cizim.ekle(CerceveDikdortgen{kutu(s, cizim.boyut), s.ConsumeIntegralInRange<int>(1, 30), renk(s)});
            break;
        default: {
            const QPoint yer = kutu(s, cizim.boyut).topLeft();
            cizim.ekle(Resim{resim(s), yer});
        }
        }
    }
    QImage okunan;
    try {
        // A new file every time: the writer never replaces one.
        const QString yol = resmi_kaydet(cizim, png_yolu, Yayimlama::kendiliginden, {}, kodlayici_uretici(sikistirici));
        okunan = QImage(yol);
        QFile::remove(yol);
    } catch (const Hata&) {
        bulgu("a small picture could not be written");
    }
    if (okunan.isNull())
        bulgu("the written PNG does not decode");
    okunan = okunan.convertToFormat(QImage::Format_RGB32);
    const QImage beklenen = tamamini_boya(cizim).convertToFormat(QImage::Format_RGB32);
    if (okunan.size() != beklenen.size())
        bulgu("the written PNG has another size");
    if (okunan == beklenen)
        return 0;
    for (int y = 0; y < beklenen.height(); ++y)
        for (int x = 0; x < beklenen.width(); ++x)
            if (okunan.pixel(x, y) != beklenen.pixel(x, y)) {
                std::fprintf(stderr, "pixel (%d, %d) of %d x %d: written %08x, painted %08x\n", x, y,
                             beklenen.width(), beklenen.height(), okunan.pixel(x, y), beklenen.pixel(x, y));
                bulgu("the written PNG differs from the painted picture");
            }
    return 0;
}
