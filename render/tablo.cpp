#include "tablo.h"

#include "hata.h"

Cizim tablo_ciz(const QString&, const QStringList&, const std::vector<double>&, const QString&, double,
                const GrafikVerileri&)
{
    throw Hata(QStringLiteral("Tablolar henüz çizilemiyor."));
}
