#include "tablo.h"

#include "cetele.h"
#include "hata.h"
#include "metin.h"
#include "resim_satiri.h"
#include "yazitipleri.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int img_genislik = 2800;    // px, canvas width
constexpr int tablo_sol = 100;        // px
constexpr int tablo_sag = 2700;       // px
constexpr int tablo_ust = 150;        // px
constexpr int baslik_alani_h = 250;   // px, header band
constexpr int alt_alan_h = 500;       // px below the table for the footer and the note
constexpr int sutun_ayirici_x = 900;  // px
constexpr int metin_girintisi = 50;   // px from a cell's left edge to its text
constexpr int baslik_metni_y = 60;    // px from the table top to the header captions

constexpr int cerceve_kalinligi = 20;     // px
constexpr int baslik_cizgisi_kalinligi = 15; // px
constexpr int sutun_cizgisi_kalinligi = 15;  // px
constexpr int satir_cizgisi_kalinligi = 8;   // px

constexpr qint64 tek_kat_h = 400;     // px, a row with one line of marks or pictures
constexpr qint64 kat_araligi = 250;   // px added for every further line

constexpr int isim_yukari = 50;       // px a category name stands above the row's middle
constexpr int sayi_yukari = 20;       // px a number stands above the category name
constexpr int sayi_girintisi = 150;   // px from the column line to a number
constexpr int isaret_girintisi = 60;  // px from the column line to the marks or pictures
constexpr int cetele_y = 80;          // px from the row top to the tally reference point
constexpr int sekil_y = 40;           // px from the row top to the picture grid

constexpr int alt_satir_y = 100;      // px from the table bottom to the footer
constexpr int not_y = 120;            // px from the footer to the units note
constexpr int alt_baslik_girintisi = 450; // px from the table's left edge to the footer title
constexpr int sag_pay = 50;           // px kept free at the right edge by the footer and the note
constexpr int anahtar_boslugu = 30;   // px from the picture before the note of a pupil's page to its text

// Texts that do not fit their cell: they keep this gap to a line or the frame beside them, and
// this much room inside the cell above and below; they shrink to no less than the given share
// of their size before they are broken onto lines.
constexpr int yazi_boslugu = 20;      // px
constexpr int hucre_payi = 30;        // px
constexpr double en_kucuk_oran = 0.6;
constexpr int alt_baslik_en_cok_satir = 3; // lines the footer title may take
const QString uc_nokta(QChar(0x2026)); // "…" ends a text cut short

constexpr int f_bold_px = 110;
constexpr int f_reg_px = 100;
constexpr int f_val_px = 130;
constexpr int f_footer_px = 110;

const QColor baslik_zemini(QStringLiteral("#f4fbf9"));

// A text placed by its left edge and the top of its ascender line; QPainter puts the baseline
// at the point it is given, so the baseline goes one ascent lower.
void yazi_ekle(Cizim& cizim, const QString& metin, const QFont& font, const QColor& renk, QPoint sol_ust)
{
    if (metin.isEmpty())
        return;
    const qreal taban = std::ceil(QFontMetricsF(font).ascent());
    cizim.ekle(Yazi{metin, font, renk, QPointF(sol_ust), QPointF(0, taban)});
}

// The font at a size at which `metin` ends before `sag_sinir`; the footer and note must stay
// on the canvas however long the title, caption or ratio.
QFont sigdir(QFont font, const QString& metin, int sol, int sag_sinir)
{
    const qreal bos_yer = sag_sinir - sol;
    qreal genislik = QFontMetricsF(font).horizontalAdvance(metin);
    if (genislik <= bos_yer)
        return font;
    int piksel = std::max(1, int(font.pixelSize() * bos_yer / genislik));
    font.setPixelSize(piksel);
    while (piksel > 1 && QFontMetricsF(font).horizontalAdvance(metin) > bos_yer)
        font.setPixelSize(--piksel);
    return font;
}

qreal genislik(const QFont& font, const QString& metin) { return QFontMetricsF(font).horizontalAdvance(metin); }

// `kelime` cut at grapheme boundaries into pieces no wider than `en` (a grapheme wider than `en`
// stands alone), so that an emoji or a letter with its marks is never split.
QStringList kelimeyi_bol(const QString& kelime, const QFont& font, qreal en)
{
    QStringList parcalar;
    QTextBoundaryFinder sinir(QTextBoundaryFinder::Grapheme, kelime);
    qsizetype bas = 0;
    qsizetype son_sigan = 0;
    for (qsizetype yer = sinir.toNextBoundary(); yer != -1; yer = sinir.toNextBoundary()) {
        if (son_sigan > bas && genislik(font, kelime.mid(bas, yer - bas)) > en) {
            parcalar << kelime.mid(bas, son_sigan - bas);
            bas = son_sigan;
        }
        son_sigan = yer;
    }
    parcalar << kelime.mid(bas);
    return parcalar;
}

// `metin` broken at blanks into lines no wider than `en`, greedily; a word wider than `en` is
// cut where it must.
QStringList satirlara_bol(const QString& metin, const QFont& font, qreal en)
{
    QStringList satirlar;
    QString satir;
    for (const QString& kelime : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString aday = satir.isEmpty() ? kelime : satir + QLatin1Char(' ') + kelime;
        if (genislik(font, aday) <= en) {
            satir = aday;
            continue;
        }
        if (!satir.isEmpty())
            satirlar << satir;
        satir = kelime;
        if (genislik(font, kelime) <= en)
            continue;
        QStringList parcalar = kelimeyi_bol(kelime, font, en);
        satir = parcalar.takeLast();
        satirlar << parcalar;
    }
    if (!satir.isEmpty())
        satirlar << satir;
    return satirlar;
}

// A text set to fit: its font and its lines, from the top.
struct Dizgi {
    QFont font;
    QStringList satirlar;
};

// How `metin` fits a box `en` px wide and `boy` px tall: on one line at the font's own size
// when it fits; else on one line set smaller, down to 60 % of that size; else at 60 % on as many
// lines as `boy` holds, broken at blanks and, for a word wider than the box, inside the word.
// Text beyond the last line that fits is cut off, and the last line ends with "…".
Dizgi sigdirilmis(const QString& metin, QFont font, qreal en, qreal boy)
{
    const int tam_boy = font.pixelSize();
    const int en_kucuk = std::max(1, int(std::ceil(tam_boy * en_kucuk_oran)));
    for (int piksel = tam_boy; piksel >= en_kucuk; --piksel) {
        font.setPixelSize(piksel);
        if (genislik(font, metin) <= en)
            return {font, {metin}};
    }
    QStringList satirlar = satirlara_bol(metin, font, en);
    const QFontMetricsF olcu(font);
    const qreal fazla_satir = std::floor((boy - olcu.height()) / olcu.lineSpacing());
    const qsizetype sigan_satir = fazla_satir < qreal(satirlar.size()) ? qsizetype(std::max<qreal>(fazla_satir, 0)) + 1
                                                                        : satirlar.size();
    if (satirlar.size() > sigan_satir) {
        satirlar.resize(sigan_satir);
        satirlar.back() = olcu.elidedText(satirlar.back() + uc_nokta, Qt::ElideRight, en);
    }
    return {font, satirlar};
}

// Lines one line spacing apart whose block is centred on the height `orta`.
void ortalayarak_yaz(Cizim& cizim, const Dizgi& dizgi, const QColor& renk, int x, qreal orta)
{
    const QFontMetricsF olcu(dizgi.font);
    const qreal ust = orta - (olcu.height() + olcu.lineSpacing() * qreal(dizgi.satirlar.size() - 1)) / 2;
    for (qsizetype k = 0; k < dizgi.satirlar.size(); ++k)
        yazi_ekle(cizim, dizgi.satirlar[k], dizgi.font, renk,
                  {x, int(std::lround(ust + olcu.lineSpacing() * qreal(k)))});
}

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
    const QFont tek_satir = sigdir(font, metin, sol, sag_sinir);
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

// The lines of marks or pictures a value fills, or nothing when it would fill more than `en_cok_kat`.
std::optional<qint64> kat_sayisi(GrafikTuru tur, double deger, double oran_degeri, qint64 en_cok_kat)
{
    switch (tur) {
    case GrafikTuru::siklik:
        return 1;
    case GrafikTuru::cetele:
        if (std::trunc(deger) > double(en_cok_kat * kat_basi_birim))
            return std::nullopt;
        return cetele_kat_sayisi(deger);
    case GrafikTuru::sekil:
    case GrafikTuru::nesne:
        // Written so that an infinite quotient (a huge value, a tiny ratio) counts as too many.
        if (!(std::trunc(reel_taban_bol(deger, oran_degeri)) <= double(en_cok_kat * satir_basi_sekil)))
            return std::nullopt;
        return sekil_kat_sayisi(deger, oran_degeri);
    case GrafikTuru::sutun:
        break;
    }
    Q_UNREACHABLE(); // no table: tablo_ciz refuses it
}

QString satir_adi(std::size_t i, const QStringList& kategoriler)
{
    return QStringLiteral("%1. satır (%2)").arg(i + 1).arg(kirp(kategoriler[qsizetype(i)]));
}

// A row that alone is taller than a canvas may be: names the row, the most one row holds and
// what helps for the kind (the ratio only where there is one).
Hata satir_sigmaz(GrafikTuru tur, std::size_t i, const QStringList& kategoriler, double deger, double oran_degeri,
                  qint64 en_cok_kat)
{
    const QString satir = satir_adi(i, kategoriler);
    switch (tur) {
    case GrafikTuru::cetele: {
        const qint64 en_cok = std::max<qint64>(en_cok_kat, 0) * kat_basi_birim;
        return Hata(QStringLiteral("%1 çizilemeyecek kadar uzun olurdu: %2 değerinin çetele çizgileri tek başına "
                                   "resmin en büyük boyunu aşıyor. Bir satıra en çok %3 çizgi sığar; bu satırın "
                                   "değerini en çok %3 yapın.")
                        .arg(satir, sayi_yaz(deger), QString::number(en_cok)));
    }
    case GrafikTuru::sekil:
    case GrafikTuru::nesne:
        break;
    case GrafikTuru::siklik: // a number always fits its row
    case GrafikTuru::sutun:  // no table: tablo_ciz refuses it
        Q_UNREACHABLE();
    }
    const qint64 en_cok = std::max<qint64>(en_cok_kat, 0) * satir_basi_sekil;
    return Hata(QStringLiteral("%1 çizilemeyecek kadar uzun olurdu: %2 değeri %3 oranıyla tek başına resmin en "
                               "büyük boyunu aşan sayıda şekil gerektiriyor. Bir satıra en çok %4 şekil sığar; bu "
                               "satırın değerini küçültün (bu oranla en çok %5) ya da oranı büyütün.")
                    .arg(satir, sayi_yaz(deger), sayi_yaz(oran_degeri), QString::number(en_cok),
                         sayi_yaz(double(en_cok) * oran_degeri)));
}

} // namespace

Cizim tablo_ciz(const VeriKumesi& veri)
{
    const GrafikTuru tur = veri.tur;
    const bool bos_kagit = veri.sayfa == Sayfa::bos_kagit;
    if (tur_bilgisi(tur).cizici != CiziciAilesi::tablo)
        throw Hata(QStringLiteral("'%1' bir tablo türü değil: listeden bir tür seçin.").arg(tur_adi(tur)));
    const QStringList& kategoriler = veri.kategoriler;
    const std::vector<double>& degerler = veri.degerler;
    const double oran_degeri = veri.oran_degeri;

    // One face for all four roles, so they never mix Arial with its stand-in.
    const QFont yuz = tablo_yazitipi(f_reg_px);
    const auto boyutta = [&](int piksel) {
        QFont f = yuz;
        f.setPixelSize(piksel);
        return f;
    };
    const QFont f_bold = boyutta(f_bold_px);
    const QFont f_reg = boyutta(f_reg_px);
    const QFont f_val = boyutta(f_val_px);
    const QFont f_footer = boyutta(f_footer_px);
    const QColor ana(ana_renk);

    // The footer and the note are laid out first: the lines they take below the table leave
    // that much less of the canvas to the rows.
    const int sag_sinir = img_genislik - sag_pay;
    const QString baslik_satiri = alt_baslik(tur, veri.baslik);
    const int baslik_x = tablo_sol + alt_baslik_girintisi;
    const Dizgi baslik_dizgisi = alt_basligi_diz(baslik_satiri, f_footer, baslik_x, sag_sinir);
    const qint64 baslik_uzamasi = ek_satirlar_boyu(baslik_dizgisi);

    // The note tells the ratio as it is whenever a picture stands for other than one unit. A
    // note too long for one line goes on as many as it needs, and the canvas grows to hold them.
    // The pupil's page of "Şekil Grafiği" shows what to draw: the note, whatever the ratio, after
    // one copy of the shared picture as tall as the note's line. Without a picture to open (no
    // row had pictures to draw) the note stands alone.
    const QString& y_label = veri.y_label;
    const bool sekil_anahtari = bos_kagit && tur_bilgisi(tur).resimler == ResimDuzeni::ortak;
    const int not_satir_boyu = int(std::ceil(QFontMetricsF(f_footer).height())); // px, ascender to descender
    QImage anahtar_resmi;
    if (sekil_anahtari && !veri.resim_yollari.front().isEmpty())
        anahtar_resmi = resim_ac(veri.resim_yollari.front())
                            .scaled(not_satir_boyu, not_satir_boyu, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int not_x = anahtar_resmi.isNull() ? tablo_sol : tablo_sol + anahtar_resmi.width() + anahtar_boslugu;
    Dizgi not_dizgisi;
    if (resimli(tur) && (oran_degeri != 1 || sekil_anahtari))
        not_dizgisi = sigdirilmis(
            QStringLiteral("Not: Her şekil %1 %2 göstermektedir.").arg(sayi_yaz(oran_degeri), y_label), f_footer,
            sag_sinir - not_x, std::numeric_limits<qreal>::infinity());
    const qreal not_satir_araligi = QFontMetricsF(not_dizgisi.font).lineSpacing();
    const qint64 not_uzamasi = ek_satirlar_boyu(not_dizgisi);

    // Everything that can fail on the numbers is settled before the canvas is described. A
    // row alone too tall for any canvas is refused by name with the most a row holds; rows
    // that fit one by one but not together are refused for their number.
    const qint64 en_cok_boy = tuval_en_uzun_kenari(img_genislik);
    const qint64 alt_kisim = alt_alan_h + baslik_uzamasi + not_uzamasi;
    const qint64 satir_payi = en_cok_boy - (tablo_ust + baslik_alani_h) - alt_kisim; // px the rows may take
    const qint64 en_cok_kat = satir_payi < tek_kat_h ? 0 : (satir_payi - tek_kat_h) / kat_araligi + 1;
    std::vector<qint64> satir_yukseklikleri;
    std::vector<QString> sayi_metinleri;
    for (std::size_t i = 0; i < degerler.size(); ++i) {
        try {
            const std::optional<qint64> kat = kat_sayisi(tur, degerler[i], oran_degeri, en_cok_kat);
            if (!kat)
                throw satir_sigmaz(tur, i, kategoriler, degerler[i], oran_degeri, en_cok_kat);
            satir_yukseklikleri.push_back(tek_kat_h + (*kat - 1) * kat_araligi);
            // Through the double, not int64, so that 1e20 shows all its twenty-one digits.
            if (tur == GrafikTuru::siklik)
                sayi_metinleri.push_back(sayi_yaz(std::trunc(degerler[i])));
        } catch (const Hata& hata) {
            if (!hata.mesaj().startsWith(satir_adi(i, kategoriler)))
                throw Hata(QStringLiteral("%1: %2").arg(satir_adi(i, kategoriler), hata.mesaj()));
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
    const qint64 tablo_alt = tablo_ust + baslik_alani_h + satirlar_boyu;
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
                      .arg(img_genislik)
                      .arg(tablo_ust + baslik_alani_h + satirlar_toplami + alt_kisim)
                : QString();
            throw Hata(QStringLiteral("Boş çalışma kâğıdı çizilemeyecek kadar uzun olurdu (%1 × %2 piksel; en çok "
                                      "%3 piksel): öğrenci sayfasında her satır en uzun satır kadar yüksektir ve %4 "
                                      "satır × %5 piksel sığmıyor. En uzun satır: %6.%7 %8")
                           .arg(img_genislik)
                           .arg(yukseklik)
                           .arg(en_cok_boy)
                           .arg(satir_sayisi)
                           .arg(en_uzun)
                           .arg(en_uzun_satir, cevap_anahtari, ne_yapmali));
        }
        const QString ne_yapmali = tur == GrafikTuru::siklik
            ? QStringLiteral("Satır sayısını azaltın.")
            : resimli(tur) ? QStringLiteral("Satır sayısını azaltın, değerleri küçültün ya da oranı büyütün.")
                           : QStringLiteral("Satır sayısını azaltın ya da değerleri küçültün.");
        // Every row of a frequency table is as tall as the others: none is worth naming.
        const QString en_uzunu
            = tur == GrafikTuru::siklik ? QString() : QStringLiteral(" En uzun satır: %1.").arg(en_uzun_satir);
        throw Hata(QStringLiteral("Tablo çizilemeyecek kadar uzun olurdu (%1 × %2 piksel; en çok %3 piksel): "
                                  "satırlar tek tek sığıyor ama %4 satır birlikte sığmıyor.%5 %6")
                       .arg(img_genislik)
                       .arg(yukseklik)
                       .arg(en_cok_boy)
                       .arg(satir_sayisi)
                       .arg(en_uzunu, ne_yapmali));
    }
    if (bos_kagit)
        std::ranges::fill(satir_yukseklikleri, en_uzun);
    tuval_boyutu_denetle(img_genislik, yukseklik);

    Cizim cizim;
    cizim.boyut = QSize(img_genislik, int(yukseklik));
    cizim.zemin = Qt::white;

    cizim.ekle(DoluDikdortgen{QRect(QPoint(tablo_sol, tablo_ust), QPoint(tablo_sag, tablo_ust + baslik_alani_h)),
                              baslik_zemini});
    cizim.ekle(CerceveDikdortgen{QRect(QPoint(tablo_sol, tablo_ust), QPoint(tablo_sag, int(tablo_alt))),
                                 cerceve_kalinligi, ana});
    const int ilk_satir_y = tablo_ust + baslik_alani_h;
    cizim.ekle(Cizgi{QPointF(tablo_sol, ilk_satir_y), QPointF(tablo_sag, ilk_satir_y), baslik_cizgisi_kalinligi, ana});
    cizim.ekle(Cizgi{QPointF(sutun_ayirici_x, tablo_ust), QPointF(sutun_ayirici_x, tablo_alt),
                     sutun_cizgisi_kalinligi, ana});
    // Texts keep clear of the column line, the frame and the lines above and below their cell.
    const int sol_hucre_sonu = sutun_ayirici_x - sutun_cizgisi_kalinligi / 2 - yazi_boslugu;
    const int sag_hucre_sonu = tablo_sag - cerceve_kalinligi - yazi_boslugu;
    hucreye_yaz(cizim, veri.x_label, f_bold, Qt::black,
                {tablo_sol + metin_girintisi, tablo_ust + baslik_metni_y}, sol_hucre_sonu, tablo_ust + hucre_payi,
                ilk_satir_y - hucre_payi);
    hucreye_yaz(cizim, y_label, f_bold, Qt::black, {sutun_ayirici_x + metin_girintisi, tablo_ust + baslik_metni_y},
                sag_hucre_sonu, tablo_ust + hucre_payi, ilk_satir_y - hucre_payi);

    int mevcut_y = ilk_satir_y;
    for (qsizetype i = 0; i < kategoriler.size(); ++i) {
        const int bu_satir_h = int(satir_yukseklikleri[std::size_t(i)]);
        const double deger = degerler[std::size_t(i)];
        const int y_metin_orta = mevcut_y + bu_satir_h / 2 - isim_yukari;
        hucreye_yaz(cizim, kategoriler[i], f_reg, Qt::black, {tablo_sol + metin_girintisi, y_metin_orta},
                    sol_hucre_sonu, mevcut_y + hucre_payi, mevcut_y + bu_satir_h - hucre_payi);

        // The pupil's page leaves the right cell to the pupils.
        if (!bos_kagit) {
            switch (tur) {
            case GrafikTuru::siklik: {
                // A number is never broken: it is set as small as its cell needs.
                const QString& sayi = sayi_metinleri[std::size_t(i)];
                const QPoint sayi_yeri(sutun_ayirici_x + sayi_girintisi, y_metin_orta - sayi_yukari);
                const QFont f_sayi = sigdir(f_val, sayi, sayi_yeri.x(), sag_hucre_sonu);
                if (f_sayi.pixelSize() == f_val.pixelSize())
                    yazi_ekle(cizim, sayi, f_val, Qt::black, sayi_yeri);
                else
                    ortalayarak_yaz(cizim, {f_sayi, {sayi}}, Qt::black, sayi_yeri.x(),
                                    sayi_yeri.y() + QFontMetricsF(f_val).height() / 2);
                break;
            }
            case GrafikTuru::cetele:
                cetele_ciz_maks_zoom(cizim, sutun_ayirici_x + isaret_girintisi, mevcut_y + cetele_y, deger);
                break;
            case GrafikTuru::sekil:
            case GrafikTuru::nesne:
                sekilleri_diz(cizim, sutun_ayirici_x + isaret_girintisi, mevcut_y + sekil_y, deger, oran_degeri,
                              veri.resim_yollari[i]);
                break;
            case GrafikTuru::sutun:
                Q_UNREACHABLE(); // no table: refused above
            }
        }

        // The last row has no separator: the frame's bottom edge closes it.
        if (i + 1 < kategoriler.size())
            cizim.ekle(Cizgi{QPointF(tablo_sol, mevcut_y + bu_satir_h), QPointF(tablo_sag, mevcut_y + bu_satir_h),
                             satir_cizgisi_kalinligi, ana});
        mevcut_y += bu_satir_h;
    }

    const int y_not = int(tablo_alt) + alt_satir_y;
    yazi_ekle(cizim, metne_cevir(alt_yazi_etiketi(tur)), f_footer, Qt::red, {tablo_sol, y_not});
    // A title on several lines starts each where its first starts, and what stands below the
    // footer moves down by the lines it adds.
    const qreal baslik_satir_araligi = QFontMetricsF(baslik_dizgisi.font).lineSpacing();
    for (qsizetype k = 0; k < baslik_dizgisi.satirlar.size(); ++k)
        yazi_ekle(cizim, baslik_dizgisi.satirlar[k], baslik_dizgisi.font, ana,
                  {baslik_x, y_not + int(std::lround(baslik_satir_araligi * qreal(k)))});
    const int y_alti = y_not + not_y + int(baslik_uzamasi);
    // The picture is centred on the note's first line.
    if (!anahtar_resmi.isNull())
        cizim.ekle(Resim{anahtar_resmi, QPoint(tablo_sol, y_alti + (not_satir_boyu - anahtar_resmi.height()) / 2)});
    for (qsizetype k = 0; k < not_dizgisi.satirlar.size(); ++k)
        yazi_ekle(cizim, not_dizgisi.satirlar[k], not_dizgisi.font, Qt::black,
                  {not_x, y_alti + int(std::lround(not_satir_araligi * qreal(k)))});
    return cizim;
}
