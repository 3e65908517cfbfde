#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture file as the clipboard export reads it: its bytes as stored and the decoded image.
struct PanoResmi {
    QByteArray dosya;
    QByteArray bicim; // the decoder's name for the file's format, e.g. "png"
    QImage resim;
};

// Reads and decodes the picture at `yol`. Throws Hata naming the file when it is missing,
// unreadable or not a picture.
PanoResmi pano_resmi_oku(const QString& yol);

// The CF_DIB payload of `resim`: a 40-byte BITMAPINFOHEADER (24 bits, BI_RGB, no colour table,
// the picture's own resolution) and the rows bottom-up as blue, green, red, each row filled up
// with zero bytes to a multiple of 4. Grey and palette pictures are expanded; an alpha channel
// is dropped without blending, so every pixel keeps the colour it stores.
QByteArray dib_verisi(const QImage& resim);

// The CF_DIB payload of the picture file at `yol`: its BMP encoding without the 14-byte file
// header. Throws Hata naming the file when it cannot be read.
QByteArray pano_verisi(const QString& yol);

// The whole BMP file of a CF_DIB payload: the 14-byte file header followed by the payload.
QByteArray bmp_dosyasi(const QByteArray& dib);

// Puts the picture at `yol` on the system clipboard, replacing everything it held: CF_DIB
// through user32 on Windows, PNG, BMP and Qt's image elsewhere. Throws Hata with the reason;
// on failure the clipboard keeps what it held.
void panoya_koy(const QString& yol);
