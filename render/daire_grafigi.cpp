#include "daire_grafigi.h"

#include "hata.h"

Cizim daire_grafigi_ciz(const VeriKumesi&)
{
    throw Hata(HataTuru::tur, QStringLiteral("Daire Grafiği henüz çizilemiyor."));
}
