#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

// Text fitting for every renderer: a text too wide for its room is set smaller, then broken at
// blanks, then cut short with "…". Measures only; placing the lines is the renderer's part.

inline constexpr double en_kucuk_oran = 0.6; // the least share of its size a text shrinks to before it breaks
inline const QString uc_nokta(QChar(0x2026)); // "…" ends a text cut short

qreal genislik(const QFont& font, const QString& metin);

// The font at a size at which `metin` is no wider than `bos_yer`, at least 1 px; the font
// itself when it fits.
QFont sigdir(QFont font, const QString& metin, qreal bos_yer);

// `yuz` at the largest whole pixel size from `en_buyuk` down to above `en_kucuk` for which
// `sigar` holds, or at `en_kucuk` when none does.
QFont sigan_boyutta(int en_buyuk, int en_kucuk, const std::function<QFont(int)>& yuz,
                    const std::function<bool(const QFont&)>& sigar);

// A text set to fit: its font and its lines, from the top.
struct Dizgi {
    QFont font;
    QStringList satirlar;
};

// `metin` broken at blanks into lines no wider than `en`, greedily; a word wider than `en` is
// cut at grapheme boundaries where it must, so that an emoji or a letter with its marks is never
// split.
QStringList satirlara_bol(const QString& metin, const QFont& font, qreal en);

// `metin` as it stands when it fits `en` on one line; else broken by satirlara_bol onto up to
// `en_cok_satir` lines (at least one), the last ending with "…" when the text goes on beyond it.
QStringList satirlara_sigdir(const QString& metin, const QFont& font, qreal en, qsizetype en_cok_satir);

// How `metin` fits a box `en` px wide and `boy` px tall: on one line at the font's own size
// when it fits; else on one line set smaller, down to 60 % of that size; else at 60 % on as many
// lines as `boy` holds, broken by satirlara_bol. Text beyond the last line that fits is cut
// off, and the last line ends with "…".
Dizgi sigdirilmis(const QString& metin, QFont font, qreal en, qreal boy);

// The longest start of `metin`, cut at a grapheme boundary and followed by "…", for which
// `sigar` holds (a longer start must never fit where a shorter one does not), or "…" alone.
QString kisaltilmis(const QString& metin, const std::function<bool(const QString&)>& sigar);
