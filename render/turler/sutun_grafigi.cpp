#include "sutun_grafigi.h"

#include "cizgi_grafigi.h"
#include "metin.h"
#include "renkler.h"
#include "sekil_stili.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace sekil_stili;

// The vertical axis of stops: "0" at the lower edge and one stop for each distinct value.
DikeyEksen durak_ekseni(const SutunGeometrisi& g)
{
    const double m = g.durak_sayisi;
    DikeyEksen eksen;
    for (int k = 0; k <= g.durak_sayisi; ++k)
        eksen.cetveller.push_back(k);
    eksen.etiketler = g.y_etiketleri;
    eksen.ust = m + y_ust_payi;
    eksen.ok_ucu = m + dikey_ok_ucu;
    eksen.baslik = m + y_basligi_yuksekligi;
    eksen.yatay_eksen = 0;
    return eksen;
}

} // namespace

SutunGeometrisi sutun_geometrisi(const VeriKumesi& veri)
{
    const std::vector<double>& degerler = veri.degerler;
    SutunGeometrisi g;
    g.cerceve = eksen_cercevesi(static_cast<std::size_t>(veri.kategoriler.size()), veri.tur, eksen_tuval_boyu(veri.kagit));

    // Equal values share a stop; the stop, not the value, is the bar's height.
    std::vector<double> sirali_degerler = degerler;
    std::sort(sirali_degerler.begin(), sirali_degerler.end());
    sirali_degerler.erase(std::unique(sirali_degerler.begin(), sirali_degerler.end()), sirali_degerler.end());
    g.durak_sayisi = static_cast<int>(sirali_degerler.size());
    g.cubuk_duraklari.reserve(degerler.size());
    for (double deger : degerler) {
        const auto yer = std::lower_bound(sirali_degerler.begin(), sirali_degerler.end(), deger);
        g.cubuk_duraklari.push_back(static_cast<int>(yer - sirali_degerler.begin()) + 1);
    }
    g.y_etiketleri = QStringList{QStringLiteral("0")};
    for (double deger : sirali_degerler)
        g.y_etiketleri << sayi_yaz(deger);

    g.d = eksen_donusumu(g.cerceve, durak_ekseni(g));
    return g;
}

namespace {

// The chart, or the part of it that `g.cerceve` holds.
Cizim sutunlari_ciz(const VeriKumesi& veri, const SutunGeometrisi& g, const std::vector<QColor>& cubuk_renkleri)
{
    const Donusum& d = g.d;
    const EksenAdimlari eksenler = eksenleri_diz(veri, g.cerceve, d, durak_ekseni(g), AltYaziBicimi::tek_satir);

    Cizim cizim;
    cizim.boyut = g.cerceve.boyut;
    cizim.zemin = Qt::white;
    adimlari_ekle(cizim, eksenler.arka);

    // Bars stand at 0 .. n - 1 in list order, also where names repeat, so each keeps its own value.
    // The pupil's page leaves them to the pupils, on the same axes and scale. The arrows lie in
    // front of them.
    if (veri.sayfa == Sayfa::cevap_anahtari) {
        for (std::size_t i = g.cerceve.ilk; i < g.cerceve.son; ++i) {
            const double x = static_cast<double>(i);
            const QRectF kutu(d(x - cubuk_eni / 2, g.cubuk_duraklari[i]), d(x + cubuk_eni / 2, 0));
            cizim.ekle(Cokgen{QPolygonF(kutu), cubuk_renkleri[i], kenar_rengi, pt(cubuk_kenari)});
        }
    }

    adimlari_ekle(cizim, eksenler.oklar);
    adimlari_ekle(cizim, eksenler.yazilar);
    cizim.alt_yazi_ustu = static_cast<int>(std::floor(eksenler.alt_yazi_ustu));
    return cizim;
}

} // namespace

Cizim sutun_grafigi_ciz(const VeriKumesi& veri, std::mt19937& rastgele)
{
    const auto n = static_cast<std::size_t>(veri.kategoriler.size());
    const std::vector<QColor> cubuk_renkleri = cubuk_renklerini_sec(n, rastgele);
    // Stops by rank cannot compare bars of several groups across categories: those stand on a
    // value axis, each group in its own fill.
    if (grup_sayisi(veri) > 1)
        return dogrusal_sutun_grafigi_ciz(veri, cubuk_renkleri);
    const SutunGeometrisi g = sutun_geometrisi(veri);
    Cizim cizim = sutunlari_ciz(veri, g, cubuk_renkleri);

    // On paper, each part keeps its bars' colours and the whole chart's stops.
    const double sol_pay = parca_sol_payi(durak_ekseni(g), eksen_tuval_boyu(veri.kagit));
    cizim.kategori_parcalari = std::make_shared<const KategoriParcalari>(KategoriParcalari{
        static_cast<int>(n), parca_kategori_eni(), parca_sabit_eni(sol_pay), eksen_yazi_boyu(),
        [veri, g, cubuk_renkleri, sol_pay, n](int ilk, int son) {
            SutunGeometrisi parca = g;
            parca.cerceve = parca_cercevesi(n, std::size_t(ilk), std::size_t(son), sol_pay, eksen_tuval_boyu(veri.kagit));
            parca.d = eksen_donusumu(parca.cerceve, durak_ekseni(parca));
            return sutunlari_ciz(veri, parca, cubuk_renkleri);
        }});
    return cizim;
}
