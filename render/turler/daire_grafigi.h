#pragma once

#include "cizim.h"
#include "daire_anahtari.h"
#include "daire_sayilari.h"
#include "sekil_stili.h"
#include "veri_kumesi.h"

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <vector>

// The pie chart: one slice per category with a value above 0, clockwise from 12 o'clock in the
// order typed, each labelled with its name, share and central angle; a key of every category
// and the total under the circle. The pupil's page has a blank circle with a radius and rim
// ticks, the key with empty colour boxes and the data as a frequency table. Throws Hata for a
// negative value or a total of 0.
Cizim daire_grafigi_ciz(const VeriKumesi& veri);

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
