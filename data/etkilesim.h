#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QUrl;
class QWidget;

// How the desktop took a file or folder it was asked to open.
enum class AcmaSonucu {
    acildi,         // its program was started, or the opener ended well
    acici_yok,      // no opener on this desktop (no xdg-open), or no program for that file
    hata_verdi,     // the opener ended with a status other than 0
    yarida_kesildi, // the opener was killed or crashed
};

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
    // Returns the chosen CSV or TSV file's full path, or the empty text when the dialog was
    // cancelled.
    std::function<QString(QWidget* ust)> tablo_sec;
    // Opens a file or folder in the desktop's own program for it without ever blocking the
    // window, and calls `bitti` once with how that went: at once, or later from the event loop
    // when the opener runs as a process of `ust`'s. `cikis_kodu` is the opener's status for
    // hata_verdi.
    std::function<void(QWidget* ust, const QUrl& adres, std::function<void(AcmaSonucu sonuc, int cikis_kodu)> bitti)>
        ac;
    // Shows the print dialog for `yazici`, set up for A4 in the picture's orientation, offering the
    // pages 1 to `sayfa_sayisi`; true when it is to print (on the printer and paper, the pages and
    // the copies the dialog left in `yazici`), false when cancelled.
    std::function<bool(QWidget* ust, QPrinter& yazici, int sayfa_sayisi)> yazdirma_sor;
};
