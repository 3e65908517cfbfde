/*
 * Supplies the default settings record and reads the data groups out of a record; the item count
 * of its name list decides how many groups there are, and names and value keys share one index
 * from 0.
 */
#include "ayarlar.h"

#include "metin.h"

#include <algorithm>

GrafikVerileri varsayilan_veriler()
{
    return {
        {anahtar::baslik, QStringLiteral("Sevilen Meyveler")},
        {anahtar::kategoriler, QStringLiteral("Elma, Armut, Muz, Çilek, Kivi, Karpuz")},
        {anahtar::degerler, QStringLiteral("6, 8, 12, 10, 5, 9")},
        {anahtar::x_label, QStringLiteral("Meyve Adı")},
        {anahtar::y_label, QStringLiteral("Sayı")},
        {anahtar::dosyalar, QString()},
        {anahtar::oran, QStringLiteral("1")},
    };
}

const QString& degerler_anahtari(int grup)
{
    // Holds addresses of the header's key objects, so the returned reference stays valid after the
    // call.
    static const QString* const anahtarlar[en_cok_grup] = {&anahtar::degerler, &anahtar::degerler_2, &anahtar::degerler_3};
    Q_ASSERT(grup >= 0 && grup < en_cok_grup);
    return *anahtarlar[grup];
}

QString varsayilan_grup_adi(int grup)
{
    return QStringLiteral("%1. Grup").arg(grup + 1);
}

int grup_sayisi(const GrafikVerileri& veriler)
{
    const QString adlar = veriler.value(anahtar::grup_adlari);
    if (adlar.isEmpty())
        return 1;
    // The cap keeps every index below the count valid for degerler_anahtari: four items give 3.
    return std::min<int>(int(virgul_bol(adlar).size()), en_cok_grup);
}

QStringList grup_adlari(const GrafikVerileri& veriler)
{
    const QStringList kayitli = virgul_bol(veriler.value(anahtar::grup_adlari));
    QStringList adlar;
    for (int i = 0; i < grup_sayisi(veriler); ++i) {
        // Past the list's end value(i) is an empty text, so a record without names yields just "1.
        // Grup".
        const QString ad = kirp(kayitli.value(i));
        adlar << (ad.isEmpty() ? varsayilan_grup_adi(i) : ad);
    }
    return adlar;
}
