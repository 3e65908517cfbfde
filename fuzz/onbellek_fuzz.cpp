// The cache key of the render command. It must never throw, must be the same for the same data
// set, and two data sets that differ in any text must get two keys: a shared key would serve
// one data set's picture for the other.

#include "ayarlar.h"
#include "fuzz_ortak.h"
#include "grafik_komutu.h"
#include "grafik_turu.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <exception>

namespace {

const std::array<QString, 7> anahtarlar{anahtar::baslik, anahtar::kategoriler, anahtar::degerler, anahtar::x_label,
                                        anahtar::y_label, anahtar::dosyalar, anahtar::oran};

struct Girdi {
    GrafikTuru tur = GrafikTuru::sutun;
    GrafikVerileri veriler;
    Sayfa sayfa = Sayfa::cevap_anahtari;

    bool operator==(const Girdi&) const = default;
};

QString metin(FuzzedDataProvider& saglayici)
{
    const std::string bayt = saglayici.ConsumeRandomLengthString(200);
    return QString::fromUtf8(bayt.data(), qsizetype(bayt.size()));
}

GrafikTuru tur(FuzzedDataProvider& saglayici)
{
    return grafik_turleri[saglayici.ConsumeIntegralInRange<std::size_t>(0, grafik_turleri.size() - 1)];
}

Girdi girdi(FuzzedDataProvider& saglayici)
{
    Girdi g;
    g.tur = tur(saglayici);
    g.sayfa = saglayici.ConsumeBool() ? Sayfa::bos_kagit : Sayfa::cevap_anahtari;
    g.veriler = varsayilan_veriler();
    for (const QString& ad : anahtarlar)
        if (saglayici.ConsumeBool())
            g.veriler[ad] = metin(saglayici);
    return g;
}

QString anahtar_metni(const Girdi& g)
{
    try {
        return onbellek_anahtari(g.tur, g.veriler, g.sayfa);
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
        // The kind, the page or one text changed, the way a teacher changes one field between
        // two renders.
        const auto hangisi = saglayici.ConsumeIntegralInRange<std::size_t>(0, anahtarlar.size() + 1);
        if (hangisi == anahtarlar.size())
            b.tur = tur(saglayici);
        else if (hangisi == anahtarlar.size() + 1)
            b.sayfa = b.sayfa == Sayfa::bos_kagit ? Sayfa::cevap_anahtari : Sayfa::bos_kagit;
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
