#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The main window's preview of a picture file, read without ever holding the whole picture.
struct Onizleme {
    QImage resim;            // null when the file cannot be read as a picture
    bool devami_var = false; // only the top part is shown: the picture is more than 3 times taller than wide
};

// The picture at `yol` scaled down (never up) to fit `alan` with its proportions kept. A picture
// more than three times taller than wide gives its top part instead, scaled to the area's width
// and as tall as the area less `not_yuksekligi` (the line that says more follows); only those
// top rows are decoded, one at a time.
Onizleme onizleme_oku(const QString& yol, QSize alan, int not_yuksekligi);
