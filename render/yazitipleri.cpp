#include "yazitipleri.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

namespace {

const QString arial_dosyasi = QStringLiteral("arialbd.ttf");
const QString emoji_dosyasi = QStringLiteral("NotoColorEmoji.ttf");
const QStringList emoji_aileleri{QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                                 QStringLiteral("Apple Color Emoji")};

QMutex kilit;

// Loads a font file once per process and gives its family, or the empty text on failure.
QString aile_yukle(const QString& yol)
{
    static QHash<QString, QString> yuklenenler;
    QMutexLocker korunan(&kilit);
    const auto bulunan = yuklenenler.constFind(yol);
    if (bulunan != yuklenenler.constEnd())
        return *bulunan;
    const int kimlik = QFontDatabase::addApplicationFont(yol);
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
        QString bulunan = yol.isEmpty() ? QString() : aile_yukle(yol);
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
