#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// A deflate encoder behind one interface: bytes in, pieces of a zlib stream out. A stream is
// compressed in pieces, each on its own (no match reaches back into an earlier piece), so that
// pieces can be compressed on different threads and joined in order.

// One piece of a zlib stream: whole deflate blocks, none of them final, the last one ending on
// a byte boundary, so that the next piece's blocks can follow byte for byte.
struct ZlibParcasi {
    std::vector<std::uint8_t> bloklar;
    std::uint32_t adler = 1;  // Adler-32 of the piece's bytes
    std::uint64_t uzunluk = 0; // bytes of the piece
};

// Compresses pieces one after another; an encoder is used by one thread at a time and keeps
// its tables from piece to piece. An empty piece has no blocks.
class DeflateKodlayici {
public:
    virtual ~DeflateKodlayici() = default;
    virtual ZlibParcasi sikistir(const std::uint8_t* veri, std::size_t n) = 0;
};

// Makes one encoder for one thread. The program uses its own (kendi_deflate.h); the bench and
// the tests hand the writer others to compare. Throws std::bad_alloc when the encoder's tables
// cannot be allocated.
using KodlayiciUretici = std::function<std::unique_ptr<DeflateKodlayici>()>;

// Joins pieces into one zlib stream, handing its bytes to `yaz` in order: the header with the
// first piece's blocks, each further piece's blocks, then at the end the final block and the
// checksum of all pieces. Each call is one list of byte runs, so that a PNG writer can make one
// chunk of each.
class ZlibBirlestirici {
public:
    using Yazici = std::function<void(std::initializer_list<std::span<const std::uint8_t>> parcalar)>;

    // Deflate with a 32 KB window, no preset dictionary, and the check bits.
    static constexpr std::array<std::uint8_t, 2> baslik{0x78, 0x01};

    explicit ZlibBirlestirici(Yazici yaz);

    void ekle(const ZlibParcasi& parca);
    // The final block (fixed codes, nothing but its end) and the checksum; the header too when
    // no piece came.
    void bitir();

private:
    std::span<const std::uint8_t> siradaki_baslik();

    Yazici m_yaz;
    std::uint32_t m_adler = 1;
    bool m_baslik_yazildi = false;
};
