#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The settings record: seven fixed keys, every value a text (numbers included). It is a plain
// map so that every reader finds every key and nothing interprets a value before the render.
using GrafikVerileri = QMap<QString, QString>;

namespace anahtar {
inline const QString baslik = QStringLiteral("baslik");
inline const QString kategoriler = QStringLiteral("kategoriler");
inline const QString degerler = QStringLiteral("degerler");
inline const QString x_label = QStringLiteral("x_label");
inline const QString y_label = QStringLiteral("y_label");
inline const QString dosyalar = QStringLiteral("dosyalar");
inline const QString oran = QStringLiteral("oran");
} // namespace anahtar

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
