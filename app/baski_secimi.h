#pragma once

#include "pdf_sayfalari.h"

#include <QPrinter>

// What the print dialog left on `yazici`: its page range, copies, collation, whether the printer
// makes the copies itself, and the page order.
inline BaskiSecimi baski_secimi(const QPrinter& yazici)
{
    BaskiSecimi secim;
    if (yazici.printRange() == QPrinter::PageRange)
        secim.araliklar = yazici.pageRanges().toRangeList();
    secim.kopya = yazici.copyCount();
    secim.harmanla = yazici.collateCopies();
    secim.yazici_cogaltir = yazici.supportsMultipleCopies();
    secim.sondan_basa = yazici.pageOrder() == QPrinter::LastPageFirst;
    return secim;
}
