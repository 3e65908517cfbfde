#include "veritabani.h"

#include "grafik_turu.h"
#include "hata.h"

#include <QFileInfo>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// A briefly locked file (another program reading it) waits this long before it fails.
constexpr int mesgul_bekleme_ms = 2000;

const char* const ayar_tablosu =
    "CREATE TABLE IF NOT EXISTS grafik_ayarlari (id INTEGER PRIMARY KEY, baslik TEXT, "
    "kategoriler TEXT, degerler TEXT, x_label TEXT, y_label TEXT, tur TEXT, grup_adlari TEXT, degerler_2 TEXT, "
    "degerler_3 TEXT)";
// The data groups' columns, which came after the settings table: an earlier table gets them when
// it is opened or next written, and reads as one group until then. An earlier version that writes
// the row leaves them empty, which is one group again, so it never shows groups it did not save.
const char* const ayar_sonraki_sutunlari[][2] = {
    {"grup_adlari", "TEXT"}, {"degerler_2", "TEXT"}, {"degerler_3", "TEXT"}};
const char* const calisma_tablosu =
    "CREATE TABLE IF NOT EXISTS calisma_ayarlari (id INTEGER PRIMARY KEY, sinif INTEGER, hedef TEXT, verilen TEXT, "
    "cevap_da INTEGER, veri TEXT, liste_tohumu INTEGER, renk_tohumu INTEGER, soru_sayisi INTEGER, soru_bicimi TEXT, "
    "soru_tohumu INTEGER, yalnizca_sorular INTEGER)";
// The worksheet's columns that came after its table: an earlier table gets them when it is next
// written, and reads as the defaults until then.
const char* const calisma_sonraki_sutunlari[][2] = {
    {"soru_sayisi", "INTEGER"}, {"soru_bicimi", "TEXT"}, {"soru_tohumu", "INTEGER"}, {"yalnizca_sorular", "INTEGER"}};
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
        return Hata(HataTuru::veritabani, QStringLiteral("'%1' bir SQLite veritabanı değil ya da bozuk (%2). Dosyayı başka bir "
                                   "yere taşıyın; program yeni bir veritabanı oluşturur.")
                        .arg(dosya, sebep));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Hata(HataTuru::veritabani, QStringLiteral("Veritabanı '%1' başka bir program tarafından kilitli (%2). O programı "
                                   "kapatıp yeniden deneyin.")
                        .arg(dosya, sebep));
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return Hata(HataTuru::veritabani, QStringLiteral("Veritabanı '%1' açılamıyor ya da yazılamıyor (%2). Dosyanın ve "
                                   "klasörün yazılabilir olduğundan ve diskte yer olduğundan emin olun.")
                        .arg(dosya, sebep));
    default:
        return Hata(HataTuru::veritabani, QStringLiteral("Veritabanı '%1' kullanılamadı: %2").arg(dosya, sebep));
    }
}

// The names of the columns of `tablo`.
std::vector<std::string> sutunlar(SQLite::Database& db, const char* tablo)
{
    SQLite::Statement sorgu(db, std::string("PRAGMA table_info(") + tablo + ")");
    std::vector<std::string> adlar;
    while (sorgu.executeStep())
        adlar.push_back(sorgu.getColumn(1).getString());
    return adlar;
}

// Adds to `tablo` those of `sonrakiler` (names and types, constants of this file) it lacks.
template <std::size_t N>
void eksik_sutunlari_ekle(SQLite::Database& db, const char* tablo, const char* const (&sonrakiler)[N][2])
{
    const std::vector<std::string> var = sutunlar(db, tablo);
    for (const auto& [ad, tip] : sonrakiler)
        if (std::ranges::find(var, ad) == var.end())
            db.exec(std::string("ALTER TABLE ") + tablo + " ADD COLUMN " + ad + " " + tip);
}

// Opens (creating when missing) the file and creates both tables when they are missing. A file
// that can be written gets the settings table's later columns now; a read-only one reads without them.
SQLite::Database ac_ve_kur(const QString& dosya)
{
    SQLite::Database db(utf8(dosya), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, mesgul_bekleme_ms);
    db.exec(ayar_tablosu);
    db.exec(grafik_tablosu);
    db.exec(calisma_tablosu);
    if (sqlite3_db_readonly(db.getHandle(), "main") == 0)
        eksik_sutunlari_ekle(db, "grafik_ayarlari", ayar_sonraki_sutunlari);
    return db;
}

bool bos_dosya(const QString& dosya)
{
    const QFileInfo bilgi(dosya);
    return bilgi.isFile() && bilgi.size() == 0;
}

} // namespace

std::optional<DosyaKimligi> dosya_kimligi(const QString& dosya)
{
#ifdef _WIN32
    // No access asked for, and every sharing mode allowed: the file is only named, never
    // opened for reading or writing, so no other program is disturbed.
    const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(dosya.utf16()), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION bilgi;
    const bool tamam = ::GetFileInformationByHandle(h, &bilgi) != 0;
    ::CloseHandle(h);
    if (!tamam)
        return std::nullopt;
    return DosyaKimligi{bilgi.dwVolumeSerialNumber,
                        (std::uint64_t(bilgi.nFileIndexHigh) << 32) | bilgi.nFileIndexLow};
#else
    struct stat durum;
    if (::stat(utf8(dosya).c_str(), &durum) != 0)
        return std::nullopt;
    return DosyaKimligi{std::uint64_t(durum.st_dev), std::uint64_t(durum.st_ino)};
#endif
}

Veritabani::Veritabani(SQLite::Database db, QString dosya)
    : m_db(std::move(db))
    , m_dosya(std::move(dosya))
    , m_kimlik(dosya_kimligi(m_dosya))
{
}

Veritabani Veritabani::veritabani_ac(const QString& dosya)
{
    try {
        return Veritabani(ac_ve_kur(dosya), dosya);
    } catch (const SQLite::Exception& e) {
        throw veritabani_hatasi(dosya, e);
    }
}

template <typename Is>
auto Veritabani::islem(Is&& is)
{
    try {
        // Deleted, or another file under the name: the connection would go on with a file
        // that is gone from the folder, and SQLite refuses to write one that was deleted.
        // Emptied to 0 bytes (by an editor, a sync tool, a failed copy): SQLite takes an empty
        // file for an empty database, while this connection still holds the old tables' schema,
        // so only a new connection that makes the tables again can use it.
        const std::optional<DosyaKimligi> simdiki = dosya_kimligi(m_dosya);
        if (m_yeniden_ac || !simdiki || simdiki != m_kimlik || bos_dosya(m_dosya)) {
            m_db = ac_ve_kur(m_dosya);
            m_kimlik = dosya_kimligi(m_dosya);
        }
        m_yeniden_ac = false;
        return is();
    } catch (const SQLite::Exception& e) {
        m_yeniden_ac = true;
        throw veritabani_hatasi(m_dosya, e);
    }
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

TurSecimi Veritabani::ayarlari_yukle(GrafikVerileri& veriler)
{
    return islem([&] {
        // Every column, by name: a table of an earlier version lacks the groups' columns.
        SQLite::Statement sorgu(m_db, "SELECT * FROM grafik_ayarlari ORDER BY id DESC LIMIT 1");
        if (!sorgu.executeStep())
            return TurSecimi(GrafikTuru::sutun);
        const auto sutun = [&](const char* ad) {
            for (int i = 0; i < sorgu.getColumnCount(); ++i)
                if (std::string_view(sorgu.getColumnName(i)) == ad)
                    return metin(sorgu.getColumn(i));
            return QString();
        };
        for (const QString* a : {&anahtar::baslik, &anahtar::kategoriler, &anahtar::degerler, &anahtar::x_label,
                                 &anahtar::y_label})
            veriler[*a] = sutun(utf8(*a).c_str());
        // One group has none of the groups' keys, as in the record of earlier versions.
        for (const QString* a : {&anahtar::grup_adlari, &anahtar::degerler_2, &anahtar::degerler_3}) {
            const QString deger = sutun(utf8(*a).c_str());
            if (deger.isEmpty())
                veriler.remove(*a);
            else
                veriler[*a] = deger;
        }
        return TurSecimi::oku(sutun("tur"));
    });
}

void Veritabani::ayarlari_kaydet(const GrafikVerileri& veriler, const TurSecimi& secim)
{
    islem([&] {
        yazmaya_hazirla();
        eksik_sutunlari_ekle(m_db, "grafik_ayarlari", ayar_sonraki_sutunlari);
        SQLite::Statement yaz(m_db, "INSERT OR REPLACE INTO grafik_ayarlari (id, baslik, kategoriler, degerler, x_label, "
                                    "y_label, tur, grup_adlari, degerler_2, degerler_3) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        yaz.bind(1, utf8(veriler.value(anahtar::baslik)));
        yaz.bind(2, utf8(veriler.value(anahtar::kategoriler)));
        yaz.bind(3, utf8(veriler.value(anahtar::degerler)));
        yaz.bind(4, utf8(veriler.value(anahtar::x_label)));
        yaz.bind(5, utf8(veriler.value(anahtar::y_label)));
        yaz.bind(6, utf8(secim.ad));
        yaz.bind(7, utf8(veriler.value(anahtar::grup_adlari)));
        yaz.bind(8, utf8(veriler.value(anahtar::degerler_2)));
        yaz.bind(9, utf8(veriler.value(anahtar::degerler_3)));
        yaz.exec();
    });
}

CalismaAyarlari Veritabani::calisma_ayarlarini_yukle()
{
    return islem([&] {
        // A read-only file of an earlier version may lack the table; it then has nothing saved.
        if (!m_db.tableExists("calisma_ayarlari"))
            return CalismaAyarlari{};
        SQLite::Statement sorgu(m_db, "SELECT * FROM calisma_ayarlari WHERE id = 1");
        CalismaAyarlari a;
        if (!sorgu.executeStep())
            return a;
        // By name: a table of an earlier version lacks the later columns, which keep their defaults.
        const auto sutun = [&](const char* ad) -> std::optional<SQLite::Column> {
            for (int i = 0; i < sorgu.getColumnCount(); ++i)
                if (std::string_view(sorgu.getColumnName(i)) == ad && !sorgu.isColumnNull(i))
                    return sorgu.getColumn(i);
            return std::nullopt;
        };
        if (const auto c = sutun("sinif"))
            a.sinif = c->getInt();
        if (const auto c = sutun("hedef"))
            a.hedef = metin(*c);
        if (const auto c = sutun("verilen"))
            a.verilen = metin(*c);
        if (const auto c = sutun("cevap_da"))
            a.cevap_da = c->getInt() != 0;
        if (const auto c = sutun("veri"))
            a.veri = metin(*c);
        if (const auto c = sutun("liste_tohumu"))
            a.liste_tohumu = std::uint32_t(c->getInt64());
        if (const auto c = sutun("renk_tohumu"))
            a.renk_tohumu = std::uint32_t(c->getInt64());
        if (const auto c = sutun("soru_sayisi"))
            a.soru_sayisi = c->getInt();
        if (const auto c = sutun("soru_bicimi"))
            a.soru_bicimi = metin(*c);
        if (const auto c = sutun("soru_tohumu"))
            a.soru_tohumu = std::uint32_t(c->getInt64());
        if (const auto c = sutun("yalnizca_sorular"))
            a.yalnizca_sorular = c->getInt() != 0;
        return a;
    });
}

void Veritabani::calisma_ayarlarini_kaydet(const CalismaAyarlari& a)
{
    islem([&] {
        yazmaya_hazirla();
        m_db.exec(calisma_tablosu);
        eksik_sutunlari_ekle(m_db, "calisma_ayarlari", calisma_sonraki_sutunlari);
        SQLite::Statement yaz(m_db, "INSERT OR REPLACE INTO calisma_ayarlari (id, sinif, hedef, verilen, cevap_da, veri, "
                                    "liste_tohumu, renk_tohumu, soru_sayisi, soru_bicimi, soru_tohumu, yalnizca_sorular) "
                                    "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        yaz.bind(1, a.sinif);
        yaz.bind(2, utf8(a.hedef));
        yaz.bind(3, utf8(a.verilen));
        yaz.bind(4, a.cevap_da ? 1 : 0);
        yaz.bind(5, utf8(a.veri));
        yaz.bind(6, std::int64_t(a.liste_tohumu));
        yaz.bind(7, std::int64_t(a.renk_tohumu));
        yaz.bind(8, a.soru_sayisi);
        yaz.bind(9, utf8(a.soru_bicimi));
        yaz.bind(10, std::int64_t(a.soru_tohumu));
        yaz.bind(11, a.yalnizca_sorular ? 1 : 0);
        yaz.exec();
    });
}

std::optional<QString> Veritabani::grafik_kaydi_bul(const QString& anahtar)
{
    return islem([&]() -> std::optional<QString> {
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
    islem([&] {
        yazmaya_hazirla();
        SQLite::Statement yaz(m_db, "INSERT OR REPLACE INTO grafikler VALUES (?, ?)");
        yaz.bind(1, utf8(anahtar));
        yaz.bind(2, utf8(dosya_yolu));
        yaz.exec();
    });
}
