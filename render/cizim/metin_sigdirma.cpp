/*
 * Fits text into a given room by measuring its advance width at whole pixel sizes. sigan_boyutta
 * steps the size down until a test holds, and metinleri_sigdir runs it over a list of texts that
 * share one font; when the floor is still too large, each text goes to elision, kisaltilmis or
 * satirlara_sigdir. metni_sigdir and sigdirilmis feed a single text into the same path, the latter
 * first turning a box height into a line count. Nothing is kept between calls.
 */
#include "metin_sigdirma.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// `kelime` cut at grapheme boundaries into pieces no wider than `en` (a grapheme wider than `en`
// stands alone).
QStringList kelimeyi_bol(const QString& kelime, const QFont& font, qreal en)
{
    QStringList parcalar;
    QTextBoundaryFinder sinir(QTextBoundaryFinder::Grapheme, kelime);
    qsizetype bas = 0;
    qsizetype son_sigan = 0;
    for (qsizetype yer = sinir.toNextBoundary(); yer != -1; yer = sinir.toNextBoundary()) {
        // A piece is closed only once it holds a grapheme, so the loop always advances. With `en`
        // 10 and graphemes 6 wide, the first is taken untested; the second makes 12, so the cut
        // falls before it.
        if (son_sigan > bas && genislik(font, kelime.mid(bas, yer - bas)) > en) {
            parcalar << kelime.mid(bas, son_sigan - bas);
            bas = son_sigan;
        }
        son_sigan = yer;
    }
    // The rest is always added, so the list is never empty and satirlara_bol may take its last
    // piece.
    parcalar << kelime.mid(bas);
    return parcalar;
}

} // namespace

qreal genislik(const QFont& font, const QString& metin) { return QFontMetricsF(font).horizontalAdvance(metin); }

QFont sigdir(QFont font, const QString& metin, qreal bos_yer)
{
    const qreal en = genislik(font, metin);
    if (en <= bos_yer)
        return font;
    // A first guess by proportion: 40 px, a width of 200 and a room of 150 give 30 px.
    int piksel = std::max(1, int(font.pixelSize() * bos_yer / en));
    font.setPixelSize(piksel);
    // Widths do not scale exactly with the size, so the guess may still be too wide. At 1 px the
    // loop stops, fitting or not.
    while (piksel > 1 && genislik(font, metin) > bos_yer)
        font.setPixelSize(--piksel);
    return font;
}

int oranli_en_kucuk(int piksel) { return std::max(1, int(std::ceil(piksel * en_kucuk_oran))); }

std::optional<QFont> sigan_boyutta(int en_buyuk, int en_kucuk, const Yuz& yuz,
                                   const std::function<bool(const QFont&)>& sigar)
{
    // With `en_buyuk` below `en_kucuk` nothing is tried and the result is empty.
    for (int piksel = en_buyuk; piksel >= en_kucuk; --piksel) {
        QFont font = yuz(piksel);
        if (sigar(font))
            return font;
    }
    return std::nullopt;
}

Oda ayni_oda(qreal en)
{
    // `en` is captured by value because the returned function outlives this call.
    return [en](const QFont&, qsizetype) { return en; };
}

Dizgiler metinleri_sigdir(const QStringList& metinler, const Yuz& yuz, const Sigdirma& kural, const Sigar& sigar)
{
    // A given `sigar` replaces the width test, and `kural.en` is then not called here.
    const auto sigiyor = [&](const QFont& font, const QString& metin, qsizetype k) {
        return sigar ? sigar(font, metin) : genislik(font, metin) <= kural.en(font, k);
    };
    const std::optional<QFont> sigan = sigan_boyutta(kural.en_buyuk, kural.en_kucuk, yuz, [&](const QFont& font) {
        for (qsizetype k = 0; k < metinler.size(); ++k)
            if (!sigiyor(font, metinler[k], k))
                return false;
        return true;
    });
    // The argument of value_or is evaluated even when a size was found, so `yuz` is also called
    // for the floor each time.
    Dizgiler d{sigan.value_or(yuz(kural.en_kucuk)), {}};
    d.satirlar.reserve(static_cast<std::size_t>(metinler.size()));
    for (qsizetype k = 0; k < metinler.size(); ++k) {
        const QString& metin = metinler[k];
        switch (kural.kisaltma) {
        case Kisaltma::yok:
            d.satirlar.push_back({metin});
            break;
        case Kisaltma::kenarda:
            d.satirlar.push_back({QFontMetricsF(d.font).elidedText(metin, Qt::ElideRight, kural.en(d.font, k))});
            break;
        case Kisaltma::sigana_kadar:
            d.satirlar.push_back({sigan || sigiyor(d.font, metin, k) ? metin : kisaltilmis(metin, [&](const QString& kisa) {
                return sigiyor(d.font, kisa, k);
            })});
            break;
        case Kisaltma::satirlara:
            // A size accepted by `sigar` keeps the text on one line, even if it is wider than
            // `kural.en`.
            d.satirlar.push_back(sigan ? QStringList{metin}
                                       : satirlara_sigdir(metin, d.font, kural.en(d.font, k), kural.en_cok_satir));
            break;
        }
    }
    return d;
}

Dizgi metni_sigdir(const QString& metin, const Yuz& yuz, const Sigdirma& kural, const Sigar& sigar)
{
    Dizgiler d = metinleri_sigdir({metin}, yuz, kural, sigar);
    return {d.font, std::move(d.satirlar.front())};
}

QStringList satirlara_bol(const QString& metin, const QFont& font, qreal en)
{
    QStringList satirlar;
    QString satir;
    // Runs of blanks count as one, and a text of blanks alone gives no lines.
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
        // The last piece stays open, so the words that follow can still join its line.
        satir = parcalar.takeLast();
        satirlar << parcalar;
    }
    if (!satir.isEmpty())
        satirlar << satir;
    return satirlar;
}

Dizgi sigdirilmis(const QString& metin, QFont font, qreal en, qreal boy)
{
    const Yuz yuz = [&font](int piksel) {
        QFont f = font;
        f.setPixelSize(piksel);
        return f;
    };
    const int en_kucuk = oranli_en_kucuk(font.pixelSize());
    const QFontMetricsF olcu(yuz(en_kucuk));
    // n lines take height + (n - 1) * lineSpacing. With height 12, spacing 14 and `boy` 45,
    // floor(33 / 14) = 2 more lines fit below the first, three in all.
    const qreal fazla_satir = std::floor((boy - olcu.height()) / olcu.lineSpacing());
    // Compared as a floating value before the cast, since a huge `boy` would not fit the integer.
    // Each line holds at least one character, so the cap loses nothing; a box too low still gets
    // one line.
    const qsizetype sigan_satir = fazla_satir < qreal(metin.size()) ? qsizetype(std::max<qreal>(fazla_satir, 0)) + 1
                                                                     : metin.size() + 1;
    return metni_sigdir(metin, yuz, {font.pixelSize(), en_kucuk, ayni_oda(en), Kisaltma::satirlara, sigan_satir});
}

QStringList satirlara_sigdir(const QString& metin, const QFont& font, qreal en, qsizetype en_cok_satir)
{
    if (genislik(font, metin) <= en)
        return {metin};
    QStringList satirlar = satirlara_bol(metin, font, en);
    const qsizetype sigan_satir = std::max<qsizetype>(en_cok_satir, 1);
    if (satirlar.size() > sigan_satir) {
        satirlar.resize(sigan_satir);
        // The mark is added before eliding because text was dropped even if this line fits by
        // itself.
        satirlar.back() = QFontMetricsF(font).elidedText(satirlar.back() + uc_nokta, Qt::ElideRight, en);
    }
    return satirlar;
}

QString kisaltilmis(const QString& metin, const std::function<bool(const QString&)>& sigar)
{
    std::vector<qsizetype> sinirlar{0};
    QTextBoundaryFinder bulucu(QTextBoundaryFinder::Grapheme, metin);
    for (qsizetype yer = bulucu.toNextBoundary(); yer != -1; yer = bulucu.toNextBoundary())
        sinirlar.push_back(yer);
    // Trimming keeps a blank from standing before the mark: "Ali Veli" cut after four characters
    // gives "Ali…".
    const auto kisa = [&](std::size_t k) { return metin.left(sinirlar[k]).trimmed() + uc_nokta; };
    // A longer start reaches further, so the longest that fits is found by halving.
    std::size_t sigan = 0;
    std::size_t sigmayan = sinirlar.size();
    // `sigan` is 0 or known to fit; `sigmayan` is known not to fit or is past the end. With five
    // boundaries, 2 is tried first; if it fits and 3 does not, the search ends at 2.
    while (sigmayan - sigan > 1) {
        const std::size_t orta = (sigan + sigmayan) / 2;
        (sigar(kisa(orta)) ? sigan : sigmayan) = orta;
    }
    return kisa(sigan);
}
