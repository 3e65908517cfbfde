#include "cizim.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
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
// C++20 deduces an aggregate's template arguments by itself, but clang only from version 17 on.
template <class... F>
Ziyaretci(F...) -> Ziyaretci<F...>;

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

bool renkli_yuz(const QRawFont& yuz)
{
    // Colour bitmaps (CBDT, located by CBLC) or colour layers (COLR).
    return !yuz.fontTable("CBLC").isEmpty() || !yuz.fontTable("COLR").isEmpty();
}

YaziDizileri yazi_dizileri(const Yazi& y)
{
    QTextLayout duzen(y.metin, y.font);
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::NoWrap);
    duzen.setTextOption(secenek);
    duzen.beginLayout();
    const QTextLine satir = duzen.createLine();
    duzen.endLayout();
    YaziDizileri sonuc;
    if (!satir.isValid())
        return sonuc;
    sonuc.diziler = satir.glyphRuns();
    // The layout's baseline lies one ascent below its top; the step's lies at `taban`.
    sonuc.kayma = y.taban - QPointF(0, satir.ascent());
    sonuc.renkli = std::any_of(sonuc.diziler.begin(), sonuc.diziler.end(),
                               [](const QGlyphRun& d) { return renkli_yuz(d.rawFont()); });
    return sonuc;
}

QRectF renkli_dizi_kutusu(const QGlyphRun& dizi, QPointF kayma)
{
    const QRawFont yuz = dizi.rawFont();
    const QList<quint32> glifler = dizi.glyphIndexes();
    const QList<QPointF> yerler = dizi.positions();
    const QList<QPointF> ilerlemeler = yuz.advancesForGlyphIndexes(glifler);
    const qreal pay = yuz.pixelSize() / 4;
    QRectF kutu;
    for (qsizetype i = 0; i < glifler.size(); ++i)
        kutu |= QRectF(yerler[i].x() - pay, yerler[i].y() - yuz.ascent() - pay, ilerlemeler[i].x() + 2 * pay,
                       yuz.ascent() + yuz.descent() + 2 * pay)
                    .translated(kayma);
    return kutu;
}

namespace {

// Text larger than this (in pixels, unturned and unscaled) Qt's raster engine fills from glyph
// outlines instead of its glyph cache (QT_MAX_CACHED_GLYPH_SIZE).
int onbellekli_yazi_siniri()
{
    static const int sinir = [] {
        const int ortam = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return ortam > 0 ? ortam : 64;
    }();
    return sinir;
}

bool yoldan_cizilir(const QFont& font)
{
    const int piksel = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return piksel > onbellekli_yazi_siniri();
}

// The outline of `y`'s glyphs and a picture of its colour glyphs, which have no outline. A text
// without colour glyphs gets exactly the outline Qt fills for it.
HazirYazi yaziyi_hazirla(const Yazi& y)
{
    HazirYazi hazir;
    // As Qt fills text: composed glyphs such as "Ç" overlap their parts.
    hazir.yol.setFillRule(Qt::WindingFill);
    const YaziDizileri dizileri = yazi_dizileri(y);
    if (!dizileri.renkli) {
        hazir.yol.addText(y.taban, y.font, y.metin);
        return hazir;
    }

    const QPointF kayma = dizileri.kayma;
    std::vector<QGlyphRun> renkliler;
    QRectF renkli_kutu;
    for (const QGlyphRun& dizi : dizileri.diziler) {
        const QRawFont yuz = dizi.rawFont();
        const QList<quint32> glifler = dizi.glyphIndexes();
        const QList<QPointF> yerler = dizi.positions();
        if (!renkli_yuz(yuz)) {
            for (qsizetype i = 0; i < glifler.size(); ++i)
                hazir.yol.addPath(yuz.pathForGlyph(glifler[i]).translated(yerler[i] + kayma));
            continue;
        }
        renkli_kutu |= renkli_dizi_kutusu(dizi, kayma);
        QGlyphRun parca(dizi);
        QList<QPointF> kaymis;
        for (const QPointF& yer : yerler)
            kaymis << yer + kayma;
        parca.setPositions(kaymis);
        renkliler.push_back(parca);
    }
    const QRect alan = renkli_kutu.toAlignedRect();
    hazir.renkli = QImage(alan.size(), QImage::Format_ARGB32_Premultiplied);
    hazir.renkli.fill(Qt::transparent);
    QPainter ressam(&hazir.renkli);
    ressam.translate(-alan.topLeft());
    ressam.setPen(y.renk);
    for (const QGlyphRun& parca : renkliler)
        ressam.drawGlyphRun(QPointF(0, 0), parca);
    hazir.renkli_yeri = alan.topLeft();
    return hazir;
}

// `font` stands in for a Yazi step's own font when it is not null; `hazir`, when it is not null,
// is the step made ready: its outline, filled as Qt fills large text, and its colour glyphs.
void adimi_ciz(QPainter& ressam, const Adim& adim, const QFont* font, const HazirYazi* hazir)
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
                       if (hazir) {
                           ressam.setRenderHint(QPainter::Antialiasing, true);
                           ressam.fillPath(hazir->yol, y.renk);
                           if (!hazir->renkli.isNull()) {
                               ressam.setRenderHint(QPainter::SmoothPixmapTransform, true);
                               ressam.drawImage(hazir->renkli_yeri, hazir->renkli);
                           }
                       } else {
                           ressam.setFont(font ? *font : y.font);
                           ressam.setPen(y.renk);
                           ressam.drawText(y.taban, y.metin);
                       }
                       ressam.restore();
                   },
                   [&](const Resim& r) { ressam.drawImage(r.sol_ust, r.resim); },
               },
               adim);
}

// A copy that shares nothing with `font`: changing the size and back detaches it.
QFont ayri_font(const QFont& font)
{
    QFont kopya(font);
    if (kopya.pixelSize() > 0) {
        const int piksel = kopya.pixelSize();
        kopya.setPixelSize(piksel + 1);
        kopya.setPixelSize(piksel);
    } else {
        const qreal punto = kopya.pointSizeF();
        kopya.setPointSizeF(punto + 1);
        kopya.setPointSizeF(punto);
    }
    Q_ASSERT(!kopya.isCopyOf(font));
    return kopya;
}

// A copy of `yol` with elements of its own.
QPainterPath ayri_yol(const QPainterPath& yol)
{
    QPainterPath kopya;
    kopya.setFillRule(yol.fillRule());
    kopya.addPath(yol);
    return kopya;
}

// `hazirlar` holds the large texts made ready (a null entry for the other steps).
void boya(const Cizim& cizim, const QRect& bolge, QImage& hedef, const std::vector<QFont>* fontlar,
          const std::vector<std::optional<HazirYazi>>* hazirlar)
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
                    adimi_ciz(ressam, cizim.adimlar[i], fontlar ? &(*fontlar)[i] : nullptr,
                              hazirlar && (*hazirlar)[i] ? &*(*hazirlar)[i] : nullptr);
        }
    }
}

} // namespace

void adimi_ciz(QPainter& ressam, const Adim& adim)
{
    adimi_ciz(ressam, adim, nullptr, nullptr);
}

void bolgeyi_boya(const Cizim& cizim, const QRect& bolge, QImage& hedef)
{
    boya(cizim, bolge, hedef, nullptr, nullptr);
}

BolgeRessami::BolgeRessami(const Cizim& cizim)
    : m_cizim(cizim)
    , m_fontlar(cizim.adimlar.size())
    , m_hazirlar(cizim.adimlar.size())
{
    for (std::size_t i = 0; i < cizim.adimlar.size(); ++i) {
        const auto* yazi = std::get_if<Yazi>(&cizim.adimlar[i]);
        if (!yazi)
            continue;
        if (yoldan_cizilir(yazi->font))
            m_hazirlar[i] = yaziyi_hazirla(*yazi);
        else
            m_fontlar[i] = ayri_font(yazi->font);
    }
}

BolgeRessami::BolgeRessami(const BolgeRessami& diger)
    : m_cizim(diger.m_cizim)
    , m_fontlar(diger.m_fontlar.size())
    , m_hazirlar(diger.m_hazirlar.size())
{
    for (std::size_t i = 0; i < m_fontlar.size(); ++i) {
        if (const auto& hazir = diger.m_hazirlar[i])
            m_hazirlar[i] = HazirYazi{ayri_yol(hazir->yol), hazir->renkli.copy(), hazir->renkli_yeri};
        else if (const auto* yazi = std::get_if<Yazi>(&m_cizim.adimlar[i]))
            m_fontlar[i] = ayri_font(yazi->font);
    }
}

void BolgeRessami::boya(const QRect& bolge, QImage& hedef) const
{
    ::boya(m_cizim, bolge, hedef, &m_fontlar, &m_hazirlar);
}

QImage tamamini_boya(const Cizim& cizim)
{
    QImage resim(cizim.boyut, QImage::Format_RGB32);
    bolgeyi_boya(cizim, QRect(QPoint(0, 0), cizim.boyut), resim);
    return resim;
}

namespace {

constexpr qint64 en_cok_piksel = 500'000'000;
constexpr qint64 en_uzun_kenar = 1'000'000; // px

} // namespace

qint64 tuval_en_uzun_kenari(qint64 oteki_kenar)
{
    return oteki_kenar <= 0 ? 0 : std::min(en_uzun_kenar, en_cok_piksel / oteki_kenar);
}

// The renderers refuse a picture too large with words for their kind first; this is the last
// guard, for any picture, and so gives no advice that might not apply.
void tuval_boyutu_denetle(qint64 genislik, qint64 yukseklik)
{
    if (genislik <= 0 || yukseklik <= 0 || genislik > en_uzun_kenar || yukseklik > en_uzun_kenar
        || genislik * yukseklik > en_cok_piksel)
        throw Hata(HataTuru::boyut, QStringLiteral("Resim çok büyük olurdu (%1 × %2 piksel); sınır %3 milyon piksel ve kenar "
                                  "başına %4 piksel.")
                       .arg(genislik)
                       .arg(yukseklik)
                       .arg(en_cok_piksel / 1'000'000)
                       .arg(en_uzun_kenar));
}
