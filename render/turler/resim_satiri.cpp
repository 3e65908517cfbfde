#include "resim_satiri.h"

#include "hata.h"
#include "metin.h"
#include "olculer.h"
#include "sayim.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int sekil_y = 40; // px from a table row's top to the picture grid

constexpr int sekil_araligi = kat_araligi; // px between pictures, across as well as down

} // namespace

std::int64_t sekil_kat_sayisi(double deger, double oran_degeri, int satir_basi)
{
    const std::int64_t sayi = sekil_sayisi(deger, oran_degeri);
    return sayi > 0 ? (sayi - 1) / satir_basi + 1 : 1;
}

void sekilleri_diz(Cizim& img, int x, int y, double deger, double oran_degeri, const QImage& s_img, int satir_basi)
{
    if (s_img.isNull())
        return;
    const std::int64_t s_sayisi = sekil_sayisi(deger, oran_degeri);
    for (std::int64_t j = 0; j < s_sayisi; ++j) {
        const int satir_ici = static_cast<int>(j / satir_basi);
        const int sutun_ici = static_cast<int>(j % satir_basi);
        // Midway between this line of pictures and the one above, a page may end.
        if (sutun_ici == 0 && satir_ici > 0)
            img.kat_kesmeleri.push_back(y + sekil_araligi * satir_ici - (sekil_araligi - s_img.height()) / 2);
        // Every copy shares the one decoded picture.
        img.ekle(Resim{s_img, QPoint(x + sekil_araligi * sutun_ici, y + sekil_araligi * satir_ici)});
    }
}

namespace {

// A row of pictures holds the value's floor quotient by the ratio; a quotient beyond what
// `en_cok_kat` lines hold is refused before the pictures are counted.
class ResimSatiri final : public SatirCizici {
public:
    using SatirCizici::SatirCizici;

    qint64 kat_sayisi(std::size_t satir, qint64 en_cok_kat) const override
    {
        const double deger = m_veri.degerler[satir];
        const double oran = m_veri.oran_degeri;
        const qint64 en_cok = en_cok_kat * satir_basi();
        // Written so that an infinite quotient (a huge value, a tiny ratio) counts as too many.
        if (!(std::trunc(reel_taban_bol(deger, oran)) <= double(en_cok)))
            throw satir_sigmaz(satir, QStringLiteral("%1 değeri %2 oranıyla tek başına resmin en büyük boyunu aşan sayıda "
                                                     "şekil gerektiriyor. Bir satıra en çok %3 şekil sığar; bu satırın "
                                                     "değerini küçültün (bu oranla en çok %4) ya da oranı büyütün.")
                                          .arg(sayi_yaz(deger), sayi_yaz(oran), QString::number(en_cok),
                                               sayi_yaz(double(en_cok) * oran)));
        return sekil_kat_sayisi(deger, oran, satir_basi());
    }

    int kat_araligi() const override { return sekil_araligi; }

    UzunTabloOnerisi uzun_tablo_onerisi() const override
    {
        return {QStringLiteral("Satır sayısını azaltın, değerleri küçültün ya da oranı büyütün."), true};
    }

    // A picture that could not be opened fails its row whatever the count, even none.
    void ciz(Cizim& cizim, const SagHucre& hucre, std::size_t satir) const override
    {
        sekilleri_diz(cizim, hucre.sol + isaret_girintisi, hucre.ust + sekil_y, m_veri.degerler[satir],
                      m_veri.oran_degeri, m_veri.satir_resimleri[satir].resim(), satir_basi());
    }

private:
    int satir_basi() const { return m_veri.kagit.satir_basi_sekil.value_or(satir_basi_sekil); }
};

} // namespace

std::unique_ptr<SatirCizici> resim_satirlari(const VeriKumesi& veri) { return std::make_unique<ResimSatiri>(veri); }
