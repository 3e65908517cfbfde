#pragma once

#include "cizim.h"
#include "sekil_stili.h"
#include "veri_kumesi.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// The pie chart: one slice per category with a value above 0, clockwise from 12 o'clock in the
// order typed, each labelled with its name, share and central angle; a key of every category
// and the total under the circle. The pupil's page has a blank circle with a radius and rim
// ticks, the key with empty colour boxes and the data as a frequency table. Throws Hata for a
// negative value or a total of 0.
Cizim daire_grafigi_ciz(const VeriKumesi& veri);

// Whole percentages (`butun` 100) or whole degrees (360) by largest remainders: each part gets
// the whole part of its exact share, and what is left goes to the largest remainders (of equal
// ones the larger value first), equal values all alike, so that equal values always read alike
// and a larger value never less than a smaller one. The sum comes as near the whole as that
// allows: equal values that would overshoot go up only when that comes nearer, or as near with
// remainders of a half or more. The values are at least 0 with a sum above 0.
std::vector<int> en_buyuk_kalanla_yuvarla(const std::vector<double>& degerler, int butun);

// The slices' colours from the pool, the same for the same values: around the circle every two
// neighbouring slices (the last and the first too) differ by a CIE76 difference of 25 or more,
// and up to 15 categories all differ. A value of 0 draws no slice, so the slices on either side
// of it are neighbours; it takes a colour no slice has while there is one, for the key.
std::vector<QColor> dilim_renkleri(const std::vector<double>& degerler);

// One category's slice. A value of 0 has a sweep of 0, no label and no slice; it keeps its colour
// for the key.
struct Dilim {
    double baslangic = 0;    // degrees clockwise from 12 o'clock
    double aci = 0;          // degrees, the exact sweep
    int yuzde = 0;           // rounded
    int derece = 0;          // rounded
    QColor renk;
    QString etiket;          // "Elma %25 (90°)", or "Elma %<1 (<1°)"; empty for a value of 0
    QStringList satirlar;    // the label as drawn: one or two lines, the name perhaps cut short
    QFont font;
    QRectF etiket_kutusu;    // px, the lines' layout box from the first ascent to the last descent
    bool disarida = false;   // the label stands outside the circle with a leader line
    QPolygonF kilavuz;       // px, the leader line from the rim to the label (outside labels only)
};

// One entry of the key.
struct AnahtarGirdisi {
    QRectF kutu;             // px, the colour box
    std::vector<Yazi> ad;    // the name's lines, from the top
};

// The key under the circle: the x caption as its heading, then three columns of a colour box
// and a name. The names are set at one size that shrinks to fit them on one line; a name still
// too long is broken at blanks onto up to four lines, and its row grows, so that the key shows
// every name whole (only a name beyond four lines ends with "…").
struct Anahtar {
    std::vector<Yazi> baslik;            // its lines, from the top
    std::vector<AnahtarGirdisi> girdiler;
    double alt = 0;                      // px, where what follows may start: a margin below the last row
};
Anahtar anahtari_diz(const QString& baslik, const QStringList& adlar, double ust);

// The pupil's frequency table from `ust` down: a heading row, a row per category and the total,
// side by side in up to three tables when it is long. A text too long for its cell is broken as
// the key's names are, and its row grows.
struct SiklikTablosu {
    std::vector<QRectF> hucreler;        // px, the header's first and the total's last
    std::vector<Yazi> yazilar;           // each cell's lines, in the cells' order
    double alt = 0;                      // px, the bottom of the tallest table
};
SiklikTablosu siklik_tablosunu_diz(const VeriKumesi& veri, const QString& toplam_metni, double ust);

// Where everything of a pie chart stands, settled before any step is described.
struct DaireGeometrisi {
    QSize boyut;                         // px, the canvas
    QPointF merkez;                      // px
    double yaricap = 0;                  // px
    std::vector<Dilim> dilimler;         // one per category, in order
    double toplam = 0;                   // the sum of the values, as written
    std::vector<Yazi> anahtar_basligi;   // the x caption above the key, its lines
    std::vector<AnahtarGirdisi> anahtar; // one per category, in order
    std::vector<Yazi> toplam_yazisi;     // "Toplam: 112 Sayı", its lines (answer key only)
    // The pupil's frequency table: its cells' boxes and their texts, the header first and the
    // total last (empty on the answer key).
    std::vector<QRectF> tablo_hucreleri;
    std::vector<Yazi> tablo_yazilari;
    sekil_stili::SarilanAltYazi alt_yazi;
    double ust_sinir = 0;                // px: the top of the footer, which everything stays above
};

DaireGeometrisi daire_geometrisi(const VeriKumesi& veri);
