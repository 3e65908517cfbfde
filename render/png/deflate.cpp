#include "png/deflate.h"

#include "png/kendi_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

const char* sikistirici_adi(Sikistirici tur)
{
    switch (tur) {
    case Sikistirici::kendi:
        return "kendi";
    }
    return "?";
}

std::unique_ptr<DeflateKodlayici> deflate_kodlayici(Sikistirici tur)
{
    switch (tur) {
    case Sikistirici::kendi:
        return kendi_kodlayici();
    }
    throw std::invalid_argument("unknown deflate encoder");
}

void ZlibBirlestirici::ekle(const ZlibParcasi& parca)
{
    m_adler = std::uint32_t(adler32_combine(m_adler, parca.adler, z_off_t(parca.uzunluk)));
}

std::array<std::uint8_t, 6> ZlibBirlestirici::son() const
{
    return {0x03, 0x00, std::uint8_t(m_adler >> 24), std::uint8_t(m_adler >> 16), std::uint8_t(m_adler >> 8),
            std::uint8_t(m_adler)};
}

std::vector<std::uint8_t> zlib_sikistir(const std::uint8_t* veri, std::size_t n, Sikistirici tur,
                                        std::size_t parca_boyu)
{
    const std::unique_ptr<DeflateKodlayici> kodlayici = deflate_kodlayici(tur);
    parca_boyu = std::max<std::size_t>(parca_boyu, 1);
    std::vector<std::uint8_t> akis(ZlibBirlestirici::baslik.begin(), ZlibBirlestirici::baslik.end());
    ZlibBirlestirici birlestirici;
    for (std::size_t bas = 0; bas < n; bas += parca_boyu) {
        const ZlibParcasi parca = kodlayici->sikistir(veri + bas, std::min(parca_boyu, n - bas));
        birlestirici.ekle(parca);
        akis.insert(akis.end(), parca.bloklar.begin(), parca.bloklar.end());
    }
    const auto son = birlestirici.son();
    akis.insert(akis.end(), son.begin(), son.end());
    return akis;
}
