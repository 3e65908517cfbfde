#include "tablo.h"

#include "cetele.h"
#include "hata.h"
#include "metin.h"
#include "metin_sigdirma.h"
#include "olculer.h"
#include "renkler.h"
#include "resim_satiri.h"
#include "sayi_satiri.h"
#include "yazitipleri.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr int img_genislik = tablo_genisligi; // px
constexpr int tablo_sol = 100;        // px
constexpr int tablo_sag = 2700;       // px, on a canvas img_genislik wide
constexpr int tablo_ust = 150;        // px
constexpr int baslik_alani_h = 250;   // px, header band
constexpr int gruplu_baslik_alani_h = 400; // px, header band of several data groups: two rows
constexpr int alt_alan_h = 500;       // px below the table for the footer and the note
constexpr int sutun_ayirici_x = 900;  // px
constexpr int metin_girintisi = 50;   // px from a cell's left edge to its text
constexpr int baslik_metni_y = 60;    // px from the table top to the header captions

constexpr int cerceve_kalinligi = 20;     // px
constexpr int baslik_cizgisi_kalinligi = 15; // px
constexpr int sutun_cizgisi_kalinligi = 15;  // px
constexpr int satir_cizgisi_kalinligi = 8;   // px

constexpr qint64 tek_kat_h = tablo_satir_boyu; // px

constexpr int isim_yukari = 50;       // px a category name stands above the row's middle

constexpr int alt_satir_y = 100;      // px from the table bottom to the footer
constexpr int not_y = 120;            // px from the footer to the units note
constexpr int alt_baslik_girintisi = 450; // px from the table's left edge to the footer title
constexpr int sag_pay = 50;           // px kept free at the right edge by the footer and the note
constexpr int anahtar_boslugu = 30;   // px from the picture before the note of a pupil's page to its text

// Texts that do not fit their cell: they keep this gap to a line or the frame beside them, and
// this much room inside the cell above and below.
constexpr int yazi_boslugu = 20;      // px
constexpr int hucre_payi = 30;        // px
constexpr int alt_baslik_en_cok_satir = 3; // lines the footer title may take

constexpr int f_bold_px = 110;
constexpr int f_reg_px = tablo_ad_boyu;
constexpr int f_val_px = 130;
constexpr int f_footer_px = 110;

const QColor baslik_zemini(QStringLiteral("#f4fbf9"));

// Several data groups' numbers stand under the group names, a second header row under the
// values' caption.
bool gruplu(const VeriKumesi& veri) { return grup_sayisi(veri) > 1; }
int baslik_alani(const VeriKumesi& veri) { return gruplu(veri) ? gruplu_baslik_alani_h : baslik_alani_h; }

// The footer's distances grow with its text, so that larger text neither runs into the title
// beside it nor into the note below.
int yaziyla(int piksel, double carpan) { return int(std::lround(piksel * carpan)); }

// A text at its place `yer` in a cell that ends `sag_sinir` px across and runs from `ust` to
// `alt` down. A text that does not fit is set by the rule of `sigdirilmis`, centred on the
// middle of the line it would have taken.
void hucreye_yaz(Cizim& cizim, const QString& metin, const QFont& font, const QColor& renk, QPoint yer, int sag_sinir,
                 int ust, int alt)
{
    const qreal en = sag_sinir - yer.x();
    if (genislik(font, metin) <= en) {
        yazi_ekle(cizim, metin, font, renk, yer);
        return;
    }
    const qreal orta = yer.y() + QFontMetricsF(font).height() / 2;
    ortalayarak_yaz(cizim, sigdirilmis(metin, font, en, 2 * std::min(orta - ust, alt - orta)), renk, yer.x(), orta);
}

// The footer title: on one line, set smaller as far as it must down to 60 % of its size; a title
// still too long goes at 60 % onto up to three lines broken at blanks, the last ending with "…"
// when the title goes on beyond it.
Dizgi alt_basligi_diz(const QString& metin, const QFont& font, int sol, int sag_sinir)
{
    const QFont tek_satir = sigdir(font, metin, sag_sinir - sol);
    if (tek_satir.pixelSize() >= int(std::ceil(font.pixelSize() * en_kucuk_oran)))
        return {tek_satir, {metin}};
    QFont kucuk = font;
    kucuk.setPixelSize(std::max(1, int(std::ceil(font.pixelSize() * en_kucuk_oran))));
    const QFontMetricsF olcu(kucuk);
    // Half a pixel over, so that rounding never costs the third line.
    const qreal uc_satir = olcu.height() + olcu.lineSpacing() * (alt_baslik_en_cok_satir - 1) + 0.5;
    return sigdirilmis(metin, font, sag_sinir - sol, uc_satir);
}

// Height a block of lines adds below its first line.
qint64 ek_satirlar_boyu(const Dizgi& dizgi)
{
    if (dizgi.satirlar.size() < 2)
        return 0;
    return qint64(std::ceil(QFontMetricsF(dizgi.font).lineSpacing() * qreal(dizgi.satirlar.size() - 1)));
}

struct Yuzler {
    QFont bold, reg, val, footer;
};

Yuzler tablo_yuzleri(double carpan)
{
    // One face for all four roles, so they never mix Arial with its stand-in.
    const QFont yuz = tablo_yazitipi(f_reg_px);
    const auto boyutta = [&](int piksel) {
        QFont f = yuz;
        f.setPixelSize(int(std::lround(piksel * carpan)));
        return f;
    };
    return {boyutta(f_bold_px), boyutta(f_reg_px), boyutta(f_val_px), boyutta(f_footer_px)};
}

// What the kind's rows show decides the painter of the right cells, here and nowhere else.
std::unique_ptr<SatirCizici> satir_cizicisi(const VeriKumesi& veri, const Yuzler& yuz)
{
    switch (tur_bilgisi(veri.tur).tablo_satiri) {
    case TabloSatiri::sayi:
        return gruplu(veri) ? gruplu_sayi_satirlari(veri, yuz.val) : sayi_satirlari(veri, yuz.val);
    case TabloSatiri::cetele:
        return cetele_satirlari(veri);
    case TabloSatiri::resim:
        return resim_satirlari(veri);
    case TabloSatiri::tablo_degil:
        break;
    }
    throw Hata(HataTuru::tur, QStringLiteral("'%1' bir tablo türü değil: listeden bir tür seçin.").arg(tur_adi(veri.tur)));
}

// A header text in the cell from `sol` to `sag` and `ust` to `alt`: centred in it, or at its left
// edge set smaller or broken onto lines as hucreye_yaz sets a text that does not fit.
void ortaya_yaz(Cizim& cizim, const QString& metin, const QFont& font, int sol, int sag, int ust, int alt)
{
    const int ic_sol = sol + yazi_boslugu;
    const int ic_sag = sag - yazi_boslugu;
    const qreal en = genislik(font, metin);
    const int x = en <= ic_sag - ic_sol ? (sol + sag) / 2 - int(std::lround(en / 2)) : ic_sol;
    const int y = (ust + alt) / 2 - int(std::lround(QFontMetricsF(font).height() / 2));
    hucreye_yaz(cizim, metin, font, Qt::black, {x, y}, ic_sag, ust + hucre_payi, alt - hucre_payi);
}

// The header of several data groups over the columns `sutunlar` (grup_sutunlari): the
// categories' caption in the left cell, the values' caption over the groups' columns and their
// names in a second row under it, "Toplam" over the last column, and the lines between them
// down to the frame's bottom edge `tablo_alt`.
void grup_basliklarini_ciz(Cizim& cizim, const VeriKumesi& veri, const QFont& font, const std::vector<int>& sutunlar,
                           int ilk_satir_y, int tablo_alt)
{
    const QColor ana(ana_renk);
    const int orta_y = (tablo_ust + ilk_satir_y) / 2;
    const int toplam_sol = sutunlar[sutunlar.size() - 2];
    cizim.ekle(Cizgi{QPointF(sutun_ayirici_x, orta_y), QPointF(toplam_sol, orta_y), satir_cizgisi_kalinligi, ana});
    for (std::size_t k = 1; k + 2 < sutunlar.size(); ++k)
        cizim.ekle(Cizgi{QPointF(sutunlar[k], orta_y), QPointF(sutunlar[k], tablo_alt), satir_cizgisi_kalinligi, ana});
    cizim.ekle(Cizgi{QPointF(toplam_sol, tablo_ust), QPointF(toplam_sol, tablo_alt), sutun_cizgisi_kalinligi, ana});

    const int sutun_payi = sutun_cizgisi_kalinligi / 2;
    ortaya_yaz(cizim, veri.x_label, font, tablo_sol + cerceve_kalinligi, sutun_ayirici_x - sutun_payi, tablo_ust,
               ilk_satir_y);
    ortaya_yaz(cizim, veri.y_label, font, sutun_ayirici_x + sutun_payi, toplam_sol - sutun_payi, tablo_ust, orta_y);
    // The groups' names share the size that the widest leaves it, as one row of headers.
    QFont ad_yuzu = font;
    for (std::size_t k = 0; k + 2 < sutunlar.size(); ++k) {
        const QFont sigan = sigdir(font, veri.grup_adlari.value(qsizetype(k)),
                                   sutunlar[k + 1] - sutunlar[k] - 2 * (sutun_payi + yazi_boslugu));
        if (sigan.pixelSize() < ad_yuzu.pixelSize())
            ad_yuzu = sigan;
    }
    for (std::size_t k = 0; k + 2 < sutunlar.size(); ++k)
        ortaya_yaz(cizim, veri.grup_adlari.value(qsizetype(k)), ad_yuzu, sutunlar[k] + sutun_payi,
                   sutunlar[k + 1] - sutun_payi, orta_y, ilk_satir_y);
    ortaya_yaz(cizim, QStringLiteral("Toplam"), font, toplam_sol + sutun_payi, sutunlar.back() - cerceve_kalinligi,
               tablo_ust, ilk_satir_y);
}

TabloGeometrisi geometri(const VeriKumesi& veri, const Yuzler& yuz, const SatirCizici& sag_hucre)
{
    const GrafikTuru tur = veri.tur;
    const bool bos_kagit = veri.sayfa == Sayfa::bos_kagit;
    const QStringList& kategoriler = veri.kategoriler;
    const std::vector<double>& degerler = veri.degerler;
    const double oran_degeri = veri.oran_degeri;
    TabloGeometrisi g;

    // The footer and the note are laid out first: the lines they take below the table leave
    // that much less of the canvas to the rows.
    g.genislik = veri.kagit.tablo_eni.value_or(img_genislik);
    const int sag_sinir = g.genislik - sag_pay;
    const QString baslik_satiri = alt_baslik(tur, veri.baslik);
    const double carpan = veri.kagit.tablo_yazisi;
    g.baslik = alt_basligi_diz(baslik_satiri, yuz.footer, tablo_sol + yaziyla(alt_baslik_girintisi, carpan), sag_sinir);
    g.baslik_uzamasi = ek_satirlar_boyu(g.baslik);

    // The note tells the ratio as it is whenever a picture stands for other than one unit. A
    // note too long for one line goes on as many as it needs, and the canvas grows to hold them.
    // The pupil's page of "Şekil Grafiği" shows what to draw: the note, whatever the ratio, after
    // one copy of the shared picture as tall as the note's line. Without a picture (no row had
    // pictures to draw) the note stands alone; a picture that could not be opened fails here.
    const bool sekil_anahtari = bos_kagit && tur_bilgisi(tur).resimler == ResimDuzeni::ortak;
    g.not_satir_boyu = int(std::ceil(QFontMetricsF(yuz.footer).height()));
    if (sekil_anahtari) {
        const QImage& resim = veri.satir_resimleri.front().resim();
        if (!resim.isNull())
            g.anahtar_resmi = resim.scaled(g.not_satir_boyu, g.not_satir_boyu, Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
    }
    g.not_x = g.anahtar_resmi.isNull() ? tablo_sol : tablo_sol + g.anahtar_resmi.width() + anahtar_boslugu;
    if (resimli(tur) && (oran_degeri != 1 || sekil_anahtari))
        g.not_metni = sigdirilmis(
            QStringLiteral("Not: Her şekil %1 %2 göstermektedir.").arg(sayi_yaz(oran_degeri), veri.y_label),
            yuz.footer, sag_sinir - g.not_x, std::numeric_limits<qreal>::infinity());
    const qint64 not_uzamasi = ek_satirlar_boyu(g.not_metni);

    // Everything that can fail on the numbers is settled before the canvas is described. A
    // row alone too tall for any canvas is refused by name with the most a row holds; rows
    // that fit one by one but not together are refused for their number.
    const qint64 kat_arasi = sag_hucre.kat_araligi(); // px
    const qint64 en_cok_boy = tuval_en_uzun_kenari(g.genislik);
    // Only the distances down to the note grow; the room the PNG keeps under it is enough.
    const qint64 alt_kisim = alt_alan_h + yaziyla(alt_satir_y + not_y, carpan) - (alt_satir_y + not_y) + g.baslik_uzamasi
        + not_uzamasi;
    const qint64 satir_payi = en_cok_boy - (tablo_ust + baslik_alani(veri)) - alt_kisim; // px the rows may take
    const qint64 en_cok_kat = satir_payi < tek_kat_h ? 0 : (satir_payi - tek_kat_h) / kat_arasi + 1;
    std::vector<qint64>& satir_yukseklikleri = g.satir_yukseklikleri;
    for (std::size_t i = 0; i < degerler.size(); ++i) {
        try {
            satir_yukseklikleri.push_back(tek_kat_h + (sag_hucre.kat_sayisi(i, en_cok_kat) - 1) * kat_arasi);
        } catch (const Hata& hata) {
            if (!hata.mesaj().startsWith(satir_adi(i, kategoriler)))
                throw hata.onune_ekle(satir_adi(i, kategoriler) + QStringLiteral(": "));
            throw;
        }
    }
    // The first of the tallest rows; a data set has at least one.
    const std::size_t en_uzun_sira
        = std::size_t(std::ranges::max_element(satir_yukseklikleri) - satir_yukseklikleri.begin());
    const qint64 en_uzun = satir_yukseklikleri.empty() ? 0 : satir_yukseklikleri[en_uzun_sira];
    const qint64 satir_sayisi = qint64(satir_yukseklikleri.size());
    qint64 satirlar_toplami = 0;
    for (const qint64 h : satir_yukseklikleri)
        satirlar_toplami += h;
    // The pupil's page gives every row the height of the tallest, so that any answer fits and no
    // row's height gives its answer away.
    const qint64 satirlar_boyu = bos_kagit ? en_uzun * satir_sayisi : satirlar_toplami;
    const qint64 tablo_alt = tablo_ust + baslik_alani(veri) + satirlar_boyu;
    const qint64 yukseklik = tablo_alt + alt_kisim;
    if (satirlar_boyu > satir_payi) {
        const QString en_uzun_satir
            = QStringLiteral("%1, %2 piksel").arg(satir_adi(en_uzun_sira, kategoriler)).arg(en_uzun);
        if (bos_kagit && satirlar_boyu > satirlar_toplami) {
            const QString ne_yapmali = resimli(tur)
                ? QStringLiteral("Oranı büyütün, satır sayısını azaltın ya da en büyük değeri küçültün.")
                : QStringLiteral("Satır sayısını azaltın ya da en büyük değeri küçültün.");
            const QString cevap_anahtari = satirlar_toplami <= satir_payi
                ? QStringLiteral(" Cevap anahtarı çizilebilir (%1 × %2 piksel).")
                      .arg(g.genislik)
                      .arg(tablo_ust + baslik_alani(veri) + satirlar_toplami + alt_kisim)
                : QString();
            throw Hata(HataTuru::boyut, QStringLiteral("Boş çalışma kâğıdı çizilemeyecek kadar uzun olurdu (%1 × %2 piksel; en çok "
                                      "%3 piksel): öğrenci sayfasında her satır en uzun satır kadar yüksektir ve %4 "
                                      "satır × %5 piksel sığmıyor. En uzun satır: %6.%7 %8")
                           .arg(g.genislik)
                           .arg(yukseklik)
                           .arg(en_cok_boy)
                           .arg(satir_sayisi)
                           .arg(en_uzun)
                           .arg(en_uzun_satir, cevap_anahtari, ne_yapmali));
        }
        const UzunTabloOnerisi oneri = sag_hucre.uzun_tablo_onerisi();
        const QString ne_yapmali = oneri.ne_yapmali;
        const QString en_uzunu
            = oneri.en_uzunu_adlandir ? QStringLiteral(" En uzun satır: %1.").arg(en_uzun_satir) : QString();
        throw Hata(HataTuru::boyut, QStringLiteral("Tablo çizilemeyecek kadar uzun olurdu (%1 × %2 piksel; en çok %3 piksel): "
                                  "satırlar tek tek sığıyor ama %4 satır birlikte sığmıyor.%5 %6")
                       .arg(g.genislik)
                       .arg(yukseklik)
                       .arg(en_cok_boy)
                       .arg(satir_sayisi)
                       .arg(en_uzunu, ne_yapmali));
    }
    // Within `en_cok_boy`, the canvas passes the size check that saving the picture makes.
    if (bos_kagit)
        std::ranges::fill(satir_yukseklikleri, en_uzun);
    g.tablo_alt = int(tablo_alt);
    g.yukseklik = int(yukseklik);
    return g;
}


} // namespace

TabloGeometrisi tablo_geometrisi(const VeriKumesi& veri)
{
    const Yuzler yuz = tablo_yuzleri(veri.kagit.tablo_yazisi);
    return geometri(veri, yuz, *satir_cizicisi(veri, yuz));
}

Cizim tablo_ciz(const VeriKumesi& veri)
{
    const Yuzler yuz = tablo_yuzleri(veri.kagit.tablo_yazisi);
    const std::unique_ptr<SatirCizici> sag_hucre = satir_cizicisi(veri, yuz);
    const TabloGeometrisi g = geometri(veri, yuz, *sag_hucre);
    const QColor ana(ana_renk);

    Cizim cizim;
    cizim.boyut = QSize(g.genislik, g.yukseklik);
    // A wider canvas widens the right column; the margin at the right stays the PNG's.
    const int tablo_sagi = g.genislik - (img_genislik - tablo_sag);
    cizim.zemin = Qt::white;

    cizim.ekle(DoluDikdortgen{QRect(QPoint(tablo_sol, tablo_ust), QPoint(tablo_sagi, tablo_ust + baslik_alani(veri))),
                              baslik_zemini});
    cizim.ekle(CerceveDikdortgen{QRect(QPoint(tablo_sol, tablo_ust), QPoint(tablo_sagi, g.tablo_alt)),
                                 cerceve_kalinligi, ana});
    const int ilk_satir_y = tablo_ust + baslik_alani(veri);
    cizim.ekle(Cizgi{QPointF(tablo_sol, ilk_satir_y), QPointF(tablo_sagi, ilk_satir_y), baslik_cizgisi_kalinligi, ana});
    cizim.ekle(Cizgi{QPointF(sutun_ayirici_x, tablo_ust), QPointF(sutun_ayirici_x, g.tablo_alt),
                     sutun_cizgisi_kalinligi, ana});
    // Texts keep clear of the column line, the frame and the lines above and below their cell.
    const int sol_hucre_sonu = sutun_ayirici_x - sutun_cizgisi_kalinligi / 2 - yazi_boslugu;
    const int sag_hucre_sonu = tablo_sagi - cerceve_kalinligi - yazi_boslugu;
    const std::vector<int> sutunlar = grup_sutunlari(sutun_ayirici_x, tablo_sagi, grup_sayisi(veri));
    if (gruplu(veri)) {
        grup_basliklarini_ciz(cizim, veri, yuz.bold, sutunlar, ilk_satir_y, g.tablo_alt);
    } else {
        hucreye_yaz(cizim, veri.x_label, yuz.bold, Qt::black,
                    {tablo_sol + metin_girintisi, tablo_ust + baslik_metni_y}, sol_hucre_sonu,
                    tablo_ust + hucre_payi, ilk_satir_y - hucre_payi);
        hucreye_yaz(cizim, veri.y_label, yuz.bold, Qt::black,
                    {sutun_ayirici_x + metin_girintisi, tablo_ust + baslik_metni_y}, sag_hucre_sonu,
                    tablo_ust + hucre_payi, ilk_satir_y - hucre_payi);
    }

    const QStringList& kategoriler = veri.kategoriler;
    int mevcut_y = ilk_satir_y;
    for (qsizetype i = 0; i < kategoriler.size(); ++i) {
        const int bu_satir_h = int(g.satir_yukseklikleri[std::size_t(i)]);
        const int y_metin_orta = mevcut_y + bu_satir_h / 2 - isim_yukari;
        const std::size_t ad_basi = cizim.adimlar.size();
        hucreye_yaz(cizim, kategoriler[i], yuz.reg, Qt::black, {tablo_sol + metin_girintisi, y_metin_orta},
                    sol_hucre_sonu, mevcut_y + hucre_payi, mevcut_y + bu_satir_h - hucre_payi);
        // On paper that cuts the row, the name stands where a row of one line has it, and below
        // the row's top line however many lines it takes.
        if (bu_satir_h > tek_kat_h) {
            int ad_ustu = mevcut_y + bu_satir_h;
            for (std::size_t k = ad_basi; k < cizim.adimlar.size(); ++k)
                ad_ustu = std::min(ad_ustu, cizim.kapsamlar[k].top());
            const int kayma = std::max(int(tek_kat_h - bu_satir_h) / 2, mevcut_y + hucre_payi - ad_ustu);
            cizim.satir_adlari.push_back({ad_basi, cizim.adimlar.size(), mevcut_y, mevcut_y + bu_satir_h, kayma});
        }

        // The pupil's page leaves the right cell to the pupils.
        if (veri.sayfa != Sayfa::bos_kagit)
            sag_hucre->ciz(cizim, {sutun_ayirici_x, mevcut_y, bu_satir_h, y_metin_orta, sag_hucre_sonu, tablo_sagi},
                           std::size_t(i));

        // The last row has no separator: the frame's bottom edge closes it.
        if (i + 1 < kategoriler.size())
            cizim.ekle(Cizgi{QPointF(tablo_sol, mevcut_y + bu_satir_h), QPointF(tablo_sagi, mevcut_y + bu_satir_h),
                             satir_cizgisi_kalinligi, ana});
        mevcut_y += bu_satir_h;
        // Below the separator (or the frame's bottom edge), so that it stays on the upper page.
        cizim.kesme_yerleri.push_back(mevcut_y + satir_cizgisi_kalinligi / 2);
    }
    // Further pages begin with the header band and the thick line under it.
    cizim.tekrar_ust = tablo_ust;
    cizim.tekrar_alt = ilk_satir_y + (baslik_cizgisi_kalinligi + 1) / 2;
    std::ranges::sort(cizim.kat_kesmeleri);

    const double carpan = veri.kagit.tablo_yazisi;
    const int y_not = g.tablo_alt + yaziyla(alt_satir_y, carpan);
    yazi_ekle(cizim, metne_cevir(alt_yazi_etiketi(veri.tur)), yuz.footer, alt_yazi_etiket_rengi, {tablo_sol, y_not});
    // A title on several lines starts each where its first starts, and what stands below the
    // footer moves down by the lines it adds.
    const qreal baslik_satir_araligi = QFontMetricsF(g.baslik.font).lineSpacing();
    for (qsizetype k = 0; k < g.baslik.satirlar.size(); ++k)
        yazi_ekle(cizim, g.baslik.satirlar[k], g.baslik.font, ana,
                  {tablo_sol + yaziyla(alt_baslik_girintisi, carpan),
                   y_not + int(std::lround(baslik_satir_araligi * qreal(k)))});
    const int y_alti = y_not + yaziyla(not_y, carpan) + int(g.baslik_uzamasi);
    // The picture is centred on the note's first line.
    if (!g.anahtar_resmi.isNull())
        cizim.ekle(Resim{g.anahtar_resmi, QPoint(tablo_sol, y_alti + (g.not_satir_boyu - g.anahtar_resmi.height()) / 2)});
    const qreal not_satir_araligi = QFontMetricsF(g.not_metni.font).lineSpacing();
    for (qsizetype k = 0; k < g.not_metni.satirlar.size(); ++k)
        yazi_ekle(cizim, g.not_metni.satirlar[k], g.not_metni.font, Qt::black,
                  {g.not_x, y_alti + int(std::lround(not_satir_araligi * qreal(k)))});
    return cizim;
}
