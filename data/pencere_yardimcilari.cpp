/*
 * Builds fonts, pixel widths and button style sheets; both font functions hand a preferred and a
 * fallback family to one helper.
 */
#include "pencere_yardimcilari.h"

#include <QFontMetrics>
#include <QStringList>

namespace {

QFont pencere_yazitipi(const QString& aile, const QString& yedek, int punto, bool kalin)
{
    QFont f;
    f.setFamilies({aile, yedek, QStringLiteral("Noto Color Emoji")});
    f.setPointSize(punto);
    f.setBold(kalin);
    return f;
}

} // namespace

QFont segoe_ui(int punto, bool kalin)
{
    return pencere_yazitipi(QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"), punto, kalin);
}

QFont arial(int punto, bool kalin)
{
    return pencere_yazitipi(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), punto, kalin);
}

int karakter_genisligi(const QFont& yazitipi, int karakter)
{
    return karakter * QFontMetrics(yazitipi).averageCharWidth();
}

QString renkli_dugme_stili(const QString& renk, int kenar, int dikey_bosluk)
{
    // The first arg fills %1 in both places, so border and background match. Each later arg fills
    // the lowest number left, so their order matters.
    return QStringLiteral("QPushButton { background-color: %1; color: white; border: %2px solid %1; padding: %3px 4px; }")
        .arg(renk)
        .arg(kenar)
        .arg(dikey_bosluk);
}
