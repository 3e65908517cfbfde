#pragma once

#include <QByteArray>
#include <QString>

// The CF_DIB payload of an image file: its BMP encoding (RGB, 8 bits per channel) without the
// 14-byte file header. Throws Hata naming the file when it cannot be read.
QByteArray pano_verisi(const QString& yol);

// Puts the image at `yol` on the system clipboard. Throws Hata; on failure the clipboard
// keeps what it held.
void panoya_koy(const QString& yol);
