#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// A picture description: the canvas size and an ordered list of drawing steps in canvas
// pixels (origin top left, y down). Renderers build one; the band rasterizer paints it in
// strips of rows, so a picture may be larger than one QPainter can address.

// A filled rectangle covering both corner pixels: x in [left, right], y in [top, bottom].
struct DoluDikdortgen {
    QRect kutu;
    QColor renk;
};

// A rectangle outline `kalinlik` pixels wide lying inside `kutu` along its edges.
struct CerceveDikdortgen {
    QRect kutu;
    int kalinlik = 1;
    QColor renk;
};

// A straight line `kalinlik` pixels wide, centred on the segment from `bas` to `son`.
// `kesik` is a dash pattern in units of the line width (Qt's convention); empty is solid.
struct Cizgi {
    QPointF bas;
    QPointF son;
    qreal kalinlik = 1;
    QColor renk;
    Qt::PenCapStyle uc = Qt::FlatCap;
    QVector<qreal> kesik = {};
    qreal opaklik = 1.0;
};

// A filled polygon, optionally outlined (the outline centred on the edges). Antialiased.
struct Cokgen {
    QPolygonF noktalar;
    QColor dolgu;
    QColor kenar = {};
    qreal kenar_kalinligi = 0;
};

// One line of text. The painter is moved to `capa` and turned by `aci` degrees (clockwise,
// as QPainter::rotate); the baseline then starts at `taban` in that turned frame. Renderers
// compute `taban` from the font's metrics to get the alignment they need.
struct Yazi {
    QString metin;
    QFont font;
    QColor renk;
    QPointF capa;
    QPointF taban;
    qreal aci = 0;
};

// A picture pasted with its top left corner at `sol_ust`, through its alpha where it has one.
struct Resim {
    QImage resim;
    QPoint sol_ust;
};

using Adim = std::variant<DoluDikdortgen, CerceveDikdortgen, Cizgi, Cokgen, Yazi, Resim>;

struct Cizim;

// A graph that paper may take in parts, cut between its categories: each part is a picture of its
// own holding the categories [ilk, son) at the graph's scale, with the same value axis and
// captions, and the footer on the last part. A part of k categories is `sabit_en + k ×
// kategori_eni` px wide and as tall as the graph.
struct KategoriParcalari {
    int kategori_sayisi = 0;
    double kategori_eni = 0; // px from one category to the next
    double sabit_en = 0;     // px of a part besides its categories: the value axis and the margins
    double yazi_boyu = 0;    // px, the size the graph sets its texts in where nothing shrinks them
    std::function<Cizim(int ilk, int son)> parca;
};

// The pixels a step may touch (a slightly generous box), used to skip steps outside a band.
QRect adim_kapsami(const Adim& adim);

struct Cizim {
    QSize boyut;
    QColor zemin = Qt::white;
    std::vector<Adim> adimlar;
    std::vector<QRect> kapsamlar; // one per step, same order
    // Where a paged output may cut the picture (y in canvas px, ascending): between table rows,
    // and, for a row taller than a page, between its lines of marks or pictures; and the band
    // [tekrar_ust, tekrar_alt) it repeats at the top of each further page (none when equal).
    // They change no pixel.
    std::vector<int> kesme_yerleri;
    std::vector<int> kat_kesmeleri;
    // The names of table rows taller than one line of marks or pictures: the steps [ilk_adim,
    // son_adim), standing at the middle of the row [ust, alt). Paper that cuts such a row shows
    // its name `kayma` px lower (negative: higher), at the row's top.
    struct SatirAdi {
        std::size_t ilk_adim = 0, son_adim = 0;
        int ust = 0, alt = 0;
        int kayma = 0;
    };
    std::vector<SatirAdi> satir_adlari;
    int tekrar_ust = 0;
    int tekrar_alt = 0;
    // The seed the picture's random choices (the column chart's colours) were drawn from. Saving
    // writes it into the file, so that the picture can be described again alike (for its PDF);
    // none for a description made without one.
    std::optional<std::uint32_t> tohum;
    // Set by a graph that may be cut between its categories; changes no pixel of the picture.
    std::shared_ptr<const KategoriParcalari> kategori_parcalari;
    // Canvas y above which everything but the footer (the kind and the title) stands, for paper
    // that says the title elsewhere; changes no pixel of the picture.
    std::optional<int> alt_yazi_ustu;

    void ekle(Adim adim)
    {
        kapsamlar.push_back(adim_kapsami(adim));
        adimlar.push_back(std::move(adim));
    }
};

// Paints one step in canvas coordinates; the caller has translated the painter to its region.
void adimi_ciz(QPainter& ressam, const Adim& adim);

// Paints the part `bolge` of the picture into `hedef` (RGB32, `bolge.size()`), which is filled
// with the background first. Regions wider or taller than one QPainter can address are
// painted in tiles sharing the same memory.
void bolgeyi_boya(const Cizim& cizim, const QRect& bolge, QImage& hedef);

// `y`'s text laid out on one line as Qt draws it: its glyph runs in the layout's frame, the
// shift from that frame to the step's baseline, and whether any run comes from a colour face.
struct YaziDizileri {
    QList<QGlyphRun> diziler;
    QPointF kayma;
    bool renkli = false;
};
YaziDizileri yazi_dizileri(const Yazi& y);

// Whether a face draws its glyphs in colour (emoji, CBDT or COLR), from its tables alone: asking
// such a face for a glyph's outline spoils its engine for drawing in this thread.
bool renkli_yuz(const QRawFont& yuz);

// The box of a colour run's glyphs, from the face's metrics with room for glyphs that overhang
// them, each glyph's box moved by `kayma` (from the layout's frame to the step's).
QRectF renkli_dizi_kutusu(const QGlyphRun& dizi, QPointF kayma);

// A large text made ready once: the outline of its glyphs, and its colour glyphs (emoji), which
// have no outline, drawn into a picture whose top left corner lies at `renkli_yeri` in the
// text's turned frame (null when it has none).
struct HazirYazi {
    QPainterPath yol;
    QImage renkli;
    QPointF renkli_yeri;
};

// Paints regions of one picture on a thread of its own. Copies of a QFont share an engine cache
// that is filled lazily and not thread-safe, so each painter has fonts of its own, detached
// from the description's. Large texts, which Qt fills from glyph outlines anyway, are filled from
// outlines taken once when the painter is made, and their emoji pasted from pictures drawn then;
// the copies share nothing mutable with it.
class BolgeRessami {
public:
    explicit BolgeRessami(const Cizim& cizim);
    // A copy that shares nothing mutable with `diger`, for another thread.
    BolgeRessami(const BolgeRessami& diger);
    BolgeRessami& operator=(const BolgeRessami&) = delete;

    void boya(const QRect& bolge, QImage& hedef) const;

private:
    const Cizim& m_cizim;
    std::vector<QFont> m_fontlar;       // by step, for the Yazi steps drawn as text
    std::vector<std::optional<HazirYazi>> m_hazirlar; // by step, each large Yazi step made ready
};

// The whole picture in one image (for tests and small pictures).
QImage tamamini_boya(const Cizim& cizim);

// Refuses a canvas that cannot be made or that common PNG readers refuse (more than
// 500 million pixels, or a side over 1,000,000 px), before anything is allocated.
void tuval_boyutu_denetle(qint64 genislik, qint64 yukseklik);

// The longest a canvas may be along one side when its other side is `oteki_kenar` px, by the
// limits of tuval_boyutu_denetle; the renderers name it in their own, kind-specific refusals.
qint64 tuval_en_uzun_kenari(qint64 oteki_kenar);
