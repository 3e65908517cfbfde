#include "pano.h"

#include "hata.h"

QByteArray pano_verisi(const QString& yol)
{
    throw Hata(QStringLiteral("'%1' henüz kopyalanamıyor.").arg(yol));
}

void panoya_koy(const QString& yol)
{
    pano_verisi(yol);
}
