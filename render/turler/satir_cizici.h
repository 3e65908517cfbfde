#pragma once

#include "cizim.h"
#include "hata.h"
#include "metin_sigdirma.h"
#include "veri_kumesi.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>

// The right cell of a table row, where a row painter draws: from the column line `sol` to
// `sag_sinir`, where its text must end, and from `ust` down `boy` px. `metin_y` is the top of
// the category name beside it, which a number lines up with.
struct SagHucre {
    int sol;
    int ust;
    int boy;
    int metin_y;
    int sag_sinir;
    int sag = 0; // px, the table's right edge, where the columns of several data groups end
};

inline constexpr int isaret_girintisi = 60; // px from the column line to the marks or pictures

// What helps a table whose rows fit one by one but not together, and whether its tallest row is
// worth naming.
struct UzunTabloOnerisi {
    QString ne_yapmali;
    bool en_uzunu_adlandir;
};

// What stands in the right cells of one table: numbers, tally marks or pictures. A painter
// says how many lines each row fills and how far apart they stand, so that the table can size
// its rows, says what helps when they are too many, and draws a row into its cell.
class SatirCizici {
public:
    // The rows of `veri`, which must outlive the painter.
    explicit SatirCizici(const VeriKumesi& veri) : m_veri(veri) {}
    virtual ~SatirCizici() = default;

    // The lines row `satir` fills, at least 1. A row that would fill more than `en_cok_kat` throws
    // satir_sigmaz's Hata, with the most a row holds and what helps. May throw Hata for a value
    // it cannot draw.
    virtual qint64 kat_sayisi(std::size_t satir, qint64 en_cok_kat) const = 0;

    // px between the lines of a row: each line beyond the first makes the row this much taller.
    virtual int kat_araligi() const = 0;

    virtual UzunTabloOnerisi uzun_tablo_onerisi() const = 0;

    virtual void ciz(Cizim& cizim, const SagHucre& hucre, std::size_t satir) const = 0;

protected:
    // Row `satir` alone would be taller than a canvas may be: the row's name, then `neden`.
    Hata satir_sigmaz(std::size_t satir, const QString& neden) const;

    const VeriKumesi& m_veri;
};

// How a message names row `satir`: "3. satır (Muz)".
QString satir_adi(std::size_t satir, const QStringList& kategoriler);

// A text placed by its left edge and the top of its ascender line, as every text of a table.
void yazi_ekle(Cizim& cizim, const QString& metin, const QFont& font, const QColor& renk, QPoint sol_ust);

// Lines one line spacing apart whose block is centred on the height `orta`.
void ortalayarak_yaz(Cizim& cizim, const Dizgi& dizgi, const QColor& renk, int x, qreal orta);
