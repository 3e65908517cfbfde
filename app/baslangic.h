#pragma once

#include <QString>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The publisher's web address, at the end of the banner's fourth line and of the window title.
inline constexpr const char* yayinci_adresi = "www.example.org";

// Sends standard output to the null device when the process has none (started without a
// console), so that every later write succeeds.
void standart_cikti_koruma();

// No launcher with a splash image starts this program. Closing is then a harmless no-op,
// and the absence is told by the result: false when there is no splash facility.
bool acilis_resmini_kapat();

// Whether a window would reach a person: always on Windows; elsewhere when DISPLAY or
// WAYLAND_DISPLAY names a display.
bool ekran_var();

// The option with which the package's launcher hands over a working folder it could not make,
// enter or write: "--klasor-hatasi <folder>". The program then reports that as a failed start
// (the "Hata" box on a display, the line on standard error, status 1) and does nothing else.
inline constexpr const char* klasor_hatasi_secenegi = "--klasor-hatasi";

// Why the working folder `klasor` cannot serve, read from what stands there now, and what the
// teacher can do about it.
QString calisma_klasoru_hatasi(const QString& klasor);

// The six banner lines.
const std::vector<std::string>& karsilama_mesaji();

// Types the banner into `cikti` one character at a time with `bekle` after each, then a blank
// line and a rule of 43 "=". With `renkli` the console is first turned white on blue and
// cleared. Throws Hata when the output cannot be written.
void karsilama_ekrani(std::FILE* cikti, const std::function<void()>& bekle, bool renkli);

// The banner on standard output at the real pace (5 ms a character).
void karsilama_ekrani();

// Types the banner as karsilama_ekrani() does, on a thread of its own, while `is` runs on this
// thread, and returns when both have ended; a failure of either is thrown here then.
void karsilama_ekrani_yazilirken(const std::function<void()>& is);
