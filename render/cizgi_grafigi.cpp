/*
 * Throws a Hata of kind `tur` whatever data it is given, so no picture is returned.
 */
#include "cizgi_grafigi.h"

#include "hata.h"

Cizim cizgi_grafigi_ciz(const VeriKumesi&)
{
    throw Hata(HataTuru::tur, QStringLiteral("Çizgi Grafiği henüz çizilemiyor."));
}
