/*
 * Checks the text and number helpers against fixed inputs: splitting and trimming text, reading
 * and writing doubles, cutting to whole numbers, floor division and the showing of caught faults.
 * Tests with a table walk it row by row and stream the input or the expected text, so a failing
 * row names itself. Reading and writing are checked apart and then chained in a round trip, and
 * the last test carries a real reading fault through to the box and standard error.
 */
#include "ortak.h"

#include "hata.h"
#include "metin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

// The pieces always number one more than the commas, so empty text gives one empty piece and ","
// gives two. Blanks stay as they are (" Armut"); removing them is left to kirp.
TEST(VirgulListesi, BolerkenBosOgeleriKorur)
{
    const struct {
        const char* girdi;
        QStringList beklenen;
    } durumlar[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"Elma, Armut", {"Elma", " Armut"}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(virgul_bol(QString::fromUtf8(d.girdi)), d.beklenen) << d.girdi;
}

TEST(VirgulListesi, KirpmaUnicodeBosluklariniSiler)
{
    EXPECT_EQ(kirp(QStringLiteral(" \t\n Elma \r\n")), QStringLiteral("Elma"));
    EXPECT_EQ(kirp(QStringLiteral("\u00a0Çilek\u00a0")), QStringLiteral("Çilek"));
    EXPECT_EQ(kirp(QStringLiteral("\u2003Muz\u3000")), QStringLiteral("Muz"));
    EXPECT_EQ(kirp(QStringLiteral("Kivi Karpuz")), QStringLiteral("Kivi Karpuz"));
}

TEST(SayiOkuma, DilbilgisineUyanlariOkur)
{
    // Blanks around the number are allowed, the no-break space included. Underflow is accepted:
    // "1e-400" reads as 0, while "1e400" in the next test is refused.
    const struct {
        const char* girdi;
        double beklenen;
    } durumlar[] = {
        {"1", 1},         {"-2.5", -2.5},  {"+.5", 0.5},    {"5.", 5},        {"1e3", 1000},
        {"2E-2", 0.02},   {" 12 ", 12},    {"\u00a07\u00a0", 7}, {"-0", 0},  {"0.1", 0.1},
        {"1e-400", 0},    {"00012", 12},   {"1.5e+16", 1.5e16}, {"1e308", 1e308},
    };
    for (const auto& d : durumlar)
        EXPECT_DOUBLE_EQ(sayi_oku(QString::fromUtf8(d.girdi)), d.beklenen) << d.girdi;
    // -0 and 0 compare equal, so the table row for "-0" cannot show that the sign survives; only
    // signbit can.
    EXPECT_TRUE(std::signbit(sayi_oku(QStringLiteral("-0"))));
}

TEST(SayiOkuma, SayiOlmayanlariMetniyleReddeder)
{
    const char* durumlar[] = {"",    "  ",  "abc", "inf", "-inf", "nan",  "Infinity", "1,5", "1_000",
                              "1 000", ".",  "e3",  "1e",  "1e+",  "--1",  "+-1",      "0x10", "1.2.3",
                              "١٢",  "1e400", "-1e400", "12abc"};
    for (const char* d : durumlar) {
        try {
            sayi_oku(QString::fromUtf8(d));
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "okundu: " << d;
        } catch (const Hata& e) {
            EXPECT_EQ(e.tur(), HataTuru::deger) << d;
            // The message has to quote the input without its outer blanks. Blank rows are skipped
            // because every string contains the empty one, which would make the check hold
            // trivially.
            const QString t = QString::fromUtf8(d).trimmed();
            if (!t.isEmpty()) {
                EXPECT_TRUE(e.mesaj().contains(t)) << e.what();
            }
        }
    }
}

TEST(SayiYazma, TamlariRakamlaDigerleriniEnKisaHaliyleYazar)
{
    // Whole values are written with all their digits and no exponent, whatever their size, and -0
    // loses its sign. Others take the shortest digits that read back the same: 1234567890123456.7
    // is stored as ...456.75, hence "...456.8". Above 2^53 doubles lie 2 or more apart, so
    // 12345678901234567.5 is already the whole number ending in 568.
    const struct {
        double girdi;
        const char* beklenen;
    } durumlar[] = {
        {12.0, "12"},
        {-0.0, "0"},
        {0.0, "0"},
        {1e20, "100000000000000000000"},
        {-3, "-3"},
        {2.5, "2.5"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {2.5e-07, "2.5e-07"},
        {1.5e16, "15000000000000000"},
        {1.5e16 + 2, "15000000000000002"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {123456.789, "123456.789"},
        {-0.5, "-0.5"},
        {1234567890123456.7, "1234567890123456.8"},
        {12345678901234567.5, "12345678901234568"},
        {1e-300, "1e-300"},
        {1.7976931348623157e308,
         "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
         "7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
         "8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(sayi_yaz(d.girdi), QString::fromLatin1(d.beklenen)) << d.beklenen;
}

TEST(SayiYazma, KesirliSayilarGeriOkununcaAyniSayiOlur)
{
    // Compared exactly, not within a few units in the last place, since one lost digit would
    // change the value.
    for (double d : {0.1, 0.2, 1.0 / 7, 2.0 / 3 * 1e10, 9.87654321e-3, 1.1e15, 3.3e16, 7e-5, 7.5e-4})
        EXPECT_EQ(sayi_oku(sayi_yaz(d)), d) << sayi_yaz(d).toStdString();
}

TEST(TamKisim, SifiraDogruKirpar)
{
    EXPECT_EQ(tam_kisim(7.9), 7);
    EXPECT_EQ(tam_kisim(-7.9), -7);
    EXPECT_EQ(tam_kisim(-0.5), 0);
    EXPECT_EQ(tam_kisim(35.9), 35);
    EXPECT_EQ(tam_kisim(9.2e18), std::int64_t(9.2e18));
}

TEST(TamKisim, SonsuzSayiDegilVeCokBuyukHataVerir)
{
    // 9223372036854775808.0 is 2^63, one past the largest int64. That largest value has no double
    // of its own and rounds up to 2^63, so a plain "greater than max" test would let this one
    // through to an undefined cast.
    for (double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), 1e19, -1e19, 9223372036854775808.0, 1e308})
        EXPECT_THROW(tam_kisim(d), Hata) << d;
}

TEST(TabanBolme, TamSayilar)
{
    // The quotient rounds down, not toward zero, and the remainder takes the divisor's sign: -7 /
    // 5 is -1.4, so -2, leaving -7 + 10 = 3. Each row keeps a = b * bolum + kalan.
    const struct {
        std::int64_t a, b, bolum, kalan;
    } durumlar[] = {
        {7, 5, 1, 2}, {-7, 5, -2, 3}, {7, -5, -2, -3}, {-7, -5, 1, -2}, {10, 5, 2, 0},
        {0, 5, 0, 0}, {-1, 5, -1, 4}, {4 + 4, 5, 1, 3}, {-9, 1, -9, 0}, {5, -1, -5, 0},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(taban_bol(d.a, d.b), d.bolum) << d.a << " // " << d.b;
        EXPECT_EQ(taban_mod(d.a, d.b), d.kalan) << d.a << " % " << d.b;
    }
    EXPECT_THROW(taban_bol(1, 0), Hata);
    EXPECT_THROW(taban_mod(1, 0), Hata);
    EXPECT_THROW(taban_bol(std::numeric_limits<std::int64_t>::min(), -1), Hata);
    // The quotient 2^63 does not fit and throws above, but the remainder is simply 0. The built-in
    // % is undefined for this pair, so it needs its own answer.
    EXPECT_EQ(taban_mod(std::numeric_limits<std::int64_t>::min(), -1), 0);
}

TEST(TabanBolme, Reeller)
{
    // The floor is that of the exact quotient, not of the rounded one. The double 0.1 lies
    // slightly above a tenth, so 1 holds it only 9 times although 1 / 0.1 rounds to 10; for the
    // same reason -1 gives -10.
    const struct {
        double a, b, beklenen;
    } durumlar[] = {
        {1, 0.1, 9},     {6, 1, 6},     {12, 2, 6},     {5, 2, 2},      {7.9, 1, 7},    {-1, 0.1, -10},
        {1, -0.1, -10},  {-1, -0.1, 9}, {-7, 2, -4},    {7, -2, -4},    {0.3, 0.1, 2},  {200, 1, 200},
        {1e20, 3, 33333333333333331968.0}, {0.5, 2, 0},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(reel_taban_bol(d.a, d.b), d.beklenen) << d.a << " // " << d.b;
    EXPECT_EQ(reel_taban_bol(-0.5, 2), -1);
    // A zero quotient keeps the sign of the division, which an equality check would miss.
    EXPECT_TRUE(std::signbit(reel_taban_bol(0.0, -2)));
    EXPECT_THROW(reel_taban_bol(1, 0), Hata);
    EXPECT_THROW(reel_taban_bol(1, -0.0), Hata);
}

// Every command and start-up show a fault through this one function: the "Hata" box and the
// same text on standard error, whatever was thrown.
TEST(HataGosterme, KutudaVeStandartHatadaAyniMetin)
{
    QStringList kutular;
    // Records title and text in place of opening a dialog, so both can be compared in the order
    // shown.
    const HataKutusu kutu = [&](QWidget*, const QString& baslik, const QString& metin) {
        kutular << baslik + QLatin1Char('|') + metin;
    };
    const auto goster = [&](const std::function<void()>& is, const char* onek) {
        testing::internal::CaptureStderr();
        try {
            is();
        } catch (const std::exception&) {
            // The text is fetched without passing the exception, so this call belongs inside the
            // handler, while the exception is still the current one.
            hata_goster(kutu, nullptr, yakalanan_hata_metni(), onek);
        }
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(goster([] { sayi_oku(QStringLiteral("abç")); }, ""),
              "'abç' bir sayı değil: yalnızca rakam, nokta ve isteğe bağlı işaret kullanın (ör. 12 ya da 2.5).\n");
    EXPECT_EQ(goster([] { throw std::runtime_error("disk dolu"); }, "Hata: "), "Hata: disk dolu\n");
    // The prefix "Hata: " goes to standard error only; the box gets the bare text under its title.
    EXPECT_EQ(kutular, (QStringList{QStringLiteral("Hata|'abç' bir sayı değil: yalnızca rakam, nokta ve isteğe bağlı "
                                                   "işaret kullanın (ör. 12 ya da 2.5)."),
                                    QStringLiteral("Hata|disk dolu")}));
    testing::internal::CaptureStderr();
    // With no box to call, the text still reaches standard error, and leaving out the prefix adds
    // nothing before it.
    hata_goster(nullptr, nullptr, QStringLiteral("yalnız konsol"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "yalnız konsol\n");
}
