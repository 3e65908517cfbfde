#pragma once

#include "png/deflate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The deflate encoders the program's own is measured and cross-checked against: zlib and
// libdeflate behind the codec's interface. Only the bench and the tests link them.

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

// Throws std::bad_alloc when the encoder's tables cannot be allocated.
std::unique_ptr<DeflateKodlayici> deflate_kodlayici(Sikistirici tur);

// For PngSecenekleri::kodlayici and resmi_kaydet: an encoder of kind `tur` for each worker.
KodlayiciUretici kodlayici_uretici(Sikistirici tur);

// The whole zlib stream of `n` bytes, compressed in pieces of `parca_boyu` bytes.
std::vector<std::uint8_t> zlib_sikistir(const std::uint8_t* veri, std::size_t n, Sikistirici tur,
                                        std::size_t parca_boyu);
