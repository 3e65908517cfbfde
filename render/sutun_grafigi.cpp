/*
 * Answers every call for a column chart by throwing Hata, drawing nothing.
 */
#include "sutun_grafigi.h"

#include "hata.h"

Cizim sutun_grafigi_ciz(const QStringList&, const std::vector<double>&, const QString&, const GrafikVerileri&,
                        std::mt19937&)
{
    throw Hata(QStringLiteral("Sütun grafiği henüz çizilemiyor."));
}
