#include "veritabani.h"

#include "hata.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <utility>

namespace {

// A briefly locked file (another program reading it) waits this long before it fails.
constexpr int mesgul_bekleme_ms = 2000;

const char* const ayar_tablosu =
    "CREATE TABLE IF NOT EXISTS grafik_ayarlari (id INTEGER PRIMARY KEY, baslik TEXT, "
    "kategoriler TEXT, degerler TEXT, x_label TEXT, y_label TEXT, tur TEXT)";
const char* const grafik_tablosu =
    "CREATE TABLE IF NOT EXISTS grafikler (anahtar TEXT PRIMARY KEY, dosya_yolu TEXT)";

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString metin(const SQLite::Column& sutun)
{
    return sutun.isNull() ? QString() : QString::fromUtf8(sutun.getText());
}

// Turns a library failure into a sentence that names the file and says what to do.
Hata veritabani_hatasi(const QString& dosya, const SQLite::Exception& e)
{
    const QString sebep = QString::fromUtf8(e.what());
    switch (e.getErrorCode() & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Hata(QStringLiteral("'%1' bir SQLite veritabanı değil ya da bozuk (%2). Dosyayı başka bir "
                                   "yere taşıyın; program yeni bir veritabanı oluşturur.")
                        .arg(dosya, sebep));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Hata(QStringLiteral("Veritabanı '%1' başka bir program tarafından kilitli (%2). O programı "
                                   "kapatıp yeniden deneyin.")
                        .arg(dosya, sebep));
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return Hata(QStringLiteral("Veritabanı '%1' açılamıyor ya da yazılamıyor (%2). Dosyanın ve "
                                   "klasörün yazılabilir olduğundan ve diskte yer olduğundan emin olun.")
                        .arg(dosya, sebep));
    default:
        return Hata(QStringLiteral("Veritabanı '%1' kullanılamadı: %2").arg(dosya, sebep));
    }
}

template <typename Is>
auto veritabani_islemi(const QString& dosya, Is&& is)
{
    try {
        return is();
    } catch (const SQLite::Exception& e) {
        throw veritabani_hatasi(dosya, e);
    }
}

} // namespace

Veritabani::Veritabani(SQLite::Database db, QString dosya)
    : m_db(std::move(db))
    , m_dosya(std::move(dosya))
{
}

Veritabani Veritabani::veritabani_ac(const QString& dosya)
{
    return veritabani_islemi(dosya, [&] {
        SQLite::Database db(utf8(dosya), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, mesgul_bekleme_ms);
        db.exec(ayar_tablosu);
        db.exec(grafik_tablosu);
        return Veritabani(std::move(db), dosya);
    });
}

void Veritabani::yazmaya_hazirla()
{
    // SQLite falls back to a read-only connection, for its whole life, when the file cannot be
    // written at the time it is opened.
    if (sqlite3_db_readonly(m_db.getHandle(), "main") != 1)
        return;
    SQLite::Database yeni(utf8(m_dosya), SQLite::OPEN_READWRITE, mesgul_bekleme_ms);
    if (sqlite3_db_readonly(yeni.getHandle(), "main") == 0)
        m_db = std::move(yeni);
}

QString Veritabani::ayarlari_yukle(GrafikVerileri& veriler)
{
    return veritabani_islemi(m_dosya, [&] {
        SQLite::Statement sorgu(m_db, "SELECT baslik, kategoriler, degerler, x_label, y_label, tur FROM "
                                      "grafik_ayarlari ORDER BY id DESC LIMIT 1");
        if (!sorgu.executeStep())
            return tur::sutun;
        veriler[anahtar::baslik] = metin(sorgu.getColumn(0));
        veriler[anahtar::kategoriler] = metin(sorgu.getColumn(1));
        veriler[anahtar::degerler] = metin(sorgu.getColumn(2));
        veriler[anahtar::x_label] = metin(sorgu.getColumn(3));
        veriler[anahtar::y_label] = metin(sorgu.getColumn(4));
        return metin(sorgu.getColumn(5));
    });
}

void Veritabani::ayarlari_kaydet(const GrafikVerileri& veriler, const QString& secim)
{
    veritabani_islemi(m_dosya, [&] {
        yazmaya_hazirla();
        SQLite::Statement yaz(m_db, "INSERT OR REPLACE INTO grafik_ayarlari (id, baslik, kategoriler, "
                                    "degerler, x_label, y_label, tur) VALUES (1, ?, ?, ?, ?, ?, ?)");
        yaz.bind(1, utf8(veriler.value(anahtar::baslik)));
        yaz.bind(2, utf8(veriler.value(anahtar::kategoriler)));
        yaz.bind(3, utf8(veriler.value(anahtar::degerler)));
        yaz.bind(4, utf8(veriler.value(anahtar::x_label)));
        yaz.bind(5, utf8(veriler.value(anahtar::y_label)));
        yaz.bind(6, utf8(secim));
        yaz.exec();
    });
}

std::optional<QString> Veritabani::grafik_kaydi_bul(const QString& anahtar)
{
    return veritabani_islemi(m_dosya, [&]() -> std::optional<QString> {
        m_db.exec(grafik_tablosu);
        SQLite::Statement sorgu(m_db, "SELECT dosya_yolu FROM grafikler WHERE anahtar=?");
        sorgu.bind(1, utf8(anahtar));
        if (!sorgu.executeStep())
            return std::nullopt;
        return metin(sorgu.getColumn(0));
    });
}

void Veritabani::grafik_kaydi_ekle(const QString& anahtar, const QString& dosya_yolu)
{
    veritabani_islemi(m_dosya, [&] {
        yazmaya_hazirla();
        SQLite::Statement yaz(m_db, "INSERT OR REPLACE INTO grafikler VALUES (?, ?)");
        yaz.bind(1, utf8(anahtar));
        yaz.bind(2, utf8(dosya_yolu));
        yaz.exec();
    });
}
