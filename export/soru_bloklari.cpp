#include "soru_bloklari.h"

#include "metin_sigdirma.h"
#include "olculer.h"
#include "yazitipleri.h"

#include <QFontMetricsF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double mm_piksel = baski_dpi / 25.4;      // page px per mm
constexpr double yazma_araligi = 12 * mm_piksel;   // page px from a writing line to the next, room for a pupil's hand
constexpr double yazma_payi = 2 * mm_piksel;       // page px from the line's start to a written answer
constexpr double cizgi_kalinligi = 3;              // page px, a writing line
constexpr double halka_kalinligi = 4;              // page px, the ring round a right option's letter
constexpr int halka_noktasi = 48;                  // corners of the polygon drawn as that ring
constexpr double secenek_satiri = 1.6;             // line spacings from one row of options to the next
constexpr double secenek_boslugu = 1.5;            // em between the options of one row
constexpr double blok_alti = 0.4;                  // line spacings below a block's last line

const QString numara_kalibi = QStringLiteral("%1.");
const QString secenek_kalibi = QStringLiteral("%1 %2");
const QString sorular_yonergesi_kalibi = QStringLiteral("%1 soruları cevaplayınız.");
// The widest number a block may have, to indent every question alike.
const QString en_genis_numara = QStringLiteral("00. ");

QFont yazi(double punto, bool kalin) { return dejavu_sans(int(std::lround(punto * baski_dpi / 72)), kalin); }

// The blocks' geometry, shared by the worksheet and the answer key.
class BlokCizeri {
public:
    BlokCizeri(double punto, double en)
        : m_duz(yazi(punto, false))
        , m_kalin(yazi(punto, true))
        , m_olcu(m_duz)
        , m_en(en)
        , m_girinti(genislik(m_kalin, en_genis_numara))
    {
    }

    std::shared_ptr<Cizim> blok(const Soru& soru, int numara, bool cevapli) const
    {
        auto cizim = std::make_shared<Cizim>();
        const double taban = m_olcu.ascent();
        cizim->ekle(Yazi{numara_kalibi.arg(numara), m_kalin, Qt::black, QPointF(0, taban), {}});
        const QStringList satirlar = satirlara_bol(soru.cumle, m_duz, m_en - m_girinti);
        for (qsizetype k = 0; k < satirlar.size(); ++k)
            cizim->ekle(Yazi{satirlar[k], m_duz, Qt::black, QPointF(m_girinti, taban + m_olcu.lineSpacing() * double(k)), {}});
        const double alt = m_olcu.lineSpacing() * double(satirlar.size() - 1) + m_olcu.height();
        const double son = soru.secenekler.isEmpty() ? yazma_satirlari(*cizim, soru, alt, cevapli)
                                                     : secenekler(*cizim, soru, alt, cevapli);
        cizim->boyut = QSize(int(std::ceil(m_en)), int(std::ceil(son + m_olcu.lineSpacing() * blok_alti)));
        return cizim;
    }

private:
    // As many writing lines as the answer takes on the key; returns the bottom of the last.
    double yazma_satirlari(Cizim& cizim, const Soru& soru, double ust, bool cevapli) const
    {
        const QColor ana(ana_renk);
        const QStringList cevap = satirlara_bol(soru.cevap, m_kalin, m_en - m_girinti - yazma_payi);
        double y = ust;
        for (qsizetype k = 0; k < std::max<qsizetype>(1, cevap.size()); ++k) {
            y += yazma_araligi;
            cizim.ekle(Cizgi{QPointF(m_girinti, y), QPointF(m_en, y), cizgi_kalinligi, Qt::black});
            if (cevapli && k < cevap.size())
                cizim.ekle(Yazi{cevap[k], m_kalin, ana, QPointF(m_girinti + yazma_payi, y - m_olcu.descent() - cizgi_kalinligi), {}});
        }
        return y + cizgi_kalinligi;
    }

    // The options in rows of four, two or one, as their widths allow; returns the bottom of the last.
    double secenekler(Cizim& cizim, const Soru& soru, double ust, bool cevapli) const
    {
        const double bosluk = m_olcu.height() * secenek_boslugu;
        const double alan = m_en - m_girinti;
        double en_genis = 0;
        for (qsizetype i = 0; i < soru.secenekler.size(); ++i)
            en_genis = std::max(en_genis, genislik(m_kalin, metin(soru, i)) + bosluk);
        const int n = int(soru.secenekler.size());
        const int sirada = en_genis * n <= alan ? n : en_genis * 2 <= alan ? 2 : 1;
        const double adim = alan / sirada;
        const double satir = m_olcu.lineSpacing() * secenek_satiri;
        const double harf_eni = genislik(m_duz, secenek_harfi(0) + QLatin1Char(' '));
        // The first row stands half a row below the sentence, to leave the rings room.
        double taban = ust + satir - m_olcu.height() + m_olcu.ascent();
        for (int i = 0; i < n; ++i) {
            if (i > 0 && i % sirada == 0)
                taban += satir;
            const double x = m_girinti + adim * (i % sirada);
            const bool dogru = cevapli && i == soru.dogru;
            const QFont& font = dogru ? m_kalin : m_duz;
            const QColor renk = dogru ? QColor(ana_renk) : QColor(Qt::black);
            if (sirada > 1) {
                cizim.ekle(Yazi{metin(soru, i), font, renk, QPointF(x, taban), {}});
            } else {
                // One option to a row may still be wider than the page: its further lines under its text.
                cizim.ekle(Yazi{secenek_harfi(i), font, renk, QPointF(x, taban), {}});
                const QStringList satirlar = satirlara_bol(soru.secenekler[i], m_kalin, alan - harf_eni);
                for (qsizetype k = 0; k < satirlar.size(); ++k) {
                    if (k > 0)
                        taban += m_olcu.lineSpacing();
                    cizim.ekle(Yazi{satirlar[k], font, renk, QPointF(x + harf_eni, taban), {}});
                }
            }
            if (dogru)
                halka_ciz(cizim, x, taban, font);
        }
        return taban + m_olcu.descent() + (satir - m_olcu.height()) / 2;
    }

    // A ring round the letter of the option whose baseline starts at (x, taban).
    static void halka_ciz(Cizim& cizim, double x, double taban, const QFont& font)
    {
        const QFontMetricsF olcu(font);
        const QString harf = secenek_harfi(0).left(1);
        const QPointF merkez(x + genislik(font, harf) / 2, taban - olcu.capHeight() / 2);
        const double r = std::max(genislik(font, harf), olcu.capHeight()) * 0.5 + olcu.height() * 0.2;
        QPolygonF halka;
        for (int k = 0; k < halka_noktasi; ++k) {
            const double a = 2 * std::numbers::pi * k / halka_noktasi;
            halka << merkez + QPointF(r * std::cos(a), r * std::sin(a));
        }
        cizim.ekle(Cokgen{halka, QColor(Qt::transparent), QColor(ana_renk), halka_kalinligi});
    }

    static QString metin(const Soru& soru, qsizetype i)
    {
        return secenek_kalibi.arg(secenek_harfi(int(i)), soru.secenekler[i]);
    }

    QFont m_duz;
    QFont m_kalin;
    QFontMetricsF m_olcu;
    double m_en;
    double m_girinti;
};

} // namespace

QString sorular_yonergesi(const QString& verilen_ifadesi) { return sorular_yonergesi_kalibi.arg(verilen_ifadesi); }

SoruIstegi calisma_soru_istegi(const GrafikVerileri& veriler, const CalismaSecimi& secim)
{
    const GrafikTuru tur = secim.yalnizca_sorular && secim.verilen ? *secim.verilen : secim.hedef;
    SoruIstegi istek = soru_istegi(tur, veriler);
    istek.sinif = secim.sinif;
    istek.soru_sayisi = secim.soru_sayisi;
    istek.bicim = secim.soru_bicimi;
    istek.tohum = secim.soru_tohumu;
    return istek;
}

std::vector<std::shared_ptr<Cizim>> soru_bloklari(const std::vector<Soru>& sorular, int ilk_numara, double punto,
                                                  bool cevapli, double en)
{
    const BlokCizeri cizer(punto, en);
    std::vector<std::shared_ptr<Cizim>> bloklar;
    for (std::size_t i = 0; i < sorular.size(); ++i)
        bloklar.push_back(cizer.blok(sorular[i], ilk_numara + int(i), cevapli));
    return bloklar;
}

std::vector<std::shared_ptr<Cizim>> calisma_soru_bloklari(const GrafikVerileri& veriler, const CalismaSecimi& secim,
                                                          bool cevapli, double en)
{
    if (secim.soru_sayisi <= 0)
        return {};
    const SoruListesi liste = sorulari_uret(calisma_soru_istegi(veriler, secim));
    return soru_bloklari(liste.sorular, secim.yalnizca_sorular ? 1 : 2, sinif_puntosu(secim.sinif), cevapli, en);
}
