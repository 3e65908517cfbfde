#pragma once

#include "cizim.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QPainter;

// The picture description painted on paper: A4 with 15 mm margins, portrait, or landscape for a
// picture wider than tall; the picture scaled to the page's width but never above its print
// size (300 dpi), in the middle of the page's width. A picture that fits one page at 80 % of that
// size (a graph, which has nowhere to cut, at 50 %) is made that small. A taller one goes on over
// further pages, cut only where the description allows (between table rows, between a row's
// lines of marks or pictures), each further page beginning with the description's header band
// again. A graph too wide for its texts to stay 8 pt on one page goes on over further pages, cut
// between its categories, each page its own part of the graph at one scale. Texts stay texts
// (the fonts are embedded), lines and rectangles stay paths; only pictures are images.

inline constexpr qreal pdf_kenar_payi_mm = 15;
inline constexpr qreal en_kucuk_baski_yazisi = 8; // pt on paper, for the texts a picture sets at their full size
inline constexpr qreal ad_satiri_punto = 10;      // pt on paper

// One page's part of the picture: canvas rows [ust, alt), under the header band when
// `baslik_tekrari`; or, for a graph taken in parts, its part of the categories [ilk_kategori,
// son_kategori), whole.
struct SayfaParcasi {
    int ust = 0;
    int alt = 0;
    bool baslik_tekrari = false;
    int ilk_kategori = 0;
    int son_kategori = 0;
};

// Where the picture goes on the pages, in canvas px, from the page's paintable size alone.
struct SayfaDuzeni {
    qreal olcek = 1;                // device units per canvas px
    qreal sayfa_boyu = 0;           // canvas px a page holds
    bool kategorilere_gore = false; // the pages hold parts of a graph, not bands of rows
    std::vector<SayfaParcasi> parcalar;
};

// `alan`: the paintable area in device units; `dpi`: the device's units per inch; `ilk_pay`:
// device units kept free at the top of the first page (the pupil's name line). A page ends at
// the lowest row end it holds; only a row longer than a page is cut between its lines; where
// neither falls on a page, it is cut at its bottom. A graph whose texts would be smaller than
// en_kucuk_baski_yazisi on one page goes on the fewest pages that keep them at that size, the
// categories shared among them as evenly as they go, all at the scale of the widest.
SayfaDuzeni sayfa_duzeni(const Cizim& cizim, QSizeF alan, qreal dpi, qreal ilk_pay = 0);

// Paints the part `bolge` (canvas px) of the picture as paper needs it, clipped to it, in the
// painter's present frame, which the caller has moved and scaled to the place the part goes:
// colour glyphs as pictures, translucent lines opaque, each text only where its middle lies.
void bolgeyi_kagida_ciz(QPainter& ressam, const Cizim& cizim, const QRect& bolge);

// Portrait, or landscape for a picture wider than tall.
QPageLayout::Orientation sayfa_yonu(const Cizim& cizim);

// A4 in the picture's orientation with 15 mm margins: the PDF's pages, and what the print dialog
// is offered first.
QPageLayout a4_duzeni(const Cizim& cizim);

// The name line of the pupil's page, over the picture on its first page.
QString ad_satiri();

// Paints the pages on `aygit` through `ressam`, active on it: every page, or the pages
// `sayfalar` (0-based, in that order, repeats allowed); the caller has set the page size,
// orientation and margins (pdf_yaz and a print dialog do). `bos_kagit` adds the name line.
void pdf_sayfalarini_ciz(const Cizim& cizim, QPagedPaintDevice& aygit, QPainter& ressam, bool bos_kagit,
                         const std::vector<int>& sayfalar = {});

// How many pages pdf_sayfalarini_ciz paints on `aygit` as it is laid out now.
int sayfa_sayisi(const Cizim& cizim, const QPagedPaintDevice& aygit, bool bos_kagit);

// What a print dialog asked for: the 1-based page ranges (empty for every page), the copies, and
// whether the printer makes the copies itself (QPrinter::supportsMultipleCopies).
struct BaskiSecimi {
    QList<QPageRanges::Range> araliklar;
    int kopya = 1;
    bool harmanla = true;
    bool yazici_cogaltir = false;
    bool sondan_basa = false; // the last page first
};

// The pages to send to a printer, 0-based and in order, of `toplam`: those of the ranges that
// exist (every page when none), last first when asked, once when the printer makes the copies
// itself, else every copy, each whole when collated and each page's copies together otherwise.
std::vector<int> basilacak_sayfalar(int toplam, const BaskiSecimi& secim);

// Prints the picture on `yazici` (a printer set up by a print dialog) as `secim` asks. Throws
// Hata when the printer cannot start or finish.
void sayfalari_yazdir(const Cizim& cizim, QPagedPaintDevice& yazici, bool bos_kagit, const BaskiSecimi& secim);

// Sets `yazici` up for the program's PDF pages laid out as `duzen` and paints them with `ciz`
// between the painter's start and end; `yol` names the PDF in messages. Throws Hata when the
// painter cannot start or finish.
void pdf_boya(QPdfWriter& yazici, const QPageLayout& duzen, const QString& yol, const std::function<void(QPainter&)>& ciz);

// Writes the picture as a PDF file at `yol`, replacing what is there. Throws Hata when the file
// cannot be written.
void pdf_yaz(const Cizim& cizim, const QString& yol, bool bos_kagit);

// Writes the picture of the file `png_yolu` as a new PDF beside it, under its name with ".pdf" or,
// when that is taken, the first free one as pictures get theirs ("…_boş.pdf", "…_2_boş.pdf");
// never replaces a file and leaves nothing under a PDF's name before it is complete. Returns the
// name given. Throws Hata naming the PDF when it cannot be written.
QString pdf_kaydet(const Cizim& cizim, const QString& png_yolu, bool bos_kagit);
