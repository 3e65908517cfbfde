/*
 * Prepares the process for a start with or without a console: gives standard output somewhere to
 * go, tells whether a display exists, words why a working folder cannot serve, and types a banner.
 * A failed banner write ends in Hata, so a process that may lack an output needs the output guard
 * to run first. The banner can be typed on its own thread while the caller's work runs; that
 * thread is joined before control returns, and its error comes back through an exception pointer.
 */
#include "baslangic.h"

#include "ayarlar.h"
#include "hata.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <io.h>
#define GRAFIK_FILENO _fileno
#define GRAFIK_ISATTY _isatty
#else
#include <sys/stat.h>
#include <unistd.h>
#define GRAFIK_FILENO fileno
#define GRAFIK_ISATTY isatty
#endif

namespace {

// The wait follows each character, so a rule of 43 takes at least 215 ms.
constexpr auto yazma_araligi = std::chrono::microseconds(5000);
constexpr std::size_t cizgi_uzunlugu = 43;

// On POSIX stdout keeps its number even when the descriptor was closed before the start, so
// fstat() has to ask whether anything is open behind it. A file or a pipe counts as output too.
bool cikti_var()
{
    const int no = GRAFIK_FILENO(stdout);
    if (no < 0)
        return false;
#ifdef _WIN32
    return _get_osfhandle(no) >= 0;
#else
    struct stat durum;
    return fstat(no, &durum) == 0;
#endif
}

} // namespace

void standart_cikti_koruma()
{
    if (cikti_var())
        return;
#ifdef _WIN32
    (void)std::freopen("NUL", "w", stdout);
#else
    (void)std::freopen("/dev/null", "w", stdout);
#endif
}

bool ekran_var()
{
#ifdef _WIN32
    return true;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

bool acilis_resmini_kapat()
{
    return false;
}

QString calisma_klasoru_hatasi(const QString& klasor)
{
    // An empty name stands for no folder at all, not for the current one: there is nothing to
    // look at, and Qt gives it no absolute path to climb from.
    if (klasor.isEmpty())
        return QStringLiteral("Programın çalışma klasörü belirlenemedi: başlatıcı klasörün adını boş verdi. Programın "
                              "resimleri ve ayarları bu klasörde saklanır; programı menüden yeniden başlatın, yine "
                              "açılmazsa paketi yeniden kurun.");
    const QFileInfo bilgi(klasor);
    const QString ad = QDir::toNativeSeparators(bilgi.absoluteFilePath());
    const QString neden = QStringLiteral("Programın resimleri ve ayarları bu klasörde saklanır; ");
    const QString sonra = QStringLiteral(", sonra programı yeniden başlatın.");
    if (bilgi.isDir())
        return QStringLiteral("'%1' klasörüne yazılamıyor. ").arg(ad) + neden
            + QStringLiteral("klasörün yazma iznini açın ya da klasörün sahibinden açmasını isteyin") + sonra;
    // The nearest of the folder and the folders above it that something stands at.
    // Each step must climb, so that a name Qt cannot climb from ends the search instead of
    // repeating it for ever.
    QFileInfo engel = bilgi;
    // With only /a present, /a/b/c climbs to /a/b and stops at /a. A dangling link fails exists()
    // yet still occupies the name, hence the separate isSymLink() test.
    while (!engel.exists() && !engel.isSymLink() && !engel.isRoot()) {
        const QFileInfo ust(engel.absolutePath());
        if (ust.absoluteFilePath() == engel.absoluteFilePath())
            break;
        engel = ust;
    }
    const QString engel_adi = QDir::toNativeSeparators(engel.absoluteFilePath());
    if (!engel.isDir()) {
        const QString dosya = engel_adi == ad ? QStringLiteral("bu adda bir dosya var")
                                              : QStringLiteral("'%1' bir klasör değil, bir dosya").arg(engel_adi);
        // Both texts go in with one arg() call, so a "%2" inside a folder's name is not taken for
        // a placeholder.
        return QStringLiteral("'%1' klasörü oluşturulamadı: %2. ").arg(ad, dosya) + neden
            + QStringLiteral("o dosyayı başka bir yere taşıyın ya da adını değiştirin") + sonra;
    }
    return QStringLiteral("'%1' klasörü oluşturulamadı. ").arg(ad) + neden
        + QStringLiteral("'%1' klasörüne yazma izniniz olduğundan emin olun").arg(engel_adi) + sonra;
}

const std::vector<std::string>& karsilama_mesaji()
{
    static const std::vector<std::string> satirlar{
        std::string(cizgi_uzunlugu, '-'),
        ">>> KARVONA v3.0",
        std::string(cizgi_uzunlugu, '-'),
        std::string(">>> Yazilim: ") + yayinci_adresi,
        ">>> Sistem Modulleri Yukleniyor...",
        ">>> Lutfen Bekleyiniz...",
    };
    return satirlar;
}

void karsilama_ekrani(std::FILE* cikti, const std::function<void()>& bekle, bool renkli)
{
    if (renkli) {
#ifdef _WIN32
        (void)std::system("color 1f");
        (void)std::system("cls");
#else
        // Bright white on blue, then clear the screen and home the cursor.
        std::fputs("\x1b[1;37;44m\x1b[2J\x1b[H", cikti);
#endif
    }
    for (const std::string& satir : karsilama_mesaji()) {
        for (const char harf : satir) {
            std::fputc(harf, cikti);
            // Without this flush a buffered stream would show whole lines at once instead of
            // typing them.
            std::fflush(cikti);
            bekle();
        }
        std::fputc('\n', cikti);
    }
    const std::string kapanis = "\n" + std::string(cizgi_uzunlugu, '=') + "\n";
    std::fputs(kapanis.c_str(), cikti);
    std::fflush(cikti);
    // The stream's error flag stays set once a write has failed, so one test here covers the whole
    // banner.
    if (std::ferror(cikti))
        throw Hata(HataTuru::dosya, QStringLiteral("Karşılama yazısı konsola yazılamadı."));
}

void karsilama_ekrani()
{
#ifdef _WIN32
    const bool renkli = true; // the console commands run whether or not there is a console
#else
    // Redirected to a file or a pipe, the banner carries no escape codes.
    const bool renkli = GRAFIK_ISATTY(GRAFIK_FILENO(stdout)) != 0;
#endif
    karsilama_ekrani(stdout, [] { std::this_thread::sleep_for(yazma_araligi); }, renkli);
}

void karsilama_ekrani_yazilirken(const std::function<void()>& is)
{
    std::exception_ptr karsilama_hatasi;
    std::thread yazici;
    try {
        yazici = std::thread([&] {
            try {
                karsilama_ekrani();
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // for the caller, who reads it only after join().
                karsilama_hatasi = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: one after the other.
        karsilama_ekrani();
        is();
        return;
    }
    try {
        is();
    } catch (...) {
        // Destroying a thread that is still joinable ends the program, so the join comes before
        // the rethrow. The failure of `is` wins; a banner failure is then dropped.
        yazici.join();
        throw;
    }
    yazici.join();
    if (karsilama_hatasi)
        std::rethrow_exception(karsilama_hatasi);
}
