#pragma once

#include <QFont>

// Fonts that pictures depend on. The faces are embedded in the program, so a picture looks
// the same on every machine, and each is loaded under a family name of the process's own, so
// that no installed face of the same family (another version, or another design claiming the
// name) can stand in for it, whatever the process drew or showed before. Every font falls back to a colour emoji face for emoji (Noto Color
// Emoji from the system, or the system's own colour emoji face; without one, texts draw without
// emoji). Needs a QGuiApplication.

// DejaVu Sans at a size in pixels, bold or regular (the column chart).
QFont dejavu_sans(int piksel, bool kalin);

// The table face at a size in pixels: "arialbd.ttf" when it can be found and loaded (the
// working directory first, then the system font folders), otherwise the embedded Liberation
// Sans Bold, which has the same metrics. `arial_bulundu` tells which one it is.
QFont tablo_yazitipi(int piksel, bool* arial_bulundu = nullptr);
