#pragma once

#include "cizim.h"
#include "veri_kumesi.h"

#include <QtGlobal>

#include <cstddef>
#include <optional>

// The right cell of a table row, where a row painter draws: from the column line `sol` to
// `sag_sinir`, where its text must end, and from `ust` down `boy` px. `metin_y` is the top of
// the category name beside it, which a number lines up with.
struct SagHucre {
    int sol;
    int ust;
    int boy;
    int metin_y;
    int sag_sinir;
};

inline constexpr int isaret_girintisi = 60; // px from the column line to the marks or pictures

// What stands in the right cells of one table: numbers, tally marks or pictures. A painter
// says how many lines each row fills and how far apart they stand, so that the table can size
// its rows, and draws a row into its cell.
class SatirCizici {
public:
    // The rows of `veri`, which must outlive the painter.
    explicit SatirCizici(const VeriKumesi& veri) : m_veri(veri) {}
    virtual ~SatirCizici() = default;

    // The lines row `satir` fills, at least 1; nothing when it would fill more than
    // `en_cok_kat`. May throw Hata for a value it cannot draw.
    virtual std::optional<qint64> kat_sayisi(std::size_t satir, qint64 en_cok_kat) const = 0;

    // px between the lines of a row: each line beyond the first makes the row this much taller.
    virtual int kat_araligi() const = 0;

    virtual void ciz(Cizim& cizim, const SagHucre& hucre, std::size_t satir) const = 0;

protected:
    const VeriKumesi& m_veri;
};
