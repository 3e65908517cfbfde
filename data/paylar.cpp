#include "paylar.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<int> en_buyuk_kalanla_yuvarla(const std::vector<double>& degerler, int butun)
{
    // Shares are taken of the values scaled by the largest, so that a sum of huge values cannot
    // overflow; remainders are compared to nine decimals, so that equal shares reached by
    // different roundings count as ties.
    const double en_buyuk = *std::max_element(degerler.begin(), degerler.end());
    double toplam = 0;
    for (double d : degerler)
        toplam += d / en_buyuk;
    constexpr long long bir = 1'000'000'000;
    std::vector<int> sonuc;
    std::vector<long long> kalanlar;
    int eksik = butun;
    for (double d : degerler) {
        const double pay = d / en_buyuk / toplam * butun;
        const double tam = std::floor(pay);
        sonuc.push_back(static_cast<int>(tam));
        kalanlar.push_back(std::llround((pay - tam) * bir));
        eksik -= static_cast<int>(tam);
    }
    // The largest remainders first, of equal ones the larger value, so that equal values (equal
    // whole parts and remainders) stand together.
    const std::vector<int> tamlar = sonuc;
    std::vector<std::size_t> sira(degerler.size());
    std::iota(sira.begin(), sira.end(), std::size_t{0});
    std::stable_sort(sira.begin(), sira.end(), [&](std::size_t a, std::size_t b) {
        return kalanlar[a] != kalanlar[b] ? kalanlar[a] > kalanlar[b] : tamlar[a] > tamlar[b];
    });
    const auto esit = [&](std::size_t a, std::size_t b) {
        return kalanlar[a] == kalanlar[b] && tamlar[a] == tamlar[b];
    };
    // Equal values go up as one while the whole wants more. A run of them that would overshoot
    // goes up only when that ends nearer the whole, and then the smaller remainders stay down, so
    // that no larger value reads less than a smaller one.
    for (std::size_t bas = 0; bas < sira.size() && eksik > 0;) {
        const long long kalan = kalanlar[sira[bas]];
        if (kalan == 0)
            break;
        std::size_t son = bas;
        while (son < sira.size() && esit(sira[son], sira[bas]))
            ++son;
        const auto boy = static_cast<int>(son - bas);
        const int asim = boy - eksik;
        if (asim > eksik || (asim == eksik && 2 * kalan < bir))
            break;
        for (std::size_t k = bas; k < son; ++k)
            ++sonuc[sira[k]];
        eksik -= boy;
        bas = son;
    }
    return sonuc;
}
