/*
 * Checks the way from raw table text to the fields it fills, with each test running a list of
 * cases through one stage. Clipboard text goes through hucrelere_bol and then tabloya_cevir, while
 * file bytes are written to disk and come back through tablo_dosyasi_oku. Smaller tests pin the
 * pieces: block detection, number reading, the choice of separator and the Windows-1254 decoding.
 * Expected tables are built with the short helpers M, S and T, in which a null pointer and an
 * empty string mean different things, and the PrintTo overloads make a mismatch readable.
 */
#include "ortak.h"

#include "hata.h"
#include "tablo_metni.h"

#include <QFile>

#include <gtest/gtest.h>

#if __has_include(<iconv.h>)
#include <iconv.h>
// The comparison with iconv is compiled where the header exists; elsewhere the other tests still
// build.
#define TABLO_METNI_ICONV 1
#endif

#include <optional>

// Readable failures: a field the block leaves as it is shows as "-".
void yaz(const std::optional<QString>& m, std::ostream* os)
{
    *os << (m ? '"' + m->toStdString() + '"' : std::string("-"));
}

// GoogleTest finds this by argument-dependent lookup, which does not search the unnamed namespace
// below, so the overloads stay outside it. An empty field prints as "" and a missing one as -, so
// the two can be told apart in a failure.
void PrintTo(const GelenSatir& s, std::ostream* os)
{
    *os << '(';
    yaz(s.kategori, os);
    *os << " | ";
    yaz(s.deger, os);
    for (const QString& d : s.sonraki_degerler)
        *os << " | " << d.toStdString();
    *os << ')';
}

void PrintTo(const GelenTablo& t, std::ostream* os)
{
    *os << "x=";
    yaz(t.x_label, os);
    *os << " y=";
    yaz(t.y_label, os);
    if (!t.deger_basliklari.isEmpty())
        *os << " gruplar=" << t.deger_basliklari.join(u'|').toStdString();
    for (const GelenSatir& s : t.satirlar) {
        *os << ' ';
        PrintTo(s, os);
    }
}

namespace {

std::optional<QString> M(const char* metin)
{
    // A null pointer gives no value, while "" gives a present but empty string. In the
    // expectations the first leaves a field alone and the second clears it.
    return metin ? std::optional<QString>(QString::fromUtf8(metin)) : std::nullopt;
}

// A row of a block: nullptr for a field the block leaves as it is.
GelenSatir S(const char* kategori, const char* deger)
{
    return {M(kategori), M(deger)};
}

// A row whose block has further value columns, for the next groups.
GelenSatir S(const char* kategori, const char* deger, QStringList sonraki)
{
    return {M(kategori), M(deger), std::move(sonraki)};
}

// The headings default to an empty list, which is what a block with a single value column expects
// even when it has a heading row; that heading goes to the y label.
GelenTablo T(const char* x, const char* y, QList<GelenSatir> satirlar, QStringList deger_basliklari = {})
{
    return {M(x), M(y), std::move(satirlar), std::move(deger_basliklari)};
}

// A trailing line end is enough to make a block, so "7,5\n" is one while "7,5" is not. Commas and
// spaces do not count, and a lone carriage return does.
TEST(TabloMetni, YalnizcaSekmeYaDaSatirSonuOlanMetinBloktur)
{
    EXPECT_FALSE(hucre_blogu_mu(QString()));
    EXPECT_FALSE(hucre_blogu_mu(QStringLiteral("7,5")));
    EXPECT_FALSE(hucre_blogu_mu(QStringLiteral("Elma ve Armut")));
    EXPECT_TRUE(hucre_blogu_mu(QStringLiteral("7,5\n")));
    EXPECT_TRUE(hucre_blogu_mu(QStringLiteral("Elma\t6")));
    EXPECT_TRUE(hucre_blogu_mu(QStringLiteral("Elma\r")));
}

// Dots count as thousands separators when a decimal comma follows, and then must mark groups of
// three: "1.234,5" is 1234.5 but "12.34,5" is no number. Without a comma a single dot is the
// decimal point, so "1.234" is 1.234, and "1.234.567" is refused. Outer spaces are accepted; inner
// spaces and units are not.
TEST(TabloMetni, HucredekiSayiVirguluOndalikNoktalariBinlikOkur)
{
    const struct {
        const char* hucre;
        std::optional<double> sayi;
    } durumlar[] = {
        {"7,5", 7.5},         {"7.5", 7.5},          {"1.234,5", 1234.5},  {"-1.234.567,25", -1234567.25},
        {"1.234", 1.234},     {" 12 ", 12},          {",5", 0.5},          {"0,1", 0.1},
        {"1,5e3", 1500},      {"+3", 3},             {"", std::nullopt},   {"abc", std::nullopt},
        {"1,2,3", std::nullopt}, {"1,234.5", std::nullopt}, {"12.34,5", std::nullopt}, {"1.2.3", std::nullopt},
        {"1.234.567", std::nullopt}, {"7,5 kg", std::nullopt}, {"1 234,5", std::nullopt}, {"%45", std::nullopt},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(hucre_sayisi(QString::fromUtf8(d.hucre)), d.sayi) << d.hucre;
}

// What a spreadsheet or a word processor's table puts on the clipboard, and the fields it fills
// from the field it is pasted into.
TEST(TabloMetni, PanodakiHucrelerAlanlaraYerlesir)
{
    using enum IlkSutun;
    // The heading cases fix when a first row names the axes: another row must follow, and its
    // first value cell must be neither empty nor a number. So "Meyve\tSayı" alone is data, and so
    // is "2019\t5" above another row.
    const struct {
        const char* ad;
        // A quoted cell may hold a line end, which becomes a space, and a doubled quote stands for
        // one. A quote that is never closed, or that follows a space, stays as plain text.
        const char* pano;
        // The field the paste starts in: from kategori the first column fills categories, from
        // deger it fills values and the categories stay untouched.
        IlkSutun ilk;
        // Numbers are rewritten with a decimal point, so "1.234,5" becomes "1234.5" and "007"
        // becomes "7", while "1,2,3" stays as typed. In "A\t1\nB" the second row is short, so its
        // value is cleared with ""; in a single column pasted into kategori the values stay
        // nullptr. Blank rows are kept in the middle and dropped at the end.
        GelenTablo beklenen;
    } durumlar[] = {
        {"sekmeler ve satirlar", "Ayva\t3\nNar\t4", kategori, T(nullptr, nullptr, {S("Ayva", "3"), S("Nar", "4")})},
        {"baslik satiri eksen adlari olur", "Meyve\tÖğrenci Sayısı\nAyva\t3\nNar\t4\n", kategori,
         T("Meyve", "Öğrenci Sayısı", {S("Ayva", "3"), S("Nar", "4")})},
        {"ondalik virgul, binlik nokta, sayi olmayan hucre", "A\t7,5\nB\t1.234,5\nC\t7.5\nD\t1.234\nE\t1,2,3\nF\t12 kg\nG\t007",
         kategori,
         T(nullptr, nullptr,
           {S("A", "7.5"), S("B", "1234.5"), S("C", "7.5"), S("D", "1.234"), S("E", "1,2,3"), S("F", "12 kg"), S("G", "7")})},
        {"bos hucreler alanlari bosaltir", "A\t\n\t5\n\t\nB\t2", kategori,
         T(nullptr, nullptr, {S("A", ""), S("", "5"), S("", ""), S("B", "2")})},
        {"kisa satir ulasmadigi alani bosaltir", "A\t1\nB", kategori, T(nullptr, nullptr, {S("A", "1"), S("B", "")})},
        {"sonraki sutunlar sonraki gruplara, ucten fazlasi atilir", "A\t1\tx\t2,5\tw\nB\t2\tz", kategori,
         T(nullptr, nullptr, {S("A", "1", {"x", "2.5"}), S("B", "2", {"z", ""})})},
        {"baslik gruplari adlandirir", "Sınıf\tKızlar\tErkekler\n5-A\t12\t14\n", kategori,
         T("Sınıf", "Kızlar", {S("5-A", "12", {"14"})}, {"Kızlar", "Erkekler"})},
        {"CRLF ve sondaki bos satirlar", "A\t1\r\nB\t2\r\n\r\n\t\r\n", kategori,
         T(nullptr, nullptr, {S("A", "1"), S("B", "2")})},
        {"aradaki bos satir kalir", "A\t1\n\nB\t2\n", kategori, T(nullptr, nullptr, {S("A", "1"), S("", ""), S("B", "2")})},
        {"tek sutun kategoriye: degerler oldugu gibi", "Ayva\nNar\n", kategori,
         T(nullptr, nullptr, {S("Ayva", nullptr), S("Nar", nullptr)})},
        {"deger alanina degerler ve sonraki gruplar", "7,5\tx\n8\ty\n9", deger,
         T(nullptr, nullptr, {S(nullptr, "7.5", {"x"}), S(nullptr, "8", {"y"}), S(nullptr, "9", {""})})},
        {"deger alanina baslik y ekseni olur", "Sayı\n3\n4", deger, T(nullptr, "Sayı", {S(nullptr, "3"), S(nullptr, "4")})},
        {"tek hucre degere", "7,5\n", deger, T(nullptr, nullptr, {S(nullptr, "7.5")})},
        {"tek hucre kategoriye", "Ayva\r\n", kategori, T(nullptr, nullptr, {S("Ayva", nullptr)})},
        {"tek satir baslik sayilmaz", "Meyve\tSayı\n", kategori, T(nullptr, nullptr, {S("Meyve", "Sayı")})},
        {"basligin bos kategorisi x eksenini birakir", "\tSayı\nA\t1", kategori, T(nullptr, "Sayı", {S("A", "1")})},
        {"bos ya da sayi degerli ilk satir baslik degil", "Meyve\t\nA\t1\n", kategori,
         T(nullptr, nullptr, {S("Meyve", ""), S("A", "1")})},
        {"yillar baslik degil", "2019\t5\n2020\t6,5", kategori, T(nullptr, nullptr, {S("2019", "5"), S("2020", "6.5")})},
        {"tirnakli hucrede satir sonu ve tirnak", "\"Kırmızı\nElma\"\t4\n\"Say \"\"a\"\"\"\t \"5\" \n\"açık\t1", kategori,
         T(nullptr, nullptr, {S("Kırmızı Elma", "4"), S("Say \"a\"", "\"5\""), S("\"açık", "1")})},
        {"bosluklar kirpilir", "  Ayva \t 3 \n", kategori, T(nullptr, nullptr, {S("Ayva", "3")})},
        {"yalniz bos satirlar", "\n\t\n", kategori, T(nullptr, nullptr, {})},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Pasted text is split at tabs whatever else it holds, so the comma in "7,5" cannot break
        // a cell.
        EXPECT_EQ(tabloya_cevir(hucrelere_bol(QString::fromUtf8(d.pano), QChar(u'\t')), d.ilk), d.beklenen);
    }
}

// Counts matter: "a,b,c;d" has two commas against one semicolon and gives the comma. With one of
// each, as in "Elma;7,5", the semicolon beats the comma, and the tab beats both. Separators and
// line ends inside quotes are passed over, and a first line without a separator gives the tab.
TEST(TabloMetni, AyiriciIlkSatirdanSecilir)
{
    const struct {
        const char* metin;
        char16_t ayirici;
    } durumlar[] = {
        {"Meyve;Sayı\nElma,5;6", u';'},  {"Meyve,Sayı\nElma;6", u','}, {"Meyve\tSayı;Not,1", u'\t'},
        {"Elma;7,5\n", u';'},             {"a,b,c;d", u','},            {"\"Elma;Armut\",5", u','},
        {"\"Ad\nSoyad\";Not", u';'},      {"Meyve\nElma,5", u'\t'},     {"", u'\t'},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ayirici_bul(QString::fromUtf8(d.metin)), QChar(d.ayirici)) << d.metin;
}

#ifdef TABLO_METNI_ICONV
// Every byte of the upper half of Windows-1254 reads as the C library reads it, and the bytes it
// leaves undefined make the file no text.
TEST(TabloMetni, Windows1254TablosuIconvIleAyniOkur)
{
    iconv_t cd = iconv_open("UTF-8", "CP1254");
    ASSERT_NE(cd, iconv_t(-1));
    // The counter is an int because an 8-bit one could never exceed 0xFF and the loop would not
    // end.
    for (int b = 0x80; b <= 0xFF; ++b) {
        // A single byte from this half is never valid UTF-8, so dosya_metni cannot settle on that
        // reading.
        QByteArray girdi(1, char(b));
        char* oku = girdi.data();
        size_t oku_kalan = 1;
        char cikti[8] = {};
        char* yaz = cikti;
        size_t yaz_kalan = sizeof cikti;
        // iconv advances both pointers and lowers both counts, which is why they are set up afresh
        // for each byte. A result of size_t(-1) marks a byte without a character.
        const bool tanimli = iconv(cd, &oku, &oku_kalan, &yaz, &yaz_kalan) != size_t(-1);
        // Puts the converter back in its initial state, so a refused byte cannot affect the next
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (tanimli) {
            // The distance yaz has moved is the number of UTF-8 bytes written.
            EXPECT_EQ(dosya_metni(girdi), QString::fromUtf8(cikti, yaz - cikti)) << std::hex << b;
        } else {
            EXPECT_THROW(dosya_metni(girdi), Hata) << std::hex << b;
        }
    }
    iconv_close(cd);
}
#endif

const QString csv_degil =
    QStringLiteral("Bu dosya CSV değil. Tablo programında 'Farklı Kaydet' ile CSV olarak kaydedip yeniden deneyin.");

// Builds sayi data rows after an optional heading line. The value is the row number modulo 10, so
// row 1000 ends in 0.
QByteArray satirlar(int sayi, const char* bas = "")
{
    QByteArray b(bas);
    for (int i = 1; i <= sayi; ++i)
        b += "Öğrenci " + QByteArray::number(i) + ";" + QByteArray::number(i % 10) + "\r\n";
    return b;
}

// Files as spreadsheets save them, and files that are none.
TEST(TabloMetni, DosyalarOkunurYaDaNedeniyleReddedilir)
{
    GeciciCalismaKlasoru klasor;
    const GelenTablo meyveler = T("Meyve", "Sayı", {S("Elma", "7.5"), S("Armut", "8")});
    const QString utf16_metni = QStringLiteral("Meyve\tSayı\nElma\t7,5\nArmut\t8\n");
    // FF FE is the byte order mark of little-endian UTF-16, so the low byte of each unit goes
    // first below: ı, U+0131, is written as 31 01.
    QByteArray utf16le("\xFF\xFE");
    for (const QChar c : utf16_metni) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
    }
    const struct {
        const char* ad;
        // Contents with zero bytes are given an explicit length, since a plain literal would end
        // at the first zero. "\xDE" "ehir" is split because the hex escape would otherwise take in
        // the e.
        QByteArray bayt;
        std::optional<GelenTablo> tablo; // or the error, in `mesaj`
        // A non-empty list means the file must be refused, with each of these parts in the
        // message.
        QStringList mesajda;
    } durumlar[] = {
        {"UTF-8, BOM ile, noktali virgul", "\xEF\xBB\xBFMeyve;Sayı\r\nElma;7,5\r\nArmut;8\r\n", meyveler, {}},
        {"UTF-8, BOM'suz, virgul ve tirnaklar",
         "Meyve,Sayı\n\"Elma, kırmızı\",\"7,5\"\n\"Armut \"\"Deveci\"\"\",\"1.234,5\"\n", std::nullopt, {}},
        {"Windows-1254 Turkce harfler",
         "\xDE" "ehir;\xD6\xF0renci Say\xFDs\xFD\r\n\xDDzmir;12\r\nMu\xF0la;3,5\r\n"
         "\xD0\xDC\xDE\xDD\xD6\xC7 \xF0\xFC\xFE\xFD\xF6\xE7;1\r\n",
         T("Şehir", "Öğrenci Sayısı", {S("İzmir", "12"), S("Muğla", "3.5"), S("ĞÜŞİÖÇ ğüşıöç", "1")}), {}},
        {"TSV", "Meyve\tSayı\nElma\t7,5\nArmut\t8", meyveler, {}},
        {"UTF-16, BOM ile (Unicode metin)", utf16le, meyveler, {}},
        {"tek sutun", "Elma\nArmut\n", T(nullptr, nullptr, {S("Elma", nullptr), S("Armut", nullptr)}), {}},
        {"1000 satir ve baslik", satirlar(1000, "Ad;Puan\r\n"), std::nullopt, {}},
        {"xlsx", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", std::nullopt, {csv_degil}},
        {"xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10), std::nullopt, {csv_degil}},
        {"png", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16), std::nullopt, {csv_degil}},
        {"bos dosya", "", std::nullopt, {"Bu dosya boş", "'Farklı Kaydet' ile CSV"}},
        {"yalniz BOM ve bos hucreler", "\xEF\xBB\xBF;;\r\n;;\r\n", std::nullopt, {"Bu dosya boş"}},
        {"1001 satir", satirlar(1001), std::nullopt, {"Bu dosyada 1001 satır var", "en çok 1000 satır"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString yol = klasor.yol(QStringLiteral("tablo.csv"));
        QFile dosya(yol);
        // Every case reuses the same file name, so Truncate is needed to keep the tail of a longer
        // earlier case out.
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dosya.write(d.bayt);
        // Closing flushes the bytes before the file is read back by path.
        dosya.close();
        if (!d.mesajda.isEmpty()) {
            try {
                tablo_dosyasi_oku(yol);
                // Without this a file that is wrongly accepted would pass unnoticed, as no
                // exception reaches the checks below.
                ADD_FAILURE() << "okundu";
            } catch (const Hata& e) {
                EXPECT_EQ(e.tur(), HataTuru::dosya);
                for (const QString& parca : d.mesajda)
                    EXPECT_TRUE(e.mesaj().contains(parca)) << e.what();
            }
            continue;
        }
        const GelenTablo tablo = tablo_dosyasi_oku(yol);
        // Two accepted cases carry no table and are told apart by row count. The heading is not
        // counted, so 1000 rows plus a heading fit the limit, while 1001 rows without one are
        // refused.
        if (d.tablo) {
            EXPECT_EQ(tablo, *d.tablo);
        } else if (tablo.satirlar.size() == 1000) {
            EXPECT_EQ(tablo.x_label, QStringLiteral("Ad"));
            EXPECT_EQ(tablo.satirlar.back(), S("Öğrenci 1000", "0"));
        } else {
            // Quotes keep the decimal commas whole in a comma-separated file, so "1.234,5" arrives
            // as one cell and reads as 1234.5.
            EXPECT_EQ(tablo, T("Meyve", "Sayı", {S("Elma, kırmızı", "7.5"), S("Armut \"Deveci\"", "1234.5")}));
        }
    }

    try {
        tablo_dosyasi_oku(klasor.yol(QStringLiteral("olmayan.csv")));
        ADD_FAILURE() << "okundu";
    } catch (const Hata& e) {
        // The message names the file without its folder; the reason after the colon is left
        // unchecked.
        EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("'olmayan.csv' dosyası okunamadı: "))) << e.what();
    }
}

} // namespace
