#pragma once

#include "ayarlar.h"

#include <QTime>

#include <functional>
#include <random>

class Veritabani;

struct CizimAraclari {
    std::function<QTime()> saat = [] { return QTime::currentTime(); };
    std::mt19937 rastgele{std::random_device{}()};
};

struct CizimSonucu {
    QString dosya_yolu; // relative to the working directory, e.g. "Çıktılar/Sütun Grafiği_14_03_22.png"
    bool onbellekten = false;
};

// The key under which a data set's picture is cached: every input that changes the picture.
QString onbellek_anahtari(const QString& secim, const GrafikVerileri& veriler);

// Serves the picture of this data set from the cache or draws it into a new file in
// "Çıktılar" and records it. Works in the current working directory. Throws Hata.
CizimSonucu grafik_olustur(const QString& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar);
