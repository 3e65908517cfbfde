#include "sayi_satiri.h"

#include "metin.h"
#include "metin_sigdirma.h"
#include "olculer.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr int sayi_yukari = 20;     // px a number stands above the category name
constexpr int sayi_girintisi = 150; // px from the column line to a number

// A number always fits its row, and every row is as tall as the others.
class SayiSatiri final : public SatirCizici {
public:
    SayiSatiri(const VeriKumesi& veri, const QFont& font) : SatirCizici(veri), m_font(font) {}

    qint64 kat_sayisi(std::size_t, qint64) const override { return 1; }

    // A number takes one line; it shares the pitch of the marks and pictures so that every table
    // reckons the most lines a row may take alike.
    int kat_araligi() const override { return ::kat_araligi; }

    // No row is taller than another: naming the tallest would not help.
    UzunTabloOnerisi uzun_tablo_onerisi() const override { return {QStringLiteral("Satır sayısını azaltın."), false}; }

    void ciz(Cizim& cizim, const SagHucre& hucre, std::size_t satir) const override
    {
        // Through the double, not int64, so that 1e20 shows all its twenty-one digits.
        const QString sayi = sayi_yaz(std::trunc(m_veri.degerler[satir]));
        // A number is never broken: it is set as small as its cell needs.
        const QPoint sayi_yeri(hucre.sol + sayi_girintisi, hucre.metin_y - sayi_yukari);
        const QFont f_sayi = sigdir(m_font, sayi, hucre.sag_sinir - sayi_yeri.x());
        if (f_sayi.pixelSize() == m_font.pixelSize())
            yazi_ekle(cizim, sayi, m_font, Qt::black, sayi_yeri);
        else
            ortalayarak_yaz(cizim, {f_sayi, {sayi}}, Qt::black, sayi_yeri.x(),
                            sayi_yeri.y() + QFontMetricsF(m_font).height() / 2);
    }

private:
    QFont m_font;
};

} // namespace

std::unique_ptr<SatirCizici> sayi_satirlari(const VeriKumesi& veri, const QFont& font)
{
    return std::make_unique<SayiSatiri>(veri, font);
}
