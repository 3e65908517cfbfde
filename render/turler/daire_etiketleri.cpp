#include "daire_etiketleri.h"

#include "metin_sigdirma.h"
#include "sekil_stili.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QSizeF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

using namespace sekil_stili;

constexpr double etiket_boyu = 15;               // pt, a slice's label at its largest
constexpr double ic_etiket_en_kucuk = 11;        // pt: a label set smaller than this goes outside
constexpr std::array<double, 4> ic_yaricaplar{0.62, 0.5, 0.74, 0.38}; // where a label inside is tried, in radii
constexpr double dis_etiket_en_kucuk = 10;       // pt: an outside label's name is cut short rather than set smaller,
                                                 // unless its side holds too many labels for this size
constexpr double okunur_en_kucuk = 9;            // pt, the least any text is set at: 8 pt on A4, where the
                                                 // canvas prints at 0.89 of its size
constexpr double kilavuz_cikisi = 6;             // pt beyond the rim where a leader line turns
constexpr double dis_etiket_uzakligi = 12;       // pt beyond the rim that outside labels keep clear

// A label's lines: the name and the numbers on one line, or the name above the numbers.
QStringList etiket_satirlari(const QString& ad, const QString& sayilar, bool iki_satir)
{
    if (ad.isEmpty())
        return {sayilar};
    if (iki_satir)
        return {ad, sayilar};
    return {ad + QLatin1Char(' ') + sayilar};
}

QSizeF blok_boyu(const QStringList& satirlar, const QFont& font)
{
    const QFontMetricsF olcu(font);
    double en = 0;
    for (const QString& s : satirlar)
        en = std::max(en, olcu.horizontalAdvance(s));
    return {en, olcu.ascent() + olcu.descent() + olcu.lineSpacing() * static_cast<double>(satirlar.size() - 1)};
}

// Outside labels keep out of the circle of `yaricap`: the half-width of that circle over the
// rows from `ust` to `alt`, 0 where they pass wholly above or below it.
double yarim_en(QPointF merkez, double yaricap, double ust, double alt)
{
    if (ust <= merkez.y() && alt >= merkez.y())
        return yaricap;
    const double dy = std::min(std::abs(ust - merkez.y()), std::abs(alt - merkez.y()));
    return dy >= yaricap ? 0 : std::sqrt(yaricap * yaricap - dy * dy);
}

// Whether the segment from `a` to `b` meets the closed box `kutu` (clipped as Liang and Barsky do).
bool kutuya_girer(QPointF a, QPointF b, const QRectF& kutu)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const std::array<std::pair<double, double>, 4> sinirlar{{{-dx, a.x() - kutu.left()},
                                                             {dx, kutu.right() - a.x()},
                                                             {-dy, a.y() - kutu.top()},
                                                             {dy, kutu.bottom() - a.y()}}};
    double giris = 0;
    double cikis = 1;
    for (const auto& [p, q] : sinirlar) {
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        if (p < 0)
            giris = std::max(giris, q / p);
        else
            cikis = std::min(cikis, q / p);
        if (giris > cikis)
            return false;
    }
    return true;
}

struct DisEtiket {
    std::size_t dilim;
    bool sag;               // right of the circle
    double ideal_orta;      // px, the height of the leader's turn
    QStringList satirlar;
    QFont font;
    QSizeF boy;
    double ust = 0;         // px, settled
    // px: how near the centre its near side may come, moved out beyond leader lines that would
    // cross it; the centre while none does.
    double sinir = 0;
};

// The least and the greatest x of the part of the segment from `a` to `b` between the heights
// `ust` and `alt`, which the caller knows to be there.
std::pair<double, double> bantta_x(QPointF a, QPointF b, double ust, double alt)
{
    double t0 = 0;
    double t1 = 1;
    if (const double dy = b.y() - a.y(); dy != 0) {
        const double ta = (ust - a.y()) / dy;
        const double tb = (alt - a.y()) / dy;
        t0 = std::clamp(std::min(ta, tb), 0.0, 1.0);
        t1 = std::clamp(std::max(ta, tb), 0.0, 1.0);
    }
    const double x0 = a.x() + (b.x() - a.x()) * t0;
    const double x1 = a.x() + (b.x() - a.x()) * t1;
    return {std::min(x0, x1), std::max(x0, x1)};
}

class Yerlesim {
public:
    Yerlesim(std::vector<Dilim>& dilimler, const QStringList& adlar, QPointF merkez, double yaricap, const QRectF& kare)
        : m_dilimler(dilimler)
        , m_adlar(adlar)
        , m_merkez(merkez)
        , m_yaricap(yaricap)
        , m_kare(kare)
        , m_pay(pt(kenar_payi))
        , m_dis_yaricap(yaricap + pt(dis_etiket_uzakligi))
    {
    }

    // Gives the lowest outside label's bottom.
    double etiketleri_diz();

private:
    const QString& dilim_adi(std::size_t dilim) const { return m_adlar[static_cast<qsizetype>(dilim)]; }
    // Sizes and places both sides' labels, the two sides at one size.
    void yanlari_yerlestir(std::vector<DisEtiket>& disaridakiler);
    // Each outside label's box and its leader line.
    void kilavuzlari_ciz(const std::vector<DisEtiket>& disaridakiler);
    // Moves each label that a leader line crosses or nearly touches out beyond it and sets it
    // again where it stands; false when none had to move.
    bool kilavuzlardan_uzaklas(std::vector<DisEtiket>& disaridakiler);
    // A label set again at the place it was settled, with the room it has there, never taller.
    void yerinde_sigdir(DisEtiket& e) const;
    bool iceri_sigdir(Dilim& dilim, const QString& ad) const;
    // The outside block at the largest size from `en_buyuk` px down for which it fits beside the
    // circle when centred at `orta`; at the smallest size the name is cut short. Only blocks no
    // taller than `en_yuksek` are taken.
    void disari_sigdir(DisEtiket& e, double en_buyuk_px, double orta, double en_yuksek) const;
    double yakin_kenar(const DisEtiket& e, double ust, double boy) const;
    double oda(const DisEtiket& e, double ust, double boy) const;
    // Places one side's labels from top to bottom without overlaps; false when they cannot all
    // fit between the top and the bottom of the square.
    bool yanlari_diz(std::vector<DisEtiket*>& yan) const;

    std::vector<Dilim>& m_dilimler;
    const QStringList& m_adlar;
    QPointF m_merkez;
    double m_yaricap;
    QRectF m_kare;
    double m_pay;
    double m_dis_yaricap;
    // px: the nearest to the centre the near sides of the right and the left labels may come.
    // Beyond the leaders' turns of their side, so that a leader that passes other labels on its
    // way to its own passes them on their near side.
    double m_sag_sinir = 0;
    double m_sol_sinir = 0;
    // px, per side (right first): a line beyond the circle's full width and beyond every turn of
    // that side. No leader line comes to it, so a label moved out of leaders' way need go no
    // further.
    std::array<double, 2> m_en_dis{};
    double m_en_alt = 0; // px, the lowest outside label's bottom
};

bool Yerlesim::iceri_sigdir(Dilim& dilim, const QString& ad) const
{
    QPainterPath dilim_yolu;
    dilim_yolu.addPolygon(dilim_cokgeni(m_merkez, m_yaricap, dilim.baslangic, dilim.aci));
    dilim_yolu.closeSubpath();
    const QPointF u = yon(dilim.baslangic + dilim.aci / 2);
    // At each size two lines are tried before one, each at the places along the middle of the
    // slice in turn.
    QStringList satirlar;
    QRectF kutu;
    const std::optional<QFont> font = sigan_boyutta(
        piksel_boyu(etiket_boyu), piksel_boyu(ic_etiket_en_kucuk), kalin_yuz, [&](const QFont& aday) {
            for (bool iki_satir : {true, false}) {
                satirlar = etiket_satirlari(ad, dilim.sayilar, iki_satir);
                const QSizeF boy = blok_boyu(satirlar, aday);
                for (double oran : ic_yaricaplar) {
                    const QPointF orta = dilim.aci >= 360 ? m_merkez : m_merkez + u * (oran * m_yaricap);
                    kutu = QRectF(orta - QPointF(boy.width(), boy.height()) / 2, boy);
                    if (dilim_yolu.contains(kutu.adjusted(-m_pay, -m_pay, m_pay, m_pay)))
                        return true;
                }
            }
            return false;
        });
    if (!font)
        return false;
    dilim.satirlar = satirlar;
    dilim.font = *font;
    dilim.etiket_kutusu = kutu;
    return true;
}

double Yerlesim::yakin_kenar(const DisEtiket& e, double ust, double boy) const
{
    const double yarim = yarim_en(m_merkez, m_dis_yaricap, ust, ust + boy) + m_pay / 2;
    return e.sag ? std::max({m_merkez.x() + yarim, m_sag_sinir, e.sinir})
                 : std::min({m_merkez.x() - yarim, m_sol_sinir, e.sinir});
}

double Yerlesim::oda(const DisEtiket& e, double ust, double boy) const
{
    const double kenar = yakin_kenar(e, ust, boy);
    return e.sag ? m_kare.right() - m_pay - kenar : kenar - m_pay - m_kare.left();
}

void Yerlesim::disari_sigdir(DisEtiket& e, double en_buyuk_px, double orta, double en_yuksek) const
{
    const QString& ad = dilim_adi(e.dilim);
    const QString& sayilar = m_dilimler[e.dilim].sayilar;
    const int en_kucuk = std::min(static_cast<int>(en_buyuk_px), piksel_boyu(dis_etiket_en_kucuk));
    // At each size one line is tried before two.
    QStringList satirlar;
    QSizeF boy;
    const std::optional<QFont> sigan =
        sigan_boyutta(static_cast<int>(en_buyuk_px), en_kucuk, kalin_yuz, [&](const QFont& aday) {
            for (bool iki_satir : {false, true}) {
                satirlar = etiket_satirlari(ad, sayilar, iki_satir);
                boy = blok_boyu(satirlar, aday);
                if (boy.height() <= en_yuksek && boy.width() <= oda(e, orta - boy.height() / 2, boy.height()))
                    return true;
            }
            return false;
        });
    if (sigan) {
        e.satirlar = satirlar;
        e.font = *sigan;
        e.boy = boy;
        return;
    }
    // At the least size the name is cut short, on two lines where the block may be that tall.
    const QFont font = kalin_yuz(en_kucuk);
    const bool iki_satir = blok_boyu(etiket_satirlari(ad, sayilar, true), font).height() <= en_yuksek;
    const QSizeF tam = blok_boyu(etiket_satirlari(ad, sayilar, iki_satir), font);
    const double en = oda(e, orta - tam.height() / 2, tam.height());
    const QString kisa = kisaltilmis(ad, [&](const QString& k) {
        return blok_boyu(etiket_satirlari(k, sayilar, iki_satir), font).width() <= en;
    });
    e.satirlar = etiket_satirlari(kisa, sayilar, iki_satir);
    e.font = font;
    e.boy = blok_boyu(e.satirlar, font);
}

bool Yerlesim::yanlari_diz(std::vector<DisEtiket*>& yan) const
{
    // Labels that would overlap are merged into runs set edge to edge, each run centred on its
    // labels' own places (the least movement overall) and kept within the square; a run that then
    // reaches the next one is merged with it in turn.
    const double aralik = m_pay / 2;
    const double ust_sinir = m_kare.top() + m_pay;
    const double alt_sinir = m_kare.bottom() - m_pay;
    struct Kume {
        std::size_t bas, son; // labels [bas, son) of `yan`
        double boy;           // px, with the gaps
        double hedef_toplami; // the sum of each label's wanted top, less its offset in the run
        double ust;
    };
    std::vector<Kume> kumeler;
    for (std::size_t i = 0; i < yan.size(); ++i) {
        const double ideal_ust = yan[i]->ideal_orta - yan[i]->boy.height() / 2;
        kumeler.push_back({i, i + 1, yan[i]->boy.height(), ideal_ust, ideal_ust});
        while (true) {
            Kume& son = kumeler.back();
            son.ust = std::clamp(son.hedef_toplami / static_cast<double>(son.son - son.bas), ust_sinir,
                                 std::max(ust_sinir, alt_sinir - son.boy));
            if (kumeler.size() < 2)
                break;
            Kume& onceki = kumeler[kumeler.size() - 2];
            if (onceki.ust + onceki.boy + aralik <= son.ust)
                break;
            // The later run's labels sit below the earlier run's, so their wanted tops count less
            // that offset.
            const double kayma = onceki.boy + aralik;
            onceki.hedef_toplami += son.hedef_toplami - kayma * static_cast<double>(son.son - son.bas);
            onceki.boy += aralik + son.boy;
            onceki.son = son.son;
            kumeler.pop_back();
        }
    }
    for (const Kume& k : kumeler) {
        double ust = k.ust;
        for (std::size_t i = k.bas; i < k.son; ++i) {
            yan[i]->ust = ust;
            ust += yan[i]->boy.height() + aralik;
        }
    }
    return kumeler.size() != 1 || kumeler.front().boy <= alt_sinir - ust_sinir;
}

double Yerlesim::etiketleri_diz()
{
    std::vector<DisEtiket> disaridakiler;
    m_sag_sinir = m_merkez.x();
    m_sol_sinir = m_merkez.x();
    for (std::size_t i = 0; i < m_dilimler.size(); ++i) {
        Dilim& dilim = m_dilimler[i];
        if (dilim.aci <= 0)
            continue;
        if (iceri_sigdir(dilim, dilim_adi(i)))
            continue;
        dilim.disarida = true;
        const double orta_aci = dilim.baslangic + dilim.aci / 2;
        const QPointF donus = m_merkez + yon(orta_aci) * (m_yaricap + pt(kilavuz_cikisi));
        const bool sag = yon(orta_aci).x() >= 0;
        disaridakiler.push_back(DisEtiket{i, sag, donus.y(), {}, {}, {}, 0, m_merkez.x()});
        if (sag)
            m_sag_sinir = std::max(m_sag_sinir, donus.x() + m_pay);
        else
            m_sol_sinir = std::min(m_sol_sinir, donus.x() - m_pay);
    }
    m_en_dis = {std::max(m_merkez.x() + m_dis_yaricap + m_pay / 2, m_sag_sinir),
                std::min(m_merkez.x() - m_dis_yaricap - m_pay / 2, m_sol_sinir)};

    // A leader on its way to a label far from its slice may pass labels hugging the circle: they
    // move out beyond it, which moves their own leaders, so this goes round until no leader
    // passes a label. It comes to an end: each move is outward by 3/8 of a margin or more, or to
    // the line of m_en_dis, where no leader reaches a label.
    yanlari_yerlestir(disaridakiler);
    kilavuzlari_ciz(disaridakiler);
    while (kilavuzlardan_uzaklas(disaridakiler))
        kilavuzlari_ciz(disaridakiler);
    return m_en_alt;
}

void Yerlesim::yerinde_sigdir(DisEtiket& e) const
{
    const double boy = e.boy.height();
    const double ust = e.ust;
    if (e.boy.width() > oda(e, ust, boy))
        disari_sigdir(e, e.font.pixelSize(), ust + boy / 2, boy);
    e.ust = ust + (boy - e.boy.height()) / 2;
}

void Yerlesim::yanlari_yerlestir(std::vector<DisEtiket>& disaridakiler)
{
    // Each side is laid out from the top down in the order of the leaders' turns, which is the
    // order of the slices around that side, so that leader lines do not cross. A side that does
    // not fit is set smaller as a whole; at the smallest size it runs on below the square, and
    // the key moves down.
    // Both sides then take the smaller of their two sizes, so that the labels around one circle
    // are set alike.
    const int en_kucuk = piksel_boyu(okunur_en_kucuk);
    const auto yani_diz = [&](bool sag, int px) {
        std::vector<DisEtiket*> yan;
        for (DisEtiket& e : disaridakiler)
            if (e.sag == sag)
                yan.push_back(&e);
        std::stable_sort(yan.begin(), yan.end(),
                         [](const DisEtiket* a, const DisEtiket* b) { return a->ideal_orta < b->ideal_orta; });
        const auto sigar = [&](const QFont& aday) {
            for (DisEtiket* e : yan)
                disari_sigdir(*e, aday.pixelSize(), e->ideal_orta, std::numeric_limits<double>::max());
            return yanlari_diz(yan);
        };
        const QFont font = sigan_boyutta(px, en_kucuk, kalin_yuz, sigar).value_or(kalin_yuz(en_kucuk));

        // Settled where it stands, a label may have less room than where it was sized: it is set
        // again there, never taller, so that it keeps clear of its neighbours.
        for (DisEtiket* e : yan)
            yerinde_sigdir(*e);
        return font.pixelSize();
    };
    const int sag_px = yani_diz(true, piksel_boyu(etiket_boyu));
    const int sol_px = yani_diz(false, piksel_boyu(etiket_boyu));
    if (sag_px != sol_px)
        yani_diz(sag_px > sol_px, std::min(sag_px, sol_px));
}

void Yerlesim::kilavuzlari_ciz(const std::vector<DisEtiket>& disaridakiler)
{
    m_en_alt = 0;
    for (const DisEtiket& e : disaridakiler) {
        Dilim& dilim = m_dilimler[e.dilim];
        const double kenar = yakin_kenar(e, e.ust, e.boy.height());
        const double sol = e.sag ? kenar : kenar - e.boy.width();
        dilim.satirlar = e.satirlar;
        dilim.font = e.font;
        dilim.etiket_kutusu = QRectF(QPointF(sol, e.ust), e.boy);
        m_en_alt = std::max(m_en_alt, dilim.etiket_kutusu.bottom());

        // From the rim out to the turn, then to the label's near side. A label moved far from its
        // slice is reached around the circle, so that the leader never crosses the pie: along the
        // turns' circle until the straight way to the label no longer cuts it.
        const double orta_aci = dilim.baslangic + dilim.aci / 2;
        const double donus_yaricapi = m_yaricap + pt(kilavuz_cikisi);
        const QPointF hedef(e.sag ? kenar - m_pay / 4 : kenar + m_pay / 4, dilim.etiket_kutusu.center().y());
        dilim.kilavuz = QPolygonF{m_merkez + yon(orta_aci) * m_yaricap};
        const double uzaklik = QLineF(m_merkez, hedef).length();
        const double serbest = uzaklik > donus_yaricapi ? std::acos(donus_yaricapi / uzaklik) / derece_radyan : 0;
        double fark = aci_of(m_merkez, hedef) - orta_aci;
        fark -= 360 * std::round(fark / 360);
        if (std::abs(fark) <= serbest)
            dilim.kilavuz << m_merkez + yon(orta_aci) * donus_yaricapi;
        else
            dilim.kilavuz << yay(m_merkez, donus_yaricapi, orta_aci,
                                 orta_aci + fark - std::copysign(serbest, fark));
        dilim.kilavuz << hedef;
    }
}

bool Yerlesim::kilavuzlardan_uzaklas(std::vector<DisEtiket>& disaridakiler)
{
    // A leader passing a label closer than half the gap its own leader ends at counts as
    // crossing it, and the label moves out to half a margin beyond it, so that the line does not
    // run along its text. No leader reaches the other side's labels or those inside the slices,
    // so only the labels of its side are looked at.
    // A label's own leader crosses it where the label has come nearer the centre than the way
    // round the circle to it (above or below the circle): the label moves out beyond that way,
    // so that its leader comes to it from the circle's side.
    bool kaydi = false;
    const double aralik = m_pay / 8;
    for (DisEtiket& e : disaridakiler) {
        const QRectF kutu = m_dilimler[e.dilim].etiket_kutusu.adjusted(-aralik, -aralik, aralik, aralik);
        double sinir = e.sinir;
        for (const DisEtiket& diger : disaridakiler) {
            if (diger.sag != e.sag)
                continue;
            const QPolygonF& kilavuz = m_dilimler[diger.dilim].kilavuz;
            for (qsizetype k = 0; k + 1 < kilavuz.size(); ++k) {
                if (!kutuya_girer(kilavuz[k], kilavuz[k + 1], kutu))
                    continue;
                if (&diger == &e) {
                    for (qsizetype j = 0; j + 1 < kilavuz.size(); ++j)
                        sinir = e.sag ? std::max(sinir, kilavuz[j].x() + m_pay / 2)
                                      : std::min(sinir, kilavuz[j].x() - m_pay / 2);
                    break;
                }
                const auto [en_sol, en_sag] = bantta_x(kilavuz[k], kilavuz[k + 1], kutu.top(), kutu.bottom());
                sinir = e.sag ? std::max(sinir, en_sag + m_pay / 2) : std::min(sinir, en_sol - m_pay / 2);
            }
        }
        sinir = e.sag ? std::min(sinir, m_en_dis[0]) : std::max(sinir, m_en_dis[1]);
        if (sinir == e.sinir)
            continue;
        kaydi = true;
        e.sinir = sinir;
        yerinde_sigdir(e);
    }
    return kaydi;
}

} // namespace

double etiketleri_diz(std::vector<Dilim>& dilimler, const QStringList& adlar, QPointF merkez, double yaricap,
                      const QRectF& kare)
{
    return Yerlesim(dilimler, adlar, merkez, yaricap, kare).etiketleri_diz();
}
