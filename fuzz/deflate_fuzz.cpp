// The deflate encoders alone: any bytes, cut into pieces of any size, make a zlib stream that
// zlib inflates back to the very bytes. Pixel-like input (a few byte values, long runs, rows
// that repeat) reaches the run and match paths far more often than noise, so the input may ask
// for its bytes to be spread that way.

#include "fuzz_ortak.h"
#include "kodlayicilar.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t en_cok_bayt = std::size_t(1) << 20;

// Each input byte becomes a run of one of 16 values, up to about 1000 bytes long, or a copy of
// the last one to four rows.
std::vector<std::uint8_t> yay(const std::vector<std::uint8_t>& tohum, std::size_t satir)
{
    std::vector<std::uint8_t> v;
    for (const std::uint8_t b : tohum) {
        if (v.size() >= en_cok_bayt)
            break;
        if ((b & 0xc0) == 0xc0 && v.size() >= satir) {
            for (std::size_t i = 0; i < satir * (1 + (b & 3)); ++i)
                v.push_back(v[v.size() - satir]);
        } else {
            v.insert(v.end(), std::size_t(1) + (std::size_t(b & 0x3f) << (2 * (b >> 6))), std::uint8_t(b & 0x0f));
        }
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut)
{
    FuzzedDataProvider s(veri, boyut);
    const Sikistirici tur =
        butun_sikistiricilar[s.ConsumeIntegralInRange<std::size_t>(0, butun_sikistiricilar.size() - 1)];
    const auto parca = s.ConsumeIntegralInRange<std::size_t>(1, en_cok_bayt);
    const bool yayilmis = s.ConsumeBool();
    const auto satir = s.ConsumeIntegralInRange<std::size_t>(1, 9000);
    std::vector<std::uint8_t> girdi = s.ConsumeRemainingBytes<std::uint8_t>();
    if (yayilmis)
        girdi = yay(girdi, satir);

    const std::vector<std::uint8_t> akis = zlib_sikistir(girdi.data(), girdi.size(), tur, parca);
    std::vector<std::uint8_t> geri(girdi.size() + 1);
    uLongf uzunluk = uLongf(geri.size());
    if (uncompress(geri.data(), &uzunluk, akis.data(), uLong(akis.size())) != Z_OK)
        bulgu("the stream does not inflate");
    geri.resize(uzunluk);
    if (geri != girdi)
        bulgu("the stream inflates to other bytes");
    return 0;
}
