#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The settings record: seven fixed keys, every value a text (numbers included). It is a plain
// map so that every reader finds every key and nothing interprets a value before the render. A
// data set of two or three groups has three more keys (below); one of a single group has none of
// them, so it is the record earlier versions knew.
using GrafikVerileri = QMap<QString, QString>;

// The most data groups (value columns) a data set has.
constexpr int en_cok_grup = 3;

namespace anahtar {
inline const QString baslik = QStringLiteral("baslik");
inline const QString kategoriler = QStringLiteral("kategoriler");
inline const QString degerler = QStringLiteral("degerler");
inline const QString x_label = QStringLiteral("x_label");
inline const QString y_label = QStringLiteral("y_label");
inline const QString dosyalar = QStringLiteral("dosyalar");
inline const QString oran = QStringLiteral("oran");
// With two or three groups: the groups' names as a comma list, one item per group, the first
// group's first ("Kızlar,Erkekler"); its item count is the number of groups. The first group's
// values stay in `degerler`; the second's and the third's are comma lists like it.
inline const QString grup_adlari = QStringLiteral("grup_adlari");
inline const QString degerler_2 = QStringLiteral("degerler_2");
inline const QString degerler_3 = QStringLiteral("degerler_3");
} // namespace anahtar

// The key of the values of group `grup`, counted from 0: degerler, degerler_2, degerler_3.
const QString& degerler_anahtari(int grup);

// The name a group has until the teacher names it: "1. Grup" for group 0.
QString varsayilan_grup_adi(int grup);

// How many groups the record holds: the items of `grup_adlari` (at most en_cok_grup), or 1 when
// it is missing or empty.
int grup_sayisi(const GrafikVerileri& veriler);

// One trimmed name per group, a missing or empty one as varsayilan_grup_adi.
QStringList grup_adlari(const GrafikVerileri& veriler);

// The record as it stands before anything was saved; `dosyalar` and `oran` start so at every run.
GrafikVerileri varsayilan_veriler();

inline const QString ana_renk = QStringLiteral("#099369");
inline const QString proje_adi_metni = QStringLiteral("Tesvira v3.0");
inline const QString secilmedi = QStringLiteral("Seçilmedi...");

// Where the program keeps its files, relative to the working directory.
inline const QString cikti_klasoru = QStringLiteral("Çıktılar");
inline const QString veritabani_dosyasi = QStringLiteral("grafik_kayitlari.db");
// Ends the names of the pupil's page's files, before the extension, and its cache key.
inline const QString bos_kagit_eki = QStringLiteral("_boş");
