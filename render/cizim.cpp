#include "cizim.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include "hata.h"

#include <algorithm>

namespace {

// The largest region one QPainter paints at once: Qt's raster engine clamps coordinates to
// 32767 px in each direction.
constexpr int parca_siniri = 32767; // px

template <class... F>
struct Ziyaretci : F... {
    using F::operator()...;
};

} // namespace

QRect adim_kapsami(const Adim& adim)
{
    return std::visit(
        Ziyaretci{
            [](const DoluDikdortgen& d) { return d.kutu.normalized(); },
            [](const CerceveDikdortgen& c) { return c.kutu.normalized(); },
            [](const Cizgi& c) {
                const qreal pay = c.kalinlik + 2;
                return QRectF(c.bas, c.son).normalized().adjusted(-pay, -pay, pay, pay).toAlignedRect();
            },
            [](const Cokgen& c) {
                const qreal pay = c.kenar_kalinligi + 2;
                return c.noktalar.boundingRect().adjusted(-pay, -pay, pay, pay).toAlignedRect();
            },
            [](const Yazi& y) {
                const QFontMetricsF olcu(y.font);
                // Glyphs may overhang the advance box; a margin of a quarter em covers it.
                const qreal pay = olcu.height() * 0.25 + 2;
                const QRectF yerel = olcu.boundingRect(y.metin).translated(y.taban).adjusted(-pay, -pay, pay, pay);
                QTransform donus;
                donus.translate(y.capa.x(), y.capa.y());
                donus.rotate(y.aci);
                return donus.mapRect(yerel).toAlignedRect();
            },
            [](const Resim& r) { return QRect(r.sol_ust, r.resim.size()); },
        },
        adim);
}

void adimi_ciz(QPainter& ressam, const Adim& adim)
{
    std::visit(Ziyaretci{
                   [&](const DoluDikdortgen& d) {
                       ressam.setRenderHint(QPainter::Antialiasing, false);
                       ressam.fillRect(d.kutu.normalized(), d.renk);
                   },
                   [&](const CerceveDikdortgen& c) {
                       ressam.setRenderHint(QPainter::Antialiasing, false);
                       const QRect k = c.kutu.normalized();
                       const int w = std::min({c.kalinlik, k.width(), k.height()});
                       ressam.fillRect(QRect(k.left(), k.top(), k.width(), w), c.renk);
                       ressam.fillRect(QRect(k.left(), k.bottom() - w + 1, k.width(), w), c.renk);
                       ressam.fillRect(QRect(k.left(), k.top(), w, k.height()), c.renk);
                       ressam.fillRect(QRect(k.right() - w + 1, k.top(), w, k.height()), c.renk);
                   },
                   [&](const Cizgi& c) {
                       ressam.save();
                       ressam.setRenderHint(QPainter::Antialiasing, true);
                       QPen kalem(c.renk, c.kalinlik, c.kesik.isEmpty() ? Qt::SolidLine : Qt::CustomDashLine, c.uc);
                       if (!c.kesik.isEmpty())
                           kalem.setDashPattern(c.kesik);
                       ressam.setPen(kalem);
                       ressam.setOpacity(c.opaklik);
                       ressam.drawLine(QLineF(c.bas, c.son));
                       ressam.restore();
                   },
                   [&](const Cokgen& c) {
                       ressam.save();
                       ressam.setRenderHint(QPainter::Antialiasing, true);
                       ressam.setBrush(c.dolgu);
                       if (c.kenar_kalinligi > 0)
                           ressam.setPen(QPen(c.kenar, c.kenar_kalinligi, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                       else
                           ressam.setPen(Qt::NoPen);
                       ressam.drawPolygon(c.noktalar);
                       ressam.restore();
                   },
                   [&](const Yazi& y) {
                       ressam.save();
                       ressam.setRenderHint(QPainter::TextAntialiasing, true);
                       ressam.translate(y.capa);
                       ressam.rotate(y.aci);
                       ressam.setFont(y.font);
                       ressam.setPen(y.renk);
                       ressam.drawText(y.taban, y.metin);
                       ressam.restore();
                   },
                   [&](const Resim& r) { ressam.drawImage(r.sol_ust, r.resim); },
               },
               adim);
}

void bolgeyi_boya(const Cizim& cizim, const QRect& bolge, QImage& hedef)
{
    Q_ASSERT(hedef.format() == QImage::Format_RGB32 && hedef.size() == bolge.size());
    hedef.fill(cizim.zemin);
    const qsizetype satir_bayt = hedef.bytesPerLine();
    uchar* const taban = hedef.bits();
    for (int py = 0; py < bolge.height(); py += parca_siniri) {
        for (int px = 0; px < bolge.width(); px += parca_siniri) {
            const QRect parca(bolge.x() + px, bolge.y() + py, std::min(parca_siniri, bolge.width() - px),
                              std::min(parca_siniri, bolge.height() - py));
            // A view on the same memory: the tile paints straight into the region's buffer.
            QImage gorunum(taban + py * satir_bayt + px * 4, parca.width(), parca.height(), satir_bayt,
                           QImage::Format_RGB32);
            QPainter ressam(&gorunum);
            ressam.translate(-parca.x(), -parca.y());
            for (std::size_t i = 0; i < cizim.adimlar.size(); ++i)
                if (cizim.kapsamlar[i].intersects(parca))
                    adimi_ciz(ressam, cizim.adimlar[i]);
        }
    }
}

QImage tamamini_boya(const Cizim& cizim)
{
    QImage resim(cizim.boyut, QImage::Format_RGB32);
    bolgeyi_boya(cizim, QRect(QPoint(0, 0), cizim.boyut), resim);
    return resim;
}

void tuval_boyutu_denetle(qint64 genislik, qint64 yukseklik)
{
    constexpr qint64 en_cok_piksel = 500'000'000;
    constexpr qint64 en_uzun_kenar = 1'000'000; // px
    if (genislik <= 0 || yukseklik <= 0 || genislik > en_uzun_kenar || yukseklik > en_uzun_kenar
        || genislik * yukseklik > en_cok_piksel)
        throw Hata(QStringLiteral("Resim çok büyük olurdu (%1 × %2 piksel); sınır %3 milyon piksel ve kenar "
                                  "başına %4 piksel. Değerleri küçültün ya da oranı büyütün.")
                       .arg(genislik)
                       .arg(yukseklik)
                       .arg(en_cok_piksel / 1'000'000)
                       .arg(en_uzun_kenar));
}
