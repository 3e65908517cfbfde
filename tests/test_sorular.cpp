/*
 * Compares the Turkish wording of numbers, and the questions drawn from chart data, with answers
 * worked out by hand. Small data sets are written as comma-separated texts, turned into a
 * SoruIstegi by istek_of and passed on in one of two ways. veriden_cikan_sorular gives all the
 * questions the data yields and serves the tests of what is asked and answered; sorulari_uret
 * picks some of them by a seed and serves the tests of number, order, variety and options. The
 * tests with several groups take the same path with further value lists added.
 */
#include "hata.h"
#include "sorular.h"
#include "turkce.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// kesin_sayi_oku gives an empty result for a number it cannot hold, and dereferencing that is
// undefined. Only texts known to fit may go through here; the checks of the limits call
// kesin_sayi_oku itself.
Kesir oku(const char* metin) { return *kesin_sayi_oku(QString::fromUtf8(metin)); }

} // namespace

// The suffix follows the last word of the number as it is spoken, not its last digit. 40 is read
// kırk and takes 'tan, 50 is elli and takes 'den; 10.000 ends in bin and takes 'den, 1.000.000 in
// milyon and takes 'dan.
TEST(TurkceSayi, SonSozcugunSesleriyleEkAlir)
{
    // Decimals are read after the comma: 2,5 ends in beş and takes 'ten, 3,06 in altı and takes
    // 'dan. A fraction of zero does not count: 7,0 takes 'den as yedi does, where sıfır would give
    // 'dan. A minus, a percent sign or a word in front changes nothing.
    const struct {
        const char* sayi;
        const char* ayrilma;
    } durumlar[] = {
        {"0", "0'dan"},       {"1", "1'den"},         {"2", "2'den"},       {"3", "3'ten"},
        {"4", "4'ten"},       {"5", "5'ten"},         {"6", "6'dan"},       {"7", "7'den"},
        {"8", "8'den"},       {"9", "9'dan"},         {"10", "10'dan"},     {"20", "20'den"},
        {"30", "30'dan"},     {"40", "40'tan"},       {"50", "50'den"},     {"60", "60'tan"},
        {"70", "70'ten"},     {"80", "80'den"},       {"90", "90'dan"},     {"100", "100'den"},
        {"300", "300'den"},   {"101", "101'den"},     {"110", "110'dan"},   {"1000", "1000'den"},
        {"1100", "1100'den"}, {"10.000", "10.000'den"}, {"25.000", "25.000'den"},
        {"1.000.000", "1.000.000'dan"}, {"1000000", "1000000'dan"}, {"2.000.000.000", "2.000.000.000'dan"},
        {"2,5", "2,5'ten"},   {"0,5", "0,5'ten"},     {"1,25", "1,25'ten"}, {"3,06", "3,06'dan"},
        {"12,4", "12,4'ten"}, {"7,0", "7,0'den"},     {"-3", "-3'ten"},     {"%12", "%12'den"},
        {"yaklaşık 8,33", "yaklaşık 8,33'ten"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ekli(QString::fromUtf8(d.sayi), Ek::ayrilma), QString::fromUtf8(d.ayrilma)) << d.sayi;
}

// After a vowel the other cases need a linking letter: altı gives 6'ya, 6'yı and 6'nın, while kırk
// gives 40'a directly. The vowel of the suffix follows the last one of the word, so dört gives
// 4'ü, dokuz 9'u and iki 2'yi. After a voiceless consonant the locative has a t, as in 3'te and
// 40'ta, against 6'da.
TEST(TurkceSayi, HerHalEkiUyumaUyar)
{
    const struct {
        const char* sayi;
        Ek ek;
        const char* beklenen;
    } durumlar[] = {
        {"5", Ek::yonelme, "5'e"},  {"6", Ek::yonelme, "6'ya"}, {"40", Ek::yonelme, "40'a"},
        {"2", Ek::yonelme, "2'ye"}, {"3", Ek::bulunma, "3'te"}, {"6", Ek::bulunma, "6'da"},
        {"100", Ek::bulunma, "100'de"}, {"40", Ek::bulunma, "40'ta"}, {"4", Ek::belirtme, "4'ü"},
        {"6", Ek::belirtme, "6'yı"}, {"9", Ek::belirtme, "9'u"},  {"2", Ek::belirtme, "2'yi"},
        {"5", Ek::ilgi, "5'in"},    {"6", Ek::ilgi, "6'nın"},     {"4", Ek::ilgi, "4'ün"},
        {"9", Ek::ilgi, "9'un"},    {"2", Ek::ilgi, "2'nin"},     {"10", Ek::ilgi, "10'un"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ekli(QString::fromUtf8(d.sayi), d.ek), QString::fromUtf8(d.beklenen)) << d.beklenen;
}

// Kesir computes exactly, so 0.1 + 0.2 gives 0,3 where binary floating point would leave stray
// digits. A fraction whose decimals end is written in full, 1/200 as 0,005; one that never ends is
// rounded to two places and marked, 50/6 as "yaklaşık 8,33".
TEST(TurkceSayi, YazilanMetinlerKesinOndaliklarlaYazilir)
{
    EXPECT_EQ(sayi_metni(oku("0.1") + oku("0.2")), QStringLiteral("0,3"));
    EXPECT_EQ(sayi_metni(oku("1e-5")), QStringLiteral("0,00001"));
    EXPECT_EQ(sayi_metni(oku("2.50")), QStringLiteral("2,5"));
    EXPECT_EQ(sayi_metni(oku("-3")), QStringLiteral("-3"));
    EXPECT_EQ(sayi_metni(oku("-0.25")), QStringLiteral("-0,25"));
    // Dots group the digits from five digits upwards: 1000 stays as it is, 10000 becomes 10.000.
    EXPECT_EQ(sayi_metni(oku("1000")), QStringLiteral("1000"));
    EXPECT_EQ(sayi_metni(oku("10000")), QStringLiteral("10.000"));
    EXPECT_EQ(sayi_metni(oku("1e6")), QStringLiteral("1.000.000"));
    EXPECT_EQ(sayi_metni(oku("12345.678")), QStringLiteral("12.345,678"));
    EXPECT_EQ(sayi_metni(oku("+.5")), QStringLiteral("0,5"));
    EXPECT_EQ(sayi_metni(Kesir::bol(1, 8)), QStringLiteral("0,125"));
    EXPECT_EQ(sayi_metni(Kesir::bol(50, 6)), QStringLiteral("yaklaşık 8,33"));
    EXPECT_EQ(sayi_metni(Kesir::bol(2, 3)), QStringLiteral("yaklaşık 0,67"));
    EXPECT_EQ(sayi_metni(Kesir::bol(-2, 3)), QStringLiteral("yaklaşık -0,67"));
    EXPECT_EQ(sayi_metni(Kesir::bol(1, 200)), QStringLiteral("0,005"));
    // Beyond 64 bits a number is not held rather than held wrongly; a text that is no number is
    // refused as sayi_oku refuses it.
    EXPECT_FALSE(kesin_sayi_oku(QStringLiteral("1e30")));
    EXPECT_FALSE(kesin_sayi_oku(QStringLiteral("1e-400")));
    EXPECT_THROW(kesin_sayi_oku(QStringLiteral("abc")), Hata);
    // INT64_MAX is the largest value a signed 64-bit numerator can hold; one more must throw
    // instead of wrapping round to a negative number.
    EXPECT_THROW(Kesir(INT64_MAX) + Kesir(1), KesirTasmasi);
}

TEST(TurkceSayi, BasliklarTurkceKurallarlaKucuklenir)
{
    const struct {
        const char* baslik;
        const char* beklenen;
    } durumlar[] = {
        {"Öğrenci Sayısı", "öğrenci sayısı"}, {"Işık Süresi", "ışık süresi"}, {"İl Adı", "il adı"},
        {"Para (TL)", "para (TL)"},           {"TL", "TL"},                    {"Sayı", "sayı"},
        {"Boy (cm)", "boy (cm)"},             {"ILIK SU", "ILIK SU"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(cumle_ici_baslik(QString::fromUtf8(d.baslik)), QString::fromUtf8(d.beklenen)) << d.baslik;
}

namespace {

// The texts are borrowed pointers. Literals last for the whole run, but a text built at run time
// needs an owner that lives as long as the data set, as otuz_ad_metni does.
struct VeriSeti {
    const char* ad;
    GrafikTuru tur;
    int sinif;
    const char* kategoriler;
    const char* degerler;
    const char* oran = "1";
    const char* y_label = "Sayı";
};

// The texts are split at the commas and not trimmed, so "Elma, Armut" gives a second name with a
// space in front. The generator has to cope with that, and tests that look for names in sentences
// trim them first. The number of questions and the seed keep their defaults until a test sets
// them.
SoruIstegi istek_of(const VeriSeti& v, SoruBicimi bicim = SoruBicimi::acik_uclu)
{
    SoruIstegi istek;
    istek.tur = v.tur;
    istek.sinif = v.sinif;
    istek.kategoriler = QString::fromUtf8(v.kategoriler).split(QLatin1Char(','));
    istek.degerler = QString::fromUtf8(v.degerler).split(QLatin1Char(','));
    istek.x_label = QStringLiteral("Meyve Adı");
    istek.y_label = QString::fromUtf8(v.y_label);
    istek.oran = QString::fromUtf8(v.oran);
    istek.bicim = bicim;
    return istek;
}

std::map<QString, QString> cevaplar(const SoruIstegi& istek)
{
    // Keyed by the sentence, so two questions with the same wording would fall together and the
    // later answer would win.
    std::map<QString, QString> sonuc;
    for (const Soru& s : veriden_cikan_sorular(istek))
        sonuc[s.cumle] = s.cevap;
    return sonuc;
}

QString otuz_ad()
{
    // Two digits each, K01 to K30, keep one name from being the beginning of another, as K1 would
    // be of K10.
    QStringList l;
    for (int i = 1; i <= 30; ++i)
        l << QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
    return l.join(QLatin1Char(','));
}

QString otuz_deger()
{
    // The values 1 to 30 add up to 30 · 31 / 2 = 465, which gives the mean 15,5 expected below.
    QStringList l;
    for (int i = 1; i <= 30; ++i)
        l << QString::number(i);
    return l.join(QLatin1Char(','));
}

// The categories a question names; no name of the tests' data sets begins another word of theirs.
std::set<QString> adlari(const Soru& soru, const QStringList& kategoriler)
{
    std::set<QString> adlar;
    // A name counts when it opens the sentence or follows a space, and a space comes after it.
    // Only the sentence is searched: a category that is merely the answer, as Muz is to "Değeri en
    // büyük olan hangisidir?", does not count as named.
    for (const QString& ad : kategoriler) {
        const QString a = ad.trimmed();
        if (soru.cumle.startsWith(a + QLatin1Char(' ')) || soru.cumle.contains(QLatin1Char(' ') + a + QLatin1Char(' ')))
            adlar.insert(a);
    }
    return adlar;
}

// These own the bytes that constData() hands to the data sets. Variables of one file are
// initialised from top to bottom, so they have to stand above veri_setleri; temporaries in their
// place would leave the pointers dangling.
const QByteArray otuz_ad_metni = otuz_ad().toUtf8();
const QByteArray otuz_deger_metni = otuz_deger().toUtf8();

// Sorted, the values are 5, 6, 8, 9, 10 and 12: the sum is 50, the mean about 8,33, the median (8
// + 9) / 2 = 8,5 and the range 7. No value repeats, so the mode is "yok". Other tests rely on the
// six values being different.
const VeriSeti varsayilan{"varsayılan", GrafikTuru::sutun, 7, "Elma, Armut, Muz, Çilek, Kivi, Karpuz", "6,8,12,10,5,9"};

// The data sets of the tests, with answers worked out by hand.
const std::vector<VeriSeti> veri_setleri = {
    varsayilan,
    {"eşitler", GrafikTuru::sutun, 4, "Ali,Berk,Can,Deniz", "5,5,3,3"},
    {"sıfırlar", GrafikTuru::sutun, 6, "Ali,Ayşe,Can", "0,4,0"},
    {"ondalıklar", GrafikTuru::sutun, 7, "Pazartesi,Salı,Çarşamba", "0.1,0.2,2.5"},
    {"tek kategori", GrafikTuru::sutun, 8, "Elma", "7"},
    {"otuz kategori", GrafikTuru::sutun, 6, otuz_ad_metni.constData(), otuz_deger_metni.constData()},
    {"eksi değerler", GrafikTuru::cizgi, 7, "Ocak,Şubat,Mart,Nisan", "-3,-5,2,1", "1", "Sıcaklık (°C)"},
    {"oran 2,5", GrafikTuru::sekil, 3, "Elma,Armut,Muz", "5,7.5,6", "2.5"},
    {"nesne grafiği", GrafikTuru::nesne, 2, "Elma,Armut,Muz,Kivi", "4,8,6,2", "2", "Öğrenci Sayısı"},
    {"daire", GrafikTuru::daire, 5, "Elma, Armut, Muz, Çilek, Kivi, Karpuz", "6,8,12,10,5,9"},
    {"daire kalanlar", GrafikTuru::daire, 8, "A,B,C", "334,333,333"},
    {"iki tepe", GrafikTuru::siklik, 7, "Ali,Berk,Can,Deniz,Ece,Fatma", "2,3,3,5,5,7"},
    {"tek tepe", GrafikTuru::cetele, 7, "Ali,Berk,Can,Deniz", "2,3,3,5"},
    {"çizgi", GrafikTuru::cizgi, 7, "Elma, Armut, Muz, Çilek, Kivi, Karpuz", "6,8,12,10,5,9"},
};

} // namespace

// A question is left out when the data gives it no single answer. A shared maximum drops the
// question for the largest, and equal values drop the ordering and the difference of that pair. A
// threshold that no value exceeds is not asked about either, such as 12 in the default set.
TEST(Sorular, CevaplarElleHesaplananlarlaAyni)
{
    // Shares of nothing or of everything fall away: with 0, 4 and 0 neither Ali (0/4) nor Ayşe
    // (4/4) is asked about, and Ocak with -3 is not either. At 2,5 units a picture, 5 and 7,5 make
    // 2 and 3 pictures, while 6 would make 2,4 and is left out.
    const struct {
        VeriSeti veri;
        // Holds only some of the sentences a data set yields. Others may appear without failing
        // the test, so a sentence that must not be asked has to be listed in olmayanlar.
        std::vector<std::pair<const char*, const char*>> olanlar; // sentence, answer
        std::vector<const char*> olmayanlar;                      // sentences not asked
    } durumlar[] = {
        {varsayilan,
         {{"Muz için sayı kaçtır?", "12"},
          {"Değeri en büyük olan hangisidir?", "Muz"},
          {"Değeri en küçük olan hangisidir?", "Kivi"},
          {"Değerlerin toplamı kaçtır?", "50"},
          {"Muz ile Kivi arasındaki fark kaçtır?", "7"},
          {"Elma ile Armut için değerlerin toplamı kaçtır?", "14"},
          {"Kaç kategorinin değeri 8'den büyüktür?", "3"},
          {"Kaç kategorinin değeri 5'ten büyüktür?", "5"},
          {"Kaç kategorinin değeri 6'dan büyüktür?", "4"},
          {"Elma için sayı, değerlerin toplamının kaçta kaçıdır? (Kesri en sade biçimde yazınız.)", "3/25"},
          {"Verilerin aritmetik ortalaması kaçtır?", "yaklaşık 8,33"},
          {"Verilerin açıklığı kaçtır?", "7"},
          {"Verilerin ortancası kaçtır?", "8,5"},
          {"Verilerin tepe değeri nedir?", "yok"}},
         {"Kaç kategorinin değeri 12'den büyüktür?"}},
        {{"eşitler", GrafikTuru::sutun, 4, "Ali,Berk,Can,Deniz", "5,5,3,3"},
         {{"Kaç kategorinin değeri 3'ten büyüktür?", "2"}, {"Değerlerin toplamı kaçtır?", "16"},
          {"Ali ile Can arasındaki fark kaçtır?", "2"}},
         {"Değeri en büyük olan hangisidir?", "Değeri en küçük olan hangisidir?", "Ali ile Berk arasındaki fark kaçtır?",
          "Kategorileri değerlerine göre büyükten küçüğe doğru sıralayınız."}},
        {{"sıfırlar", GrafikTuru::sutun, 6, "Ali,Ayşe,Can", "0,4,0"},
         {{"Değeri en büyük olan hangisidir?", "Ayşe"}, {"Verilerin aritmetik ortalaması kaçtır?", "yaklaşık 1,33"},
          {"Verilerin açıklığı kaçtır?", "4"}, {"Kaç kategorinin değeri 0'dan büyüktür?", "1"}},
         {"Değeri en küçük olan hangisidir?",
          "Ali için sayı, değerlerin toplamının kaçta kaçıdır? (Kesri en sade biçimde yazınız.)",
          "Ayşe için sayı, değerlerin toplamının kaçta kaçıdır? (Kesri en sade biçimde yazınız.)"}},
        {{"ondalıklar", GrafikTuru::sutun, 7, "Pazartesi,Salı,Çarşamba", "0.1,0.2,2.5"},
         {{"Değerlerin toplamı kaçtır?", "2,8"}, {"Pazartesi ile Salı için değerlerin toplamı kaçtır?", "0,3"},
          {"Çarşamba ile Pazartesi arasındaki fark kaçtır?", "2,4"},
          {"Verilerin aritmetik ortalaması kaçtır?", "yaklaşık 0,93"}, {"Verilerin ortancası kaçtır?", "0,2"},
          {"Verilerin açıklığı kaçtır?", "2,4"}, {"Kaç kategorinin değeri 0,1'den büyüktür?", "2"},
          {"Kaç kategorinin değeri 0,2'den büyüktür?", "1"},
          {"Pazartesi için sayı, değerlerin toplamının kaçta kaçıdır? (Kesri en sade biçimde yazınız.)", "1/28"}},
         {}},
        {{"tek kategori", GrafikTuru::sutun, 8, "Elma", "7"}, {{"Elma için sayı kaçtır?", "7"}}, {}},
        {{"otuz kategori", GrafikTuru::sutun, 6, otuz_ad_metni.constData(), otuz_deger_metni.constData()},
         {{"Değerlerin toplamı kaçtır?", "465"}, {"Verilerin aritmetik ortalaması kaçtır?", "15,5"},
          {"Verilerin açıklığı kaçtır?", "29"}, {"Kaç kategorinin değeri 20'den büyüktür?", "10"},
          {"Değeri en büyük olan hangisidir?", "K30"}, {"K30 ile K01 arasındaki fark kaçtır?", "29"},
          {"K03 için sayı, değerlerin toplamının kaçta kaçıdır? (Kesri en sade biçimde yazınız.)", "1/155"}},
         {"Kategorileri değerlerine göre büyükten küçüğe doğru sıralayınız.",
          "Kategorileri değerlerine göre küçükten büyüğe doğru sıralayınız."}},
        {{"eksi değerler", GrafikTuru::cizgi, 7, "Ocak,Şubat,Mart,Nisan", "-3,-5,2,1", "1", "Sıcaklık (°C)"},
         {{"Ocak için sıcaklık (°C) kaçtır?", "-3"}, {"Değerlerin toplamı kaçtır?", "-5"},
          {"Verilerin aritmetik ortalaması kaçtır?", "-1,25"}, {"Verilerin ortancası kaçtır?", "-1"},
          {"Verilerin açıklığı kaçtır?", "7"}, {"Mart ile Şubat arasındaki fark kaçtır?", "7"},
          {"Kaç kategorinin değeri -3'ten büyüktür?", "2"},
          {"Hangi iki ardışık kategori arasında sıcaklık (°C) en çok artmıştır?", "Şubat ile Mart arasında"},
          {"Hangi iki ardışık kategori arasında sıcaklık (°C) en çok azalmıştır?", "Ocak ile Şubat arasında"}},
         {"Ocak için sıcaklık (°C), değerlerin toplamının kaçta kaçıdır? (Kesri en sade biçimde yazınız.)"}},
        {{"oran 2,5", GrafikTuru::sekil, 3, "Elma,Armut,Muz", "5,7.5,6", "2.5"},
         {{"Grafikte bir şekil kaç birimi gösterir?", "2,5"}, {"Grafikte Elma için kaç şekil çizilir?", "2"},
          {"Grafikte Armut için kaç şekil çizilir?", "3"}},
         {"Grafikte Muz için kaç şekil çizilir?"}},
        {{"nesne grafiği", GrafikTuru::nesne, 2, "Elma,Armut,Muz,Kivi", "4,8,6,2", "2", "Öğrenci Sayısı"},
         {{"Grafikte bir resim kaç birimi gösterir?", "2"}, {"Grafikte Muz için kaç resim çizilir?", "3"},
          {"Kivi için öğrenci sayısı kaçtır?", "2"}},
         {"Kaç kategorinin değeri 4'ten büyüktür?"}},
        // 6, 8, 12, 10, 5 and 9 of 50: 12 %, 16 %, 24 %, 20 %, 10 %, 18 %; 43,2°, 57,6°, 86,4°,
        // 72°, 36°, 64,8°, which the largest remainders round to 43, 58, 86, 72, 36, 65.
        {{"daire", GrafikTuru::daire, 5, "Elma, Armut, Muz, Çilek, Kivi, Karpuz", "6,8,12,10,5,9"},
         {{"Elma diliminin merkez açısı kaç derecedir? (En yakın tam sayıya yuvarlayınız.)", "43°"},
          {"Armut diliminin merkez açısı kaç derecedir? (En yakın tam sayıya yuvarlayınız.)", "58°"},
          {"Karpuz diliminin merkez açısı kaç derecedir? (En yakın tam sayıya yuvarlayınız.)", "65°"},
          {"Çilek diliminin merkez açısı kaç derecedir?", "72°"},
          {"Elma dilimi dairenin yüzde kaçıdır?", "%12"},
          {"Muz dilimi dairenin yüzde kaçıdır?", "%24"}},
         {"Verilerin aritmetik ortalaması kaçtır?"}},
        // 33,4 %, 33,3 % and 33,3 %: the chart labels A 34 %, not the nearest whole number, so A's
        // percentage is not asked; 120,24°, 119,88° and 119,88° are all labelled 120°.
        {{"daire kalanlar", GrafikTuru::daire, 8, "A,B,C", "334,333,333"},
         {{"B dilimi dairenin yüzde kaçıdır? (En yakın tam sayıya yuvarlayınız.)", "%33"},
          {"A diliminin merkez açısı kaç derecedir? (En yakın tam sayıya yuvarlayınız.)", "120°"},
          {"C diliminin merkez açısı kaç derecedir? (En yakın tam sayıya yuvarlayınız.)", "120°"},
          {"Verilerin tepe değeri nedir?", "333"}},
         {"A dilimi dairenin yüzde kaçıdır? (En yakın tam sayıya yuvarlayınız.)"}},
        {{"iki tepe", GrafikTuru::siklik, 7, "Ali,Berk,Can,Deniz,Ece,Fatma", "2,3,3,5,5,7"},
         {{"Verilerin tepe değeri nedir?", "3 ve 5"}, {"Verilerin ortancası kaçtır?", "4"}},
         {}},
        {{"tek tepe", GrafikTuru::cetele, 7, "Ali,Berk,Can,Deniz", "2,3,3,5"},
         {{"Verilerin tepe değeri nedir?", "3"}, {"Verilerin ortancası kaçtır?", "3"}},
         {"Kaç kategorinin değeri 5'ten büyüktür?"}},
        // Rises of 2, 4, -2, -5 and 4: two pairs rise most, so only the fall is asked.
        {{"çizgi", GrafikTuru::cizgi, 7, "Elma, Armut, Muz, Çilek, Kivi, Karpuz", "6,8,12,10,5,9"},
         {{"Hangi iki ardışık kategori arasında sayı en çok azalmıştır?", "Çilek ile Kivi arasında"}},
         {"Hangi iki ardışık kategori arasında sayı en çok artmıştır?"}},
    };
    for (const auto& d : durumlar) {
        const std::map<QString, QString> c = cevaplar(istek_of(d.veri));
        for (const auto& [cumle, cevap] : d.olanlar) {
            const auto bulunan = c.find(QString::fromUtf8(cumle));
            // A missing sentence is recorded and the loop goes on, so one run shows every gap. The
            // branch is also needed because the end iterator must not be dereferenced.
            if (bulunan == c.end()) {
                ADD_FAILURE() << d.veri.ad << ": sorulmadı: " << cumle;
            } else {
                EXPECT_EQ(bulunan->second, QString::fromUtf8(cevap)) << d.veri.ad << ": " << cumle;
            }
        }
        for (const char* cumle : d.olmayanlar)
            EXPECT_EQ(c.count(QString::fromUtf8(cumle)), 0u) << d.veri.ad << ": " << cumle;
    }
}

TEST(Sorular, HerSinifKendiSoruTurleriniAlir)
{
    using enum SoruTuru;
    // Each set is a copy of the one before with kinds added, so a kind once introduced stays for
    // all higher grades. To move a kind to another grade, move it to that grade's insert.
    const std::set<SoruTuru> birinci{deger, en_buyuk, en_kucuk, toplam};
    std::set<SoruTuru> ikinci = birinci;
    ikinci.insert({fark, iki_toplam});
    std::set<SoruTuru> ucuncu = ikinci;
    ucuncu.insert({siralama, esik_ustu});
    std::set<SoruTuru> besinci = ucuncu;
    besinci.insert(kesir_payi);
    std::set<SoruTuru> altinci = besinci;
    altinci.insert({ortalama, aciklik});
    std::set<SoruTuru> yedinci = altinci;
    yedinci.insert({ortanca, tepe_degeri});
    // The index is the grade minus one. Grade 4 adds nothing to grade 3, nor grade 8 to grade 7,
    // so those sets stand here twice.
    const std::set<SoruTuru> beklenen[] = {birinci, ikinci, ucuncu, ucuncu, besinci, altinci, yedinci, yedinci};
    for (int sinif = 1; sinif <= 8; ++sinif) {
        // The default set is a column chart with six different positive values. No question of a
        // grade drops out because of a tie or a zero, and none that belongs to a special kind of
        // chart gets in.
        VeriSeti v = varsayilan;
        v.sinif = sinif;
        std::set<SoruTuru> turler;
        for (const Soru& s : veriden_cikan_sorular(istek_of(v)))
            turler.insert(s.tur);
        EXPECT_EQ(turler, beklenen[sinif - 1]) << sinif;
    }
    // The kinds add their own: the picture graphs' pictures, the pie chart's slices, the line
    // graph's rises and falls.
    std::set<SoruTuru> turler;
    for (const VeriSeti& v : veri_setleri)
        for (const Soru& s : veriden_cikan_sorular(istek_of(v)))
            turler.insert(s.tur);
    // The number of en_cok_azalis plus one is the expected total. The data sets hold one group
    // each, so the comparisons between groups do not arise here. A kind placed before
    // en_cok_azalis in the enum needs a data set that yields it, or this check fails.
    EXPECT_EQ(turler.size(), std::size_t(int(SoruTuru::en_cok_azalis) + 1));
}

TEST(Sorular, VeridenCikanSoruSayisiAyriSorularinSayisi)
{
    // Thirty categories at grade 6: 30 values, the most and the least, the total, 435 pairs'
    // differences and 435 pairs' sums, 29 values to be above, 30 shares, the mean and the range.
    const VeriSeti otuz{"otuz kategori", GrafikTuru::sutun, 6, otuz_ad_metni.constData(), otuz_deger_metni.constData()};
    // The terms below add up to 964. A pair counts once whichever way round it is taken, 30 · 29 /
    // 2 = 435, and the largest value gives no threshold, hence 29. veriden_cikan reports them all
    // although only ten are handed out.
    SoruIstegi istek = istek_of(otuz);
    istek.soru_sayisi = 10;
    const SoruListesi liste = sorulari_uret(istek);
    EXPECT_EQ(liste.veriden_cikan, 30 + 2 + 1 + 435 + 435 + 29 + 30 + 2);
    EXPECT_EQ(liste.sorular.size(), 10u);

    // One category gives one question, however many are asked; none are asked for 0.
    SoruIstegi tek = istek_of({"tek kategori", GrafikTuru::sutun, 8, "Elma", "7"});
    tek.soru_sayisi = 5;
    EXPECT_EQ(sorulari_uret(tek).veriden_cikan, 1);
    EXPECT_EQ(sorulari_uret(tek).sorular.size(), 1u);
    EXPECT_EQ(veriden_cikan_metni(1), QStringLiteral("Bu veriden 1 soru çıkıyor."));
    tek.soru_sayisi = 0;
    EXPECT_TRUE(sorulari_uret(tek).sorular.empty());

    // Values that do not match the categories give none; a value that is no number is refused.
    SoruIstegi eksik = istek_of(varsayilan);
    eksik.degerler.removeLast();
    EXPECT_EQ(sorulari_uret(eksik).veriden_cikan, 0);
    SoruIstegi bozuk = istek_of(varsayilan);
    bozuk.degerler[2] = QStringLiteral("abc");
    EXPECT_THROW(sorulari_uret(bozuk), Hata);
}

TEST(Sorular, CumlelerDoluVeAdlarEksiz)
{
    // A name or caption followed by a letter or an apostrophe would have taken a suffix.
    for (const VeriSeti& v : veri_setleri)
        for (const SoruBicimi bicim : {SoruBicimi::acik_uclu, SoruBicimi::coktan_secmeli}) {
            const SoruIstegi istek = istek_of(v, bicim);
            QStringList adlar;
            for (const QString& ad : istek.kategoriler)
                adlar << ad.trimmed();
            // The captions go in as cumle_ici_baslik writes them inside a sentence; with the
            // capital of "Sayı" the search would miss "sayı".
            adlar << cumle_ici_baslik(istek.y_label) << cumle_ici_baslik(istek.x_label);
            for (const Soru& s : veriden_cikan_sorular(istek)) {
                // The rounding note's "sayıya" is the word for a number, not the caption "Sayı".
                const QString cumle = QString(s.cumle).remove(QStringLiteral(" (En yakın tam sayıya yuvarlayınız.)"));
                for (const QString& metin : QStringList{cumle, s.cevap}) {
                    // A brace left in the text hints at a placeholder that was not filled, and a
                    // double or outer space at a name that went in untrimmed, such as the second
                    // one of "Elma, Armut".
                    EXPECT_FALSE(metin.contains(QLatin1Char('{')) || metin.contains(QLatin1Char('}'))) << metin.toStdString();
                    EXPECT_FALSE(metin.contains(QStringLiteral("  "))) << metin.toStdString();
                    EXPECT_EQ(metin, metin.trimmed()) << metin.toStdString();
                    for (const QString& ad : adlar) {
                        // Looks for the name at the start of a word with something attached
                        // directly: "Muz'un" and "Muzlar" would match, "Muz için" does not.
                        // escape() is needed because a caption may hold signs with a meaning of
                        // their own, like the brackets in "(°C)".
                        const QRegularExpression ekli_ad(QStringLiteral("(^|[ (])") + QRegularExpression::escape(ad)
                                                         + QStringLiteral("(\\w|')"));
                        EXPECT_FALSE(ekli_ad.match(metin).hasMatch()) << v.ad << ": " << metin.toStdString();
                    }
                }
                // A note such as "(Kesri en sade biçimde yazınız.)" may follow the question mark,
                // so a closing bracket is a valid ending too.
                EXPECT_TRUE(s.cumle.endsWith(QLatin1Char('?')) || s.cumle.endsWith(QLatin1Char('.'))
                            || s.cumle.endsWith(QLatin1Char(')')))
                    << s.cumle.toStdString();
            }
        }
}

TEST(Sorular, SeceneklerFarkliSiraliVeCevabiTasir)
{
    // Gathers the places where the right answer stood over all data sets and seeds. The check
    // after the loops wants each of the four to occur, so the answer must not always be the
    // smallest or the largest option.
    std::set<int> yerler;
    for (const VeriSeti& v : veri_setleri)
        for (std::uint64_t tohum = 0; tohum < 20; ++tohum) {
            SoruIstegi istek = istek_of(v, SoruBicimi::coktan_secmeli);
            istek.soru_sayisi = 10;
            istek.tohum = tohum;
            for (const Soru& s : sorulari_uret(istek).sorular) {
                ASSERT_EQ(s.secenekler.size(), 4) << s.cumle.toStdString();
                // Asserted because dogru is used as an index just below; an expectation would let
                // the test run on with a wrong one.
                ASSERT_TRUE(s.dogru >= 0 && s.dogru < 4);
                EXPECT_EQ(QSet<QString>(s.secenekler.begin(), s.secenekler.end()).size(), 4) << s.cumle.toStdString();
                // A rounded mean is offered without its "yaklaşık".
                EXPECT_EQ(s.secenekler[s.dogru], QString(s.cevap).remove(QStringLiteral("yaklaşık "))) << s.cumle.toStdString();
                yerler.insert(s.dogru);
                std::vector<Kesir> sayilar;
                for (QString secenek : s.secenekler) {
                    // Undoes the Turkish notation: %12 becomes 12, 43° becomes 43, 10.000 becomes
                    // 10000 and 2,5 becomes 2.5. The dots have to go before the commas turn into
                    // dots, or the decimal point would be deleted as well.
                    secenek.remove(QLatin1Char('%')).remove(QChar(0x00B0)).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
                    const QStringList kesir = secenek.split(QLatin1Char('/'));
                    bool sayi = false;
                    kesir[0].toDouble(&sayi);
                    // An option that is no number, such as a name or "yok", ends the reading with
                    // fewer than four numbers. The order is therefore checked for purely numeric
                    // options only.
                    if (!sayi)
                        break;
                    // Fractions are compared by their exact value. Sorted as text, 1/5 would come
                    // before 3/25 although 0,2 is more than 0,12.
                    sayilar.push_back(kesir.size() == 2 ? *kesin_sayi_oku(kesir[0]) / *kesin_sayi_oku(kesir[1])
                                                        : *kesin_sayi_oku(secenek));
                }
                if (sayilar.size() == 4) {
                    EXPECT_TRUE(std::is_sorted(sayilar.begin(), sayilar.end())) << s.cumle.toStdString();
                }
            }
        }
    EXPECT_EQ(yerler, (std::set<int>{0, 1, 2, 3}));
}

TEST(Sorular, AyniTohumAyniSorularVeCesitlilik)
{
    SoruIstegi istek = istek_of(varsayilan);
    istek.soru_sayisi = 10;
    // Whole lists are kept, so the same questions in another order count as another choice.
    std::set<QStringList> farkli_secimler;
    const std::vector<Soru> tum = veriden_cikan_sorular(istek);
    for (std::uint64_t tohum = 0; tohum < 30; ++tohum) {
        istek.tohum = tohum;
        const SoruListesi liste = sorulari_uret(istek);
        const SoruListesi yine = sorulari_uret(istek);
        QStringList cumleler;
        for (std::size_t i = 0; i < liste.sorular.size(); ++i) {
            EXPECT_EQ(liste.sorular[i].cumle, yine.sorular[i].cumle);
            cumleler << liste.sorular[i].cumle;
        }
        farkli_secimler.insert(cumleler);
        // No type twice in a row while another type is left; no category named again while a
        // question of another type naming only new ones is left.
        std::set<QString> adi_gecenler;
        for (std::size_t i = 0; i < liste.sorular.size(); ++i) {
            const Soru& s = liste.sorular[i];
            const QStringList once = cumleler.mid(0, qsizetype(i));
            // Tells whether a question not asked before position i satisfies uygun. The question s
            // itself still counts as unasked, but neither condition used below can pick it: the
            // first excludes its type, the second its repeated name.
            const auto kalan = [&](const std::function<bool(const Soru&)>& uygun) {
                return std::any_of(tum.begin(), tum.end(), [&](const Soru& a) { return !once.contains(a.cumle) && uygun(a); });
            };
            // A question that names no category, such as the one for the total, passes always,
            // since none_of is true for an empty set.
            const auto yeni_adli = [&](const Soru& a) {
                const std::set<QString> a_adlari = adlari(a, istek.kategoriler);
                return std::none_of(a_adlari.begin(), a_adlari.end(), [&](const QString& ad) { return adi_gecenler.count(ad) > 0; });
            };
            if (i > 0 && s.tur == liste.sorular[i - 1].tur) {
                EXPECT_FALSE(kalan([&](const Soru& a) { return a.tur != s.tur; })) << tohum << ": " << s.cumle.toStdString();
            }
            // An alternative must also differ in type from the question before, because one that
            // repeats the type would break the other rule. For the first question adi_gecenler is
            // empty, so this branch is not entered.
            if (!yeni_adli(s)) {
                EXPECT_FALSE(kalan([&](const Soru& a) { return (i == 0 || a.tur != liste.sorular[i - 1].tur) && yeni_adli(a); }))
                    << tohum << ": " << s.cumle.toStdString();
            }
            // Added after the checks, or a question would be measured against its own names.
            const std::set<QString> s_adlari = adlari(s, istek.kategoriler);
            adi_gecenler.insert(s_adlari.begin(), s_adlari.end());
        }
    }
    // "Başka Sorular" draws another seed and gets another choice.
    EXPECT_GT(farkli_secimler.size(), 20u);
}

namespace {

// Two or three data groups over the same four categories, by hand: totals 36, 34 and 28; the
// girls and the boys differ by 3, 4, 1 and 0 (most in Armut), the girls and the parents by 1, 0,
// 0 and 7, the boys and the parents by 4, 4, 1 and 7 (both most in Çilek).
struct GrupluVeri {
    const char* ad;
    GrafikTuru tur;
    int sinif;
    SoruBicimi bicim;
    const char* grup_adlari;
    std::vector<const char*> degerler; // one text per group
};

SoruIstegi istek_of(const GrupluVeri& v)
{
    // Writing out VeriSeti selects the overload above, which puts the first group into degerler.
    // front() needs at least one value text.
    SoruIstegi istek = istek_of(VeriSeti{v.ad, v.tur, v.sinif, "Elma, Armut, Muz, Çilek", v.degerler.front()}, v.bicim);
    // An empty text splits into one empty name, so unnamed groups arrive with fewer names than
    // value lists. The loop below starts at 1 because the first group is already in.
    istek.grup_adlari = QString::fromUtf8(v.grup_adlari).split(QLatin1Char(','));
    for (std::size_t g = 1; g < v.degerler.size(); ++g)
        istek.sonraki_degerler.push_back(QString::fromUtf8(v.degerler[g]).split(QLatin1Char(',')));
    return istek;
}

const char* const kizlar = "6,8,12,10";
const char* const erkekler = "9,4,11,10";
const char* const veliler = "5,8,12,3";

} // namespace

// Groups are compared from grade 6 on. Totals of 36 and 34 make Kızlar the larger, and differences
// of 3, 4, 1 and 0 single out Armut. In the row of equals, 8,6,12,10 also adds up to 36 and
// differs by 2, 2, 0 and 0, so neither comparison has one answer.
TEST(GrupluSorular, CevaplarElleHesaplananlarlaAyni)
{
    using enum SoruBicimi;
    // The wording depends on the number of groups: two are asked which total is "daha büyük",
    // three which is "en büyük", and three groups give three pairs. The row with three groups
    // writes its names with spaces around them, and the sentences must still carry them trimmed.
    const struct {
        GrupluVeri veri;
        std::vector<std::pair<const char*, const char*>> olanlar; // sentence, answer
        std::vector<const char*> olmayanlar;                      // sentences not asked
    } durumlar[] = {
        {{"iki grup, 6. sınıf", GrafikTuru::sutun, 6, acik_uclu, "Kızlar,Erkekler", {kizlar, erkekler}},
         {{"Hangi grubun toplamı daha büyüktür?", "Kızlar"},
          {"Kızlar ile Erkekler arasındaki fark en çok hangi kategoridedir?", "Armut"},
          {"Kızlar için değeri en büyük olan hangisidir?", "Muz"},
          {"Erkekler için değeri en küçük olan hangisidir?", "Armut"},
          {"Kızlar için Elma ile Armut değerlerinin toplamı kaçtır?", "14"},
          {"Erkekler için Muz değeri kaçtır?", "11"},
          {"Kızlar için değerlerin toplamı kaçtır?", "36"},
          {"Erkekler için Muz ile Armut arasındaki fark kaçtır?", "7"},
          {"Kızlar için kaç kategorinin değeri 8'den büyüktür?", "2"},
          {"Kızlar için Elma değeri, değerlerin toplamının kaçta kaçıdır? (Kesri en sade biçimde yazınız.)", "1/6"},
          {"Kızlar için verilerin aritmetik ortalaması kaçtır?", "9"},
          {"Erkekler için verilerin açıklığı kaçtır?", "7"}},
         {"Değeri en büyük olan hangisidir?", "Muz için sayı kaçtır?", "Değerlerin toplamı kaçtır?"}},
        // Below grade 6 the groups are asked about one at a time, never compared.
        {{"iki grup, 4. sınıf", GrafikTuru::siklik, 4, acik_uclu, "Kızlar,Erkekler", {kizlar, erkekler}},
         {{"Erkekler için değeri en büyük olan hangisidir?", "Muz"}, {"Kızlar için Çilek değeri kaçtır?", "10"}},
         {"Hangi grubun toplamı daha büyüktür?", "Kızlar ile Erkekler arasındaki fark en çok hangi kategoridedir?"}},
        // Two names of three options: no four options for the totals; four categories for the
        // largest difference.
        {{"iki grup, çoktan seçmeli", GrafikTuru::sutun, 6, coktan_secmeli, "Kızlar,Erkekler", {kizlar, erkekler}},
         {{"Kızlar ile Erkekler arasındaki fark en çok hangi kategoridedir?", "Armut"},
          {"Erkekler için Muz değeri kaçtır?", "11"}},
         {"Hangi grubun toplamı daha büyüktür?"}},
        {{"üç grup, 8. sınıf", GrafikTuru::cizgi, 8, acik_uclu, " Kızlar , Erkekler,Veliler", {kizlar, erkekler, veliler}},
         {{"Hangi grubun toplamı en büyüktür?", "Kızlar"},
          {"Kızlar ile Erkekler arasındaki fark en çok hangi kategoridedir?", "Armut"},
          {"Kızlar ile Veliler arasındaki fark en çok hangi kategoridedir?", "Çilek"},
          {"Erkekler ile Veliler arasındaki fark en çok hangi kategoridedir?", "Çilek"},
          {"Veliler için verilerin tepe değeri nedir?", "yok"},
          {"Erkekler için verilerin ortancası kaçtır?", "9,5"},
          {"Kızlar için hangi iki ardışık kategori arasında sayı en çok artmıştır?", "Armut ile Muz arasında"},
          {"Veliler için hangi iki ardışık kategori arasında sayı en çok azalmıştır?", "Muz ile Çilek arasında"}},
         {"Hangi grubun toplamı daha büyüktür?"}},
        // Equal totals and a largest difference in two categories ask neither comparison.
        {{"eşitler", GrafikTuru::sutun, 7, acik_uclu, "Kızlar,Erkekler", {kizlar, "8,6,12,10"}},
         {{"Erkekler için Elma değeri kaçtır?", "8"}},
         {"Hangi grubun toplamı daha büyüktür?", "Kızlar ile Erkekler arasındaki fark en çok hangi kategoridedir?"}},
        // Two groups of one name cannot be told apart: only the third is asked about.
        {{"aynı adlar", GrafikTuru::sutun, 8, acik_uclu, "Sınıf,Sınıf,Veliler", {kizlar, erkekler, veliler}},
         {{"Veliler için değeri en büyük olan hangisidir?", "Muz"}},
         {"Sınıf için değeri en büyük olan hangisidir?", "Hangi grubun toplamı en büyüktür?",
          "Sınıf ile Veliler arasındaki fark en çok hangi kategoridedir?"}},
        // Unnamed groups are asked about by the names the window gives them.
        {{"adsız", GrafikTuru::sutun, 6, acik_uclu, "", {kizlar, erkekler}},
         {{"1. Grup ile 2. Grup arasındaki fark en çok hangi kategoridedir?", "Armut"},
          {"2. Grup için değeri en küçük olan hangisidir?", "Armut"}},
         {}},
        // A kind that shows one group is asked about the first, as before.
        {{"daire", GrafikTuru::daire, 6, acik_uclu, "Kızlar,Erkekler", {kizlar, erkekler}},
         {{"Değeri en büyük olan hangisidir?", "Muz"}, {"Elma dilimi dairenin yüzde kaçıdır? (En yakın tam sayıya yuvarlayınız.)", "%17"}},
         {"Kızlar için değeri en büyük olan hangisidir?", "Hangi grubun toplamı daha büyüktür?"}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.veri.ad);
        const SoruIstegi istek = istek_of(d.veri);
        const std::map<QString, QString> c = cevaplar(istek);
        for (const auto& [cumle, cevap] : d.olanlar) {
            const auto bulunan = c.find(QString::fromUtf8(cumle));
            if (bulunan == c.end()) {
                ADD_FAILURE() << "sorulmadı: " << cumle;
            } else {
                EXPECT_EQ(bulunan->second, QString::fromUtf8(cevap)) << cumle;
            }
        }
        for (const char* cumle : d.olmayanlar)
            EXPECT_EQ(c.count(QString::fromUtf8(cumle)), 0u) << cumle;

        // Every question about one group begins with its name; the names go in bare.
        QStringList gruplar;
        // Rebuilds the names as the sentences have to carry them: trimmed, with
        // varsayilan_grup_adi where a name is empty. value() returns an empty string past the end
        // of the list, so a missing name takes the same way.
        for (int g = 0; g < int(d.veri.degerler.size()); ++g) {
            const QString ad = istek.grup_adlari.value(g).trimmed();
            gruplar << (ad.isEmpty() ? varsayilan_grup_adi(g) : ad);
        }
        QStringList adlar = gruplar;
        for (const QString& ad : istek.kategoriler)
            adlar << ad.trimmed();
        // The pie chart shows one group, so its sentences carry no group name and are exempt from
        // the rule on how a sentence begins.
        const bool gruplu = d.veri.tur != GrafikTuru::daire;
        for (const Soru& s : veriden_cikan_sorular(istek)) {
            // These two kinds speak of several groups at once and so have no single name to begin
            // with.
            const bool karsilastirma = s.tur == SoruTuru::grup_toplami || s.tur == SoruTuru::en_cok_fark;
            EXPECT_TRUE(karsilastirma || !gruplu || std::any_of(gruplar.begin(), gruplar.end(), [&](const QString& g) {
                            return s.cumle.startsWith(g + QStringLiteral(" için "));
                        }))
                << s.cumle.toStdString();
            EXPECT_FALSE(karsilastirma && d.veri.sinif < 6) << s.cumle.toStdString();
            EXPECT_FALSE(s.cumle.contains(QLatin1Char('{')) || s.cumle.contains(QStringLiteral("  "))) << s.cumle.toStdString();
            for (const QString& ad : adlar) {
                // escape() matters for a name like "1. Grup", whose dot would otherwise match any
                // character.
                const QRegularExpression ekli_ad(QStringLiteral("(^|[ (])") + QRegularExpression::escape(ad) + QStringLiteral("(\\w|')"));
                EXPECT_FALSE(ekli_ad.match(s.cumle).hasMatch()) << s.cumle.toStdString();
            }
        }
    }
}

// The chosen questions of several groups: four distinct options holding the answer, the group
// changing from one question about one group to the next while another group's is left, and
// every group asked about over a page of ten.
TEST(GrupluSorular, SecimGruplariDegistirirVeSeceneklerDort)
{
    for (const SoruBicimi bicim : {SoruBicimi::acik_uclu, SoruBicimi::coktan_secmeli})
        for (std::uint64_t tohum = 0; tohum < 20; ++tohum) {
            SoruIstegi istek = istek_of(GrupluVeri{"üç grup", GrafikTuru::sutun, 6, bicim, "Kızlar,Erkekler,Veliler",
                                                   {kizlar, erkekler, veliler}});
            istek.soru_sayisi = 10;
            istek.tohum = tohum;
            const SoruListesi liste = sorulari_uret(istek);
            ASSERT_EQ(liste.sorular.size(), 10u);
            QStringList onceki_gruplar;
            std::set<QString> sorulan;
            QString onceki;
            for (const Soru& s : liste.sorular) {
                if (bicim == SoruBicimi::coktan_secmeli) {
                    ASSERT_EQ(s.secenekler.size(), 4) << s.cumle.toStdString();
                    EXPECT_EQ(QSet<QString>(s.secenekler.begin(), s.secenekler.end()).size(), 4);
                    // No "yaklaşık" has to be taken off here: the means are 36 / 4 = 9, 34 / 4 =
                    // 8,5 and 28 / 4 = 7, all exact. Other values for the groups may need the
                    // removal done in the test for single groups.
                    EXPECT_EQ(s.secenekler[s.dogru], s.cevap) << s.cumle.toStdString();
                }
                // A question about one group has its name before the first "için". Without that
                // word section() returns the whole sentence, which is not among the names.
                const QString grup = s.cumle.section(QStringLiteral(" için "), 0, 0);
                // A comparison between groups breaks the run: onceki is emptied, so the same group
                // may stand on both sides of it.
                if (!istek.grup_adlari.contains(grup)) {
                    onceki.clear();
                    continue;
                }
                EXPECT_NE(grup, onceki) << tohum << ": " << s.cumle.toStdString();
                onceki = grup;
                sorulan.insert(grup);
            }
            // With ten questions and three groups, leaving one group out altogether would be a
            // poor page even if the other two took turns, which the check inside the loop would
            // accept.
            EXPECT_EQ(sorulan.size(), 3u) << tohum;
        }
}

TEST(GrupluSorular, KayittakiGruplarOkunur)
{
    GrafikVerileri veriler;
    veriler[anahtar::kategoriler] = QStringLiteral("Elma,Armut");
    veriler[anahtar::degerler] = QStringLiteral("1,2");
    // The comma with nothing behind it leaves the second name empty, and soru_istegi must fill in
    // "2. Grup". The first group's values stay in degerler, so degerler_2 is the only entry
    // expected in sonraki_degerler.
    veriler[anahtar::grup_adlari] = QStringLiteral("Kızlar,");
    veriler[anahtar::degerler_2] = QStringLiteral("3,4");
    const SoruIstegi sutun = soru_istegi(GrafikTuru::sutun, veriler);
    EXPECT_EQ(sutun.grup_adlari, (QStringList{QStringLiteral("Kızlar"), QStringLiteral("2. Grup")}));
    // Asserted before the element is read, since indexing an empty vector is undefined.
    ASSERT_EQ(sutun.sonraki_degerler.size(), 1u);
    EXPECT_EQ(sutun.sonraki_degerler[0], (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // A kind that shows one group reads none.
    EXPECT_TRUE(soru_istegi(GrafikTuru::daire, veriler).sonraki_degerler.empty());
}
