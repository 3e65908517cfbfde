/*
 * Holds one table of chart inputs that must be refused, each row pairing the raw text of
 * categories, values and ratio with the fault expected from it. The expected text is a prefix, so
 * a row can stop right after the part that matters. The last two rows carry two faults at once and
 * fix the order of the checks: a value before the ratio, the ratio before the picture.
 */
#pragma once

#include "grafik_turu.h"
#include "hata.h"

// Data sets that cannot be read, for every layer that reads one: the data set checks the words
// of each message, the render command and the main window check the kind of fault and that
// nothing was written.
struct BozukVeri {
    const char* ad;
    GrafikTuru tur;
    // Comma-separated names as typed, so "a, b, c" stands for three.
    const char* kategoriler;
    // Comma-separated too, with a dot as the decimal sign: "2,5" counts as two values and fails
    // against one category. An empty text counts as one blank value, not as none.
    const char* degerler;
    // Text rather than a number, so that "", "nan", "-0" and "bir" can be cases. Rows about values
    // keep the valid "1", except the one that tests which fault is told first.
    const char* oran;
    HataTuru hata_turu;
    const char* mesaj; // the message starts with this
};

// A row with value -6 and ratio -2 is needed because the quotient, 3, looks like a valid number of
// pictures: only a check of the ratio itself refuses it. The ratio "-0" equals 0, so it must get
// the message for zero and not the one for negative ratios.
inline const BozukVeri bozuk_veriler[] = {
    {"fewer values than categories", GrafikTuru::sutun, "Elma, Armut", "1", "1", HataTuru::deger,
     "2 kategori var ama 1 değer var: her kategoriye bir değer yazın."},
    {"more values than categories", GrafikTuru::cetele, "Elma", "1, 2", "1", HataTuru::deger,
     "1 kategori var ama 2 değer var: her kategoriye bir değer yazın."},
    {"a decimal comma", GrafikTuru::siklik, "Elma", "2,5", "1", HataTuru::deger,
     "1 kategori var ama 2 değer var: her kategoriye bir değer yazın."},
    {"no data set is empty", GrafikTuru::sutun, "", "", "1", HataTuru::deger, "1. değer okunamadı: Boş bir değer var"},
    {"empty value", GrafikTuru::siklik, "Elma", "", "1", HataTuru::deger, "1. değer okunamadı: Boş bir değer var"},
    {"blank values", GrafikTuru::sutun, "Elma, Armut", "3,  ", "1", HataTuru::deger,
     "2. değer okunamadı: Boş bir değer var"},
    {"a word among the values", GrafikTuru::sutun, "a, b, c", "6, abc, 8", "1", HataTuru::deger,
     "2. değer okunamadı: 'abc' bir sayı değil: yalnızca rakam, nokta ve isteğe bağlı işaret kullanın (ör. 12 ya da "
     "2.5)."},
    {"not-a-number", GrafikTuru::cetele, "Elma", "nan", "1", HataTuru::deger, "1. değer okunamadı: 'nan' bir sayı değil"},
    {"infinity", GrafikTuru::siklik, "Elma, Armut", "1, inf", "1", HataTuru::deger,
     "2. değer okunamadı: 'inf' bir sayı değil"},
    {"minus infinity", GrafikTuru::siklik, "Elma", "-inf", "1", HataTuru::deger,
     "1. değer okunamadı: '-inf' bir sayı değil"},
    {"not-a-number in pictures", GrafikTuru::sekil, "Elma", "nan", "1", HataTuru::deger,
     "1. değer okunamadı: 'nan' bir sayı değil"},
    {"beyond the largest double", GrafikTuru::sekil, "Elma", "1e400", "1", HataTuru::deger,
     "1. değer okunamadı: '1e400' çok büyük bir sayı: daha küçük bir değer yazın."},
    {"ratio 0", GrafikTuru::sekil, "Elma", "5", "0", HataTuru::oran,
     "Oran 0 olamaz: her şeklin kaç birimi gösterdiğini 0'dan büyük bir sayı olarak yazın (örneğin 1, 2 ya da 0.5)."},
    {"ratio minus 0", GrafikTuru::nesne, "Elma", "0", "-0", HataTuru::oran, "Oran 0 olamaz: "},
    {"a negative ratio", GrafikTuru::nesne, "Elma", "5", " -2 ", HataTuru::oran,
     "Oran '-2' olamaz: bir şekil eksi sayıda birim gösteremez. Her şeklin kaç birimi gösterdiğini 0'dan büyük bir "
     "sayı olarak yazın (örneğin 1, 2 ya da 0.5)."},
    {"a negative ratio with a negative value", GrafikTuru::sekil, "Elma", "-6", "-2", HataTuru::oran,
     "Oran '-2' olamaz"},
    {"an emptied ratio", GrafikTuru::sekil, "a", "1", "", HataTuru::oran, "Oran okunamadı: Boş bir değer var"},
    {"ratio not-a-number", GrafikTuru::sekil, "Elma", "5", "nan", HataTuru::oran, "Oran okunamadı: 'nan' bir sayı değil"},
    {"ratio infinity", GrafikTuru::nesne, "Elma", "5", "inf", HataTuru::oran, "Oran okunamadı: 'inf' bir sayı değil"},
    {"a ratio word", GrafikTuru::nesne, "Elma", "3", "bir", HataTuru::oran, "Oran okunamadı: 'bir' bir sayı değil"},
    {"a ratio beyond the largest double", GrafikTuru::sekil, "Elma", "3", "1e400", HataTuru::oran,
     "Oran okunamadı: '1e400' çok büyük bir sayı"},
    {"a bad value is told before a bad ratio", GrafikTuru::sekil, "Elma", "x", "0", HataTuru::deger,
     "1. değer okunamadı: 'x'"},
    {"a bad ratio before a missing picture", GrafikTuru::nesne, "Elma", "5", "0", HataTuru::oran, "Oran 0 olamaz: "},
};
