#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Deflate encoders behind one interface: bytes in, pieces of a zlib stream out. A stream is
// compressed in pieces, each on its own (no match reaches back into an earlier piece), so that
// pieces can be compressed on different threads and joined in order.

enum class Sikistirici {
    kendi,        // the program's own encoder
    zlib_rle,     // zlib, level 1 with the Z_RLE strategy
    zlib_6,       // zlib, level 6
    libdeflate_1, // libdeflate, level 1
    libdeflate_6, // libdeflate, level 6
};

inline constexpr std::array<Sikistirici, 5> butun_sikistiricilar{
    Sikistirici::kendi, Sikistirici::zlib_rle, Sikistirici::zlib_6, Sikistirici::libdeflate_1,
    Sikistirici::libdeflate_6,
};

// A short name without blanks, for benchmark and test names ("kendi", "zlib_rle", ...).
const char* sikistirici_adi(Sikistirici tur);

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

// Throws std::bad_alloc when the encoder's tables cannot be allocated.
std::unique_ptr<DeflateKodlayici> deflate_kodlayici(Sikistirici tur);

// Joins pieces into one zlib stream: `baslik` first, then the blocks of every piece in order,
// then `son()`.
class ZlibBirlestirici {
public:
    // Deflate with a 32 KB window, no preset dictionary, and the check bits.
    static constexpr std::array<std::uint8_t, 2> baslik{0x78, 0x01};

    void ekle(const ZlibParcasi& parca);
    // The final block (fixed codes, nothing but its end) and the checksum of all pieces.
    std::array<std::uint8_t, 6> son() const;

private:
    std::uint32_t m_adler = 1;
};

// The whole zlib stream of `n` bytes, compressed in pieces of `parca_boyu` bytes.
std::vector<std::uint8_t> zlib_sikistir(const std::uint8_t* veri, std::size_t n, Sikistirici tur,
                                        std::size_t parca_boyu);
