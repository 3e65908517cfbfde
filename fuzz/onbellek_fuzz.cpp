// The cache key of the render command. It must never throw, must be the same for the same data
// set, and two data sets that differ in any text must get two keys: a shared key would serve
// one data set's picture for the other.

#include "ayarlar.h"
#include "fuzz_ortak.h"
#include "grafik_komutu.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <exception>

namespace {

const std::array<QString, 7> anahtarlar{anahtar::baslik, anahtar::kategoriler, anahtar::degerler, anahtar::x_label,
                                        anahtar::y_label, anahtar::dosyalar, anahtar::oran};

struct Girdi {
    QString secim;
    GrafikVerileri veriler;

    bool operator==(const Girdi&) const = default;
};

QString metin(FuzzedDataProvider& saglayici)
{
    const std::string bayt = saglayici.ConsumeRandomLengthString(200);
    return QString::fromUtf8(bayt.data(), qsizetype(bayt.size()));
}

// The kind is mostly one of the five, so that the texts of the record do the varying.
Girdi girdi(FuzzedDataProvider& saglayici)
{
    Girdi g;
    const auto tur_sirasi = saglayici.ConsumeIntegralInRange<int>(0, 5);
    g.secim = tur_sirasi < 5 ? grafik_turleri()[tur_sirasi] : metin(saglayici);
    g.veriler = varsayilan_veriler();
    for (const QString& ad : anahtarlar)
        if (saglayici.ConsumeBool())
            g.veriler[ad] = metin(saglayici);
    return g;
}

QString anahtar_metni(const Girdi& g)
{
    try {
        return onbellek_anahtari(g.secim, g.veriler);
    } catch (const std::exception& e) {
        bulgu("the cache key threw", QString::fromLocal8Bit(e.what()));
    } catch (...) {
        bulgu("the cache key threw");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* veri, std::size_t boyut)
{
    FuzzedDataProvider saglayici(veri, boyut);
    const Girdi a = girdi(saglayici);
    Girdi b = a;
    if (saglayici.ConsumeBool()) {
        b = girdi(saglayici);
    } else {
        // One text changed, the way a teacher changes one field between two renders.
        const auto hangisi = saglayici.ConsumeIntegralInRange<std::size_t>(0, anahtarlar.size());
        if (hangisi == anahtarlar.size())
            b.secim = metin(saglayici);
        else
            b.veriler[anahtarlar[hangisi]] = metin(saglayici);
    }
    const QString ka = anahtar_metni(a);
    if (anahtar_metni(a) != ka)
        bulgu("the same data set gave two keys");
    if ((a == b) != (anahtar_metni(b) == ka))
        bulgu("two data sets share the key", ka);
    return 0;
}
