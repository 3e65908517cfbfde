#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Text fitting for every renderer: a text too wide for its room is set smaller, then broken at
// blanks, then cut short with "…". Measures only; placing the lines is the renderer's part.

inline constexpr double en_kucuk_oran = 0.6; // the least share of its size a text shrinks to before it breaks
inline const QString uc_nokta(QChar(0x2026)); // "…" ends a text cut short

qreal genislik(const QFont& font, const QString& metin);

// The floor of a text set at `piksel`: 60 % of it, rounded up, at least 1 px.
int oranli_en_kucuk(int piksel);

// The font at a size at which `metin` is no wider than `bos_yer`, at least 1 px; the font
// itself when it fits.
QFont sigdir(QFont font, const QString& metin, qreal bos_yer);

// The face a text is set in, at a size in pixels.
using Yuz = std::function<QFont(int piksel)>;

// `yuz` at the largest whole pixel size from `en_buyuk` down to `en_kucuk` for which `sigar`
// holds, or nothing when none does. `sigar` is asked from the largest size down and not again
// once it holds, so what it lays out at the last size it is asked stays laid out.
std::optional<QFont> sigan_boyutta(int en_buyuk, int en_kucuk, const Yuz& yuz,
                                   const std::function<bool(const QFont&)>& sigar);

// A text set to fit: its font and its lines, from the top.
struct Dizgi {
    QFont font;
    QStringList satirlar;
};

// Texts set at one size, each as its lines.
struct Dizgiler {
    QFont font;
    std::vector<QStringList> satirlar; // one list per text, in order
};

// The room a text has, px across, when set in `font`; `k` is its place among the texts set
// together (a table's columns differ, and a footer title that follows its label has less room
// at a larger size).
using Oda = std::function<qreal(const QFont& font, qsizetype k)>;

// The same room for every text at every size.
Oda ayni_oda(qreal en);

// Whether `metin` fits its room when set in `font`.
using Sigar = std::function<bool(const QFont& font, const QString& metin)>;

// What becomes of a text that does not fit its room even at the floor.
enum class Kisaltma {
    yok,          // it stays whole: the text only shrinks
    kenarda,      // Qt cuts it where the room ends, at whatever size it is set (a text that fits stays whole)
    sigana_kadar, // the longest start that, followed by "…", fits by the same test (kisaltilmis)
    satirlara,    // broken at blanks onto up to `en_cok_satir` lines (satirlara_sigdir)
};

// What metinleri_sigdir is told about the texts' room.
struct Sigdirma {
    int en_buyuk = 0;                  // px: texts that fit keep this size
    int en_kucuk = 0;                  // px: the floor they shrink to
    Oda en;                            // where they break and Qt cuts them; needed unless they only shrink
    Kisaltma kisaltma = Kisaltma::yok; // a text still too long at the floor
    qsizetype en_cok_satir = 1;        // with Kisaltma::satirlara: the lines a text may take
};

// Texts at one size: the largest from `en_buyuk` down to `en_kucuk` at which every one fits
// (`sigar`, or when it is empty: no wider than its room). Where none is, they are set at
// `en_kucuk`, and each that does not fit there is cut short or broken as `kisaltma` says.
Dizgiler metinleri_sigdir(const QStringList& metinler, const Yuz& yuz, const Sigdirma& kural, const Sigar& sigar = {});

// One text, as metinleri_sigdir sets it.
Dizgi metni_sigdir(const QString& metin, const Yuz& yuz, const Sigdirma& kural, const Sigar& sigar = {});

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
