#pragma once

#include <cstdint>

// How many tally marks or pictures a value stands for: the rules by which the data set checks a
// picture graph and the table's rows count their marks and pictures, so that both agree.

// The units a value stands for in tally marks: truncated toward zero, zero for a value of zero or
// below. Throws Hata for a value that needs more marks than any picture could hold.
std::int64_t cetele_adedi(double deger);

// The pictures a value stands for: trunc(deger // oran_degeri) with the floor division of two
// reals (1 // 0.1 is 9), zero when that is zero or below. Throws Hata for a ratio of 0 or a count
// no picture could hold.
std::int64_t sekil_sayisi(double deger, double oran_degeri);
