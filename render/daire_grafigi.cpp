#include "daire_grafigi.h"

#include "hata.h"
#include "metin.h"
#include "metin_sigdirma.h"
#include "olculer.h"
#include "sekil_stili.h"
#include "yazitipleri.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <utility>

namespace {

using namespace sekil_stili;

constexpr double tuval_eni = 2400;               // px
constexpr double daire_alani = 2400;             // px, the square at the top the circle is centred in
constexpr double daire_capi = 1600;              // px

constexpr double etiket_boyu = 15;               // pt, a slice's label at its largest
constexpr double ic_etiket_en_kucuk = 11;        // pt: a label set smaller than this goes outside
constexpr std::array<double, 4> ic_yaricaplar{0.62, 0.5, 0.74, 0.38}; // where a label inside is tried, in radii
constexpr double dis_etiket_en_kucuk = 10;       // pt: an outside label's name is cut short rather than set smaller,
                                                 // unless its side holds too many labels for this size
constexpr double okunur_en_kucuk = 9;            // pt, the least any text is set at: 8 pt on A4, where the
                                                 // canvas prints at 0.89 of its size
constexpr double kilavuz_cikisi = 6;             // pt beyond the rim where a leader line turns
constexpr double dis_etiket_uzakligi = 12;       // pt beyond the rim that outside labels keep clear
constexpr double kilavuz_kalinligi = 0.8;        // pt
constexpr double ayirac_kalinligi = 4;           // px, the white lines between slices
constexpr double yay_adimi = 0.5;                // degrees between the points of an arc: smooth at 300 dpi
constexpr double daire_kenari = 2;               // pt, the rim
constexpr QColor kenar_rengi(0x44, 0x44, 0x44);

constexpr double anahtar_solu = 0.1;             // fraction of the width: the key's left edge (and right margin)
constexpr double yazi_solu = anahtar_solu * tuval_eni; // px, the left edge of the key, the total and the table
constexpr double yazi_sagi = tuval_eni - yazi_solu;    // px, their right edge
constexpr int anahtar_sutunu = 3;
constexpr double anahtar_kutusu = 14;            // pt, the side of a colour box
constexpr double anahtar_satiri = 24;            // pt from one key row to the next
constexpr double anahtar_yazisi = 16;            // pt, the key's names and the table's texts
constexpr double anahtar_en_kucuk = 11;          // pt: a name that does not fit at this size is broken
constexpr int ad_en_cok_satir = 4;               // lines a name of the key or the table may take
constexpr int yazi_en_cok_satir = 3;             // lines the key's heading or the total may take
constexpr double baslik_boyu = 20;               // pt, the key's heading (the x caption)
constexpr double toplam_boyu = 18;               // pt
constexpr int cerceve_kalinligi = 2;             // px, the colour boxes' outline and the table's lines

constexpr double tablo_satiri = 24;              // pt, a row of the pupil's frequency table
constexpr int tablo_grubu_satiri = 10;           // rows (with the total) beyond which the table is set side by side
constexpr double tablo_ad_payi = 0.62;           // share of a table's width taken by the names
constexpr double tablo_grubu_araligi = 10;       // pt between side-by-side tables

constexpr double bos_kenar_kalinligi = 2.5;      // pt, the pupil's circle
constexpr double yaricap_kalinligi = 1.5;        // pt
constexpr double merkez_noktasi = 3;             // pt, the radius of the centre's dot
constexpr double kisa_cetvel = 6;                // pt, rim ticks every 10°, inward
constexpr double uzun_cetvel = 12;               // pt, every 30°
constexpr double cetvel_kalinligi = 1.2;         // pt

constexpr double komsu_renk_farki = 25;          // CIE76, the least difference of two neighbouring slices
// The pool in the order the slices take it. Every two colours one after the other differ by 36
// or more, the last and the first too, so that a pie of any size that repeats the order keeps
// its neighbours apart; only the slice that closes the circle may need another (dilim_renkleri).
// The first four are the pool's own first four, which are far enough apart.
constexpr std::array<std::size_t, renk_havuzu.size()> renk_sirasi{0, 1, 2, 3, 14, 12, 9, 7, 11, 4, 5, 13, 10, 6, 8};

constexpr double derece_radyan = std::numbers::pi / 180;

// A direction `aci` degrees clockwise from 12 o'clock, on the canvas (y down).
QPointF yon(double aci) { return {std::sin(aci * derece_radyan), -std::cos(aci * derece_radyan)}; }

// The angle of `nokta` as seen from `merkez`, degrees clockwise from 12 o'clock in [0, 360).
double aci_of(QPointF merkez, QPointF nokta)
{
    const double a = std::atan2(nokta.x() - merkez.x(), merkez.y() - nokta.y()) / derece_radyan;
    return a < 0 ? a + 360 : a;
}

// Points along an arc of `yaricap` from `bas` to `son` degrees (either way round), both ends
// included, close enough together that the chords stay within a hundredth of a pixel of it.
QPolygonF yay(QPointF merkez, double yaricap, double bas, double son)
{
    const int adim = std::max(1, static_cast<int>(std::ceil(std::abs(son - bas) / yay_adimi)));
    QPolygonF noktalar;
    noktalar.reserve(adim + 1);
    for (int k = 0; k <= adim; ++k)
        noktalar << merkez + yon(bas + (son - bas) * k / adim) * yaricap;
    return noktalar;
}

// A slice's outline; the whole circle for a slice of 360°.
QPolygonF dilim_cokgeni(QPointF merkez, double yaricap, double bas, double aci)
{
    if (aci >= 360)
        return yay(merkez, yaricap, 0, 360);
    QPolygonF cokgen{merkez};
    cokgen << yay(merkez, yaricap, bas, bas + aci);
    return cokgen;
}

QString yuzde_metni(double deger, int yuzde)
{
    return deger > 0 && yuzde == 0 ? QStringLiteral("%<1") : QStringLiteral("%") + QString::number(yuzde);
}

QString derece_metni(double deger, int derece)
{
    return (deger > 0 && derece == 0 ? QStringLiteral("<1") : QString::number(derece)) + QChar(0x00B0);
}

QFont kalin(double piksel) { return dejavu_sans(static_cast<int>(piksel), true); }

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

// Lines left-aligned at `sol`, the first line's top at `ust`, one line spacing apart.
std::vector<Yazi> satir_satir(const QStringList& satirlar, const QFont& font, const QColor& renk, double sol,
                              double ust)
{
    const QFontMetricsF olcu(font);
    std::vector<Yazi> yazilar;
    for (qsizetype k = 0; k < satirlar.size(); ++k)
        yazilar.push_back(yazi(satirlar[k], font, renk,
                               QPointF(sol, ust + olcu.ascent() + olcu.lineSpacing() * static_cast<double>(k))));
    return yazilar;
}

// The bottom of lines set by satir_satir: from the first line's top, its height and the
// spacing of the lines below it.
double satirlarin_alti(const std::vector<Yazi>& satirlar, double ust)
{
    const QFontMetricsF olcu(satirlar.front().font);
    return ust + olcu.height() + olcu.lineSpacing() * static_cast<double>(satirlar.size() - 1);
}

// A text left-aligned at `sol` with its top at `ust` that ends by `sag`: set smaller as far as it
// must down to 60 % of `punto`, then broken at blanks onto up to three lines.
std::vector<Yazi> sarili_yazi(const QString& metin, double punto, const QColor& renk, double sol, double sag,
                              double ust)
{
    const int boy = piksel_boyu(punto);
    const Dizgi d = metni_sigdir(metin, kalin_yuz,
                                 {boy, oranli_en_kucuk(boy), ayni_oda(sag - sol), Kisaltma::satirlara, yazi_en_cok_satir});
    return satir_satir(d.satirlar, d.font, renk, sol, ust);
}

// The key's names and the table's texts: one size for all from 16 pt down to 11 pt, at which a
// text still too long is broken onto up to four lines, so that they read evenly.
Sigdirma adlarin_kurali(Oda en)
{
    return {piksel_boyu(anahtar_yazisi), piksel_boyu(anahtar_en_kucuk), std::move(en), Kisaltma::satirlara,
            ad_en_cok_satir};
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
    Yerlesim(const VeriKumesi& veri, DaireGeometrisi& g)
        : m_veri(veri)
        , m_g(g)
        , m_pay(pt(kenar_payi))
        , m_dis_yaricap(g.yaricap + pt(dis_etiket_uzakligi))
    {
    }

    void etiketleri_diz(const std::vector<QString>& sayilar);

private:
    // Sizes and places both sides' labels, the two sides at one size.
    void yanlari_yerlestir(std::vector<DisEtiket>& disaridakiler, const std::vector<QString>& sayilar);
    // Each outside label's box and its leader line.
    void kilavuzlari_ciz(const std::vector<DisEtiket>& disaridakiler);
    // Moves each label that a leader line crosses or nearly touches out beyond it and sets it
    // again where it stands; false when none had to move.
    bool kilavuzlardan_uzaklas(std::vector<DisEtiket>& disaridakiler, const std::vector<QString>& sayilar);
    // A label set again at the place it was settled, with the room it has there, never taller.
    void yerinde_sigdir(DisEtiket& e, const std::vector<QString>& sayilar) const;
    bool iceri_sigdir(Dilim& dilim, const QString& ad, const QString& sayilar);
    // The outside block at the largest size from `en_buyuk` px down for which it fits beside the
    // circle when centred at `orta`; at the smallest size the name is cut short. Only blocks no
    // taller than `en_yuksek` are taken.
    void disari_sigdir(DisEtiket& e, const QString& ad, const QString& sayilar, double en_buyuk_px,
                       double orta, double en_yuksek) const;
    double yakin_kenar(const DisEtiket& e, double ust, double boy) const;
    double oda(const DisEtiket& e, double ust, double boy) const;
    // Places one side's labels from top to bottom without overlaps; false when they cannot all
    // fit between the top and the bottom of the circle's square.
    bool yanlari_diz(std::vector<DisEtiket*>& yan) const;

    const VeriKumesi& m_veri;
    DaireGeometrisi& m_g;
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

public:
    double m_en_alt = 0; // px, the lowest label's bottom
};

bool Yerlesim::iceri_sigdir(Dilim& dilim, const QString& ad, const QString& sayilar)
{
    QPainterPath dilim_yolu;
    dilim_yolu.addPolygon(dilim_cokgeni(m_g.merkez, m_g.yaricap, dilim.baslangic, dilim.aci));
    dilim_yolu.closeSubpath();
    const QPointF u = yon(dilim.baslangic + dilim.aci / 2);
    for (int px = piksel_boyu(etiket_boyu); px >= piksel_boyu(ic_etiket_en_kucuk); --px) {
        const QFont font = kalin(px);
        for (bool iki_satir : {true, false}) {
            const QStringList satirlar = etiket_satirlari(ad, sayilar, iki_satir);
            const QSizeF boy = blok_boyu(satirlar, font);
            for (double oran : ic_yaricaplar) {
                const QPointF orta = dilim.aci >= 360 ? m_g.merkez : m_g.merkez + u * (oran * m_g.yaricap);
                const QRectF kutu(orta - QPointF(boy.width(), boy.height()) / 2, boy);
                if (dilim_yolu.contains(kutu.adjusted(-m_pay, -m_pay, m_pay, m_pay))) {
                    dilim.satirlar = satirlar;
                    dilim.font = font;
                    dilim.etiket_kutusu = kutu;
                    return true;
                }
            }
        }
    }
    return false;
}

double Yerlesim::yakin_kenar(const DisEtiket& e, double ust, double boy) const
{
    const double yarim = yarim_en(m_g.merkez, m_dis_yaricap, ust, ust + boy) + m_pay / 2;
    return e.sag ? std::max({m_g.merkez.x() + yarim, m_sag_sinir, e.sinir})
                 : std::min({m_g.merkez.x() - yarim, m_sol_sinir, e.sinir});
}

double Yerlesim::oda(const DisEtiket& e, double ust, double boy) const
{
    const double kenar = yakin_kenar(e, ust, boy);
    return e.sag ? tuval_eni - m_pay - kenar : kenar - m_pay;
}

void Yerlesim::disari_sigdir(DisEtiket& e, const QString& ad, const QString& sayilar, double en_buyuk_px,
                             double orta, double en_yuksek) const
{
    const int en_kucuk = std::min(static_cast<int>(en_buyuk_px), piksel_boyu(dis_etiket_en_kucuk));
    for (int px = static_cast<int>(en_buyuk_px); px >= en_kucuk; --px) {
        const QFont font = kalin(px);
        for (bool iki_satir : {false, true}) {
            const QStringList satirlar = etiket_satirlari(ad, sayilar, iki_satir);
            const QSizeF boy = blok_boyu(satirlar, font);
            if (boy.height() <= en_yuksek && boy.width() <= oda(e, orta - boy.height() / 2, boy.height())) {
                e.satirlar = satirlar;
                e.font = font;
                e.boy = boy;
                return;
            }
        }
    }
    // At the least size the name is cut short, on two lines where the block may be that tall.
    const QFont font = kalin(en_kucuk);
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
    const double ust_sinir = m_pay;
    const double alt_sinir = daire_alani - m_pay;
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

void Yerlesim::etiketleri_diz(const std::vector<QString>& sayilar)
{
    std::vector<DisEtiket> disaridakiler;
    m_sag_sinir = m_g.merkez.x();
    m_sol_sinir = m_g.merkez.x();
    for (std::size_t i = 0; i < m_g.dilimler.size(); ++i) {
        Dilim& dilim = m_g.dilimler[i];
        if (dilim.aci <= 0)
            continue;
        if (iceri_sigdir(dilim, m_veri.kategoriler[static_cast<qsizetype>(i)], sayilar[i]))
            continue;
        dilim.disarida = true;
        const double orta_aci = dilim.baslangic + dilim.aci / 2;
        const QPointF donus = m_g.merkez + yon(orta_aci) * (m_g.yaricap + pt(kilavuz_cikisi));
        const bool sag = yon(orta_aci).x() >= 0;
        disaridakiler.push_back(DisEtiket{i, sag, donus.y(), {}, {}, {}, 0, m_g.merkez.x()});
        if (sag)
            m_sag_sinir = std::max(m_sag_sinir, donus.x() + m_pay);
        else
            m_sol_sinir = std::min(m_sol_sinir, donus.x() - m_pay);
    }
    m_en_dis = {std::max(m_g.merkez.x() + m_dis_yaricap + m_pay / 2, m_sag_sinir),
                std::min(m_g.merkez.x() - m_dis_yaricap - m_pay / 2, m_sol_sinir)};

    // A leader on its way to a label far from its slice may pass labels hugging the circle: they
    // move out beyond it, which moves their own leaders, so this goes round until no leader
    // passes a label. It comes to an end: each move is outward by 3/8 of a margin or more, or to
    // the line of m_en_dis, where no leader reaches a label.
    yanlari_yerlestir(disaridakiler, sayilar);
    kilavuzlari_ciz(disaridakiler);
    while (kilavuzlardan_uzaklas(disaridakiler, sayilar))
        kilavuzlari_ciz(disaridakiler);
}

void Yerlesim::yerinde_sigdir(DisEtiket& e, const std::vector<QString>& sayilar) const
{
    const double boy = e.boy.height();
    const double ust = e.ust;
    if (e.boy.width() > oda(e, ust, boy))
        disari_sigdir(e, m_veri.kategoriler[static_cast<qsizetype>(e.dilim)], sayilar[e.dilim], e.font.pixelSize(),
                      ust + boy / 2, boy);
    e.ust = ust + (boy - e.boy.height()) / 2;
}

void Yerlesim::yanlari_yerlestir(std::vector<DisEtiket>& disaridakiler, const std::vector<QString>& sayilar)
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
        const auto boyla = [&](int boy_px) {
            for (DisEtiket* e : yan)
                disari_sigdir(*e, m_veri.kategoriler[static_cast<qsizetype>(e->dilim)], sayilar[e->dilim], boy_px,
                              e->ideal_orta, std::numeric_limits<double>::max());
        };
        boyla(px);
        while (!yanlari_diz(yan) && px > en_kucuk)
            boyla(--px);

        // Settled where it stands, a label may have less room than where it was sized: it is set
        // again there, never taller, so that it keeps clear of its neighbours.
        for (DisEtiket* e : yan)
            yerinde_sigdir(*e, sayilar);
        return px;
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
        Dilim& dilim = m_g.dilimler[e.dilim];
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
        const double donus_yaricapi = m_g.yaricap + pt(kilavuz_cikisi);
        const QPointF hedef(e.sag ? kenar - m_pay / 4 : kenar + m_pay / 4, dilim.etiket_kutusu.center().y());
        dilim.kilavuz = QPolygonF{m_g.merkez + yon(orta_aci) * m_g.yaricap};
        const double uzaklik = QLineF(m_g.merkez, hedef).length();
        const double serbest = uzaklik > donus_yaricapi ? std::acos(donus_yaricapi / uzaklik) / derece_radyan : 0;
        double fark = aci_of(m_g.merkez, hedef) - orta_aci;
        fark -= 360 * std::round(fark / 360);
        if (std::abs(fark) <= serbest)
            dilim.kilavuz << m_g.merkez + yon(orta_aci) * donus_yaricapi;
        else
            dilim.kilavuz << yay(m_g.merkez, donus_yaricapi, orta_aci,
                                 orta_aci + fark - std::copysign(serbest, fark));
        dilim.kilavuz << hedef;
    }
}

bool Yerlesim::kilavuzlardan_uzaklas(std::vector<DisEtiket>& disaridakiler, const std::vector<QString>& sayilar)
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
        const QRectF kutu = m_g.dilimler[e.dilim].etiket_kutusu.adjusted(-aralik, -aralik, aralik, aralik);
        double sinir = e.sinir;
        for (const DisEtiket& diger : disaridakiler) {
            if (diger.sag != e.sag)
                continue;
            const QPolygonF& kilavuz = m_g.dilimler[diger.dilim].kilavuz;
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
        yerinde_sigdir(e, sayilar);
    }
    return kaydi;
}

} // namespace

std::vector<QColor> dilim_renkleri(const std::vector<double>& degerler)
{
    const std::size_t havuz = renk_sirasi.size();
    const auto renk = [](std::size_t yer) { return renk_havuzu[yer]; };
    std::vector<std::size_t> cizilenler;
    for (std::size_t i = 0; i < degerler.size(); ++i)
        if (degerler[i] > 0)
            cizilenler.push_back(i);
    const std::size_t n = cizilenler.size();
    std::vector<std::size_t> yerler(degerler.size()); // each category's place in the pool
    std::array<bool, renk_havuzu.size()> kullanilan{};
    for (std::size_t k = 0; k < n; ++k) {
        yerler[cizilenler[k]] = renk_sirasi[k % havuz];
        if (k + 1 < n)
            kullanilan[yerler[cizilenler[k]]] = true;
    }

    // The slice that closes the circle may come too near the first: it takes the next colour of
    // the order that is far enough from both its neighbours and, while the pie has colours to
    // spare, that no other slice has.
    if (n >= 3) {
        std::size_t& son = yerler[cizilenler.back()];
        const QRgb onceki = renk(yerler[cizilenler[n - 2]]);
        const QRgb ilk = renk(yerler[cizilenler.front()]);
        for (std::size_t s = 0; s < havuz && renk_farki(renk(son), ilk) < komsu_renk_farki; ++s) {
            const std::size_t aday = renk_sirasi[(n + s) % havuz];
            if (!(n <= havuz && kullanilan[aday]) && renk_farki(renk(aday), onceki) >= komsu_renk_farki
                && renk_farki(renk(aday), ilk) >= komsu_renk_farki)
                son = aday;
        }
    }
    if (n > 0)
        kullanilan[yerler[cizilenler.back()]] = true;

    std::size_t sira = n;
    for (std::size_t i = 0; i < degerler.size(); ++i) {
        if (degerler[i] > 0)
            continue;
        const bool bos_renk_var = std::find(kullanilan.begin(), kullanilan.end(), false) != kullanilan.end();
        while (bos_renk_var && kullanilan[renk_sirasi[sira % havuz]])
            ++sira;
        yerler[i] = renk_sirasi[sira++ % havuz];
        kullanilan[yerler[i]] = true;
    }
    std::vector<QColor> renkler;
    for (std::size_t yer : yerler)
        renkler.emplace_back(renk(yer));
    return renkler;
}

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

Anahtar anahtari_diz(const QString& baslik, const QStringList& adlar, double ust)
{
    const double pay = pt(kenar_payi);
    Anahtar a;
    a.baslik = sarili_yazi(baslik, baslik_boyu, QColor(ana_renk), yazi_solu, yazi_sagi, ust);
    const double y = satirlarin_alti(a.baslik, ust) + 2 * pay;
    const double sutun_eni = (yazi_sagi - yazi_solu) / anahtar_sutunu;
    const double kutu = pt(anahtar_kutusu);
    const double satir = pt(anahtar_satiri);
    const double ad_eni = sutun_eni - kutu - 4 * pay;
    const Dizgiler ad_dizgileri = metinleri_sigdir(adlar, kalin_yuz, adlarin_kurali(ayni_oda(ad_eni)));
    const QFont& font = ad_dizgileri.font;
    const QFontMetricsF olcu(font);
    const double ad_kaymasi = olcu.capHeight() / 2;
    // A row is as tall as its longest name; its lines beyond the first move the rows below down.
    double fazla = 0;
    const auto n = static_cast<std::size_t>(adlar.size());
    for (std::size_t bas = 0; bas < n; bas += anahtar_sutunu) {
        const double satir_ustu = y + satir * static_cast<double>(bas / anahtar_sutunu) + fazla;
        qsizetype en_cok = 1;
        for (std::size_t i = bas; i < std::min(n, bas + anahtar_sutunu); ++i) {
            const QStringList& satirlar = ad_dizgileri.satirlar[i];
            const double sol = yazi_solu + static_cast<double>(i - bas) * sutun_eni;
            AnahtarGirdisi girdi{QRectF(sol, satir_ustu, kutu, kutu), {}};
            const double taban = girdi.kutu.center().y() + ad_kaymasi;
            for (qsizetype k = 0; k < satirlar.size(); ++k)
                girdi.ad.push_back(yazi(satirlar[k], font, Qt::black,
                                        QPointF(girdi.kutu.right() + 2 * pay,
                                                taban + olcu.lineSpacing() * static_cast<double>(k))));
            a.girdiler.push_back(std::move(girdi));
            en_cok = std::max(en_cok, satirlar.size());
        }
        fazla += olcu.lineSpacing() * static_cast<double>(en_cok - 1);
    }
    a.alt = y + (satir * std::ceil(static_cast<double>(n) / anahtar_sutunu) + fazla + pay);
    return a;
}

SiklikTablosu siklik_tablosunu_diz(const VeriKumesi& veri, const QString& toplam_metni, double ust)
{
    struct Satir {
        QString ad, deger;
        QColor renk;
    };
    const QColor ana(ana_renk);
    std::vector<Satir> satirlar;
    for (std::size_t i = 0; i < veri.degerler.size(); ++i)
        satirlar.push_back({veri.kategoriler[static_cast<qsizetype>(i)], sayi_yaz(veri.degerler[i]), Qt::black});
    satirlar.push_back({QStringLiteral("Toplam"), toplam_metni, ana});
    const auto toplam_satir = static_cast<int>(satirlar.size());
    const int grup = std::min(anahtar_sutunu, (toplam_satir + tablo_grubu_satiri - 1) / tablo_grubu_satiri);
    const int grup_satiri = (toplam_satir + grup - 1) / grup;
    const double pay = pt(kenar_payi);
    const double aralik = pt(tablo_grubu_araligi);
    const double grup_eni = (yazi_sagi - yazi_solu - aralik * (grup - 1)) / grup;
    const double tablo_satir = pt(tablo_satiri);
    const double ad_sutunu = grup_eni * tablo_ad_payi;
    const double deger_sutunu = grup_eni - ad_sutunu;
    // The heading's texts and then each row's, the name and the value, in one list: a text's
    // column is its place in the list.
    QStringList metinler{veri.x_label, veri.y_label};
    for (const Satir& s : satirlar)
        metinler << s.ad << s.deger;
    const Dizgiler dizgiler = metinleri_sigdir(metinler, kalin_yuz, adlarin_kurali([&](const QFont&, qsizetype k) {
        return (k % 2 == 0 ? ad_sutunu : deger_sutunu) - 2 * pay;
    }));
    const QFont& font = dizgiler.font;
    const QFontMetricsF olcu(font);
    const double yazi_kaymasi = olcu.capHeight() / 2;

    SiklikTablosu t;
    // The row of the texts `sira` (the heading 0) in two cells, as tall as the longer of its
    // texts; each text's lines are centred in the row's height, the name's from the left and the
    // value's across its cell. Gives the height the row takes beyond one line.
    const auto satir_ekle = [&](double x, double satir_ustu, std::size_t sira, const QColor& renk) {
        const QStringList& ad_satirlari = dizgiler.satirlar[2 * sira];
        const QStringList& deger_satirlari = dizgiler.satirlar[2 * sira + 1];
        const double fazla =
            olcu.lineSpacing() * static_cast<double>(std::max(ad_satirlari.size(), deger_satirlari.size()) - 1);
        const auto hucre = [&](double sol, double en, const QStringList& metin, bool ortali) {
            const QRectF kutu(sol, satir_ustu, en, tablo_satir + fazla);
            t.hucreler.push_back(kutu);
            const double ilk_taban =
                kutu.center().y() + yazi_kaymasi - olcu.lineSpacing() * static_cast<double>(metin.size() - 1) / 2;
            for (qsizetype k = 0; k < metin.size(); ++k) {
                const double sol_uc = ortali ? sol + (en - genislik(font, metin[k])) / 2 : sol + pay;
                t.yazilar.push_back(yazi(metin[k], font, renk,
                                         QPointF(sol_uc, ilk_taban + olcu.lineSpacing() * static_cast<double>(k))));
            }
        };
        hucre(x, ad_sutunu, ad_satirlari, false);
        hucre(x + ad_sutunu, deger_sutunu, deger_satirlari, true);
        return fazla;
    };
    double en_cok_fazla = 0;
    for (int k = 0; k < grup; ++k) {
        const double x = yazi_solu + k * (grup_eni + aralik);
        double fazla = satir_ekle(x, ust, 0, ana);
        for (int s = 0; s < grup_satiri && k * grup_satiri + s < toplam_satir; ++s) {
            const auto sira = static_cast<std::size_t>(k * grup_satiri + s);
            fazla += satir_ekle(x, ust + tablo_satir * (s + 1) + fazla, sira + 1, satirlar[sira].renk);
        }
        en_cok_fazla = std::max(en_cok_fazla, fazla);
    }
    t.alt = ust + (tablo_satir * (grup_satiri + 1) + en_cok_fazla);
    return t;
}

DaireGeometrisi daire_geometrisi(const VeriKumesi& veri)
{
    const std::vector<double>& degerler = veri.degerler;
    const std::size_t n = degerler.size();
    for (std::size_t i = 0; i < n; ++i)
        if (degerler[i] < 0)
            throw Hata(HataTuru::deger, QStringLiteral("Daire Grafiği negatif değer gösteremez: %1. değer %2.")
                                            .arg(i + 1)
                                            .arg(sayi_yaz(degerler[i])));
    double toplam = 0;
    for (double d : degerler)
        toplam += d;
    if (!(toplam > 0))
        throw Hata(HataTuru::deger, QStringLiteral("Daire Grafiği için değerlerin toplamı 0'dan büyük olmalı."));
    if (!std::isfinite(toplam))
        throw Hata(HataTuru::deger, QStringLiteral("Daire Grafiği için değerlerin toplamı çok büyük: değerleri küçültün."));

    DaireGeometrisi g;
    // A sum of typed decimals carries the binary rounding of each (0.1 + 0.2 is
    // 0.30000000000000004); fifteen significant digits give the sum the teacher would write.
    g.toplam = QString::number(toplam, 'g', 15).toDouble();
    g.merkez = QPointF(tuval_eni / 2, daire_alani / 2);
    g.yaricap = daire_capi / 2;
    const double pay = pt(kenar_payi);

    const std::vector<int> yuzdeler = en_buyuk_kalanla_yuvarla(degerler, 100);
    const std::vector<int> dereceler = en_buyuk_kalanla_yuvarla(degerler, 360);
    const std::vector<QColor> renkler = dilim_renkleri(degerler);
    const double en_buyuk = *std::max_element(degerler.begin(), degerler.end());
    double olcekli_toplam = 0;
    for (double d : degerler)
        olcekli_toplam += d / en_buyuk;
    // Each slice starts where the sum of the ones before it ends, so the last ends at 360 exactly.
    std::vector<QString> sayilar;
    double birikmis = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Dilim dilim;
        dilim.baslangic = birikmis / olcekli_toplam * 360;
        birikmis += degerler[i] / en_buyuk;
        dilim.aci = birikmis / olcekli_toplam * 360 - dilim.baslangic;
        dilim.yuzde = yuzdeler[i];
        dilim.derece = dereceler[i];
        dilim.renk = renkler[i];
        sayilar.push_back(yuzde_metni(degerler[i], yuzdeler[i]) + QStringLiteral(" (")
                          + derece_metni(degerler[i], dereceler[i]) + QLatin1Char(')'));
        if (degerler[i] > 0) {
            const QString& ad = veri.kategoriler[static_cast<qsizetype>(i)];
            dilim.etiket = ad.isEmpty() ? sayilar.back() : ad + QLatin1Char(' ') + sayilar.back();
        }
        g.dilimler.push_back(dilim);
    }

    double icerik_alti = daire_alani;
    if (veri.sayfa == Sayfa::cevap_anahtari) {
        Yerlesim yerlesim(veri, g);
        yerlesim.etiketleri_diz(sayilar);
        icerik_alti = std::max(icerik_alti, yerlesim.m_en_alt + 2 * pay);
    }

    Anahtar anahtar = anahtari_diz(veri.x_label, veri.kategoriler, icerik_alti);
    g.anahtar_basligi = std::move(anahtar.baslik);
    g.anahtar = std::move(anahtar.girdiler);
    double y = anahtar.alt;
    const QString toplam_metni = sayi_yaz(g.toplam);
    if (veri.sayfa == Sayfa::cevap_anahtari) {
        QString metin = QStringLiteral("Toplam: ") + toplam_metni;
        if (!veri.y_label.isEmpty())
            metin += QLatin1Char(' ') + veri.y_label;
        g.toplam_yazisi = sarili_yazi(metin, toplam_boyu, Qt::black, yazi_solu, yazi_sagi, y);
        y = satirlarin_alti(g.toplam_yazisi, y);
    } else {
        SiklikTablosu tablo = siklik_tablosunu_diz(veri, toplam_metni, y + pay);
        g.tablo_hucreleri = std::move(tablo.hucreler);
        g.tablo_yazilari = std::move(tablo.yazilar);
        y = tablo.alt;
    }

    // The footer's first line stands 0.03 of the height above the lower edge of a canvas made
    // tall enough that it clears what is above it; a title on more lines makes the canvas grow.
    // Its size depends on the width alone, so a trial on the square gives its height and place.
    const SarilanAltYazi deneme = alt_yaziyi_sar(veri.tur, veri.baslik, tuval_eni, daire_alani);
    const double taban_orani = deneme.etiket.capa.y() / daire_alani;
    const double yukselti = deneme.etiket.capa.y() - deneme.ust;
    const double boy = std::ceil((y + 3 * pay + yukselti) / taban_orani);
    g.alt_yazi = alt_yaziyi_sar(veri.tur, veri.baslik, tuval_eni, boy);
    g.boyut = QSize(static_cast<int>(tuval_eni), static_cast<int>(boy) + g.alt_yazi.uzama);
    g.ust_sinir = boy * taban_orani - yukselti;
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

    cizim.ekle(g.alt_yazi.etiket);
    for (const Yazi& y : g.alt_yazi.baslik)
        cizim.ekle(y);
    return cizim;
}
