#pragma once

#include "ayarlar.h"
#include "cizim.h"
#include "png/deflate.h"

#include <QStringList>
#include <QTime>

#include <functional>
#include <random>
#include <vector>

class Veritabani;

struct CizimAraclari {
    std::function<QTime()> saat = [] { return QTime::currentTime(); };
    std::mt19937 rastgele{std::random_device{}()};
    Sikistirici sikistirici = Sikistirici::kendi; // the PNG writer's deflate encoder; the bench tries others
};

struct CizimSonucu {
    QString dosya_yolu; // relative to the working directory, e.g. "Çıktılar/Sütun Grafiği_14_03_22.png"
    bool onbellekten = false;
};

// The data set as the renderers get it, read from the record's texts on a cache miss.
struct VeriKumesi {
    QString secim;
    QStringList kategoriler; // trimmed, empty items kept
    std::vector<double> degerler; // as many as kategoriler
    QString baslik;
    double oran_degeri = 1; // units per picture; read only for the picture graphs, 1 for the other kinds
};

// Turns a parsed data set into a picture description; the record is passed for the texts
// the renderers read themselves (captions, picture files).
using Cizici = std::function<Cizim(const VeriKumesi& veri, const GrafikVerileri& veriler, CizimAraclari& araclar)>;

// The key under which a data set's picture is cached: every input that changes the picture,
// including the size and modification time of each picture file that exists, encoded so
// that no two different data sets share a key.
QString onbellek_anahtari(const QString& secim, const GrafikVerileri& veriler);

// The program's renderers: the column chart for "Sütun Grafiği", the table canvas for the
// four others. Throws Hata for any other kind.
Cizim turune_gore_ciz(const VeriKumesi& veri, const GrafikVerileri& veriler, CizimAraclari& araclar);

// Serves the picture of this data set from the cache or draws it into a new file in
// "Çıktılar" and records it. Works in the current working directory. Throws Hata; a failure
// leaves no file under an image name and no cache row. A picture graph in which no row with
// pictures to draw has a picture file is refused before anything is written.
CizimSonucu grafik_olustur(const QString& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar);

// The same command with another renderer in place of turune_gore_ciz.
CizimSonucu grafik_olustur(const QString& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, const Cizici& cizici);
