#pragma once

// Measures that more than one file of the drawing must agree on. The band rows and the most
// workers of the PNG writer are named in png/png_yazici.h, where the codec that owns them lives.

// Every table is this wide; the rehearsal picture is too, so its band buffers fit every table.
inline constexpr int tablo_genisligi = 2800; // px

// The lines of marks or pictures in one table row stand this far apart, and each line beyond
// the first makes the row this much taller.
inline constexpr int kat_araligi = 250; // px

// Far more marks or pictures than any canvas holds (a million pixels tall at most); refusing
// them keeps the pixel arithmetic within int and the description small.
inline constexpr double en_cok_isaret = 1e7; // marks or pictures in one row

// Pictures are laid out for printing at this resolution, and their PNG files say so.
inline constexpr double baski_dpi = 300; // px per inch
