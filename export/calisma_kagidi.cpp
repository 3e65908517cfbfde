#include "calisma_kagidi.h"

#include "cizgi_grafigi.h"
#include "grafik_komutu.h"
#include "hata.h"
#include "klasor.h"
#include "metin_sigdirma.h"
#include "olculer.h"
#include "pdf_sayfalari.h"
#include "resim_satiri.h"
#include "sekil_stili.h"
#include "soru_bloklari.h"
#include "tablo.h"
#include "yazitipleri.h"
#include "yeni_dosya.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr double mm_piksel = baski_dpi / 25.4;   // page px per mm
constexpr double parca_araligi = 4 * mm_piksel;  // page px between the parts of a page
constexpr double baslik_buyutmesi = 4;           // pt the teacher's title is larger than the pupils' texts
constexpr double liste_kutu_payi = 0.5;          // of the text's size, inside a list box on each side
constexpr int liste_en_cok_sutun = 10;           // boxes in a row of the data list
constexpr int cizgi_kalinligi = 3;               // page px, the list's boxes
constexpr int kirpma_payi = 10;                  // canvas px kept around a table's frame or a graph's steps
constexpr double tablo_satiri = 12.5;            // mm, a table's row of one line: room to write a number or marks
constexpr double resimli_tablo_payi = 0.85;      // of the page's width, a picture graph's table before it is fitted
constexpr double grafik_boyu = 6;                // in, a column chart's or line graph's canvas: two fit a page at 14 pt

// The data list's phrase: the list is no kind, so its phrase is not in the table of kinds.
const QString liste_ifadesi = QStringLiteral("Aşağıdaki veri listesini kullanarak");
const QString yonerge_kalibi = QStringLiteral("%1. %2 %3");

double punto_piksel(double punto) { return punto * baski_dpi / 72; }

QFont sayfa_yazisi(double punto, bool kalin)
{
    return dejavu_sans(int(std::lround(punto_piksel(punto))), kalin);
}

// What a graph draws on, with a little room around it: its canvas has margins that paper with
// texts above and below it does not need, and a footer that the page's title and instruction say.
QRect dolu_bolge(const Cizim& cizim)
{
    const QRect tuval(QPoint(0, 0), cizim.boyut);
    const QRect ust = cizim.alt_yazi_ustu ? QRect(0, 0, cizim.boyut.width(), *cizim.alt_yazi_ustu) : tuval;
    QRect dolu;
    for (const QRect& kapsam : cizim.kapsamlar)
        dolu |= kapsam & ust;
    return dolu.isEmpty() ? tuval : dolu.adjusted(-kirpma_payi, -kirpma_payi, kirpma_payi, kirpma_payi) & ust;
}

// One step's text size in canvas px.
double yazi_boyu(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * baski_dpi / 72;
}

// The smallest text of the steps that touch `bolge`, in canvas px; 0 when none does.
double en_kucuk_yazi(const Cizim& cizim, const QRect& bolge)
{
    double en_kucuk = 0;
    for (std::size_t i = 0; i < cizim.adimlar.size(); ++i) {
        const auto* y = std::get_if<Yazi>(&cizim.adimlar[i]);
        if (!y || !cizim.kapsamlar[i].intersects(bolge) || y->metin.trimmed().isEmpty())
            continue;
        const double boy = yazi_boyu(y->font);
        en_kucuk = en_kucuk == 0 ? boy : std::min(en_kucuk, boy);
    }
    return en_kucuk;
}

// Something that goes on the pages: a part of a picture at one scale, cut only at `kesmeler`
// (canvas y, ascending, within `bolge`), each further page beginning with the band [tekrar_ust,
// tekrar_alt) again.
struct Oge {
    std::shared_ptr<const Cizim> cizim;
    QRect bolge;
    double olcek = 1;
    std::vector<int> kesmeler;
    int tekrar_ust = 0, tekrar_alt = 0;
    bool sonrakiyle = false; // stays on the page of what follows it (an instruction)
    bool sola = false;       // at the left edge rather than in the middle

    double boy() const { return bolge.height() * olcek; }
    // Page px of the least part that may stand alone on a page.
    double ilk_parca() const
    {
        const auto ilk = std::ranges::upper_bound(kesmeler, bolge.top());
        return (ilk == kesmeler.end() ? bolge.height() : *ilk - bolge.top()) * olcek;
    }
};

// Lines of text in one font, each centred or from the left edge, on a canvas as wide as the page.
std::shared_ptr<Cizim> metin_cizimi(const QString& metin, const QFont& font, bool ortala)
{
    const double en = calisma_alani().width();
    const QFontMetricsF olcu(font);
    const QStringList satirlar = satirlara_bol(metin, font, en);
    auto cizim = std::make_shared<Cizim>();
    cizim->boyut = QSize(int(en), int(std::ceil(olcu.lineSpacing() * double(satirlar.size() - 1) + olcu.height())));
    for (qsizetype k = 0; k < satirlar.size(); ++k) {
        const double x = ortala ? (en - genislik(font, satirlar[k])) / 2 : 0;
        cizim->ekle(Yazi{satirlar[k], font, Qt::black, QPointF(x, olcu.ascent() + olcu.lineSpacing() * double(k)), {}});
    }
    return cizim;
}

Oge metin_ogesi(const QString& metin, const QFont& font, bool ortala)
{
    Oge oge;
    oge.cizim = metin_cizimi(metin, font, ortala);
    oge.bolge = QRect(QPoint(0, 0), oge.cizim->boyut);
    oge.sola = !ortala;
    return oge;
}

// The observations in boxes of one size, a row of boxes at a time, cut between rows.
Oge liste_ogesi(const VeriKumesi& veri, const std::vector<int>& sira, double punto)
{
    const QFont font = sayfa_yazisi(punto, false);
    const QFontMetricsF olcu(font);
    const double pay = punto_piksel(punto) * liste_kutu_payi;
    double ad_eni = 0;
    for (const QString& ad : veri.kategoriler)
        ad_eni = std::max(ad_eni, genislik(font, ad));
    const double en = calisma_alani().width();
    const int kutu_eni = int(std::ceil(std::min(en, ad_eni + 2 * pay)));
    const int kutu_boyu = int(std::ceil(olcu.height() + 2 * pay));
    const int sutun = std::clamp(int(en / kutu_eni), 1, liste_en_cok_sutun);
    const int satir = std::max(1, int((sira.size() + std::size_t(sutun) - 1) / std::size_t(sutun)));

    auto cizim = std::make_shared<Cizim>();
    cizim->boyut = QSize(sutun * kutu_eni + cizgi_kalinligi, satir * kutu_boyu + cizgi_kalinligi);
    for (std::size_t k = 0; k < sira.size(); ++k) {
        const int x = int(k % std::size_t(sutun)) * kutu_eni;
        const int y = int(k / std::size_t(sutun)) * kutu_boyu;
        cizim->ekle(CerceveDikdortgen{QRect(x, y, kutu_eni + cizgi_kalinligi, kutu_boyu + cizgi_kalinligi),
                                      cizgi_kalinligi, Qt::black});
        const QString& ad = veri.kategoriler[sira[k]];
        cizim->ekle(Yazi{ad, font, Qt::black,
                         QPointF(x + (kutu_eni + cizgi_kalinligi - genislik(font, ad)) / 2, y + pay + olcu.ascent()), {}});
    }
    Oge oge;
    oge.cizim = cizim;
    oge.bolge = QRect(QPoint(0, 0), cizim->boyut);
    for (int r = 1; r <= satir; ++r)
        oge.kesmeler.push_back(r * kutu_boyu + cizgi_kalinligi);
    oge.kesmeler.back() = cizim->boyut.height();
    cizim->kesme_yerleri = oge.kesmeler;
    return oge;
}

// The data set of `tur` for `sayfa`, read as the render command reads it.
VeriKumesi veri_kumesi(GrafikTuru tur, const GrafikVerileri& veriler, Sayfa sayfa)
{
    VeriKumesi veri = veri_kumesi_oku(tur, veriler);
    veri.sayfa = sayfa;
    return veri;
}

// The same, proportioned for a page whose pupils read text of `punto`: a table's names at that
// size stand in rows tablo_satiri tall, and a picture graph's table is as wide as the page, its
// wider right column holding more pictures on a line, so that a row takes fewer lines.
VeriKumesi kagit_veri_kumesi(GrafikTuru tur, const GrafikVerileri& veriler, Sayfa sayfa, double punto)
{
    VeriKumesi veri = veri_kumesi(tur, veriler, sayfa);
    const double olcek = tablo_satiri * mm_piksel / tablo_satir_boyu; // page px per canvas px
    veri.kagit.tablo_yazisi = punto_piksel(punto) / (tablo_ad_boyu * olcek);
    if (resimli(tur)) {
        // A little narrower than the page, so that a text set smaller to fit its cell, which
        // enlarges the table to keep it at the grade's size, does not make it wider than the page.
        const int en = std::max(tablo_genisligi, int(calisma_alani().width() * resimli_tablo_payi / olcek));
        veri.kagit.tablo_eni = en;
        veri.kagit.satir_basi_sekil = satir_basi_sekil + (en - tablo_genisligi) / kat_araligi;
    }
    veri.kagit.daire_sik = true;
    veri.kagit.daire_yan_siniri = calisma_alani().width() / punto_piksel(punto);
    veri.kagit.eksen_boyu = grafik_boyu;
    return veri;
}

// A kind's picture for paper: the column chart on a value axis that can be read.
Cizim tur_cizimi(const VeriKumesi& veri, std::uint32_t renk_tohumu)
{
    std::mt19937 rastgele(renk_tohumu);
    if (veri.tur == GrafikTuru::sutun)
        return dogrusal_sutun_grafigi_ciz(veri, sekil_stili::cubuk_renklerini_sec(std::size_t(veri.kategoriler.size()),
                                                                                   rastgele));
    return turune_gore_ciz(veri, rastgele);
}

// A kind's picture as the parts that go on the pages: at the least scale that keeps its smallest
// text at `punto` and within the page's width. A table without pictures loses its footer, which
// the instruction and the title say again; a graph loses its canvas's empty margins; a graph whose texts would be smaller on one page's
// width goes on in parts of its categories. With `olcu_yazisi` (canvas px) the texts are sized by
// that rather than by the picture's own smallest: a frame to fill by its answer key's.
std::vector<Oge> tur_ogeleri(const VeriKumesi& veri, std::uint32_t renk_tohumu, double punto,
                             std::optional<double> olcu_yazisi = std::nullopt)
{
    auto cizim = std::make_shared<Cizim>(tur_cizimi(veri, renk_tohumu));
    const double en = calisma_alani().width();
    const double hedef = punto_piksel(punto);
    const auto olcek_sec = [&](const Cizim& c, const QRect& bolge) {
        const double kucuk = olcu_yazisi.value_or(en_kucuk_yazi(c, bolge));
        const double olcek = kucuk > 0 ? hedef / kucuk : 1;
        return std::min(olcek, en / bolge.width());
    };

    Oge oge;
    oge.cizim = cizim;
    oge.bolge = dolu_bolge(*cizim);
    if (tur_bilgisi(veri.tur).cizici == CiziciAilesi::tablo && !cizim->kesme_yerleri.empty()) {
        const int ust = std::max(0, cizim->tekrar_ust - kirpma_payi);
        const int alt = resimli(veri.tur) ? cizim->boyut.height()
                                          : std::min(cizim->boyut.height(), cizim->kesme_yerleri.back() + kirpma_payi);
        oge.bolge = QRect(0, ust, cizim->boyut.width(), alt - ust);
        oge.kesmeler = cizim->kesme_yerleri;
        oge.kesmeler.back() = alt;
        oge.tekrar_ust = cizim->tekrar_ust;
        oge.tekrar_alt = cizim->tekrar_alt;
    }
    const double kucuk = olcu_yazisi.value_or(en_kucuk_yazi(*cizim, oge.bolge));
    const double gereken = kucuk > 0 ? hedef / kucuk : 1;
    oge.olcek = olcek_sec(*cizim, oge.bolge);
    const auto& k = cizim->kategori_parcalari;
    if (!k || oge.olcek >= gereken - 1e-9)
        return {oge};

    // The parts share the categories evenly, each as wide as the page holds at the scale needed.
    const int sigan = std::max(1, int(std::floor((en / gereken - k->sabit_en) / k->kategori_eni)));
    const int n = std::max(k->kategori_sayisi, 1);
    const int parca_sayisi = (n + sigan - 1) / sigan;
    std::vector<Oge> ogeler;
    int ilk = 0;
    for (int p = 0; p < parca_sayisi; ++p) {
        const int son = ilk + n / parca_sayisi + (p < n % parca_sayisi ? 1 : 0);
        Oge parca;
        parca.cizim = std::make_shared<Cizim>(k->parca(ilk, son));
        parca.bolge = dolu_bolge(*parca.cizim);
        parca.olcek = olcek_sec(*parca.cizim, parca.bolge);
        ogeler.push_back(parca);
        ilk = son;
    }
    return ogeler;
}

// Lays out the parts down the pages, beginning each page with the band `bant` makes for it.
class Dizici {
public:
    Dizici(std::function<std::optional<Oge>(int sayfa)> bant, double bant_boyu)
        : m_bant(std::move(bant))
        , m_bant_boyu(bant_boyu)
        , m_alan(calisma_alani())
    {
        yeni_sayfa();
    }

    // Lays out `ogeler` in order; each begins no earlier than on the page `en_erken` gives it (the
    // page it began on in the worksheet, so that the answer key's pages match the worksheet's
    // where its frame is shorter). Returns the page each began on.
    std::vector<int> diz(const std::vector<Oge>& ogeler, const std::vector<int>& en_erken = {})
    {
        std::vector<int> baslangic;
        for (std::size_t i = 0; i < ogeler.size(); ++i) {
            const Oge& oge = ogeler[i];
            while (i < en_erken.size() && int(m_sayfalar.size()) - 1 < en_erken[i])
                yeni_sayfa();
            const double ara = bos_sayfa() ? 0 : parca_araligi;
            double gerek = oge.kesmeler.empty() ? oge.boy() : oge.ilk_parca();
            if (oge.sonrakiyle && i + 1 < ogeler.size())
                gerek = oge.boy() + parca_araligi + ogeler[i + 1].ilk_parca();
            if (m_y + ara + gerek > m_alan.height() && !bos_sayfa())
                yeni_sayfa();
            else
                m_y += ara;
            baslangic.push_back(int(m_sayfalar.size()) - 1);
            if (oge.kesmeler.empty())
                butun_koy(oge);
            else
                keserek_koy(oge);
        }
        return baslangic;
    }

    std::vector<CalismaSayfasi> sayfalar() const { return m_sayfalar; }

private:
    bool bos_sayfa() const { return m_y <= m_bant_boyu + 0.5; }

    void yeni_sayfa()
    {
        m_sayfalar.emplace_back();
        m_y = 0;
        if (const std::optional<Oge> bant = m_bant(int(m_sayfalar.size()) - 1))
            koy(*bant, bant->bolge, bant->olcek);
        m_y = m_bant_boyu;
    }

    // The rows `bolge` of `oge` at `olcek`, at the present height.
    void koy(const Oge& oge, const QRect& bolge, double olcek)
    {
        const double x = oge.sola ? 0 : std::max(0.0, (m_alan.width() - bolge.width() * olcek) / 2);
        m_sayfalar.back().parcalar.push_back({oge.cizim, bolge, QPointF(x, m_y), olcek});
        m_y += bolge.height() * olcek;
    }

    // A part that is never cut; one taller than a page is made small enough for a page.
    void butun_koy(const Oge& oge)
    {
        const double bos = m_alan.height() - m_y;
        koy(oge, oge.bolge, oge.boy() > bos ? bos / oge.bolge.height() : oge.olcek);
    }

    void keserek_koy(const Oge& oge)
    {
        int ust = oge.bolge.top();
        const int son = oge.bolge.top() + oge.bolge.height();
        bool devam = false;
        while (ust < son) {
            const int bant = devam ? oge.tekrar_alt - oge.tekrar_ust : 0;
            const double bos = (m_alan.height() - m_y) / oge.olcek - bant;
            int alt = son;
            if (ust + bos < son) {
                const auto sonraki = std::ranges::upper_bound(oge.kesmeler, int(std::floor(ust + bos)));
                if (sonraki != oge.kesmeler.begin() && *std::prev(sonraki) > ust) {
                    alt = *std::prev(sonraki);
                } else if (!bos_sayfa()) {
                    yeni_sayfa();
                    continue;
                } else {
                    alt = ust + std::max(1, int(std::floor(bos))); // a row taller than a page
                }
            }
            if (devam && bant > 0)
                koy(oge, QRect(oge.bolge.left(), oge.tekrar_ust, oge.bolge.width(), bant), oge.olcek);
            koy(oge, QRect(oge.bolge.left(), ust, oge.bolge.width(), alt - ust), oge.olcek);
            ust = alt;
            if (ust < son) {
                yeni_sayfa();
                devam = true;
            }
        }
    }

    std::function<std::optional<Oge>(int)> m_bant;
    double m_bant_boyu;
    QSizeF m_alan;
    double m_y = 0;
    std::vector<CalismaSayfasi> m_sayfalar;
};

// The pages of `sayfa`; `baslangic` gets the page each part began on, and with `en_erken`
// begins none earlier than there.
std::vector<CalismaSayfasi> sayfalari_diz(const GrafikVerileri& veriler, const CalismaSecimi& secim, Sayfa sayfa,
                                          std::vector<int>& baslangic, const std::vector<int>& en_erken = {})
{
    const double punto = sinif_puntosu(secim.sinif);
    const QFont bant_yazisi = sayfa_yazisi(punto, sayfa == Sayfa::cevap_anahtari);
    const double bant_boyu = QFontMetricsF(bant_yazisi).lineSpacing() * 1.5;
    const Oge ad_satiri_ogesi = metin_ogesi(ad_satiri(), bant_yazisi, false);
    const Oge cevap_ogesi = metin_ogesi(cevap_anahtari_basligi, bant_yazisi, true);
    const auto bant = [&](int s) -> std::optional<Oge> {
        if (sayfa == Sayfa::cevap_anahtari)
            return cevap_ogesi;
        if (s == 0)
            return ad_satiri_ogesi;
        return std::nullopt;
    };

    std::vector<Oge> ogeler;
    ogeler.push_back(metin_ogesi(veriler.value(anahtar::baslik).trimmed(), sayfa_yazisi(punto + baslik_buyutmesi, true), true));
    Oge yonerge_ogesi = metin_ogesi(yonerge(secim), sayfa_yazisi(punto, true), false);
    yonerge_ogesi.sonrakiyle = true;
    ogeler.push_back(yonerge_ogesi);
    // The given data is always the filled one; only the frame differs between the two.
    if (secim.verilen) {
        for (Oge& oge : tur_ogeleri(kagit_veri_kumesi(*secim.verilen, veriler, Sayfa::cevap_anahtari, punto),
                                    secim.renk_tohumu, punto))
            ogeler.push_back(std::move(oge));
    } else {
        if (grup_sayisi(veriler) > 1)
            throw Hata(HataTuru::grup, veri_listesi_grup_engeli);
        const VeriKumesi veri = veri_kumesi(secim.hedef, veriler, Sayfa::cevap_anahtari);
        if (!veri_listesi_olur(veri.degerler))
            throw Hata(HataTuru::deger, veri_listesi_engeli);
        ogeler.push_back(liste_ogesi(veri, karisik_liste(veri.degerler, secim.liste_tohumu), punto));
    }
    if (!secim.yalnizca_sorular) {
        // The frame stands at its answer key's scale, so that the two pages match, although it
        // leaves out texts (a pie's labels, a graph's values) that may be set smaller.
        double olcu_yazisi = 0;
        for (const Oge& oge : tur_ogeleri(kagit_veri_kumesi(secim.hedef, veriler, Sayfa::cevap_anahtari, punto),
                                          secim.renk_tohumu, punto)) {
            const double kucuk = en_kucuk_yazi(*oge.cizim, oge.bolge);
            if (kucuk > 0)
                olcu_yazisi = olcu_yazisi > 0 ? std::min(olcu_yazisi, kucuk) : kucuk;
        }
        for (Oge& oge : tur_ogeleri(kagit_veri_kumesi(secim.hedef, veriler, sayfa, punto), secim.renk_tohumu, punto,
                                    olcu_yazisi > 0 ? std::optional(olcu_yazisi) : std::nullopt))
            ogeler.push_back(std::move(oge));
    }
    // Each question moves whole to the next page rather than being cut.
    for (std::shared_ptr<Cizim>& blok : calisma_soru_bloklari(veriler, secim, sayfa == Sayfa::cevap_anahtari, calisma_alani().width()))
        ogeler.push_back(Oge{blok, QRect(QPoint(0, 0), blok->boyut), 1, {}, 0, 0, false, true});

    Dizici dizici(bant, bant_boyu);
    baslangic = dizici.diz(ogeler, en_erken);
    return dizici.sayfalar();
}

} // namespace

QPageLayout calisma_sayfa_duzeni()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(pdf_kenar_payi_mm, pdf_kenar_payi_mm, pdf_kenar_payi_mm, pdf_kenar_payi_mm),
                       QPageLayout::Millimeter);
}

namespace {

// Paints one page on `ressam`, `olcek` device units to a page px.
void sayfayi_ciz(const CalismaSayfasi& sayfa, QPainter& ressam, double olcek)
{
    for (const Yerlesim& y : sayfa.parcalar) {
        ressam.save();
        ressam.scale(olcek, olcek);
        ressam.translate(y.yer);
        ressam.scale(y.olcek, y.olcek);
        ressam.translate(-y.bolge.topLeft());
        bolgeyi_kagida_ciz(ressam, *y.cizim, y.bolge);
        ressam.restore();
    }
}

std::vector<CalismaSayfasi> butun_sayfalar(const CalismaKagidi& kagit)
{
    std::vector<CalismaSayfasi> hepsi = kagit.ogrenci;
    hepsi.insert(hepsi.end(), kagit.cevap.begin(), kagit.cevap.end());
    return hepsi;
}

void pdf_uret(const CalismaKagidi& kagit, QPdfWriter& yazici, const QString& yol)
{
    const std::vector<CalismaSayfasi> hepsi = butun_sayfalar(kagit);
    std::vector<int> sira(hepsi.size());
    for (std::size_t s = 0; s < sira.size(); ++s)
        sira[s] = int(s);
    pdf_boya(yazici, calisma_sayfa_duzeni(), yol,
             [&](QPainter& ressam) { calisma_sayfalarini_ciz(hepsi, yazici, ressam, sira); });
}

} // namespace

double sinif_puntosu(int sinif) { return sinif <= 2 ? 14 : 12; }

std::optional<QString> verilen_engeli(const GrafikVerileri& veriler, GrafikTuru tur)
{
    try {
        tur_cizimi(veri_kumesi(tur, veriler, Sayfa::cevap_anahtari), 0);
        return std::nullopt;
    } catch (const Hata& hata) {
        return hata.mesaj();
    }
}

std::optional<QString> liste_engeli(const GrafikVerileri& veriler, GrafikTuru hedef)
{
    if (grup_sayisi(veriler) > 1)
        return veri_listesi_grup_engeli;
    try {
        if (veri_listesi_olur(veri_kumesi(hedef, veriler, Sayfa::cevap_anahtari).degerler))
            return std::nullopt;
        return veri_listesi_engeli;
    } catch (const Hata& hata) {
        return hata.mesaj();
    }
}

bool veri_listesi_olur(const std::vector<double>& degerler)
{
    double toplam = 0;
    for (const double d : degerler) {
        if (!(d >= 0) || d != std::floor(d))
            return false;
        toplam += d;
    }
    return toplam <= 100;
}

std::optional<GrafikTuru> varsayilan_verilen(GrafikTuru hedef, bool liste_olur)
{
    const bool tablo = hedef == GrafikTuru::siklik || hedef == GrafikTuru::cetele;
    if (tablo && liste_olur)
        return std::nullopt;
    return hedef == GrafikTuru::siklik ? GrafikTuru::cetele : GrafikTuru::siklik;
}

QString yonerge(const CalismaSecimi& secim)
{
    const QString ifade = secim.verilen ? metne_cevir(tur_bilgisi(*secim.verilen).verilen_ifadesi) : liste_ifadesi;
    if (secim.yalnizca_sorular)
        return sorular_yonergesi(ifade);
    return yonerge_kalibi.arg(1).arg(ifade, metne_cevir(tur_bilgisi(secim.hedef).gorev_ifadesi));
}

std::vector<int> karisik_liste(const std::vector<double>& degerler, std::uint32_t tohum)
{
    std::vector<int> liste;
    for (std::size_t i = 0; i < degerler.size(); ++i)
        liste.insert(liste.end(), std::size_t(std::max(0.0, degerler[i])), int(i));
    // Fisher and Yates on the generator's own numbers, which the standard fixes, so that a seed
    // gives the same order on every system (std::shuffle's steps are the library's own).
    std::mt19937 rastgele(tohum);
    for (std::size_t i = liste.size(); i > 1; --i)
        std::swap(liste[i - 1], liste[std::size_t(rastgele() % i)]);
    return liste;
}

QSizeF calisma_alani()
{
    const double kenar = 2 * pdf_kenar_payi_mm * mm_piksel;
    return QSizeF(210 * mm_piksel - kenar, 297 * mm_piksel - kenar);
}

CalismaKagidi calisma_kagidi_hazirla(const GrafikVerileri& veriler, const CalismaSecimi& secim)
{
    std::vector<int> baslangic, cevap_baslangici;
    CalismaKagidi kagit;
    kagit.ogrenci = sayfalari_diz(veriler, secim, Sayfa::bos_kagit, baslangic);
    kagit.cevap = sayfalari_diz(veriler, secim, Sayfa::cevap_anahtari, cevap_baslangici, baslangic);
    return kagit;
}

void calisma_sayfalarini_ciz(const std::vector<CalismaSayfasi>& sayfalar, QPagedPaintDevice& aygit,
                             QPainter& ressam, const std::vector<int>& sira)
{
    const double olcek = aygit.logicalDpiY() / baski_dpi; // device units per page px
    bool ilk = true;
    for (const int s : sira) {
        if (s < 0 || s >= int(sayfalar.size()))
            continue;
        if (!ilk)
            aygit.newPage();
        ilk = false;
        sayfayi_ciz(sayfalar[std::size_t(s)], ressam, olcek);
    }
}

QImage calisma_sayfasi_resmi(const CalismaSayfasi& sayfa, int en)
{
    const double kenar = pdf_kenar_payi_mm * mm_piksel;
    const double olcek = en / (calisma_alani().width() + 2 * kenar);
    QImage resim(en, int(std::lround((calisma_alani().height() + 2 * kenar) * olcek)), QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter ressam(&resim);
    ressam.setRenderHint(QPainter::Antialiasing);
    ressam.setRenderHint(QPainter::SmoothPixmapTransform);
    ressam.translate(kenar * olcek, kenar * olcek);
    sayfayi_ciz(sayfa, ressam, olcek);
    return resim;
}

void calisma_yazdir(const CalismaKagidi& kagit, QPagedPaintDevice& yazici, const BaskiSecimi& secim, bool cevap_da)
{
    const int ogrenci = int(kagit.ogrenci.size());
    const std::vector<int> sira = calisma_baski_sirasi(basilacak_sayfalar(ogrenci, secim), ogrenci,
                                                       int(kagit.cevap.size()), cevap_da);
    if (sira.empty())
        throw Hata(HataTuru::dosya, QStringLiteral("Seçilen sayfalar yok: çalışma kâğıdı %1 sayfa. Yazdırma penceresinde bu "
                                                   "sayfalardan birini seçin.")
                                        .arg(ogrenci));
    QPainter ressam;
    if (!ressam.begin(&yazici))
        throw Hata(HataTuru::dosya, QStringLiteral("Yazdırma başlatılamadı: yazıcı hazır değil. Yazıcının açık ve bağlı "
                                                   "olduğundan emin olup yeniden deneyin."));
    calisma_sayfalarini_ciz(butun_sayfalar(kagit), yazici, ressam, sira);
    if (!ressam.end())
        throw Hata(HataTuru::dosya, QStringLiteral("Yazdırma tamamlanamadı: sayfalar yazıcıya gönderilemedi."));
}

void calisma_pdf_yaz(const CalismaKagidi& kagit, const QString& yol)
{
    QPdfWriter yazici(yol);
    pdf_uret(kagit, yazici, yol);
}

QString calisma_pdf_kaydet(const CalismaKagidi& kagit, GrafikTuru hedef, QTime saat)
{
    cikti_klasorunu_hazirla();
    const QString yol = QStringLiteral("%1/%2_%3%4.pdf")
                            .arg(cikti_klasoru, tur_adi(hedef), saat.toString(QStringLiteral("HH_mm_ss")), calisma_kagidi_eki);
    // Made whole in memory first, then written into a file without a name that gets the first
    // free one when it is complete.
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter yazici(&tampon);
        pdf_uret(kagit, yazici, yol);
    }
    YeniDosya dosya(yol, calisma_kagidi_eki, Yayimlama::kendiliginden);
    dosya.yaz(reinterpret_cast<const std::uint8_t*>(tampon.data().constData()), std::size_t(tampon.data().size()));
    return dosya.yayimla();
}

std::vector<int> calisma_baski_sirasi(const std::vector<int>& ogrenci_sirasi, int ogrenci_sayisi, int cevap_sayisi,
                                      bool cevap_da)
{
    std::vector<int> sira = ogrenci_sirasi;
    if (cevap_da)
        for (int s = 0; s < cevap_sayisi; ++s)
            sira.push_back(ogrenci_sayisi + s);
    return sira;
}
