#include "png_satirlari.h"

#include <QByteArray>

#include <csetjmp>

namespace {

void png_hatasi(png_structp png, png_const_charp mesaj)
{
    qstrncpy(static_cast<char*>(png_get_error_ptr(png)), mesaj, png_hata_boyu);
    png_longjmp(png, 1);
}

void png_uyarisi(png_structp, png_const_charp) {}

} // namespace

// Nothing in this frame has a destructor: libpng leaves it by longjmp.
Cozum png_satirlarini_coz(png_rw_ptr oku, void* kaynak, PngSatirAlici& alici, png_uint_32* cozunurluk, char* hata)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, hata, png_hatasi, png_uyarisi);
    if (!png)
        return Cozum::hata;
    png_infop bilgi = png_create_info_struct(png);
    if (!bilgi) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Cozum::hata;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &bilgi, nullptr);
        return Cozum::hata;
    }
    png_set_read_fn(png, kaynak, oku);
    // Tables are 2800 px wide and have no height bound.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, bilgi);
    const png_uint_32 genislik = png_get_image_width(png, bilgi);
    const png_uint_32 yukseklik = png_get_image_height(png, bilgi);
    const bool aralikli = png_get_interlace_type(png, bilgi) != PNG_INTERLACE_NONE;
    const long long okunacak = alici.baslik(genislik, yukseklik, aralikli);
    if (okunacak < 0 || okunacak > (long long)yukseklik) {
        png_destroy_read_struct(&png, &bilgi, nullptr);
        return Cozum::hata;
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    const int gecisler = png_set_interlace_handling(png);
    png_read_update_info(png, bilgi);
    if (png_get_rowbytes(png, bilgi) != std::size_t(genislik) * 3)
        png_error(png, "PNG satırları beklenen biçimde değil");
    png_uint_32 x = 0, y = 0;
    int birim = 0;
    if (png_get_pHYs(png, bilgi, &x, &y, &birim) && birim == PNG_RESOLUTION_METER) {
        cozunurluk[0] = x;
        cozunurluk[1] = y;
    }
    // Each pass of an interlaced picture runs over all its rows; a plain one has one pass and
    // stops after the rows asked for, leaving the rest of the data unread.
    const png_uint_32 son = gecisler > 1 ? yukseklik : png_uint_32(okunacak);
    for (int gecis = 0; gecis < gecisler; ++gecis)
        for (png_uint_32 satir = 0; satir < son; ++satir) {
            if (alici.iptal_edildi()) {
                png_destroy_read_struct(&png, &bilgi, nullptr);
                return Cozum::iptal;
            }
            png_read_row(png, alici.satir(satir), nullptr);
        }
    if (son == yukseklik)
        png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &bilgi, nullptr);
    return Cozum::tamam;
}
