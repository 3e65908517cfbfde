#include "sayi_satiri.h"

#include "metin.h"
#include "metin_sigdirma.h"
#include "olculer.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr int sayi_yukari = 20;     // px a number stands above the category name
constexpr int sayi_girintisi = 150; // px from the column line to a number
constexpr int sutun_payi = 40;      // px a number of several groups keeps from its column's lines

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

// Several groups' numbers, each in its column, and their total. The total adds the numbers as
// the row shows them, so that the row reads right.
class GrupluSayiSatiri final : public SatirCizici {
public:
    GrupluSayiSatiri(const VeriKumesi& veri, const QFont& font) : SatirCizici(veri), m_font(font) {}

    qint64 kat_sayisi(std::size_t, qint64) const override { return 1; }
    int kat_araligi() const override { return ::kat_araligi; }
    UzunTabloOnerisi uzun_tablo_onerisi() const override { return {QStringLiteral("Satır sayısını azaltın."), false}; }

    void ciz(Cizim& cizim, const SagHucre& hucre, std::size_t satir) const override
    {
        const std::size_t gruplar = grup_sayisi(m_veri);
        const std::vector<int> sutunlar = grup_sutunlari(hucre.sol, hucre.sag, gruplar);
        double toplam = 0;
        for (std::size_t grup = 0; grup <= gruplar; ++grup) {
            double sayi = toplam;
            if (grup < gruplar) {
                sayi = std::trunc(grup_degerleri(m_veri, grup)[satir]);
                toplam += sayi;
            }
            ortaya_yaz(cizim, sayi_yaz(sayi), sutunlar[grup], sutunlar[grup + 1], hucre.metin_y - sayi_yukari);
        }
    }

private:
    // A number centred between the column lines at `sol` and `sag`, its top at `ust` as a number
    // of one group's table stands, or as much smaller as the column needs, centred on that line.
    void ortaya_yaz(Cizim& cizim, const QString& sayi, int sol, int sag, int ust) const
    {
        const QFont font = sigdir(m_font, sayi, sag - sol - 2 * sutun_payi);
        const int x = (sol + sag) / 2 - int(std::lround(genislik(font, sayi) / 2));
        if (font.pixelSize() == m_font.pixelSize())
            yazi_ekle(cizim, sayi, m_font, Qt::black, QPoint(x, ust));
        else
            ortalayarak_yaz(cizim, {font, {sayi}}, Qt::black, x, ust + QFontMetricsF(m_font).height() / 2);
    }

    QFont m_font;
};

} // namespace

std::vector<int> grup_sutunlari(int sol, int sag, std::size_t gruplar)
{
    std::vector<int> kenarlar;
    const auto sutun = static_cast<int>(gruplar) + 1;
    for (int k = 0; k <= sutun; ++k)
        kenarlar.push_back(sol + (sag - sol) * k / sutun);
    return kenarlar;
}

std::unique_ptr<SatirCizici> gruplu_sayi_satirlari(const VeriKumesi& veri, const QFont& font)
{
    return std::make_unique<GrupluSayiSatiri>(veri, font);
}

std::unique_ptr<SatirCizici> sayi_satirlari(const VeriKumesi& veri, const QFont& font)
{
    return std::make_unique<SayiSatiri>(veri, font);
}
