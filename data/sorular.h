#pragma once

#include "ayarlar.h"
#include "grafik_turu.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Questions about a worksheet's data, with their answers: computed exactly from the typed texts
// and written from the templates of sorular.cpp with the number and suffix rules of turkce.h.
// Nothing here draws; the worksheet's pages place the sentences.

enum class SoruTuru {
    deger,         // "Muz için sayı kaçtır?"
    en_buyuk,      // "Değeri en büyük olan hangisidir?"
    en_kucuk,      // "Değeri en küçük olan hangisidir?"
    toplam,        // "Değerlerin toplamı kaçtır?"
    fark,          // from grade 2: "Muz ile Kivi arasındaki fark kaçtır?"
    iki_toplam,    // from grade 2: "Elma ile Armut için değerlerin toplamı kaçtır?"
    siralama,      // from grade 3: the categories by their values
    esik_ustu,     // from grade 3: "Kaç kategorinin değeri 8'den büyüktür?"
    resim_degeri,  // picture graphs: what one picture stands for
    resim_sayisi,  // picture graphs: how many pictures a category needs
    kesir_payi,    // from grade 5: a category's share of the total as a fraction in lowest terms
    yuzde,         // from grade 5, pie chart: a slice's percentage as the chart labels it
    merkez_acisi,  // from grade 5, pie chart: a slice's central angle as the chart labels it
    ortalama,      // from grade 6: "Verilerin aritmetik ortalaması kaçtır?"
    aciklik,       // from grade 6: "Verilerin açıklığı kaçtır?"
    ortanca,       // from grade 7
    tepe_degeri,   // from grade 7: "yok" or one or several values
    en_cok_artis,  // line graph: between which neighbours the value rose most
    en_cok_azalis, // line graph: between which neighbours the value fell most
    grup_toplami,  // several groups, from grade 6: "Hangi grubun toplamı daha büyüktür?"
    en_cok_fark,   // several groups, from grade 6: in which category two groups differ most
};

enum class SoruBicimi { coktan_secmeli, acik_uclu };

// Multiple choice for grades 1 to 3, open questions above.
constexpr SoruBicimi varsayilan_soru_bicimi(int sinif)
{
    return sinif <= 3 ? SoruBicimi::coktan_secmeli : SoruBicimi::acik_uclu;
}

inline constexpr int en_cok_soru = 10;

// What the questions are made from: the data as typed, the grade (1 to 8), how many questions
// (0 to en_cok_soru), in which form, and the seed of their choice. With two or three data groups
// (read only for a kind that shows groups) every question about one group names it, and from
// grade 6 others compare the groups.
struct SoruIstegi {
    GrafikTuru tur = GrafikTuru::sutun;
    int sinif = 4;
    QStringList kategoriler; // trimmed here
    QStringList degerler;    // the typed numbers, one per category: the first group's
    std::vector<QStringList> sonraki_degerler; // the second and third groups' like them; empty for one group
    QStringList grup_adlari; // one per group, trimmed here; a group whose name another has is not named
    QString x_label;         // named by no sentence: each would need a suffix on it
    QString y_label;         // names the value in "Muz için sayı kaçtır?"; "değer" when empty
    QString oran;            // the picture graphs' ratio as typed; read only for them
    int soru_sayisi = 5;
    SoruBicimi bicim = SoruBicimi::acik_uclu;
    std::uint64_t tohum = 0;
};

// The request for the data of the settings record `veriler`, drawn as kind `tur` (its groups when
// the kind shows groups); the grade, the number, the form and the seed are left for the
// worksheet's choices.
SoruIstegi soru_istegi(GrafikTuru tur, const GrafikVerileri& veriler);

struct Soru {
    SoruTuru tur = SoruTuru::deger;
    QString cumle;          // "Muz ile Kivi arasındaki fark kaçtır?"
    QString cevap;          // "7", "Muz", "yaklaşık 8,33", "%12", "43°", "3/25", "yok"
    QStringList secenekler; // multiple choice: the four options without their letters; else empty
    int dogru = -1;         // multiple choice: the index of the right option
};

struct SoruListesi {
    std::vector<Soru> sorular;   // as many as asked, or every distinct question when fewer
    int veriden_cikan = 0;       // how many distinct questions the data give in this form
};

// Questions about the data of `istek`: each with exactly one right answer (no most or least on
// a tie, no ordering on equal values, pictures asked only for whole multiples of the ratio),
// varied (no type twice in a row and no category named twice while others are left), chosen and
// their options placed by the seed alone, so that the same request gives the same questions.
// Throws Hata for a value that is no number; a question whose answer would not fit exactly in 64
// bits is not asked. A number of values other than the number of categories gives no questions.
SoruListesi sorulari_uret(const SoruIstegi& istek);

// Every distinct question the data of `istek` give in its form, without options, in a fixed
// order: those sorulari_uret chooses from.
std::vector<Soru> veriden_cikan_sorular(const SoruIstegi& istek);

// "A)" for 0, "B)" for 1, ...: the letter before an option.
QString secenek_harfi(int sira);

// What the worksheet window says when the data give fewer questions than asked.
QString veriden_cikan_metni(int sayi);
