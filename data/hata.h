#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

// What is wrong, so that callers and tests can tell faults apart without reading the words.
enum class HataTuru {
    deger,      // a value typed by the teacher, or the values against the categories
    oran,       // the ratio of a picture graph
    resim,      // a picture chosen for a row, or no picture chosen
    tur,        // a kind of graph the program does not know
    grup,       // several data groups for a kind that shows one
    boyut,      // too large to draw, to hold in memory or to put on the clipboard
    dosya,      // a file or folder that cannot be read or written
    veritabani, // the settings and cache database
    pano,       // the clipboard
};

// The one error the program reports to a teacher: a Turkish sentence that says what is wrong
// and what to do, with the library's own words attached where a library failed.
class Hata : public std::runtime_error {
public:
    Hata(HataTuru tur, const QString& mesaj)
        : std::runtime_error(mesaj.toStdString())
        , m_tur(tur)
        , m_mesaj(mesaj)
    {
    }

    HataTuru tur() const noexcept { return m_tur; }
    const QString& mesaj() const noexcept { return m_mesaj; }

    // The same fault told with what it was found in first ("2. değer okunamadı: ...").
    Hata onune_ekle(const QString& on) const { return Hata(m_tur, on + m_mesaj); }

private:
    HataTuru m_tur;
    QString m_mesaj;
};

// The box that shows a fault: Etkilesim::hata, or at start-up a plain message box.
using HataKutusu = std::function<void(QWidget* ust, const QString& baslik, const QString& metin)>;

// Shows a fault to the teacher in the "Hata" box and writes it on standard error, after
// `konsol_oneki`, for whoever started the program from a console. An empty box only writes.
void hata_goster(const HataKutusu& kutu, QWidget* ust, const QString& metin, const char* konsol_oneki = "");

// The text of the exception being handled, for use inside a catch block: Hata's message, or
// another exception's own words.
QString yakalanan_hata_metni();
