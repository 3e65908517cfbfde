#pragma once

#include <QFont>
#include <QString>

// What the two windows share: their faces, widths in characters and the look of their
// coloured buttons. Needs a QGuiApplication.

// The faces have a stand-in of the same shape where they are missing and the colour emoji face
// last, so that the emoji at the start of the button texts have a glyph on every desktop.
// "Segoe UI" where it exists (Windows), DejaVu Sans elsewhere: the main window.
QFont segoe_ui(int punto, bool kalin);
// Arial where it exists; Liberation Sans has the same metrics and stands in for it elsewhere:
// the data-entry window.
QFont arial(int punto, bool kalin);

// A width given in characters, in pixels: that many average characters of `yazitipi`.
int karakter_genisligi(const QFont& yazitipi, int karakter);

// The style sheet of a button in `renk` with white text: a border of `kenar` px in the same
// colour and `dikey_bosluk` px of space above and below the text. The windows add the looks of
// their buttons' states.
QString renkli_dugme_stili(const QString& renk, int kenar, int dikey_bosluk);
