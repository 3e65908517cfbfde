#pragma once

#include "ayarlar.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Tables as other programs hand them over: the block of cells that a spreadsheet or a word
// processor's table puts on the clipboard, and the CSV or TSV file that a spreadsheet saves.
// They are read here, without a window, into the texts that the data-entry window's fields take.

// The most rows one paste or one file brings into the window.
constexpr qsizetype en_cok_tablo_satiri = 1000;

// Rows of cells, each cell trimmed and on one line.
using Hucreler = QList<QStringList>;

// True for a text that holds a tab or a line break, as every copied block of cells does (a
// spreadsheet ends even a single cell with a line break); any other text is a piece of one field.
bool hucre_blogu_mu(const QString& metin);

// Splits a text into rows at line breaks (CRLF, LF or CR) and into cells at `ayirici`. A cell
// that begins with a quote runs to the closing quote, over separators and line breaks, and reads
// "" as one quote, as spreadsheets write them; a quote that never closes is kept as typed. Line
// breaks and tabs inside a cell become blanks. Rows at the end with no text in any cell are left
// out, so the trailing line break of a copied block adds no row.
Hucreler hucrelere_bol(const QString& metin, QChar ayirici);

// The separator of a file, from its first line: a tab where it has one, otherwise the one of ";"
// and "," that it holds more often, ";" on a tie (a spreadsheet set to a comma decimal mark
// writes ";"), and a tab for a line that has neither (a single column).
QChar ayirici_bul(const QString& metin);

// The number in a cell. A cell holds one number, so a comma in it cannot separate items: with
// dots and a comma the dots group thousands and the comma is the decimal mark ("1.234,5" is
// 1234.5), a comma alone is the decimal mark ("7,5"), and dots alone read as every typed number
// does (sayi_oku: "7.5", and "1.234" is 1.234). Empty when the cell holds no such number.
std::optional<double> hucre_sayisi(const QString& hucre);

// The field a block starts in: a category field takes the first column as categories and the
// next as values, a value field takes the first column as values. The value columns after the
// first are the next data groups' values.
enum class IlkSutun { kategori, deger };

// What a block puts into one row; an empty optional leaves that field as it is.
struct GelenSatir {
    std::optional<QString> kategori;
    std::optional<QString> deger;
    // The cells of the block's further value columns, at most en_cok_grup - 1, for the groups
    // after the one `deger` goes to.
    QStringList sonraki_degerler = {};
    bool operator==(const GelenSatir&) const = default;
};

// The fields' texts of a block: the captions, when its first row is a header, and its rows from
// the first field's row down.
struct GelenTablo {
    std::optional<QString> x_label;
    std::optional<QString> y_label;
    QList<GelenSatir> satirlar;
    // A header's cells over the value columns where the block has more than one, the first being
    // `y_label`: the names of the groups they fill.
    QStringList deger_basliklari = {};
    bool operator==(const GelenTablo&) const = default;
};

// Places cells into the fields from `ilk` rightwards, up to en_cok_grup value columns, leaving
// out the columns after them. A
// value cell that holds a number becomes that number as the program writes it ("7,5" -> "7.5");
// any other cell stays as it is, for the save to tell about. A first row whose value cell is
// neither empty nor a number, above at least one more row, is the header: its category cell (when
// not empty) becomes the x caption and its value cell the y caption. A row shorter than the block
// empties the fields it does not reach.
GelenTablo tabloya_cevir(const Hucreler& hucreler, IlkSutun ilk);

// The text of a file as spreadsheets save it: UTF-8 with or without a byte-order mark, UTF-16
// with one, otherwise Windows-1254. Throws Hata when the bytes are no text (a spreadsheet's own
// file, a picture), with what to do instead.
QString dosya_metni(const QByteArray& bayt);

// Reads a CSV or TSV file into a block that starts in the first category field. Throws Hata, with
// what to do, when the file cannot be read, is no text, is empty, or holds more than
// en_cok_tablo_satiri rows after its header.
GelenTablo tablo_dosyasi_oku(const QString& yol);
