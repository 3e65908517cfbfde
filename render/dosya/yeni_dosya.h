#pragma once

#include "hata.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

// How a finished picture file is given its name. The program lets the system decide; tests
// try each way the system offers.
enum class Yayimlama {
    kendiliginden,      // the first of the ways below that this system and folder allow
    adsiz_dosya,        // Linux: a file without a name (O_TMPFILE), linked under the name (linkat)
    yeniden_adlandirma, // a hidden temporary name, renamed without replacing (Linux renameat2
                        // with RENAME_NOREPLACE, Windows through the file's own handle)
    baglama,            // a hidden temporary name, hard-linked under the name, then removed
};

// A new file in the folder of `istenen_yol` under no name that anyone takes for a picture, until
// yayimla gives it the first free one (see resmi_kaydet). Whatever has not been given a name when
// the object goes is removed with it. The ways of the system live in yeni_dosya_posix.cpp and
// yeni_dosya_windows.cpp; the names, the messages and the buffer in yeni_dosya.cpp.
class YeniDosya {
public:
    // Throws Hata naming `istenen_yol` when the file cannot be made.
    YeniDosya(const QString& istenen_yol, const QString& ek, Yayimlama yayimlama);
    // A named file is removed before its descriptor, which holds it, is closed.
    ~YeniDosya();

    YeniDosya(const YeniDosya&) = delete;
    YeniDosya& operator=(const YeniDosya&) = delete;

    void yaz(const std::uint8_t* veri, std::size_t n);

    // Writes out what is left and syncs it to the disk, then gives the file the first free name
    // and returns it.
    QString yayimla();

private:
    // Shared by every system.
    void gecici_ac();
    void dosyaya_yaz(const std::uint8_t* veri, std::size_t n);
    void bosalt();
    static std::error_code son_hata();
    static Hata yazma_hatasi(const QString& yol, const std::error_code& kod);
    static Hata acma_hatasi(const QString& yol, const std::error_code& kod);
    static Hata adlandirma_hatasi(const QString& ad, const std::error_code& kod);

    // Each system's own.
    // Settles the way the file gets its name; true when that opened a file without a name,
    // which needs no hidden one.
    bool yolu_sec();
    static std::filesystem::path yerel_yol(const QString& yol);
    // One write of at most `n` bytes: the bytes written, or -1 with errno set.
    std::ptrdiff_t bir_kez_yaz(const std::uint8_t* veri, std::size_t n);
    bool esle();
    int kapat();
    void geciciyi_sil();
    // Gives the finished file the name `ad` unless something already has it; false then.
    bool ad_ver(const QString& ad);

    QString m_istenen;
    QString m_ek;
    Yayimlama m_yol;
    int m_fd = -1;
    QString m_gecici; // the hidden name while the file has one; empty for a file without a name
    std::vector<std::uint8_t> m_tampon;
};
