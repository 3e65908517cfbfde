#pragma once

#include "cizim.h"
#include "veri_kumesi.h"

#include <QStringList>

#include <vector>

// A data set of kind `tur` as the parser leaves it, with the default title and captions, for the
// renderer tests that draw without a record.
inline VeriKumesi ornek_veri_kumesi(GrafikTuru tur, const QStringList& kategoriler, const std::vector<double>& degerler)
{
    VeriKumesi v;
    v.tur = tur;
    v.kategoriler = kategoriler;
    v.degerler = degerler;
    v.baslik = QStringLiteral("Sevilen Meyveler");
    v.x_label = QStringLiteral("Meyve Adı");
    v.y_label = QStringLiteral("Sayı");
    return v;
}

// `v` with further data groups: `adlar` names every group, the first's values staying v.degerler.
inline VeriKumesi gruplu_veri_kumesi(VeriKumesi v, const QStringList& adlar,
                                     const std::vector<std::vector<double>>& sonraki_gruplar)
{
    v.grup_adlari = adlar;
    v.sonraki_gruplar = sonraki_gruplar;
    return v;
}

// The texts of `yazilar`, in order.
inline QStringList metinler(const std::vector<Yazi>& yazilar)
{
    QStringList l;
    for (const Yazi& y : yazilar)
        l << y.metin;
    return l;
}
