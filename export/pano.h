#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <optional>

// A picture file as the clipboard export reads it: its bytes as stored and the decoded image.
struct PanoResmi {
    QByteArray dosya;
    QByteArray bicim; // the decoder's name for the file's format, e.g. "png"
    QImage resim;
};

// The bytes of the file at `yol`. Throws Hata naming the file when it is missing or unreadable.
QByteArray pano_dosyasi_oku(const QString& yol);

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

// The size of the rows of a CF_DIB payload of a picture of this size. Throws Hata when the
// payload or its BMP file would not fit the 32-bit size fields.
qint64 dib_satirlari_boyu(int genislik, int yukseklik);

// What the chunks of a PNG file say about its picture.
struct PngBasligi {
    int genislik = 0;
    int yukseklik = 0;
    bool saydam = false; // an alpha channel or a transparent colour
};

// Checks that the file `dosya` (read from `yol`) is a whole PNG file (every chunk there with its
// CRC right, a header, picture data and the end chunk) without decoding it, and gives its
// header; nothing when it is no PNG at all. Throws Hata naming the file when it is broken.
std::optional<PngBasligi> png_basligi(const QString& yol, const QByteArray& dosya);

// The whole BMP file (bmp_dosyasi of the CF_DIB payload) of the PNG file `dosya`, decoded row
// by row straight into the bottom-up rows, with no decoded picture beside them. Gives nothing
// once `iptal` turns true. Throws Hata naming `yol` when the file cannot be decoded or the
// memory cannot be had.
QByteArray png_bmp_dosyasi(const QString& yol, const QByteArray& dosya, const std::atomic<bool>* iptal = nullptr);

// Puts the picture at `yol` on the system clipboard, replacing everything it held: CF_DIB
// through user32 on Windows, PNG, BMP and Qt's image elsewhere. Throws Hata with the reason;
// on failure the clipboard keeps what it held. Elsewhere than on Windows the file is read and
// checked at once and its bytes are what a PNG paste gets; the BMP is made on a thread of its
// own after the call returns, and a paste that asks for it before it is ready waits for it.
void panoya_koy(const QString& yol);

#ifndef _WIN32
// For tests: while held, the BMP of a copy waits before it is made (and so does a paste that
// asks for it), so that a test sees what the window does before the BMP exists.
void pano_bmp_yapimini_tut(bool tut);
// For tests: how many BMPs the copies of this process have finished.
int pano_yapilan_bmp_sayisi();
#endif
