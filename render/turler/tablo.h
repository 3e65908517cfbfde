#pragma once

#include "cizim.h"
#include "metin_sigdirma.h"
#include "veri_kumesi.h"

#include <QImage>

#include <vector>

// The four table kinds: a two-column table under a header band, a footer line and, for the
// picture graphs with a ratio other than 1, a units note that writes the ratio in full. A name,
// caption or number too wide for its cell is set smaller (names and captions down to 60 %, then
// broken onto the lines the cell holds); a note too long for one line goes on below, and the
// canvas grows to hold it. A footer title too long for one line shrinks to 60 % and then goes
// onto up to three lines (the last ending with "…" when it goes on), and what stands below moves
// down with them.
// The pupil's page (Sayfa::bos_kagit) has every right cell empty and every row as tall as the answer
// key's tallest; that of "Şekil Grafiği" has the note for any ratio, after the shared picture.
// Row heights, numbers and the canvas size are settled first, so a value with more marks or
// pictures than a canvas holds throws Hata before any step is described, naming the row (or,
// when only all rows together are too tall, their number and the tallest; on the pupil's page,
// its equal rows). A row's picture that could not be opened throws its fault (naming the file)
// where it is drawn: after the rows are sized, or before on the pupil's page of "Şekil Grafiği",
// whose note shows the shared picture. Throws Hata for a kind that is no table.
Cizim tablo_ciz(const VeriKumesi& veri);

// A row with one line of marks or pictures, and the names' size in it: a page that sets the names
// at its own size gets rows of its own height from them.
inline constexpr int tablo_satir_boyu = 400; // px
inline constexpr int tablo_ad_boyu = 100;    // px, at KagitOranlari::tablo_yazisi 1

// Where a table's parts stand, settled before any step is described and without reading a
// file: tablo_ciz lays the table out with it, and throws what it throws. The canvas is tablo_genisligi px wide.
struct TabloGeometrisi {
    int genislik = 0;                        // px, the canvas's width
    int yukseklik = 0;                       // px, the canvas's height
    int tablo_alt = 0;                       // px down to the frame's bottom edge
    std::vector<qint64> satir_yukseklikleri; // px, each row's, from the top
    Dizgi baslik;                            // the footer title's lines
    qint64 baslik_uzamasi = 0;               // px the title's further lines add below the footer
    Dizgi not_metni;                         // the units note's lines; none without a note
    int not_x = 0;                           // px, left end of the note
    int not_satir_boyu = 0;                  // px, the footer font's ascender to descender
    QImage anahtar_resmi;                    // the picture before the note of a pupil's page, or null
};

TabloGeometrisi tablo_geometrisi(const VeriKumesi& veri);
