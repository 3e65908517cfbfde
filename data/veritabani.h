#pragma once

#include "ayarlar.h"
#include "grafik_turu.h"

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>

// Which file a path names: the device and the file's number on it (the volume serial number and
// the file index on Windows). A file deleted and made again, or another file moved into its
// place, has another identity under the same name.
struct DosyaKimligi {
    std::uint64_t aygit = 0;
    std::uint64_t dugum = 0;
    bool operator==(const DosyaKimligi&) const = default;
};

// The identity of the file at `dosya`, or nothing when there is none.
std::optional<DosyaKimligi> dosya_kimligi(const QString& dosya);

// The worksheet window's choices, and the seeds of its list's order and its colours with the data
// they were drawn for, so that the same data give the same pages after a restart.
struct CalismaAyarlari {
    int sinif = 3;
    QString hedef;         // the kind the choices were made for
    QString verilen;       // the given data for that kind as the window names it; empty: its default
    bool cevap_da = false; // the answer key is printed after the worksheet
    QString veri;          // the data the seeds were drawn for
    std::uint32_t liste_tohumu = 0;
    std::uint32_t renk_tohumu = 0;
    int soru_sayisi = 5;
    QString soru_bicimi = {}; // as the window names it; empty: the grade's default
    std::uint32_t soru_tohumu = 0;
    bool yalnizca_sorular = false; // the pupil completes no frame
    bool operator==(const CalismaAyarlari&) const = default;
};

// The connection to "grafik_kayitlari.db" and the five operations on it, and the worksheet's
// choices. Every write runs in
// autocommit mode, so it is committed and durable when the call returns.
//
// The file may be deleted, replaced or repaired while the program runs. Each operation first
// checks that the file under the name is still the one the connection has open, and opens it
// again when it is not (creating it and both tables when it is missing or emptied to 0 bytes,
// which SQLite would otherwise take for a database without tables); after an operation
// that failed, the next one opens it again too. So a teacher who follows an error message
// (moves a damaged file away, ends the program that locked it) can go on without a restart.
class Veritabani {
public:
    // Opens (creating when missing) the file and creates both tables when they are missing.
    // Throws Hata naming the file when it cannot be opened or is not a database.
    static Veritabani veritabani_ac(const QString& dosya = veritabani_dosyasi);

    // Loads the newest settings row into `veriler` (dosyalar and oran keep their values) and
    // returns its kind (a stored text that names none of the kinds beside no kind), or
    // "Sütun Grafiği" when nothing was saved yet.
    TurSecimi ayarlari_yukle(GrafikVerileri& veriler);
    void ayarlari_kaydet(const GrafikVerileri& veriler, const TurSecimi& secim);

    // The saved choices, or the defaults when none were saved (a database of an earlier version
    // has their table empty).
    CalismaAyarlari calisma_ayarlarini_yukle();
    void calisma_ayarlarini_kaydet(const CalismaAyarlari& ayarlar);

    std::optional<QString> grafik_kaydi_bul(const QString& anahtar);
    void grafik_kaydi_ekle(const QString& anahtar, const QString& dosya_yolu);

    const QString& dosya() const { return m_dosya; }
    SQLite::Database& baglanti() { return m_db; }

private:
    Veritabani(SQLite::Database db, QString dosya);

    // Runs `is` on the connection, opened again first when needed (see above), and turns a
    // library failure into a Hata that names the file.
    template <typename Is>
    auto islem(Is&& is);

    // Opens the file again when the connection was opened read-only and the file can now be
    // written, so a teacher who makes it writable can save without restarting.
    void yazmaya_hazirla();

    SQLite::Database m_db;
    QString m_dosya;
    std::optional<DosyaKimligi> m_kimlik; // of the file the connection has open
    bool m_yeniden_ac = false; // the last operation failed
};
