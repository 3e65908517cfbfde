#pragma once

#include <QImage>
#include <QString>

// A teacher's picture for the picture graphs, as the data set opens it once.

inline constexpr int sekil_kutusu = 220; // px, the square a picture is shrunk to fit

// Opens a PNG or JPEG picture upright (by its orientation tag) and shrunk smoothly to fit
// 220 × 220 with its proportions kept; a smaller picture keeps its size. The result is
// ARGB32_Premultiplied when the picture has any transparency and RGB32 when it is opaque.
// The file is closed on return. Throws Hata naming the file.
QImage resim_ac(const QString& yol);
