/*
 * Joins separately compressed pieces into one zlib stream while folding their checksums into one,
 * so pieces must arrive in data order and bitir must come last, once.
 */
#include "png/deflate.h"

#include <zlib.h>

#include <utility>

ZlibBirlestirici::ZlibBirlestirici(Yazici yaz)
    : m_yaz(std::move(yaz))
{
}

std::span<const std::uint8_t> ZlibBirlestirici::siradaki_baslik()
{
    if (m_baslik_yazildi)
        return {};
    m_baslik_yazildi = true;
    return baslik;
}

void ZlibBirlestirici::ekle(const ZlibParcasi& parca)
{
    m_yaz({siradaki_baslik(), parca.bloklar});
    // Needs only the piece's length, not its bytes.
    m_adler = std::uint32_t(adler32_combine(m_adler, parca.adler, z_off_t(parca.uzunluk)));
}

void ZlibBirlestirici::bitir()
{
    // Ten bits, padded to two bytes: final flag, fixed-code type, seven-bit end code; zlib wants
    // the checksum big-endian.
    const std::array<std::uint8_t, 6> son{0x03,
                                          0x00,
                                          std::uint8_t(m_adler >> 24),
                                          std::uint8_t(m_adler >> 16),
                                          std::uint8_t(m_adler >> 8),
                                          std::uint8_t(m_adler)};
    m_yaz({siradaki_baslik(), son});
}
