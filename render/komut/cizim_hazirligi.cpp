#include "cizim_hazirligi.h"

#include "cizim.h"
#include "olculer.h"
#include "resmi_kaydet.h"
#include "yazitipleri.h"

#include <QBuffer>
#include <QImage>

namespace {

constexpr int prova_genisligi = tablo_genisligi; // px
constexpr int prova_bandi = en_cok_isci;         // bands, one for each of the most workers the writer starts

// Opens a small picture of each format a teacher picks (the JPEG decoder is a plugin of its own).
void cozuculeri_hazirla()
{
    for (const char* bicim : {"PNG", "JPEG"}) {
        QByteArray bayt;
        QBuffer tampon(&bayt);
        tampon.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&tampon, bicim);
        (void)QImage::fromData(bayt, bicim);
    }
}

// Texts in every face and both ways the writer draws them (from the glyph cache up to 64 px, from
// outlines above), with Turkish letters and an emoji, over a table's width and four bands.
// Describing it measures the texts on this thread, as describing a picture does.
Cizim prova_resmi()
{
    Cizim prova;
    prova.boyut = QSize(prova_genisligi, prova_bandi * bant_yuksekligi(prova_genisligi));
    const QFont yuzler[] = {dejavu_sans(40, false), dejavu_sans(40, true), dejavu_sans(100, true),
                            tablo_yazitipi(40), tablo_yazitipi(100)};
    int y = 150;
    for (const QFont& yuz : yuzler) {
        prova.ekle(Yazi{QStringLiteral("Çilek 🍓 ğüşıöç İI 1234"), yuz, Qt::black, QPointF(100, y), QPointF(0, 0)});
        prova.ekle(DoluDikdortgen{QRect(100, y + 40, 2600, 3), Qt::black});
        y += 350;
    }
    return prova;
}

// A picture row decodes its picture on this thread: a clip-art picture of up to 1000 × 1000 px
// takes 4 MB, fresh from the system the first time and so a page fault for every 4 KB. With
// glibc a block that large comes fresh from the system until one has been freed, and is kept
// for the next one only after that; two such blocks, the first a little larger, leave memory
// ready for the picture rows of the first press.
void resim_bellegi_hazirla()
{
    for (const int kenar : {1024, 1000}) {
        QImage resim(kenar, kenar, QImage::Format_ARGB32_Premultiplied);
        resim.fill(Qt::transparent);
    }
}

} // namespace

void cizime_hazirlan()
{
    cozuculeri_hazirla();
    png_olarak_kodla(prova_resmi(), [](const std::uint8_t*, std::size_t) {});
    resim_bellegi_hazirla();
}
