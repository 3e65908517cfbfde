#pragma once

#include "paylar.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <numbers>
#include <vector>

// The pie chart's numbers: the sum, each slice's share and angle as the labels round them, the
// slices' colours and where each slice starts and ends around the circle.

// One category's slice. A value of 0 has a sweep of 0, no label and no slice; it keeps its colour
// for the key. dilimleri_hesapla fills in its numbers, etiketleri_diz (daire_etiketleri.h) where
// its label stands.
struct Dilim {
    double baslangic = 0;    // degrees clockwise from 12 o'clock
    double aci = 0;          // degrees, the exact sweep
    int yuzde = 0;           // rounded
    int derece = 0;          // rounded
    QColor renk;
    QString sayilar;         // the share and the angle as the label writes them: "%25 (90°)", or "%<1 (<1°)"
    QString etiket;          // "Elma %25 (90°)"; empty for a value of 0
    QStringList satirlar;    // the label as drawn: one or two lines, the name perhaps cut short
    QFont font;
    QRectF etiket_kutusu;    // px, the lines' layout box from the first ascent to the last descent
    bool disarida = false;   // the label stands outside the circle with a leader line
    QPolygonF kilavuz;       // px, the leader line from the rim to the label (outside labels only)
};

// The sum of the values as the teacher would write it. Throws Hata for a negative value, for a
// sum of 0 and for one too large to add up.
double daire_toplami(const std::vector<double>& degerler);

// The slices' colours from the pool, the same for the same values: around the circle every two
// neighbouring slices (the last and the first too) differ by a CIE76 difference of 25 or more,
// and up to 15 categories all differ. A value of 0 draws no slice, so the slices on either side
// of it are neighbours; it takes a colour no slice has while there is one, for the key.
std::vector<QColor> dilim_renkleri(const std::vector<double>& degerler);

// The slices of `degerler` (at least 0, with a sum above 0) named by `adlar`, in order clockwise
// from 12 o'clock: each starts where the ones before it end, so that the last ends at 360
// exactly, with its share and angle rounded by en_buyuk_kalanla_yuvarla, its colour and its
// label's text. Where the label stands is left to etiketleri_diz.
std::vector<Dilim> dilimleri_hesapla(const std::vector<double>& degerler, const QStringList& adlar);

inline constexpr double derece_radyan = std::numbers::pi / 180;

// A direction `aci` degrees clockwise from 12 o'clock, on the canvas (y down).
QPointF yon(double aci);

// The angle of `nokta` as seen from `merkez`, degrees clockwise from 12 o'clock in [0, 360).
double aci_of(QPointF merkez, QPointF nokta);

// Points along an arc of `yaricap` from `bas` to `son` degrees (either way round), both ends
// included, close enough together that the chords stay within a hundredth of a pixel of it.
QPolygonF yay(QPointF merkez, double yaricap, double bas, double son);

// A slice's outline; the whole circle for a slice of 360°.
QPolygonF dilim_cokgeni(QPointF merkez, double yaricap, double bas, double aci);
