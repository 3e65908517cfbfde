/*
 * Gives a font face a new family name by rebuilding its naming table. aile_adiyla checks the table
 * directory, finds the name and head tables, copies the name records with the family names
 * replaced, appends the new table and redirects its directory entry. The checksum in head covers
 * the whole file, so it is written last. The reading and writing helpers work in big-endian order
 * and check no bounds; aile_adiyla must do so before it calls them.
 */
#include "yuz_adi.h"

#include <QString>
#include <QtEndian>

#include <vector>

namespace {

quint32 oku32(const QByteArray& b, qsizetype konum)
{
    return qFromBigEndian<quint32>(b.constData() + konum);
}

quint16 oku16(const QByteArray& b, qsizetype konum)
{
    return qFromBigEndian<quint16>(b.constData() + konum);
}

void yaz32(QByteArray& b, qsizetype konum, quint32 deger)
{
    qToBigEndian(deger, b.data() + konum);
}

void ekle16(QByteArray& b, quint16 deger)
{
    char bayt[2];
    qToBigEndian(deger, bayt);
    b.append(bayt, 2);
}

// The sum of a table (or a whole file) as the font format defines its checksums: big-endian
// 32-bit words, the last one padded with zeros.
quint32 saglama(const QByteArray& b, qsizetype bas, qsizetype uzunluk)
{
    quint32 toplam = 0;
    for (qsizetype i = 0; i < uzunluk; i += 4) {
        quint32 kelime = 0;
        // The cast to quint8 keeps a byte of 0x80 or more from being sign-extended over the rest
        // of the word. Two bytes 01 02 alone give 0x01020000.
        for (qsizetype j = 0; j < 4; ++j)
            kelime = (kelime << 8) | (i + j < uzunluk ? static_cast<quint8>(b[bas + i + j]) : 0u);
        toplam += kelime;
    }
    return toplam;
}

} // namespace

std::optional<QByteArray> aile_adiyla(const QByteArray& yuz, const QString& aile)
{
    const qsizetype n = yuz.size();
    if (n < 12)
        return std::nullopt;
    const quint32 surum = oku32(yuz, 0);
    // Any other tag is refused, among them the ttcf of a font collection, whose header is laid out
    // differently.
    if (surum != 0x00010000u && surum != 0x74727565u /* true */ && surum != 0x4F54544Fu /* OTTO */)
        return std::nullopt;
    const int tablo_sayisi = oku16(yuz, 4);
    if (12 + 16 * qsizetype(tablo_sayisi) > n)
        return std::nullopt;
    qsizetype ad_girdisi = -1, bas_tablosu = -1;
    for (int i = 0; i < tablo_sayisi; ++i) {
        const qsizetype girdi = 12 + 16 * qsizetype(i);
        const quint32 etiket = oku32(yuz, girdi);
        const qsizetype konum = oku32(yuz, girdi + 8), uzunluk = oku32(yuz, girdi + 12);
        // Subtracting, rather than adding `konum` and `uzunluk`, keeps the test from overflowing;
        // the first half ensures that the difference is not negative.
        if (konum > n || uzunluk > n - konum)
            return std::nullopt;
        // If a tag is repeated, the last entry counts. A head table under 12 bytes cannot hold the
        // field at bytes 8 to 11 and is passed over.
        if (etiket == 0x6E616D65u /* name */)
            ad_girdisi = girdi;
        else if (etiket == 0x68656164u /* head */ && uzunluk >= 12)
            bas_tablosu = konum;
    }
    if (ad_girdisi < 0)
        return std::nullopt;
    // The head table's checksum field is rewritten below: where it lies inside the table
    // directory, the rewrite would break the directory it has just made.
    if (bas_tablosu >= 0 && bas_tablosu + 8 < 12 + 16 * qsizetype(tablo_sayisi))
        return std::nullopt;
    const qsizetype ad = oku32(yuz, ad_girdisi + 8), ad_uzunlugu = oku32(yuz, ad_girdisi + 12);
    if (ad_uzunlugu < 6)
        return std::nullopt;
    const int kayit_sayisi = oku16(yuz, ad + 2);
    const qsizetype metinler = ad + oku16(yuz, ad + 4);
    if (6 + 12 * qsizetype(kayit_sayisi) > ad_uzunlugu)
        return std::nullopt;

    // PostScript names may not contain blanks.
    const QString postscript = QString(aile).remove(QLatin1Char(' '));
    struct Kayit {
        quint16 platform, kodlama, dil, kimlik;
        QByteArray metin;
    };
    std::vector<Kayit> kayitlar;
    for (int i = 0; i < kayit_sayisi; ++i) {
        const qsizetype k = ad + 6 + 12 * qsizetype(i);
        Kayit kayit{oku16(yuz, k), oku16(yuz, k + 2), oku16(yuz, k + 4), oku16(yuz, k + 6), {}};
        if (kayit.dil >= 0x8000) // a language tag of a format 1 table, which is not kept
            continue;
        const bool aile_adi = kayit.kimlik == 1 || kayit.kimlik == 4 || kayit.kimlik == 6 || kayit.kimlik == 16
                              || kayit.kimlik == 21;
        if (aile_adi) {
            const QString& yeni = kayit.kimlik == 6 ? postscript : aile;
            if (kayit.platform == 0 || kayit.platform == 3) {
                for (const QChar harf : yeni)
                    ekle16(kayit.metin, harf.unicode());
            } else if (kayit.platform == 1 && kayit.kodlama == 0) {
                // Latin-1 and Mac Roman agree only on ASCII, so `aile` should be plain ASCII, as
                // the names from ozel_aile are.
                kayit.metin = yeni.toLatin1();
            } else {
                // The encoding is not handled here, and keeping the record would leave the old
                // family name in the face.
                continue;
            }
        } else {
            const qsizetype bas = metinler + oku16(yuz, k + 10), uzunluk = oku16(yuz, k + 8);
            if (bas + uzunluk > n)
                return std::nullopt;
            kayit.metin = yuz.mid(bas, uzunluk);
        }
        kayitlar.push_back(std::move(kayit));
    }

    QByteArray tablo;
    // Format 0, which has no language tags. Records keep their source order, as the format wants
    // them sorted.
    ekle16(tablo, 0);
    ekle16(tablo, quint16(kayitlar.size()));
    ekle16(tablo, quint16(6 + 12 * kayitlar.size()));
    QByteArray havuz;
    for (const Kayit& kayit : kayitlar) {
        // The offset is the pool's size before this record's text is added: after a first text of
        // 20 bytes, the second record gets 20.
        for (const quint16 alan : {kayit.platform, kayit.kodlama, kayit.dil, kayit.kimlik, quint16(kayit.metin.size()),
                                   quint16(havuz.size())})
            ekle16(tablo, alan);
        havuz += kayit.metin;
    }
    tablo += havuz;
    // Lengths and offsets are 16-bit fields; a pool within this limit means that none of those
    // written above was truncated.
    if (havuz.size() > 0xFFFF)
        return std::nullopt;

    QByteArray sonuc = yuz;
    // Tables start on 4-byte boundaries: a size of 10 gets 2 zeros, a size of 12 none.
    sonuc.append((4 - sonuc.size() % 4) % 4, '\0');
    const qsizetype yeni_konum = sonuc.size();
    sonuc += tablo;
    sonuc.append((4 - sonuc.size() % 4) % 4, '\0');
    yaz32(sonuc, ad_girdisi + 4, saglama(sonuc, yeni_konum, tablo.size()));
    yaz32(sonuc, ad_girdisi + 8, quint32(yeni_konum));
    yaz32(sonuc, ad_girdisi + 12, quint32(tablo.size()));
    if (bas_tablosu >= 0) {
        // The field must be zero while the file is summed, or its old value would count. The
        // checksum of head itself is defined with this field as zero, so its directory entry stays
        // valid.
        yaz32(sonuc, bas_tablosu + 8, 0);
        yaz32(sonuc, bas_tablosu + 8, 0xB1B0AFBAu - saglama(sonuc, 0, sonuc.size()));
    }
    return sonuc;
}
