#pragma once

#include "ayarlar.h"
#include "cizim.h"
#include "grafik_turu.h"
#include "resmi_kaydet.h"
#include "veri_kumesi.h"

#include <QTime>

#include <functional>
#include <memory>
#include <random>

class Veritabani;

struct CizimAraclari {
    std::function<QTime()> saat = [] { return QTime::currentTime(); };
    std::mt19937 rastgele{std::random_device{}()};
    Yayimlama yayimlama = Yayimlama::kendiliginden; // how the file gets its name; tests force each way
    // The pictures that presses opened, kept for the next press that draws with the same files.
    std::shared_ptr<AcilmisResimler> acilmis_resimler = std::make_shared<AcilmisResimler>();
};

// Opens the record's picture files into `araclar`'s kept pictures, as the data-entry window's
// save does, so that the first press that draws with them need not; a file that cannot be opened
// is left for the press to report.
void resimleri_hazirla(const GrafikVerileri& veriler, CizimAraclari& araclar);

// What a picture was drawn from: with the seed its file holds, enough to describe it again alike.
struct ResimTarifi {
    GrafikTuru tur = GrafikTuru::sutun;
    GrafikVerileri veriler;
    Sayfa sayfa = Sayfa::cevap_anahtari;
    // The picture files as the drawing found them: the pictures it opened, and for a picture served
    // from the cache which files there were.
    std::shared_ptr<ResimDeposu> resimler = std::make_shared<ResimDeposu>();
};

struct CizimSonucu {
    QString dosya_yolu; // relative to the working directory, e.g. "Çıktılar/Sütun Grafiği_14_03_22.png"
    bool onbellekten = false;
    ResimTarifi tarif;
};

// Turns a parsed data set into a picture description; `rastgele` gives the column chart its colours.
using Cizici = std::function<Cizim(const VeriKumesi& veri, std::mt19937& rastgele)>;

// The key under which a data set's picture is cached: every input that changes the picture,
// including the size and modification time of each picture file that exists, encoded so
// that no two different data sets share a key. The pupil's page has a key of its own; the answer
// key's is the one earlier versions stored.
QString onbellek_anahtari(GrafikTuru tur, const GrafikVerileri& veriler, Sayfa sayfa = Sayfa::cevap_anahtari);

// The kind of `secim`; throws Hata naming the kinds for a stored text that names none of them.
GrafikTuru bilinen_tur(const TurSecimi& secim);

// The renderer that the kind's row in the table of kinds names.
Cizim turune_gore_ciz(const VeriKumesi& veri, std::mt19937& rastgele);

// The description of the picture `tarif` drew into the file `yol`, made again with the seed the
// file holds and the pictures the drawing opened, so that it is the picture in the file. Throws
// Hata for a file without a seed of a kind with random colours, and what veri_kumesi_oku and the
// renderers throw (the picture file of a picture served from the cache, removed since).
Cizim resmi_yeniden_tarif_et(const ResimTarifi& tarif, const QString& yol);

// Serves the picture of this data set from the cache or draws it into a new file in
// "Çıktılar" and records it. Works in the current working directory. Throws Hata; a failure
// leaves no file under an image name and no cache row. A stored text that names no kind is
// refused before the cache is asked, and a data set that veri_kumesi_oku refuses before
// anything is written. A cached file of a kind with random colours that holds no seed (drawn by an
// earlier version) is drawn anew, so that every picture served can be described again. The pupil's page is named like the answer key with "_boş" before ".png"
// ("Çıktılar/Çetele Tablosu_14_03_22_boş.png").
CizimSonucu grafik_olustur(const TurSecimi& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, Sayfa sayfa = Sayfa::cevap_anahtari);

// The same command with another renderer in place of turune_gore_ciz.
CizimSonucu grafik_olustur(const TurSecimi& secim, const GrafikVerileri& veriler, Veritabani& conn,
                           CizimAraclari& araclar, const Cizici& cizici, Sayfa sayfa = Sayfa::cevap_anahtari);
