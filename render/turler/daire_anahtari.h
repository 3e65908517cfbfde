#pragma once

#include "cizim.h"
#include "veri_kumesi.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// What stands under the pie: the key, then the total on the answer key or the frequency table on
// the pupil's page. They take the middle 80 % of the canvas's width.

inline constexpr double daire_tuval_eni = 2400; // px, the pie chart's canvas

// Where the key and the total stand across: from `sol` to `sag` px, the key in `sutun` columns.
struct AnahtarYeri {
    double sol = 0;
    double sag = 0;
    int sutun = 1;
};

// Under the circle: the middle 80 % of the canvas, three columns.
AnahtarYeri alttaki_anahtar();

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
Anahtar anahtari_diz(const QString& baslik, const QStringList& adlar, double ust,
                     const AnahtarYeri& yer = alttaki_anahtar());

// The total from `ust` down, "Toplam: 112 Sayı" with the y caption as its unit: set smaller as
// far as 60 %, then broken at blanks onto up to three lines.
struct ToplamYazisi {
    std::vector<Yazi> satirlar;          // from the top
    double alt = 0;                      // px, the last line's bottom
};
ToplamYazisi toplam_yazisini_diz(const QString& toplam_metni, const QString& birim, double ust,
                                 const AnahtarYeri& yer = alttaki_anahtar());

// The pupil's frequency table from `ust` down: a heading row, a row per category and the total,
// side by side in up to three tables when it is long. A text too long for its cell is broken as
// the key's names are, and its row grows.
struct SiklikTablosu {
    std::vector<QRectF> hucreler;        // px, the header's first and the total's last
    std::vector<Yazi> yazilar;           // each cell's lines, in the cells' order
    double alt = 0;                      // px, the bottom of the tallest table
};
SiklikTablosu siklik_tablosunu_diz(const VeriKumesi& veri, const QString& toplam_metni, double ust);
