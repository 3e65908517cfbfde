#include "yazitipleri.h"

#include "yuz_adi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <optional>

namespace {

const QString arial_dosyasi = QStringLiteral("arialbd.ttf");
const QString emoji_dosyasi = QStringLiteral("NotoColorEmoji.ttf");
const QStringList emoji_aileleri{QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                                 QStringLiteral("Apple Color Emoji")};

// A face is asked for by its family name, and a font lookup may answer with any face of that
// name: a system face that claims it (another version of the same package, or another design)
// could stand in for the one the program loaded. So every face is loaded under a family name of
// this process's own, which no installed face can know: a number per file and a random tag.
QString ozel_aile(int sira)
{
    static const QString etiket = QString::number(QRandomGenerator::system()->generate64(), 36);
    return QStringLiteral("Grafik Paneli %1 %2").arg(sira).arg(etiket);
}

QMutex kilit;

// Loads a font file once per process and gives its family, or the empty text on failure. A face
// that pictures ask for by name gets a family name of its own (see ozel_aile); the emoji face,
// which only stands in for what the others lack, keeps its own and is read from its file.
enum class Ad { ozel, kendi };
QString aile_yukle(const QString& yol, Ad ad = Ad::ozel)
{
    static QHash<QString, QString> yuklenenler;
    QMutexLocker korunan(&kilit);
    const auto bulunan = yuklenenler.constFind(yol);
    if (bulunan != yuklenenler.constEnd())
        return *bulunan;
    int kimlik = -1;
    QFile dosya(yol);
    if (ad == Ad::kendi) {
        kimlik = QFontDatabase::addApplicationFont(yol);
    } else if (dosya.open(QIODevice::ReadOnly)) {
        const std::optional<QByteArray> yuz = aile_adiyla(dosya.readAll(), ozel_aile(int(yuklenenler.size()) + 1));
        if (yuz)
            kimlik = QFontDatabase::addApplicationFontFromData(*yuz);
    }
    const QStringList aileler = kimlik < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(kimlik);
    const QString aile = aileler.isEmpty() ? QString() : aileler.front();
    yuklenenler.insert(yol, aile);
    return aile;
}

QStringList sistem_yazitipi_klasorleri()
{
    QStringList klasorler = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
#ifndef Q_OS_WIN
    klasorler << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts")
              << QDir::homePath() + QStringLiteral("/.local/share/fonts") << QDir::homePath() + QStringLiteral("/.fonts");
#endif
    klasorler.removeDuplicates();
    return klasorler;
}

// The first file of that name in the system font folders, or the empty text.
QString sistemde_bul(const QString& dosya_adi)
{
    for (const QString& klasor : sistem_yazitipi_klasorleri()) {
        QDirIterator gezgin(klasor, {dosya_adi}, QDir::Files, QDirIterator::Subdirectories);
        if (gezgin.hasNext())
            return gezgin.next();
    }
    return QString();
}

// The system folders are walked once per process; the working directory is looked at each time.
QString arial_yolu()
{
    const QFileInfo yerel(arial_dosyasi);
    if (yerel.isFile())
        return yerel.absoluteFilePath();
    static const QString sistemdeki = sistemde_bul(arial_dosyasi);
    return sistemdeki;
}

// Noto Color Emoji as installed by Debian's fonts-noto-color-emoji (a dependency of the
// program's package), else a colour emoji face the system has (Windows' own), else none.
// It is loaded from the system rather than embedded: the face is 10 MB, and Qt would copy an
// embedded face into memory in every process that draws.
QString emoji_ailesi()
{
    static const QString aile = [] {
        const QString yol = sistemde_bul(emoji_dosyasi);
        QString bulunan = yol.isEmpty() ? QString() : aile_yukle(yol, Ad::kendi);
        if (bulunan.isEmpty()) {
            const QStringList sistemdekiler = QFontDatabase::families();
            for (const QString& aday : emoji_aileleri)
                if (sistemdekiler.contains(aday))
                    return aday;
        }
        return bulunan;
    }();
    return aile;
}

QFont yazitipi(const QString& aile, int piksel, bool kalin)
{
    QFont f(aile);
    // Emoji in a name or caption come from the colour face; other letters the face lacks are
    // still found by the system's own fallback.
    const QString emoji = emoji_ailesi();
    if (!emoji.isEmpty())
        f.setFamilies({aile, emoji});
    f.setPixelSize(piksel);
    // An application font comes back Regular unless the weight is asked for.
    f.setBold(kalin);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QFont dejavu_sans(int piksel, bool kalin)
{
    const QString aile = aile_yukle(kalin ? QStringLiteral(":/fontlar/DejaVuSans-Bold.ttf")
                                          : QStringLiteral(":/fontlar/DejaVuSans.ttf"));
    return yazitipi(aile, piksel, kalin);
}

QFont tablo_yazitipi(int piksel, bool* arial_bulundu)
{
    const QString yol = arial_yolu();
    QString aile = yol.isEmpty() ? QString() : aile_yukle(yol);
    if (arial_bulundu)
        *arial_bulundu = !aile.isEmpty();
    if (aile.isEmpty())
        aile = aile_yukle(QStringLiteral(":/fontlar/LiberationSans-Bold.ttf"));
    return yazitipi(aile, piksel, true);
}
