#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QUrl;
class QWidget;

// What the commands ask of the person at the screen and the desktop: message boxes, the file
// dialog, the print dialog and the opening of files in other programs.
// Tests replace these so that no modal box ever blocks a run.
struct Etkilesim {
    std::function<void(QWidget* ust, const QString& baslik, const QString& metin)> bilgi;
    std::function<void(QWidget* ust, const QString& baslik, const QString& metin)> hata;
    // Asks a yes-or-no question ("Evet" / "Hayır"); true for yes. Escape and closing the box
    // answer no.
    std::function<bool(QWidget* ust, const QString& baslik, const QString& metin)> soru;
    // Returns the chosen picture's full path, or the empty text when the dialog was cancelled.
    std::function<QString(QWidget* ust)> resim_sec;
    // Opens a file or folder in the desktop's own program for it; false when the desktop has no
    // way to (no xdg-open, no program for the file).
    std::function<bool(const QUrl& adres)> ac;
    // Shows the print dialog for `yazici`, set up for A4 in the picture's orientation, offering the
    // pages 1 to `sayfa_sayisi`; true when it is to print (on the printer and paper, the pages and
    // the copies the dialog left in `yazici`), false when cancelled.
    std::function<bool(QWidget* ust, QPrinter& yazici, int sayfa_sayisi)> yazdirma_sor;
};
