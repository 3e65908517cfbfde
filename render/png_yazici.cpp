#include "png_yazici.h"

#include "hata.h"

void png_yaz(const Cizim&, const QString& yol)
{
    throw Hata(QStringLiteral("'%1' henüz yazılamıyor.").arg(yol));
}
