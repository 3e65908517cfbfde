#pragma once

#include <png.h>

#include <cstddef>

// The one loop that decodes a PNG row by row with libpng, for the clipboard's BMP rows and the
// preview's top part: each row lands where its receiver says, so memory stays the receiver's.
// Rows come as 8-bit blue, green, red: grey and palette expanded, 16 bits scaled to 8, alpha
// dropped without blending.

// Where the rows go. libpng leaves the decoding frame by longjmp on an error, so the receiver
// must not throw; it may stop early by returning fewer rows from `baslik`.
class PngSatirAlici {
public:
    virtual ~PngSatirAlici() = default;
    // The picture's size once its header is read; returns how many of its top rows to decode
    // (at most `yukseklik`), or -1 to refuse the picture as it is.
    virtual long long baslik(png_uint_32 genislik, png_uint_32 yukseklik, bool aralikli) = 0;
    // Where row `satir` goes: `genislik` × 3 bytes. An interlaced picture comes in passes that
    // each fill in more of every row, so there the same row is asked for once per pass and must
    // stay in place until the last pass.
    virtual png_bytep satir(png_uint_32 satir) = 0;
    // Checked before each row; true stops the decoding with Cozum::iptal.
    virtual bool iptal_edildi() { return false; }
};

enum class Cozum { tamam, hata, iptal };

constexpr std::size_t png_hata_boyu = 256;

// Decodes the PNG that `oku` reads from `kaynak` (png_set_read_fn) into `alici`.
// `cozunurluk` gets the pixels per metre of a pHYs chunk; `hata` (png_hata_boyu bytes) libpng's
// words on Cozum::hata, empty when the receiver refused the picture.
Cozum png_satirlarini_coz(png_rw_ptr oku, void* kaynak, PngSatirAlici& alici, png_uint_32* cozunurluk, char* hata);
