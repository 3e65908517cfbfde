// Whatever is typed into a value or ratio field. The number reader gives a finite number or a
// Hata, never anything else; every finite number that the writer writes reads back to itself;
// splitting at commas keeps every character; the floor divisions never trap.

#include "fuzz_ortak.h"
#include "hata.h"
#include "metin.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// sayi_oku(sayi_yaz(d)) == d for every finite d; minus zero is written "0" and reads back as 0.
void geri_oku(double d)
{
    if (!std::isfinite(d))
        return;
    const QString yazi = sayi_yaz(d);
    double geri = 0;
    try {
        geri = sayi_oku(yazi);
    } catch (const Hata& e) {
        bulgu("a written number does not read back", yazi + QStringLiteral(" -> ") + e.mesaj());
    }
    // The match must be exact, with no tolerance; minus zero still passes, because -0.0 == 0.0.
    if (geri != d)
        bulgu("a written number reads back as another", yazi);
}

// A Hata with a message is a valid outcome here; an accepted number must also survive the round
// trip and the truncation.
void oge_oku(const QString& oge)
{
    double d = 0;
    try {
        d = sayi_oku(oge);
    } catch (const Hata& e) {
        if (e.mesaj().isEmpty())
            bulgu("an error without a message", oge);
        return;
    }
    if (!std::isfinite(d))
        bulgu("a number that is not finite", oge);
    geri_oku(d);
    try {
        const std::int64_t tam = tam_kisim(d);
        // Truncation may only move towards zero: 2.7 to 2 passes, -2.7 to -3 is a finding.
        if (std::abs(static_cast<double>(tam)) > std::abs(d))
            bulgu("truncation away from zero", oge);
    } catch (const Hata&) {
        // The int64 range ends at 2^63, about 9.223e18, so a refusal counts as a finding only
        // below 9.2e18.
        if (std::abs(d) < 9.2e18)
            bulgu("a small number cannot be truncated", oge);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut)
{
    FuzzedDataProvider saglayici(veri, boyut);
    const double a = saglayici.ConsumeFloatingPoint<double>();
    const double b = saglayici.ConsumeFloatingPoint<double>();
    const std::int64_t x = saglayici.ConsumeIntegral<std::int64_t>();
    const std::int64_t y = saglayici.ConsumeIntegral<std::int64_t>();
    const std::string kalan = saglayici.ConsumeRemainingBytesAsString();
    // Bytes that are not valid UTF-8 become replacement characters here, so the checks below
    // compare with this text, not the raw bytes.
    const QString metin = QString::fromUtf8(kalan.data(), qsizetype(kalan.size()));

    const QStringList ogeler = virgul_bol(metin);
    // "a,,b" has two commas and must give three items, the middle one empty; an empty text must
    // give one empty item.
    if (ogeler.join(QLatin1Char(',')) != metin || ogeler.size() != metin.count(QLatin1Char(',')) + 1)
        bulgu("splitting loses or adds text", metin);
    for (const QString& oge : ogeler) {
        const QString kirpik = kirp(oge);
        if (!kirpik.isEmpty() && (kirpik.front().isSpace() || kirpik.back().isSpace()))
            bulgu("trimming leaves white space", oge);
        // The reader gets the untrimmed item, so it meets the white space as typed.
        oge_oku(oge);
    }

    geri_oku(a);
    geri_oku(b);
    try {
        const double bolum = reel_taban_bol(a, b);
        // NaN is unequal to its own floor and needs the exemption; an infinite quotient equals its
        // floor and passes.
        if (std::isfinite(a) && std::isfinite(b) && !std::isnan(bolum) && bolum != std::floor(bolum))
            bulgu("a floor division that is not whole", sayi_yaz(a) + QStringLiteral(" // ") + sayi_yaz(b));
    } catch (const Hata&) {
        if (b != 0)
            bulgu("a floor division refused", sayi_yaz(a) + QStringLiteral(" // ") + sayi_yaz(b));
    }
    for (const auto& islem : {taban_bol, taban_mod}) {
        try {
            islem(x, y);
        } catch (const Hata&) {
            // INT64_MIN / -1 would be 2^63, one above the largest int64, so a refusal is allowed
            // there as for zero.
            if (y != 0 && !(x == INT64_MIN && y == -1))
                bulgu("a whole division refused", QString::number(x) + QLatin1Char('/') + QString::number(y));
        }
    }
    return 0;
}
