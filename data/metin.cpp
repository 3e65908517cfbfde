/*
 * Splits and joins comma lists, turns typed text into doubles and back, and does floor arithmetic
 * on whole and real numbers. Reading runs in two stages: a grammar check rebuilds the trimmed text
 * in a strict form, and std::from_chars then converts that form, so the locale plays no part.
 * Writing starts from the digits of std::to_chars and lays them out by hand where needed. Faults
 * are thrown as Hata with a Turkish message, and no call changes state that a later one reads.
 */
#include "metin.h"

#include "hata.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr QLatin1Char virgul(',');

} // namespace

QStringList virgul_bol(const QString& metin)
{
    return metin.split(virgul, Qt::KeepEmptyParts);
}

QString virgulle_birlestir(const QStringList& ogeler)
{
    return ogeler.join(virgul);
}

QString kirp(const QString& metin)
{
    return metin.trimmed();
}

namespace {

// ASCII digits only: QChar::isDigit would also accept digits of other scripts, which the narrowing
// to char in sayi_bicimi would garble.
bool rakam(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Checks the grammar and returns the text in the form std::from_chars accepts (no '+',
// a digit before a leading point), or an empty string when the text is no number.
std::string sayi_bicimi(const QString& t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    std::string sonuc;
    // The sign is kept apart from the body, so that a 0 put before a leading point lands after the
    // minus: "-.5" becomes "-0.5".
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        if (t[i] == QLatin1Char('-'))
            sonuc += '-';
        ++i;
    }
    qsizetype tam_rakam = 0;
    qsizetype kesir_rakam = 0;
    std::string govde;
    while (i < n && rakam(t[i])) {
        govde += char(t[i].unicode());
        ++i;
        ++tam_rakam;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        govde += '.';
        ++i;
        while (i < n && rakam(t[i])) {
            govde += char(t[i].unicode());
            ++i;
            ++kesir_rakam;
        }
    }
    // A point alone is no number, but "5." and ".5" are, since one digit on either side is enough.
    if (tam_rakam + kesir_rakam == 0)
        return {};
    if (tam_rakam == 0)
        govde.insert(govde.begin(), '0');
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        govde += 'e';
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            govde += char(t[i].unicode());
            ++i;
        }
        qsizetype us_rakam = 0;
        while (i < n && rakam(t[i])) {
            govde += char(t[i].unicode());
            ++i;
            ++us_rakam;
        }
        // "1e" is refused here; std::from_chars would read the 1 and stop before the "e".
        if (us_rakam == 0)
            return {};
    }
    // Anything left over, as in "1,5" or "12 kg", makes the whole text no number.
    if (i != n)
        return {};
    return sonuc + govde;
}

const QString daha_kucuk_yazin = QStringLiteral("daha küçük bir değer yazın.");

Hata sayi_degil(const QString& t)
{
    return Hata(HataTuru::deger, QStringLiteral("'%1' bir sayı değil: yalnızca rakam, nokta ve isteğe bağlı "
                                                "işaret kullanın (ör. 12 ya da 2.5).")
                                     .arg(t));
}

Hata cok_buyuk_sayi(const QString& t)
{
    // Both texts go in with one arg call, so that a "%2" typed by the teacher is not taken for a
    // placeholder.
    return Hata(HataTuru::deger, QStringLiteral("'%1' çok büyük bir sayı: %2").arg(t, daha_kucuk_yazin));
}

} // namespace

double sayi_oku(const QString& metin)
{
    const QString t = kirp(metin);
    if (t.isEmpty())
        throw Hata(HataTuru::deger, QStringLiteral("Boş bir değer var: her kutuya bir sayı yazın."));
    const std::string bicim = sayi_bicimi(t);
    if (bicim.empty())
        throw sayi_degil(t);
    double deger = 0;
    const auto [son, hata] = std::from_chars(bicim.data(), bicim.data() + bicim.size(), deger);
    if (hata == std::errc::result_out_of_range) {
        // Out of range is either too large (an error) or too small to tell from zero.
        const auto e = bicim.find('e');
        const bool buyuk = e != std::string::npos && bicim[e + 1] != '-';
        if (buyuk || std::abs(deger) == std::numeric_limits<double>::infinity())
            throw cok_buyuk_sayi(t);
        return bicim.front() == '-' ? -0.0 : 0.0;
    }
    if (hata != std::errc() || son != bicim.data() + bicim.size())
        throw sayi_degil(t);
    if (!std::isfinite(deger))
        throw cok_buyuk_sayi(t);
    return deger;
}

QString sayi_yaz(double deger)
{
    if (std::isnan(deger))
        return QStringLiteral("nan");
    if (std::isinf(deger))
        return deger > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // Room enough for the longest whole double: 309 digits and a sign.
    char tampon[400];
    if (deger == std::trunc(deger)) {
        // Negative zero also ends here, so it is written without its sign.
        if (deger == 0)
            return QStringLiteral("0");
        const auto r = std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed, 0);
        return QString::fromLatin1(tampon, r.ptr - tampon);
    }
    // Shortest round-trip digits in scientific form, e.g. "-2.5e-07"; then laid out
    // positionally when the exponent is in [-4, 16).
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::scientific);
    const std::string bilimsel(tampon, r.ptr);
    const auto e = bilimsel.find('e');
    const int us = std::stoi(bilimsel.substr(e + 1));
    if (us < -4 || us >= 16)
        return QString::fromStdString(bilimsel);
    const bool eksi = bilimsel.front() == '-';
    std::string rakamlar;
    for (std::size_t i = eksi ? 1 : 0; i < e; ++i)
        if (bilimsel[i] != '.')
            rakamlar += bilimsel[i];
    std::string sonuc;
    if (us < 0) {
        // For 0.0025 the scientific text is "2.5e-03": the digits are "25", the exponent -3 gives
        // two zeros, and the result is "0.0025".
        sonuc = "0." + std::string(std::size_t(-us - 1), '0') + rakamlar;
    } else {
        // The point goes after the exponent plus one digits: 12.5 is "1.25e+01", so "125" is cut
        // after two digits.
        const std::size_t nokta = std::size_t(us) + 1;
        if (rakamlar.size() <= nokta)
            rakamlar.append(nokta - rakamlar.size() + 1, '0');
        sonuc = rakamlar.substr(0, nokta) + "." + rakamlar.substr(nokta);
    }
    return QString::fromStdString((eksi ? "-" : "") + sonuc);
}

std::int64_t tam_kisim(double deger)
{
    if (std::isnan(deger))
        throw Hata(HataTuru::deger, QStringLiteral("Bir değer sayı değil (nan): geçerli bir sayı yazın."));
    // 2^63 is exactly representable; every double below it in magnitude truncates into int64.
    constexpr double sinir = 9223372036854775808.0;
    // The bounds differ on purpose: -2^63 is itself an int64 and passes, while 2^63 is one too
    // many.
    if (std::isinf(deger) || deger >= sinir || deger < -sinir)
        throw Hata(HataTuru::deger, QStringLiteral("%1 değeri çok büyük: %2").arg(sayi_yaz(deger), daha_kucuk_yazin));
    return static_cast<std::int64_t>(deger);
}

namespace {

void sifir_bolen_denetle(bool sifir)
{
    if (sifir)
        throw Hata(HataTuru::deger, QStringLiteral("Sıfıra bölme: bölen 0 olamaz."));
}

} // namespace

std::int64_t taban_bol(std::int64_t bolunen, std::int64_t bolen)
{
    sifir_bolen_denetle(bolen == 0);
    // The one quotient that does not fit: 2^63 is beyond int64, and the division would be
    // undefined behaviour.
    if (bolunen == std::numeric_limits<std::int64_t>::min() && bolen == -1)
        throw Hata(HataTuru::deger, QStringLiteral("Bölme sonucu çok büyük."));
    std::int64_t bolum = bolunen / bolen;
    // C++ division truncates toward zero, so an inexact quotient of unlike signs is one too high:
    // -7 / 2 gives -3 and becomes -4.
    if ((bolunen % bolen != 0) && ((bolunen < 0) != (bolen < 0)))
        --bolum;
    return bolum;
}

std::int64_t taban_mod(std::int64_t bolunen, std::int64_t bolen)
{
    sifir_bolen_denetle(bolen == 0);
    // Dividing by -1 leaves nothing over, and the smallest int64 % -1 would be undefined
    // behaviour.
    if (bolen == -1)
        return 0;
    std::int64_t kalan = bolunen % bolen;
    // The C++ remainder takes the dividend's sign; adding the divisor moves it over: -7 by 2 gives
    // -1, then 1.
    if (kalan != 0 && ((kalan < 0) != (bolen < 0)))
        kalan += bolen;
    return kalan;
}

double reel_taban_bol(double bolunen, double bolen)
{
    sifir_bolen_denetle(bolen == 0);
    double kalan = std::fmod(bolunen, bolen);
    double bolum = (bolunen - kalan) / bolen;
    if (kalan != 0) {
        // std::fmod also follows the dividend's sign, so the quotient needs the same step down: -7
        // by 2 has remainder -1, quotient -3, result -4.
        if ((bolen < 0) != (kalan < 0))
            bolum -= 1.0;
    }
    if (bolum != 0) {
        // The quotient should be whole already, but rounding can leave it just under a whole
        // number; floor alone would then lose one.
        double taban = std::floor(bolum);
        if (bolum - taban > 0.5)
            taban += 1.0;
        return taban;
    }
    // A zero result keeps the sign of the true quotient, so 0.0 by -2 gives -0.0.
    return std::copysign(0.0, bolunen / bolen);
}
