#pragma once

#include "kesir.h"

#include <QString>

#include <optional>

// The pieces of Turkish school text that questions are made of: numbers as a teacher writes them
// in a sentence, the case endings a number takes, and captions inside a sentence. A suffix goes
// only on a number: the program cannot tell how a category's name or a caption is read, so
// sentences phrase around those ("… için", "… ile … arasındaki").

// The typed number `metin` (the grammar sayi_oku reads: "2.5", "-3", "1e3") as an exact
// fraction, or nothing when it does not fit in 64 bits ("1e-400", "1e30"). Throws Hata, as
// sayi_oku does, for a text that is no number.
std::optional<Kesir> kesin_sayi_oku(const QString& metin);

// A number in a sentence: the decimal comma, the whole part grouped by points from five digits
// up ("2,5", "-3", "1000", "10.000", "1.000.000"). A number without an end in decimals is written
// to two decimals, rounded half away from zero, after "yaklaşık" ("yaklaşık 8,33").
QString sayi_metni(const Kesir& sayi);

// Whether `sayi` is written whole by sayi_metni, without "yaklaşık".
bool sonlu_ondalik(const Kesir& sayi);

// `sayi` rounded to two decimals, half away from zero.
Kesir iki_basamaga_yuvarla(const Kesir& sayi);

enum class Ek {
    ayrilma, // from: 5'ten, 6'dan
    yonelme, // to: 5'e, 6'ya
    bulunma, // at: 5'te, 6'da
    belirtme, // the object: 5'i, 6'yı
    ilgi,     // of: 5'in, 6'nın
};

// The number written as `yazilmis` (as sayi_metni writes it; a leading "%" or "yaklaşık" is
// read past) with the ending `ek` after an apostrophe, by vowel harmony and consonant
// assimilation on the last word the number is read with: 10 "on" → 10'dan, 2,5 "iki virgül
// beş" → 2,5'ten, 1.000.000 "bir milyon" → 1.000.000'dan.
QString ekli(const QString& yazilmis, Ek ek);

// The last word `yazilmis` is read with: "beş" for 2,5, "milyon" for 1.000.000, "sıfır" for 0.
QString okunusun_son_sozcugu(const QString& yazilmis);

// A caption inside a sentence, lower-cased by Turkish rules ("Öğrenci Sayısı" → "öğrenci
// sayısı", I → ı, İ → i), except its words written all in capitals ("Para (TL)" → "para (TL)").
QString cumle_ici_baslik(const QString& baslik);
