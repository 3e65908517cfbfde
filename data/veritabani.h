#pragma once

#include "ayarlar.h"

#include <SQLiteCpp/Database.h>

#include <optional>

// The connection to "grafik_kayitlari.db" and the five operations on it. Every write runs in
// autocommit mode, so it is committed and durable when the call returns.
class Veritabani {
public:
    // Opens (creating when missing) the file and creates both tables when they are missing.
    // Throws Hata naming the file when it cannot be opened or is not a database.
    static Veritabani veritabani_ac(const QString& dosya = veritabani_dosyasi);

    // Loads the newest settings row into `veriler` (dosyalar and oran keep their values) and
    // returns its kind, or "Sütun Grafiği" when nothing was saved yet.
    QString ayarlari_yukle(GrafikVerileri& veriler);
    void ayarlari_kaydet(const GrafikVerileri& veriler, const QString& secim);

    std::optional<QString> grafik_kaydi_bul(const QString& anahtar);
    void grafik_kaydi_ekle(const QString& anahtar, const QString& dosya_yolu);

    const QString& dosya() const { return m_dosya; }
    SQLite::Database& baglanti() { return m_db; }

private:
    Veritabani(SQLite::Database db, QString dosya);

    // Opens the file again when the connection was opened read-only and the file can now be
    // written, so a teacher who makes it writable can save without restarting.
    void yazmaya_hazirla();

    SQLite::Database m_db;
    QString m_dosya;
};
