#pragma once

// PNG files put together chunk by chunk, for pictures no encoder writes: a header that claims
// more pixels than the data holds, a chunk whose length field claims more than the file has.

#include <QByteArray>
#include <QtEndian>

#include <optional>

inline quint32 png_crc(const QByteArray& bayt)
{
    quint32 c = 0xffffffffu;
    for (const char ch : bayt) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// One chunk: length, type, data, CRC. `uzunluk` goes into the length field in place of the
// data's own size.
inline QByteArray png_parcasi(const char* tur, const QByteArray& veri, std::optional<quint32> uzunluk = std::nullopt)
{
    QByteArray alan(4, '\0');
    qToBigEndian<quint32>(uzunluk.value_or(quint32(veri.size())), alan.data());
    const QByteArray govde = QByteArray(tur) + veri;
    QByteArray kuyruk(4, '\0');
    qToBigEndian<quint32>(png_crc(govde), kuyruk.data());
    return alan + govde + kuyruk;
}

inline const QByteArray png_imzasi("\x89PNG\r\n\x1a\n", 8);

// The signature and the header of a `w` × `h` picture of 8-bit channels; `renk_turu` 2 is RGB,
// 6 RGBA.
inline QByteArray png_basi(quint32 w, quint32 h, char renk_turu)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(w, ihdr.data());
    qToBigEndian<quint32>(h, ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = renk_turu;
    return png_imzasi + png_parcasi("IHDR", ihdr);
}

// The image data and end marker of a 4 × 4 red RGB picture.
inline QByteArray kirmizi_4x4_sonu()
{
    QByteArray satirlar;
    for (int y = 0; y < 4; ++y)
        satirlar += QByteArray(1, '\0') + QByteArray("\xff\x00\x00", 3).repeated(4);
    // qCompress puts a 4-byte length before the zlib stream that PNG wants.
    return png_parcasi("IDAT", qCompress(satirlar, 9).mid(4)) + png_parcasi("IEND", {});
}

// A 4 × 4 red picture with `ek` (chunks, usually) between its header and its image data.
inline QByteArray kirmizi_4x4_png(const QByteArray& ek = {})
{
    return png_basi(4, 4, 2) + ek + kirmizi_4x4_sonu();
}

// 641 bytes: the red picture, whose text chunk's length field claims 2 113 929 253 bytes. What
// the file really holds after that field (the keyword, the image data, the end marker) is all
// the chunk gets.
inline QByteArray yalanci_metin_png()
{
    constexpr int boy = 641;
    const QByteArray bas = png_basi(4, 4, 2);
    const QByteArray son = kirmizi_4x4_sonu();
    QByteArray uzunluk(4, '\0');
    qToBigEndian<quint32>(2113929253u, uzunluk.data());
    const qsizetype dolgu = boy - bas.size() - 8 - son.size();
    const QByteArray metin = (QByteArray("Comment", 8) + QByteArray(boy, 'x')).left(dolgu);
    return bas + uzunluk + "tEXt" + metin + son;
}
