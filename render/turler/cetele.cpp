#include "cetele.h"

#include "metin.h"
#include "olculer.h"
#include "sayim.h"

#include <cmath>

namespace {

constexpr int cetele_y = 80; // px from a table row's top to the reference point

constexpr int ilk_kat_payi = 20;      // px from the reference point down to the first line
constexpr int grup_araligi = 220;     // px between groups
constexpr int cizgi_araligi = 35;     // px between upright strokes
constexpr int dik_boy = 160;          // px, length of an upright stroke
constexpr int cizgi_kalinligi = 14;   // px
constexpr int grup_birimi = 5;        // units in a full group
constexpr int dik_adedi = 4;          // upright strokes in a full group

// The diagonal runs from lower left to upper right across the four uprights.
constexpr QPoint capraz_bas{-15, 140}; // px from (bas_x, bas_y)
constexpr QPoint capraz_son{125, 20};  // px from (bas_x, bas_y)

static_assert(kat_basi_birim == satir_basi_grup * grup_birimi);

} // namespace

std::int64_t cetele_kat_sayisi(double deger)
{
    const std::int64_t birim = cetele_adedi(deger);
    const std::int64_t grup_sayisi = (birim + grup_birimi - 1) / grup_birimi;
    return grup_sayisi > 0 ? (grup_sayisi - 1) / satir_basi_grup + 1 : 1;
}

void cetele_ciz_maks_zoom(Cizim& draw, int x, int y, double deger)
{
    const std::int64_t birim = cetele_adedi(deger);
    const std::int64_t grup_sayisi = birim / grup_birimi;
    const std::int64_t kalan = birim % grup_birimi;
    const std::int64_t cizilecek = grup_sayisi + (kalan > 0 ? 1 : 0);

    int bas_x = x;
    int bas_y = y + ilk_kat_payi;
    for (std::int64_t i = 0; i < cizilecek; ++i) {
        const std::int64_t mevcut_grup_adet = i < grup_sayisi ? grup_birimi : kalan;
        if (i > 0 && i % satir_basi_grup == 0) {
            bas_x = x;
            bas_y += kat_araligi;
            // Midway between this line of groups and the one above, a page may end.
            draw.kat_kesmeleri.push_back(bas_y - (kat_araligi - dik_boy) / 2);
        }
        for (int j = 0; j < mevcut_grup_adet; ++j) {
            if (j < dik_adedi) {
                const int cx = bas_x + cizgi_araligi * j;
                draw.ekle(Cizgi{QPointF(cx, bas_y), QPointF(cx, bas_y + dik_boy), cizgi_kalinligi, Qt::black});
            } else {
                // Added after the uprights so that it is painted over them.
                const QPoint bas(bas_x, bas_y);
                draw.ekle(Cizgi{QPointF(bas + capraz_bas), QPointF(bas + capraz_son), cizgi_kalinligi, Qt::red});
            }
        }
        bas_x += grup_araligi;
    }
}

namespace {

// A row of marks is refused for more units than `en_cok_kat` lines hold before the marks are
// counted, so that the count never meets a value too large for it.
class CeteleSatiri final : public SatirCizici {
public:
    using SatirCizici::SatirCizici;

    qint64 kat_sayisi(std::size_t satir, qint64 en_cok_kat) const override
    {
        const double deger = m_veri.degerler[satir];
        const qint64 en_cok = en_cok_kat * kat_basi_birim;
        if (std::trunc(deger) > double(en_cok))
            throw satir_sigmaz(satir, QStringLiteral("%1 değerinin çetele çizgileri tek başına resmin en büyük boyunu "
                                                     "aşıyor. Bir satıra en çok %2 çizgi sığar; bu satırın değerini en "
                                                     "çok %2 yapın.")
                                          .arg(sayi_yaz(deger), QString::number(en_cok)));
        return cetele_kat_sayisi(deger);
    }

    int kat_araligi() const override { return ::kat_araligi; }

    UzunTabloOnerisi uzun_tablo_onerisi() const override
    {
        return {QStringLiteral("Satır sayısını azaltın ya da değerleri küçültün."), true};
    }

    void ciz(Cizim& cizim, const SagHucre& hucre, std::size_t satir) const override
    {
        cetele_ciz_maks_zoom(cizim, hucre.sol + isaret_girintisi, hucre.ust + cetele_y, m_veri.degerler[satir]);
    }
};

} // namespace

std::unique_ptr<SatirCizici> cetele_satirlari(const VeriKumesi& veri) { return std::make_unique<CeteleSatiri>(veri); }
