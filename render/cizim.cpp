/*
 * Turns a picture description into pixels. Each step is a variant, visited to bound the pixels it
 * may touch and again to paint it. Painting fills the background, then goes through the steps in
 * list order, so later steps cover earlier ones, and skips those whose stored box misses the tile.
 * One internal routine serves both the plain functions, which draw with the description's own
 * fonts, and BolgeRessami, which hands in fonts and outlines prepared when it is made. Those lists
 * and the boxes are matched to the steps by index, so their lengths and order must agree.
 */
#include "cizim.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include "hata.h"

#include <algorithm>

namespace {

// The largest region one QPainter paints at once: Qt's raster engine clamps coordinates to
// 32767 px in each direction.
constexpr int parca_siniri = 32767; // px

// Joins one lambda per step type into a single overload set for std::visit; a step type without a
// matching lambda does not compile.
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
                // The stroke is centred, so half its width would nearly do; a 4 px line reaches 2
                // px to each side and gets 6. The margin also gives a level or upright line a box
                // with some area.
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
                // Must turn in the same order as adimi_ciz, moving first and rotating second, or
                // the box would miss the text. mapRect returns the upright box around the turned
                // one: 100 × 20 turned by 90° becomes 20 × 100.
                QTransform donus;
                donus.translate(y.capa.x(), y.capa.y());
                donus.rotate(y.aci);
                return donus.mapRect(yerel).toAlignedRect();
            },
            [](const Resim& r) { return QRect(r.sol_ust, r.resim.size()); },
        },
        adim);
}

namespace {

// Text larger than this (in pixels, unturned and unscaled) Qt's raster engine fills from glyph
// outlines instead of its glyph cache (QT_MAX_CACHED_GLYPH_SIZE).
int onbellekli_yazi_siniri()
{
    // Read on the first call and kept for the life of the process. An unset, non-numeric, zero or
    // negative variable gives 64.
    static const int sinir = [] {
        const int ortam = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return ortam > 0 ? ortam : 64;
    }();
    return sinir;
}

bool yoldan_cizilir(const QFont& font)
{
    // pixelSize() is -1 for a font sized in points, so QFontInfo resolves it. The limit itself
    // still counts as cached: at 64, a 64 px font is drawn as text and a 65 px one from its
    // outline.
    const int piksel = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return piksel > onbellekli_yazi_siniri();
}

// `font` stands in for a Yazi step's own font when it is not null; `yol`, when it is not null,
// is the step's outline, filled as Qt fills large text.
void adimi_ciz(QPainter& ressam, const Adim& adim, const QFont* font, const QPainterPath* yol)
{
    std::visit(Ziyaretci{
                   [&](const DoluDikdortgen& d) {
                       // Set without save and restore, so the hint stays off on the caller's
                       // painter; lines, polygons and outlined text switch it on for themselves.
                       ressam.setRenderHint(QPainter::Antialiasing, false);
                       ressam.fillRect(d.kutu.normalized(), d.renk);
                   },
                   [&](const CerceveDikdortgen& c) {
                       ressam.setRenderHint(QPainter::Antialiasing, false);
                       const QRect k = c.kutu.normalized();
                       // Keeps the four strips inside a thin box: a 5 px frame in a 20 × 3 box
                       // gets w = 3 and fills it.
                       const int w = std::min({c.kalinlik, k.width(), k.height()});
                       ressam.fillRect(QRect(k.left(), k.top(), k.width(), w), c.renk);
                       // QRect::bottom() is the last row inside the box, hence the + 1: top 10 and
                       // height 20 give bottom 29, and w = 3 covers rows 27 to 29.
                       ressam.fillRect(QRect(k.left(), k.bottom() - w + 1, k.width(), w), c.renk);
                       ressam.fillRect(QRect(k.left(), k.top(), w, k.height()), c.renk);
                       ressam.fillRect(QRect(k.right() - w + 1, k.top(), w, k.height()), c.renk);
                   },
                   [&](const Cizgi& c) {
                       // Without the restore, this line's opacity would carry over to the steps
                       // painted after it.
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
                       // Qt draws a pen of width 0 as a one pixel line, so having no outline takes
                       // NoPen.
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
                       // The outline already starts at `taban`, added when it was built, so only
                       // the anchor and the turn apply to it; drawText is given `taban` here.
                       if (yol) {
                           ressam.setRenderHint(QPainter::Antialiasing, true);
                           ressam.fillPath(*yol, y.renk);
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
    // A font is sized either in pixels or in points, and the other reads -1; each branch restores
    // the kind it found.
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
    // addPath brings over the elements but not the fill rule, which would otherwise be Qt's
    // default odd-even.
    kopya.setFillRule(yol.fillRule());
    kopya.addPath(yol);
    return kopya;
}

// `yollar` holds an outline for the steps drawn from one (a null entry for the others).
void boya(const Cizim& cizim, const QRect& bolge, QImage& hedef, const std::vector<QFont>* fontlar,
          const std::vector<std::optional<QPainterPath>>* yollar)
{
    Q_ASSERT(hedef.format() == QImage::Format_RGB32 && hedef.size() == bolge.size());
    hedef.fill(cizim.zemin);
    // 64-bit arithmetic for the row offsets: row 30,000 of a region 50,000 px wide starts
    // 6,000,000,000 bytes in, too far for an int.
    const qsizetype satir_bayt = hedef.bytesPerLine();
    uchar* const taban = hedef.bits();
    for (int py = 0; py < bolge.height(); py += parca_siniri) {
        for (int px = 0; px < bolge.width(); px += parca_siniri) {
            // In canvas pixels. A region 70,000 px wide is cut into tiles of 32767, 32767 and 4466
            // px.
            const QRect parca(bolge.x() + px, bolge.y() + py, std::min(parca_siniri, bolge.width() - px),
                              std::min(parca_siniri, bolge.height() - py));
            // A view on the same memory: the tile paints straight into the region's buffer.
            QImage gorunum(taban + py * satir_bayt + px * 4, parca.width(), parca.height(), satir_bayt,
                           QImage::Format_RGB32);
            QPainter ressam(&gorunum);
            ressam.translate(-parca.x(), -parca.y());
            // A step that crosses a tile edge is painted once in each tile it touches, and the
            // view clips it there.
            for (std::size_t i = 0; i < cizim.adimlar.size(); ++i)
                if (cizim.kapsamlar[i].intersects(parca))
                    adimi_ciz(ressam, cizim.adimlar[i], fontlar ? &(*fontlar)[i] : nullptr,
                              yollar && (*yollar)[i] ? &*(*yollar)[i] : nullptr);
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
    , m_yollar(cizim.adimlar.size())
{
    // A text step gets either an outline or a detached font; other steps keep a default font and a
    // null outline, so that the indexes still match.
    for (std::size_t i = 0; i < cizim.adimlar.size(); ++i) {
        const auto* yazi = std::get_if<Yazi>(&cizim.adimlar[i]);
        if (!yazi)
            continue;
        if (yoldan_cizilir(yazi->font)) {
            m_yollar[i].emplace();
            m_yollar[i]->addText(yazi->taban, yazi->font, yazi->metin);
            // As Qt fills text: composed glyphs such as "Ç" overlap their parts.
            m_yollar[i]->setFillRule(Qt::WindingFill);
        } else {
            m_fontlar[i] = ayri_font(yazi->font);
        }
    }
}

BolgeRessami::BolgeRessami(const BolgeRessami& diger)
    : m_cizim(diger.m_cizim)
    , m_fontlar(diger.m_fontlar.size())
    , m_yollar(diger.m_yollar.size())
{
    // Whether `diger` has an outline decides, so the size is not tested again. Fonts are detached
    // from the description's, not from those `diger` may be drawing with on its own thread.
    for (std::size_t i = 0; i < m_fontlar.size(); ++i) {
        if (diger.m_yollar[i])
            m_yollar[i] = ayri_yol(*diger.m_yollar[i]);
        else if (const auto* yazi = std::get_if<Yazi>(&m_cizim.adimlar[i]))
            m_fontlar[i] = ayri_font(yazi->font);
    }
}

void BolgeRessami::boya(const QRect& bolge, QImage& hedef) const
{
    ::boya(m_cizim, bolge, hedef, &m_fontlar, &m_yollar);
}

QImage tamamini_boya(const Cizim& cizim)
{
    // Takes 4 bytes per pixel for the whole canvas at once: 10,000 × 5,000 px need 200 MB.
    QImage resim(cizim.boyut, QImage::Format_RGB32);
    bolgeyi_boya(cizim, QRect(QPoint(0, 0), cizim.boyut), resim);
    return resim;
}

void tuval_boyutu_denetle(qint64 genislik, qint64 yukseklik)
{
    constexpr qint64 en_cok_piksel = 500'000'000;
    constexpr qint64 en_uzun_kenar = 1'000'000; // px
    // The sides are tested before the product, which therefore stays within 10^12 and cannot
    // overflow. Both limits are inclusive: 1,000,000 × 500 passes, 1,000,000 × 501 throws.
    if (genislik <= 0 || yukseklik <= 0 || genislik > en_uzun_kenar || yukseklik > en_uzun_kenar
        || genislik * yukseklik > en_cok_piksel)
        throw Hata(QStringLiteral("Resim çok büyük olurdu (%1 × %2 piksel); sınır %3 milyon piksel ve kenar "
                                  "başına %4 piksel. Değerleri küçültün ya da oranı büyütün.")
                       .arg(genislik)
                       .arg(yukseklik)
                       .arg(en_cok_piksel / 1'000'000)
                       .arg(en_uzun_kenar));
}
