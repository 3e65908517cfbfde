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

// The system folders are walked once per process; the working directory is looked at each time.
QString arial_yolu()
{
    const QFileInfo yerel(arial_dosyasi);
    if (yerel.isFile())
        return yerel.absoluteFilePath();
    static const QString sistemdeki = [] {
        for (const QString& klasor : sistem_yazitipi_klasorleri()) {
            QDirIterator gezgin(klasor, {arial_dosyasi}, QDir::Files, QDirIterator::Subdirectories);
            if (gezgin.hasNext())
                return gezgin.next();
        }
        return QString();
    }();
    return sistemdeki;
}

QFont yazitipi(const QString& aile, int piksel, bool kalin)
{
    QFont f(aile);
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
