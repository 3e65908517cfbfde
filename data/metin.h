#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Shared text and number helpers. Every reader of a comma list, every number typed by a
// teacher and every number written into a picture goes through these.

// The comma lists of the record (categories, values, picture paths) are split and joined only
// here. Splits at every ",", keeping empty items: "" gives one empty item, "a,,b" three.
QStringList virgul_bol(const QString& metin);
// Joins with "," and nothing else, so that virgul_bol gives the items back when none holds a comma.
QString virgulle_birlestir(const QStringList& ogeler);

// Removes Unicode white space (blanks, tabs, line breaks, no-break spaces) at both ends.
QString kirp(const QString& metin);

// Reads a trimmed decimal number: optional sign, digits with an optional point, optional
// exponent. Refuses the empty text, words such as "inf" or "nan", digit-group separators and
// numbers beyond the range of a double, with a message naming the text.
double sayi_oku(const QString& metin);

// Writes a real number: a whole value as its exact plain digits (12.0 -> "12", 1e20 ->
// "100000000000000000000"), any other value as the shortest text that reads back to it,
// positional unless its decimal exponent is below -4 or at least 16 ("1e-05", "1.5e+16").
QString sayi_yaz(double deger);

// Truncates toward zero. Throws Hata for infinity, not-a-number or values beyond int64.
std::int64_t tam_kisim(double deger);

// Whole-number floor division and remainder (the remainder takes the divisor's sign).
// Both throw Hata when the divisor is zero.
std::int64_t taban_bol(std::int64_t bolunen, std::int64_t bolen);
std::int64_t taban_mod(std::int64_t bolunen, std::int64_t bolen);

// Floor division of two reals: the exact remainder of a by b is taken and the rest divided,
// so 1 // 0.1 is 9. Throws Hata when b is zero.
double reel_taban_bol(double bolunen, double bolen);
