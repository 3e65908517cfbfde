// The picture path of the picture graphs: a file of any bytes is opened, decoded, shrunk and
// pasted into a small table row. It either fails with a Hata that names the file, or gives a
// picture of at least 1 and at most 220 px a side that paints.

#include "cizim.h"
#include "fuzz_ortak.h"
#include "hata.h"
#include "resim_satiri.h"

#include <QFile>

#include <cstdint>
#include <memory>
#include <variant>

namespace {

constexpr int kopya = 3;                 // pictures in the row
const QSize tuval(3 * 250 + 10, 300);    // px, room for the three pictures

const QString resim_yolu = QStringLiteral("şekil resmi.png");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut)
{
    {
        QFile dosya(resim_yolu);
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || dosya.write(reinterpret_cast<const char*>(veri), qint64(boyut)) != qint64(boyut))
            bulgu("the input could not be written to a file");
    }
    Cizim satir;
    satir.boyut = tuval;
    try {
        sekilleri_diz(satir, 10, 10, kopya, 1, resim_ac(resim_yolu));
    } catch (const Hata& e) {
        if (!e.mesaj().contains(resim_yolu))
            bulgu("a picture error that does not name the file");
        return 0;
    }
    if (satir.adimlar.size() != std::size_t(kopya))
        bulgu("a picture that opened but was not pasted");
    const QImage& resim = std::get<Resim>(satir.adimlar.front()).resim;
    if (resim.isNull() || resim.width() > sekil_kutusu || resim.height() > sekil_kutusu)
        bulgu("a picture that does not fit its box");
    if (resim.format() != QImage::Format_RGB32 && resim.format() != QImage::Format_ARGB32_Premultiplied)
        bulgu("a picture in an unexpected format");
    const QImage boyali = tamamini_boya(satir);
    if (boyali.size() != tuval)
        bulgu("the row did not paint");
    return 0;
}
