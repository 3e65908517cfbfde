#include "daire_anahtari.h"

#include "metin.h"
#include "metin_sigdirma.h"
#include "sekil_stili.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using namespace sekil_stili;

constexpr double anahtar_solu = 0.1;             // fraction of the width: the key's left edge (and right margin)
constexpr double yazi_solu = anahtar_solu * daire_tuval_eni; // px, the left edge of the key, the total and the table
constexpr double yazi_sagi = daire_tuval_eni - yazi_solu;    // px, their right edge
constexpr int anahtar_sutunu = 3;
constexpr double anahtar_kutusu = 14;            // pt, the side of a colour box
constexpr double anahtar_satiri = 24;            // pt from one key row to the next
constexpr double anahtar_yazisi = 16;            // pt, the key's names and the table's texts
constexpr double anahtar_en_kucuk = 11;          // pt: a name that does not fit at this size is broken
constexpr int ad_en_cok_satir = 4;               // lines a name of the key or the table may take
constexpr int yazi_en_cok_satir = 3;             // lines the key's heading or the total may take
constexpr double baslik_boyu = 20;               // pt, the key's heading (the x caption)
constexpr double toplam_boyu = 18;               // pt

constexpr double tablo_satiri = 24;              // pt, a row of the pupil's frequency table
constexpr int tablo_grubu_satiri = 10;           // rows (with the total) beyond which the table is set side by side
constexpr double tablo_ad_payi = 0.62;           // share of a table's width taken by the names
constexpr double tablo_grubu_araligi = 10;       // pt between side-by-side tables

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

} // namespace

AnahtarYeri alttaki_anahtar() { return {yazi_solu, yazi_sagi, anahtar_sutunu}; }

Anahtar anahtari_diz(const QString& baslik, const QStringList& adlar, double ust, const AnahtarYeri& yer)
{
    const double pay = pt(kenar_payi);
    const auto sutun_sayisi = static_cast<std::size_t>(std::max(1, yer.sutun));
    Anahtar a;
    a.baslik = sarili_yazi(baslik, baslik_boyu, QColor(ana_renk), yer.sol, yer.sag, ust);
    const double y = satirlarin_alti(a.baslik, ust) + 2 * pay;
    const double sutun_eni = (yer.sag - yer.sol) / static_cast<double>(sutun_sayisi);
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
    for (std::size_t bas = 0; bas < n; bas += sutun_sayisi) {
        const double satir_ustu = y + satir * static_cast<double>(bas / sutun_sayisi) + fazla;
        qsizetype en_cok = 1;
        for (std::size_t i = bas; i < std::min(n, bas + sutun_sayisi); ++i) {
            const QStringList& satirlar = ad_dizgileri.satirlar[i];
            const double sol = yer.sol + static_cast<double>(i - bas) * sutun_eni;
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
    a.alt = y + (satir * std::ceil(static_cast<double>(n) / static_cast<double>(sutun_sayisi)) + fazla + pay);
    return a;
}

ToplamYazisi toplam_yazisini_diz(const QString& toplam_metni, const QString& birim, double ust, const AnahtarYeri& yer)
{
    QString metin = QStringLiteral("Toplam: ") + toplam_metni;
    if (!birim.isEmpty())
        metin += QLatin1Char(' ') + birim;
    ToplamYazisi t{sarili_yazi(metin, toplam_boyu, Qt::black, yer.sol, yer.sag, ust), 0};
    t.alt = satirlarin_alti(t.satirlar, ust);
    return t;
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
