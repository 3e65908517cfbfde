#include "daire_sayilari.h"

#include "hata.h"
#include "metin.h"
#include "sekil_stili.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using sekil_stili::renk_farki;
using sekil_stili::renk_havuzu;

constexpr double yay_adimi = 0.5;                // degrees between the points of an arc: smooth at 300 dpi

constexpr double komsu_renk_farki = 25;          // CIE76, the least difference of two neighbouring slices
// The pool in the order the slices take it. Every two colours one after the other differ by 36
// or more, the last and the first too, so that a pie of any size that repeats the order keeps
// its neighbours apart; only the slice that closes the circle may need another (dilim_renkleri).
// The first four are the pool's own first four, which are far enough apart.
constexpr std::array<std::size_t, renk_havuzu.size()> renk_sirasi{0, 1, 2, 3, 14, 12, 9, 7, 11, 4, 5, 13, 10, 6, 8};

QString yuzde_metni(double deger, int yuzde)
{
    return deger > 0 && yuzde == 0 ? QStringLiteral("%<1") : QStringLiteral("%") + QString::number(yuzde);
}

QString derece_metni(double deger, int derece)
{
    return (deger > 0 && derece == 0 ? QStringLiteral("<1") : QString::number(derece)) + QChar(0x00B0);
}

} // namespace

double daire_toplami(const std::vector<double>& degerler)
{
    for (std::size_t i = 0; i < degerler.size(); ++i)
        if (degerler[i] < 0)
            throw Hata(HataTuru::deger, QStringLiteral("%1 negatif değer gösteremez: %2. değer %3.")
                                            .arg(tur_adi(GrafikTuru::daire))
                                            .arg(i + 1)
                                            .arg(sayi_yaz(degerler[i])));
    double toplam = 0;
    for (double d : degerler)
        toplam += d;
    if (!(toplam > 0))
        throw Hata(HataTuru::deger, QStringLiteral("%1 için değerlerin toplamı 0'dan büyük olmalı.").arg(tur_adi(GrafikTuru::daire)));
    if (!std::isfinite(toplam))
        throw Hata(HataTuru::deger,
                   QStringLiteral("%1 için değerlerin toplamı çok büyük: değerleri küçültün.").arg(tur_adi(GrafikTuru::daire)));
    // A sum of typed decimals carries the binary rounding of each (0.1 + 0.2 is
    // 0.30000000000000004); fifteen significant digits give the sum the teacher would write.
    return QString::number(toplam, 'g', 15).toDouble();
}

std::vector<QColor> dilim_renkleri(const std::vector<double>& degerler)
{
    const std::size_t havuz = renk_sirasi.size();
    const auto renk = [](std::size_t yer) { return renk_havuzu[yer]; };
    std::vector<std::size_t> cizilenler;
    for (std::size_t i = 0; i < degerler.size(); ++i)
        if (degerler[i] > 0)
            cizilenler.push_back(i);
    const std::size_t n = cizilenler.size();
    std::vector<std::size_t> yerler(degerler.size()); // each category's place in the pool
    std::array<bool, renk_havuzu.size()> kullanilan{};
    for (std::size_t k = 0; k < n; ++k) {
        yerler[cizilenler[k]] = renk_sirasi[k % havuz];
        if (k + 1 < n)
            kullanilan[yerler[cizilenler[k]]] = true;
    }

    // The slice that closes the circle may come too near the first: it takes the next colour of
    // the order that is far enough from both its neighbours and, while the pie has colours to
    // spare, that no other slice has.
    if (n >= 3) {
        std::size_t& son = yerler[cizilenler.back()];
        const QRgb onceki = renk(yerler[cizilenler[n - 2]]);
        const QRgb ilk = renk(yerler[cizilenler.front()]);
        for (std::size_t s = 0; s < havuz && renk_farki(renk(son), ilk) < komsu_renk_farki; ++s) {
            const std::size_t aday = renk_sirasi[(n + s) % havuz];
            if (!(n <= havuz && kullanilan[aday]) && renk_farki(renk(aday), onceki) >= komsu_renk_farki
                && renk_farki(renk(aday), ilk) >= komsu_renk_farki)
                son = aday;
        }
    }
    if (n > 0)
        kullanilan[yerler[cizilenler.back()]] = true;

    std::size_t sira = n;
    for (std::size_t i = 0; i < degerler.size(); ++i) {
        if (degerler[i] > 0)
            continue;
        const bool bos_renk_var = std::find(kullanilan.begin(), kullanilan.end(), false) != kullanilan.end();
        while (bos_renk_var && kullanilan[renk_sirasi[sira % havuz]])
            ++sira;
        yerler[i] = renk_sirasi[sira++ % havuz];
        kullanilan[yerler[i]] = true;
    }
    std::vector<QColor> renkler;
    for (std::size_t yer : yerler)
        renkler.emplace_back(renk(yer));
    return renkler;
}

std::vector<Dilim> dilimleri_hesapla(const std::vector<double>& degerler, const QStringList& adlar)
{
    const std::vector<int> yuzdeler = en_buyuk_kalanla_yuvarla(degerler, 100);
    const std::vector<int> dereceler = en_buyuk_kalanla_yuvarla(degerler, 360);
    const std::vector<QColor> renkler = dilim_renkleri(degerler);
    const double en_buyuk = *std::max_element(degerler.begin(), degerler.end());
    double olcekli_toplam = 0;
    for (double d : degerler)
        olcekli_toplam += d / en_buyuk;
    std::vector<Dilim> dilimler;
    double birikmis = 0;
    for (std::size_t i = 0; i < degerler.size(); ++i) {
        Dilim dilim;
        dilim.baslangic = birikmis / olcekli_toplam * 360;
        birikmis += degerler[i] / en_buyuk;
        dilim.aci = birikmis / olcekli_toplam * 360 - dilim.baslangic;
        dilim.yuzde = yuzdeler[i];
        dilim.derece = dereceler[i];
        dilim.renk = renkler[i];
        dilim.sayilar = yuzde_metni(degerler[i], yuzdeler[i]) + QStringLiteral(" (")
                        + derece_metni(degerler[i], dereceler[i]) + QLatin1Char(')');
        if (degerler[i] > 0) {
            const QString& ad = adlar[static_cast<qsizetype>(i)];
            dilim.etiket = ad.isEmpty() ? dilim.sayilar : ad + QLatin1Char(' ') + dilim.sayilar;
        }
        dilimler.push_back(dilim);
    }
    return dilimler;
}

QPointF yon(double aci) { return {std::sin(aci * derece_radyan), -std::cos(aci * derece_radyan)}; }

double aci_of(QPointF merkez, QPointF nokta)
{
    const double a = std::atan2(nokta.x() - merkez.x(), merkez.y() - nokta.y()) / derece_radyan;
    return a < 0 ? a + 360 : a;
}

QPolygonF yay(QPointF merkez, double yaricap, double bas, double son)
{
    const int adim = std::max(1, static_cast<int>(std::ceil(std::abs(son - bas) / yay_adimi)));
    QPolygonF noktalar;
    noktalar.reserve(adim + 1);
    for (int k = 0; k <= adim; ++k)
        noktalar << merkez + yon(bas + (son - bas) * k / adim) * yaricap;
    return noktalar;
}

QPolygonF dilim_cokgeni(QPointF merkez, double yaricap, double bas, double aci)
{
    if (aci >= 360)
        return yay(merkez, yaricap, 0, 360);
    QPolygonF cokgen{merkez};
    cokgen << yay(merkez, yaricap, bas, bas + aci);
    return cokgen;
}
