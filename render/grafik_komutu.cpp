#include "grafik_komutu.h"

#include "hata.h"
#include "veritabani.h"

QString onbellek_anahtari(const QString& secim, const GrafikVerileri& veriler)
{
    return secim + QLatin1Char('_') + veriler.value(anahtar::kategoriler) + QLatin1Char('_')
        + veriler.value(anahtar::degerler);
}

CizimSonucu grafik_olustur(const QString&, const GrafikVerileri&, Veritabani&, CizimAraclari&)
{
    throw Hata(QStringLiteral("Çizim henüz yapılamıyor."));
}
