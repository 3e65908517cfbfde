/*
 * Turns a text's top edge, or the middle height of a block of lines, into the drawing steps of
 * table texts, and words the error for a row too tall to draw.
 */
#include "satir_cizici.h"

#include "metin.h"

#include <QFontMetricsF>

#include <cmath>

Hata SatirCizici::satir_sigmaz(std::size_t satir, const QString& neden) const
{
    return Hata(HataTuru::boyut,
                satir_adi(satir, m_veri.kategoriler) + QStringLiteral(" çizilemeyecek kadar uzun olurdu: ") + neden);
}

QString satir_adi(std::size_t satir, const QStringList& kategoriler)
{
    // The name goes in last, so a "%1" inside a category is not taken for a placeholder.
    return QStringLiteral("%1. satır (%2)").arg(satir + 1).arg(kirp(kategoriler[qsizetype(satir)]));
}

// QPainter puts the baseline at the point it is given, so the baseline goes one ascent lower.
void yazi_ekle(Cizim& cizim, const QString& metin, const QFont& font, const QColor& renk, QPoint sol_ust)
{
    if (metin.isEmpty())
        return;
    const qreal taban = std::ceil(QFontMetricsF(font).ascent());
    cizim.ekle(Yazi{metin, font, renk, QPointF(sol_ust), QPointF(0, taban)});
}

void ortalayarak_yaz(Cizim& cizim, const Dizgi& dizgi, const QColor& renk, int x, qreal orta)
{
    const QFontMetricsF olcu(dizgi.font);
    // With height 20, spacing 24 and three lines the block is 68 tall and starts 34 above `orta`.
    const qreal ust = orta - (olcu.height() + olcu.lineSpacing() * qreal(dizgi.satirlar.size() - 1)) / 2;
    // Each line rounds from the unrounded top, so rounding errors do not add up.
    for (qsizetype k = 0; k < dizgi.satirlar.size(); ++k)
        yazi_ekle(cizim, dizgi.satirlar[k], dizgi.font, renk,
                  {x, int(std::lround(ust + olcu.lineSpacing() * qreal(k)))});
}
