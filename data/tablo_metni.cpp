/*
 * Turns the bytes of a CSV or TSV file, or a pasted block of cells, into the texts for the
 * data-entry window's fields. A file passes through four steps in turn: bytes are decoded to one
 * string, the separator is picked from its first line, the string is split into trimmed cells, and
 * the cells become captions and rows. A paste skips the first two steps, since the window calls
 * the splitter with a tab. No step keeps state between calls. File problems leave as Hata with a
 * message for the user, while a cell that is no number is passed on as typed.
 */
#include "tablo_metni.h"

#include "hata.h"
#include "metin.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QChar sekme(u'\t');
constexpr QChar tirnak(u'"');
// A table of a thousand rows is far smaller; a larger file is no table for a chart, and reading
// it whole would only keep the window waiting.
constexpr qint64 en_buyuk_dosya = 16 * 1024 * 1024; // bytes

const QString csv_degil =
    QStringLiteral("Bu dosya CSV değil. Tablo programında 'Farklı Kaydet' ile CSV olarak kaydedip yeniden deneyin.");

// Builds the error without throwing it, so the `throw` stands at each call site.
Hata dosya_hatasi(const QString& mesaj)
{
    return Hata(HataTuru::dosya, mesaj);
}

bool satir_sonu(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// A cell goes into a one-line field, so whatever broke it into lines or columns becomes a blank.
QString hucreyi_duzelt(QString hucre)
{
    // Blanks are put in before the trim, so a line break at either end of a cell goes with the
    // trim.
    for (QChar& c : hucre)
        if (satir_sonu(c) || c == sekme)
            c = u' ';
    return kirp(hucre);
}

// Cells arrive trimmed, so isEmpty also covers cells that held only blanks.
bool bos_satir(const QStringList& satir)
{
    return std::all_of(satir.begin(), satir.end(), [](const QString& h) { return h.isEmpty(); });
}

// Windows-1254 from 0x80 to 0x9F; 0 where the code page leaves a byte undefined. From 0xA0 on
// it is Latin-1 except for the six Turkish letters in dosya_metni_1254.
constexpr char16_t cp1254_80_9f[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,
};

// Returns 0 for an undefined byte. A zero byte would give 0 too, but dosya_metni refuses those
// before it comes here.
char16_t cp1254_harfi(unsigned char b)
{
    switch (b) {
    case 0xD0: return u'Ğ';
    case 0xDD: return u'İ';
    case 0xDE: return u'Ş';
    case 0xF0: return u'ğ';
    case 0xFD: return u'ı';
    case 0xFE: return u'ş';
    default: break;
    }
    if (b >= 0x80 && b < 0xA0)
        return cp1254_80_9f[b - 0x80];
    return b;
}

// Qt decodes only the Unicode encodings and Latin-1 by itself; a table is all Windows-1254 needs.
QString cp1254_coz(const QByteArray& bayt)
{
    QString metin(bayt.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bayt.size(); ++i) {
        const char16_t c = cp1254_harfi(static_cast<unsigned char>(bayt[i]));
        // One undefined byte rejects the whole file; nothing is replaced or skipped.
        if (c == 0)
            throw dosya_hatasi(csv_degil);
        metin[i] = QChar(c);
    }
    return metin;
}

QString coz(QStringConverter::Encoding kodlama, QByteArrayView bayt)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of being held
    // back for a next call that never comes.
    QStringDecoder cozucu(kodlama, QStringConverter::Flag::Stateless);
    QString metin = cozucu.decode(bayt);
    // Decoding runs when the result is turned into a QString, so the error can be asked for only
    // after that line.
    if (cozucu.hasError())
        throw dosya_hatasi(csv_degil);
    return metin;
}

// Dots that group thousands before a decimal comma: "1.234" or "-12.345.678", never "1.23".
bool binlik_gruplu(const QString& tam_kisim)
{
    // The first group has one to three digits and each later one exactly three, so "1234.567"
    // fails as well as "1.23".
    static const QRegularExpression gruplar(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+$"));
    return gruplar.match(tam_kisim).hasMatch();
}

QString deger_metni(const QString& hucre)
{
    const std::optional<double> sayi = hucre_sayisi(hucre);
    return sayi ? sayi_yaz(*sayi) : hucre;
}

} // namespace

bool hucre_blogu_mu(const QString& metin)
{
    return std::any_of(metin.begin(), metin.end(), [](QChar c) { return c == sekme || satir_sonu(c); });
}

Hucreler hucrelere_bol(const QString& metin, QChar ayirici)
{
    Hucreler satirlar;
    QStringList satir;
    QString hucre;
    // True until the current cell has taken a character. Only then does a quote open a quoted
    // cell; in `5" boru` it is plain text.
    bool hucre_basi = true;
    const auto hucreyi_bitir = [&] {
        satir << hucreyi_duzelt(hucre);
        hucre.clear();
        hucre_basi = true;
    };
    const qsizetype n = metin.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = metin[i];
        if (hucre_basi && c == tirnak) {
            hucre_basi = false;
            QString ic;
            qsizetype j = i + 1;
            bool kapandi = false;
            while (j < n) {
                if (metin[j] == tirnak) {
                    if (j + 1 < n && metin[j + 1] == tirnak) {
                        ic += tirnak;
                        j += 2;
                        continue;
                    }
                    kapandi = true;
                    ++j;
                    break;
                }
                ic += metin[j++];
            }
            // Text after the closing quote joins the cell: `"a;b"c` gives `a;bc`. Without a
            // closing quote only the quote itself is taken and reading resumes right behind it, so
            // the separators and line breaks that were scanned over split cells again.
            if (kapandi) {
                hucre += ic;
                i = j;
            } else {
                hucre += c;
                ++i;
            }
            continue;
        }
        hucre_basi = false;
        if (c == ayirici) {
            hucreyi_bitir();
            ++i;
        } else if (satir_sonu(c)) {
            hucreyi_bitir();
            satirlar << satir;
            satir.clear();
            // CRLF is one break; taken as two it would add an empty row after every line.
            i += (c == u'\r' && i + 1 < n && metin[i + 1] == u'\n') ? 2 : 1;
        } else {
            hucre += c;
            ++i;
        }
    }
    // Closes a last row that has no line break. A text ending in a separator, such as "a;", still
    // gets its empty last cell because `satir` already holds "a"; right after a line break both
    // conditions are false and no row is added.
    if (!satir.isEmpty() || !hucre_basi) {
        hucreyi_bitir();
        satirlar << satir;
    }
    while (!satirlar.isEmpty() && bos_satir(satirlar.back()))
        satirlar.removeLast();
    return satirlar;
}

QChar ayirici_bul(const QString& metin)
{
    qsizetype noktali_virgul = 0;
    qsizetype virgul = 0;
    bool tirnak_icinde = false;
    for (const QChar c : metin) {
        // A doubled quote flips the flag twice and so changes nothing. Separators and line breaks
        // inside quotes are passed over, so the first line may span several lines of text.
        if (c == tirnak)
            tirnak_icinde = !tirnak_icinde;
        if (tirnak_icinde)
            continue;
        if (c == sekme)
            return sekme;
        if (satir_sonu(c))
            break;
        if (c == u';')
            ++noktali_virgul;
        else if (c == u',')
            ++virgul;
    }
    if (noktali_virgul == 0 && virgul == 0)
        return sekme;
    // "Ali;7,5" has one of each, and the tie makes it two cells, "Ali" and "7,5".
    return noktali_virgul >= virgul ? QChar(u';') : QChar(u',');
}

std::optional<double> hucre_sayisi(const QString& hucre)
{
    QString t = kirp(hucre);
    const qsizetype virgul = t.indexOf(u',');
    if (virgul >= 0) {
        if (t.indexOf(u',', virgul + 1) >= 0)
            return std::nullopt;
        QString tam = t.left(virgul);
        // "1.234,5" has the whole part "1.234", which passes the grouping test, loses its dot and
        // gives "1234.5". "1.23,5" fails the test and is no number.
        if (tam.contains(u'.')) {
            if (!binlik_gruplu(tam))
                return std::nullopt;
            tam.remove(u'.');
        }
        t = tam + u'.' + t.mid(virgul + 1);
    }
    // sayi_oku reports a bad number by throwing; here that is an ordinary answer, since captions
    // are tested too.
    try {
        return sayi_oku(t);
    } catch (const Hata&) {
        return std::nullopt;
    }
}

GelenTablo tabloya_cevir(const Hucreler& hucreler, IlkSutun ilk)
{
    const qsizetype deger_sutunu = ilk == IlkSutun::kategori ? 1 : 0;
    qsizetype genislik = 0;
    for (const QStringList& satir : hucreler)
        genislik = std::max(genislik, satir.size());
    // The widest row sets the column count for all rows. A one-column block pasted into a category
    // field has 1 - 1 = 0 value columns, and an empty block would give -1, hence the lower bound.
    const qsizetype deger_sutunlari = std::clamp<qsizetype>(genislik - deger_sutunu, 0, en_cok_grup);

    GelenTablo tablo;
    qsizetype ilk_satir = 0;
    if (hucreler.size() > 1) {
        // value() gives an empty string past the end of a row, so a short first row is not taken
        // for a header.
        const QString baslik_degeri = hucreler.front().value(deger_sutunu);
        if (!baslik_degeri.isEmpty() && !hucre_sayisi(baslik_degeri)) {
            ilk_satir = 1;
            tablo.y_label = baslik_degeri;
            const QString baslik_kategorisi = hucreler.front().value(0);
            if (ilk == IlkSutun::kategori && !baslik_kategorisi.isEmpty())
                tablo.x_label = baslik_kategorisi;
            for (qsizetype s = 0; deger_sutunlari > 1 && s < deger_sutunlari; ++s)
                tablo.deger_basliklari << hucreler.front().value(deger_sutunu + s);
        }
    }
    for (qsizetype i = ilk_satir; i < hucreler.size(); ++i) {
        const QStringList& satir = hucreler[i];
        GelenSatir yeni;
        if (ilk == IlkSutun::kategori)
            yeni.kategori = satir.value(0);
        // With no value column `deger` stays unset, so pasting categories alone leaves the values
        // in the window untouched.
        if (deger_sutunlari > 0)
            yeni.deger = deger_metni(satir.value(deger_sutunu));
        // Every row gets the same number of further values, with empty texts for missing cells.
        // The window relies on this when it counts a block's columns from its first row alone.
        for (qsizetype s = 1; s < deger_sutunlari; ++s)
            yeni.sonraki_degerler << deger_metni(satir.value(deger_sutunu + s));
        tablo.satirlar << yeni;
    }
    return tablo;
}

QString dosya_metni(const QByteArray& bayt)
{
    // A spreadsheet's own files are archives (.xlsx, .ods) or compound documents (.xls).
    if (bayt.startsWith("PK\x03\x04") || bayt.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        throw dosya_hatasi(csv_degil);
    QString metin;
    // The byte-order marks come before the test for zero bytes, because UTF-16 text is full of
    // them.
    if (bayt.startsWith("\xEF\xBB\xBF"))
        metin = coz(QStringConverter::Utf8, QByteArrayView(bayt).sliced(3));
    else if (bayt.startsWith("\xFF\xFE"))
        metin = coz(QStringConverter::Utf16LE, QByteArrayView(bayt).sliced(2));
    else if (bayt.startsWith("\xFE\xFF"))
        metin = coz(QStringConverter::Utf16BE, QByteArrayView(bayt).sliced(2));
    else if (bayt.contains('\0'))
        throw dosya_hatasi(csv_degil);
    else {
        // UTF-8 is tried first because it refuses most text in other encodings, while Windows-1254
        // accepts nearly every byte. A Hata from the second attempt goes on to the caller.
        try {
            metin = coz(QStringConverter::Utf8, bayt);
        } catch (const Hata&) {
            metin = cp1254_coz(bayt);
        }
    }
    // Text has no control characters but tabs and line breaks; a file that has them is a
    // picture, a document or a program whose bytes happen to decode.
    const bool kontrol_var = std::any_of(metin.begin(), metin.end(), [](QChar c) {
        return c.unicode() < 0x20 && c != sekme && !satir_sonu(c);
    });
    if (kontrol_var)
        throw dosya_hatasi(csv_degil);
    return metin;
}

GelenTablo tablo_dosyasi_oku(const QString& yol)
{
    QFile dosya(yol);
    const auto okunamadi = [&] {
        // Both texts go into one arg call, so a "%2" in the file's name is not taken for a
        // placeholder.
        return dosya_hatasi(QStringLiteral("'%1' dosyası okunamadı: %2. Dosyanın yerinde durduğunu ve onu okuma izniniz "
                                           "olduğunu denetleyip yeniden deneyin.")
                                .arg(QFileInfo(yol).fileName(), dosya.errorString()));
    };
    if (!dosya.open(QIODevice::ReadOnly))
        throw okunamadi();
    if (dosya.size() > en_buyuk_dosya)
        throw dosya_hatasi(QStringLiteral("Bu dosya çok büyük (%1 MB); en çok %2 satırlık bir tablo aktarılabilir. "
                                          "Tablo programında grafiğe girecek satırları ve sütunları ayrı bir sayfaya "
                                          "alıp 'Farklı Kaydet' ile CSV olarak kaydedin ve yeniden deneyin.")
                               .arg(dosya.size() / (1024 * 1024))
                               .arg(en_cok_tablo_satiri));
    const QByteArray bayt = dosya.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a partial
    // read from a whole file.
    if (dosya.error() != QFileDevice::NoError)
        throw okunamadi();

    const QString metin = dosya_metni(bayt);
    const Hucreler hucreler = hucrelere_bol(metin, ayirici_bul(metin));
    if (hucreler.isEmpty())
        throw dosya_hatasi(QStringLiteral("Bu dosya boş: içinde aktarılacak bir satır yok. Verilerin olduğu sayfayı "
                                          "tablo programında 'Farklı Kaydet' ile CSV olarak kaydedip yeniden deneyin."));
    GelenTablo tablo = tabloya_cevir(hucreler, IlkSutun::kategori);
    // Counted after the header is taken off: 1001 lines pass when the first is a header.
    if (tablo.satirlar.size() > en_cok_tablo_satiri)
        throw dosya_hatasi(QStringLiteral("Bu dosyada %1 satır var; en çok %2 satır aktarılabilir. Tablo programında "
                                          "grafiğe girmeyecek satırları silip 'Farklı Kaydet' ile CSV olarak kaydedin "
                                          "ve yeniden deneyin.")
                               .arg(tablo.satirlar.size())
                               .arg(en_cok_tablo_satiri));
    return tablo;
}
