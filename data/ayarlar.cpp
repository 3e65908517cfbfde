#include "ayarlar.h"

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
