#include "sayim.h"

#include "hata.h"
#include "metin.h"
#include "olculer.h"

#include <cmath>

std::int64_t cetele_adedi(double deger)
{
    const double birim = std::trunc(deger);
    if (birim <= 0)
        return 0;
    // Written so that no value, not even one the data set never holds (infinity, not-a-number),
    // reaches the conversion below out of its range.
    if (!(birim <= en_cok_isaret))
        throw Hata(HataTuru::boyut, QStringLiteral("%1 değeri için çetele çizgileri sığmaz: resim çizilemeyecek kadar uzun olurdu. "
                                  "Daha küçük bir değer yazın.")
                       .arg(sayi_yaz(deger)));
    return static_cast<std::int64_t>(birim);
}

std::int64_t sekil_sayisi(double deger, double oran_degeri)
{
    const double bolum = reel_taban_bol(deger, oran_degeri);
    if (!std::isfinite(bolum) || std::trunc(bolum) > en_cok_isaret)
        throw Hata(HataTuru::boyut, QStringLiteral("%1 değeri %2 oranıyla çok fazla şekil gerektirir: resim çizilemeyecek kadar uzun "
                                  "olurdu. Değeri küçültün ya da oranı büyütün.")
                       .arg(sayi_yaz(deger), sayi_yaz(oran_degeri)));
    const double sayi = std::trunc(bolum);
    return sayi > 0 ? static_cast<std::int64_t>(sayi) : 0;
}
