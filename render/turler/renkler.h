#pragma once

#include <QColor>

// Colours that more than one kind draws with, besides the primary colour `ana_renk`.
inline constexpr QColor kenar_rengi(0x44, 0x44, 0x44);           // outlines: bars, the pie's rim and key boxes, leader lines
inline constexpr QColor alt_yazi_etiket_rengi(0xFF, 0x00, 0x00); // the footer's label, "Grafik: " or "Tablo: "
