#include "daire_grafigi.h"

#include "daire_etiketleri.h"
#include "metin.h"
#include "renkler.h"
#include "sekil_stili.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace sekil_stili;

constexpr double daire_alani = 2400;             // px, the square at the top the circle is centred in
constexpr double daire_capi = 1600;              // px

constexpr double kilavuz_kalinligi = 0.8;        // pt
constexpr double ayirac_kalinligi = 4;           // px, the white lines between slices
constexpr double daire_kenari = 2;               // pt, the rim
constexpr int cerceve_kalinligi = 2;             // px, the colour boxes' outline and the table's lines

constexpr double bos_kenar_kalinligi = 2.5;      // pt, the pupil's circle
constexpr double yaricap_kalinligi = 1.5;        // pt
constexpr double merkez_noktasi = 3;             // pt, the radius of the centre's dot
constexpr double kisa_cetvel = 6;                // pt, rim ticks every 10°, inward
constexpr double uzun_cetvel = 12;               // pt, every 30°
constexpr double cetvel_kalinligi = 1.2;         // pt

// The lines of a block set in `kutu`, each centred across it.
std::vector<Yazi> blok_yazilari(const QStringList& satirlar, const QFont& font, const QRectF& kutu, const QColor& renk)
{
    const QFontMetricsF olcu(font);
    std::vector<Yazi> yazilar;
    for (qsizetype k = 0; k < satirlar.size(); ++k) {
        const double sol = kutu.left() + (kutu.width() - olcu.horizontalAdvance(satirlar[k])) / 2;
        yazilar.push_back(yazi(satirlar[k], font, renk,
                               QPointF(sol, kutu.top() + olcu.ascent() + olcu.lineSpacing() * static_cast<double>(k))));
    }
    return yazilar;
}

// The footer below `y`: its first line stands 0.03 of the height above the lower edge of a
// canvas made tall enough that it clears what is above it; a title on more lines makes the
// canvas grow. Its size depends on the width alone, so a trial on the square gives its height
// and place.
void alt_yaziyi_koy(DaireGeometrisi& g, const VeriKumesi& veri, double y)
{
    const double pay = pt(kenar_payi);
    const SarilanAltYazi deneme = alt_yaziyi_sar(veri.tur, veri.baslik, daire_tuval_eni, daire_alani);
    const double taban_orani = deneme.etiket.capa.y() / daire_alani;
    const double yukselti = deneme.etiket.capa.y() - deneme.ust;
    const double boy = std::ceil((y + 3 * pay + yukselti) / taban_orani);
    g.alt_yazi = alt_yaziyi_sar(veri.tur, veri.baslik, daire_tuval_eni, boy);
    g.boyut = QSize(static_cast<int>(daire_tuval_eni), static_cast<int>(boy) + g.alt_yazi.uzama);
    g.ust_sinir = boy * taban_orani - yukselti;
}

// Under the key from `ust`: the total on the answer key, the frequency table a margin lower on
// the pupil's page (or nothing, packed on a page that gives the data). Gives where they end.
double anahtarin_altini_koy(DaireGeometrisi& g, const VeriKumesi& veri, double ust)
{
    const QString toplam_metni = sayi_yaz(g.toplam);
    if (veri.sayfa == Sayfa::cevap_anahtari) {
        ToplamYazisi toplam = toplam_yazisini_diz(toplam_metni, veri.y_label, ust);
        g.toplam_yazisi = std::move(toplam.satirlar);
        return toplam.alt;
    }
    // Packed on a page, the pupil's frame keeps the total's room empty, to stand as tall as the key's.
    if (veri.kagit.daire_sik)
        return toplam_yazisini_diz(toplam_metni, veri.y_label, ust).alt;
    SiklikTablosu tablo = siklik_tablosunu_diz(veri, toplam_metni, ust + pt(kenar_payi));
    g.tablo_hucreleri = std::move(tablo.hucreler);
    g.tablo_yazilari = std::move(tablo.yazilar);
    return tablo.alt;
}

// Packed on a page, the key and the total beside the circle and its labels, in one column from
// their top, when the whole is no wider than veri.kagit.daire_yan_siniri heights of its smallest
// text (what the page's width holds at the grade's size); false, and nothing laid out, when wider.
// Below `icerik_alti` nothing stands beside the circle.
bool anahtari_yana_koy(DaireGeometrisi& g, const VeriKumesi& veri, double icerik_alti)
{
    const double pay = pt(kenar_payi);
    double sol = g.merkez.x() - g.yaricap;
    double sag = g.merkez.x() + g.yaricap;
    double ust = g.merkez.y() - g.yaricap;
    double en_kucuk = std::numeric_limits<double>::infinity();
    for (const Dilim& d : g.dilimler) {
        if (d.satirlar.isEmpty())
            continue;
        sol = std::min(sol, d.etiket_kutusu.left());
        sag = std::max(sag, d.etiket_kutusu.right());
        ust = std::min(ust, d.etiket_kutusu.top());
        en_kucuk = std::min(en_kucuk, static_cast<double>(d.font.pixelSize()));
    }
    // As wide as a canvas, so that no name is set smaller or broken for want of room.
    const AnahtarYeri yer{sag + 4 * pay, sag + 4 * pay + daire_tuval_eni, 1};
    Anahtar anahtar = anahtari_diz(veri.x_label, veri.kategoriler, ust, yer);
    ToplamYazisi toplam = toplam_yazisini_diz(sayi_yaz(g.toplam), veri.y_label, anahtar.alt, yer);
    double kenar = yer.sol;
    const auto olc = [&](const Yazi& y) {
        kenar = std::max(kenar, y.capa.x() + y.taban.x() + QFontMetricsF(y.font).horizontalAdvance(y.metin));
        en_kucuk = std::min(en_kucuk, static_cast<double>(y.font.pixelSize()));
    };
    for (const Yazi& y : anahtar.baslik)
        olc(y);
    for (const AnahtarGirdisi& a : anahtar.girdiler)
        for (const Yazi& y : a.ad)
            olc(y);
    for (const Yazi& y : toplam.satirlar)
        olc(y);
    // The page keeps a margin around what it crops the canvas to.
    const double kirpma = 2 * pay;
    if (!veri.kagit.daire_yan_siniri || kenar + pay - sol + kirpma > *veri.kagit.daire_yan_siniri * en_kucuk)
        return false;
    g.anahtar_basligi = std::move(anahtar.baslik);
    g.anahtar = std::move(anahtar.girdiler);
    // The pupil's frame keeps the total's room empty, to stand as tall as the key's.
    if (veri.sayfa == Sayfa::cevap_anahtari)
        g.toplam_yazisi = std::move(toplam.satirlar);
    alt_yaziyi_koy(g, veri, std::max(icerik_alti, toplam.alt + 2 * pay));
    g.boyut.setWidth(std::max(g.boyut.width(), static_cast<int>(std::ceil(kenar + pay))));
    return true;
}

} // namespace

DaireGeometrisi daire_geometrisi(const VeriKumesi& veri)
{
    DaireGeometrisi g;
    g.toplam = daire_toplami(veri.degerler);
    g.merkez = QPointF(daire_tuval_eni / 2, daire_alani / 2);
    g.yaricap = daire_capi / 2;
    g.dilimler = dilimleri_hesapla(veri.degerler, veri.kategoriler);

    // The key starts below the square, or below the labels where they reach further; packed on
    // a page, below the circle or the labels, on the pupil's page where the key's labels would end.
    const bool sik = veri.kagit.daire_sik;
    double icerik_alti = sik ? g.merkez.y() + g.yaricap + 2 * pt(kenar_payi) : daire_alani;
    if (veri.sayfa == Sayfa::cevap_anahtari || sik) {
        const double etiket_alti = etiketleri_diz(g.dilimler, veri.kategoriler, g.merkez, g.yaricap,
                                                  QRectF(0, 0, daire_tuval_eni, daire_alani));
        icerik_alti = std::max(icerik_alti, etiket_alti + 2 * pt(kenar_payi));
    }
    if (sik && anahtari_yana_koy(g, veri, icerik_alti))
        return g;
    Anahtar anahtar = anahtari_diz(veri.x_label, veri.kategoriler, icerik_alti);
    g.anahtar_basligi = std::move(anahtar.baslik);
    g.anahtar = std::move(anahtar.girdiler);
    alt_yaziyi_koy(g, veri, anahtarin_altini_koy(g, veri, anahtar.alt));
    return g;
}

Cizim daire_grafigi_ciz(const VeriKumesi& veri)
{
    const DaireGeometrisi g = daire_geometrisi(veri);
    tuval_boyutu_denetle(g.boyut.width(), g.boyut.height());
    Cizim cizim;
    cizim.boyut = g.boyut;
    cizim.zemin = Qt::white;
    const QColor ana(ana_renk);

    if (veri.sayfa == Sayfa::cevap_anahtari) {
        std::size_t cizilen = 0;
        for (const Dilim& d : g.dilimler)
            if (d.aci > 0) {
                cizim.ekle(Cokgen{dilim_cokgeni(g.merkez, g.yaricap, d.baslangic, d.aci), d.renk});
                ++cizilen;
            }
        // The white lines run a pixel past the rim so that no coloured seam of antialiasing is left.
        if (cizilen > 1)
            for (const Dilim& d : g.dilimler)
                if (d.aci > 0)
                    cizim.ekle(Cizgi{g.merkez, g.merkez + yon(d.baslangic) * (g.yaricap + 1), ayirac_kalinligi, Qt::white});
        // A dark rim, as the columns have, keeps the palest slices apart from the paper.
        cizim.ekle(Cokgen{yay(g.merkez, g.yaricap, 0, 360), Qt::transparent, kenar_rengi, pt(daire_kenari)});
        for (const Dilim& d : g.dilimler) {
            if (d.aci <= 0)
                continue;
            for (qsizetype k = 0; k + 1 < d.kilavuz.size(); ++k)
                cizim.ekle(Cizgi{d.kilavuz[k], d.kilavuz[k + 1], pt(kilavuz_kalinligi), kenar_rengi, Qt::RoundCap});
            for (Yazi& y : blok_yazilari(d.satirlar, d.font, d.etiket_kutusu, Qt::black))
                cizim.ekle(std::move(y));
        }
    } else {
        // The pupil's page: the circle to draw in, its centre, the radius the first slice starts
        // from, and ticks every 10° (longer every 30°) to measure the angles with.
        cizim.ekle(Cokgen{yay(g.merkez, g.yaricap, 0, 360), Qt::transparent, Qt::black, pt(bos_kenar_kalinligi)});
        cizim.ekle(Cizgi{g.merkez, g.merkez + yon(0) * g.yaricap, pt(yaricap_kalinligi), Qt::black});
        for (int aci = 0; aci < 360; aci += 10) {
            const double boy = pt(aci % 30 == 0 ? uzun_cetvel : kisa_cetvel);
            cizim.ekle(Cizgi{g.merkez + yon(aci) * g.yaricap, g.merkez + yon(aci) * (g.yaricap - boy),
                             pt(cetvel_kalinligi), Qt::black});
        }
        cizim.ekle(Cokgen{yay(g.merkez, pt(merkez_noktasi), 0, 360), Qt::black});
    }

    for (const Yazi& y : g.anahtar_basligi)
        cizim.ekle(y);
    for (const AnahtarGirdisi& a : g.anahtar) {
        const QRect kutu = a.kutu.toRect();
        if (veri.sayfa == Sayfa::cevap_anahtari)
            cizim.ekle(DoluDikdortgen{kutu, g.dilimler[static_cast<std::size_t>(&a - g.anahtar.data())].renk});
        cizim.ekle(CerceveDikdortgen{kutu, cerceve_kalinligi, kenar_rengi});
        for (const Yazi& y : a.ad)
            cizim.ekle(y);
    }
    for (const Yazi& y : g.toplam_yazisi)
        cizim.ekle(y);
    // Each cell's frame reaches over its right and lower neighbour's edge by the line's width,
    // so that the lines between cells are no thicker than the outer ones.
    for (const QRectF& h : g.tablo_hucreleri) {
        const QPoint sol_ust(static_cast<int>(std::lround(h.left())), static_cast<int>(std::lround(h.top())));
        const QPoint sag_alt(static_cast<int>(std::lround(h.right())) + cerceve_kalinligi - 1,
                             static_cast<int>(std::lround(h.bottom())) + cerceve_kalinligi - 1);
        cizim.ekle(CerceveDikdortgen{QRect(sol_ust, sag_alt), cerceve_kalinligi, ana});
    }
    for (const Yazi& y : g.tablo_yazilari)
        cizim.ekle(y);

    cizim.alt_yazi_ustu = static_cast<int>(std::floor(g.ust_sinir));
    cizim.ekle(g.alt_yazi.etiket);
    for (const Yazi& y : g.alt_yazi.baslik)
        cizim.ekle(y);
    return cizim;
}
