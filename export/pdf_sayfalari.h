#pragma once

#include "cizim.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPainter;

// The picture description painted on paper: A4 with 15 mm margins, portrait, or landscape for a
// picture wider than tall; the picture scaled to the page's width but never above its print
// size (300 dpi), in the middle of the page's width. A picture that fits one page at 80 % of that
// size (a graph, which has nowhere to cut, at 50 %) is made that small. A taller one goes on over
// further pages, cut only where the description allows (between table rows, between a row's
// lines of marks or pictures), each further page beginning with the description's header band
// again. Texts stay texts (the fonts are embedded), lines and rectangles stay paths; only
// pictures are images.

inline constexpr qreal pdf_kenar_payi_mm = 15;

// One page's part of the picture: canvas rows [ust, alt), under the header band when
// `baslik_tekrari`.
struct SayfaParcasi {
    int ust = 0;
    int alt = 0;
    bool baslik_tekrari = false;
};

// Where the picture goes on the pages, in canvas px, from the page's paintable size alone.
struct SayfaDuzeni {
    qreal olcek = 1;       // device units per canvas px
    qreal sayfa_boyu = 0;  // canvas px a page holds
    std::vector<SayfaParcasi> parcalar;
};

// `alan`: the paintable area in device units; `dpi`: the device's units per inch; `ilk_pay`:
// canvas px kept free at the top of the first page (the pupil's name line). A page ends at the
// lowest row end it holds; only a row longer than a page is cut between its lines; where
// neither falls on a page, it is cut at its bottom.
SayfaDuzeni sayfa_duzeni(const Cizim& cizim, QSizeF alan, qreal dpi, qreal ilk_pay = 0);

// Portrait, or landscape for a picture wider than tall.
QPageLayout::Orientation sayfa_yonu(const Cizim& cizim);

// A4 in the picture's orientation with 15 mm margins: the PDF's pages, and what the print dialog
// is offered first.
QPageLayout a4_duzeni(const Cizim& cizim);

// The name line of the pupil's page, over the picture on its first page.
QString ad_satiri();

// Paints every page on `aygit` through `ressam`, active on it; the caller has set the page size,
// orientation and margins (pdf_yaz and a print dialog do). `bos_kagit` adds the name line.
void pdf_sayfalarini_ciz(const Cizim& cizim, QPagedPaintDevice& aygit, QPainter& ressam, bool bos_kagit);

// Writes the picture as a PDF file at `yol`, replacing what is there. Throws Hata when the file
// cannot be written.
void pdf_yaz(const Cizim& cizim, const QString& yol, bool bos_kagit);

// Writes the picture of the file `png_yolu` as a new PDF beside it, under its name with ".pdf" or,
// when that is taken, the first free one as pictures get theirs ("…_boş.pdf", "…_2_boş.pdf");
// never replaces a file and leaves nothing under a PDF's name before it is complete. Returns the
// name given. Throws Hata naming the PDF when it cannot be written.
QString pdf_kaydet(const Cizim& cizim, const QString& png_yolu, bool bos_kagit);
