#pragma once

#include "ayarlar.h"
#include "grafik_turu.h"
#include "hata.h"
#include "resim_deposu.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Which page of a worksheet a picture is: the answer key, or the pupil's page, the same picture
// with the answers left out (no marks, numbers, pictures or bars) for the pupils to fill in.
enum class Sayfa { cevap_anahtari, bos_kagit };

// A row's picture as the data set opened it: the picture, or the fault that opening it met. The
// fault waits until the picture is needed, so that a table tells what it finds first (a row too
// tall before a picture it would draw) and a page that draws no row's picture is not refused for
// one.
class AcilanResim {
public:
    AcilanResim() = default; // the row has no picture
    explicit AcilanResim(QImage resim) : m_resim(std::move(resim)) {}
    explicit AcilanResim(Hata hata) : m_hata(std::move(hata)) {}

    // The picture, null for a row without one. Throws the fault that opening it met.
    const QImage& resim() const
    {
        if (m_hata)
            throw *m_hata;
        return m_resim;
    }

private:
    QImage m_resim;
    std::optional<Hata> m_hata;
};

// How a picture is proportioned for a worksheet's page rather than for a PNG of its own: the page
// sets its texts at a pupil's size, and what stands around them (a table's rows) at what a pupil
// needs to write in. The defaults are the PNG's.
struct KagitOranlari {
    // Times the tables' text sizes, their rows' pitch left as it is, so that text of the grade's
    // size leaves rows no taller than a pupil needs.
    double tablo_yazisi = 1;
    // A picture graph's table this many px wide, its right column taking what it adds, and that
    // many pictures on a line of a row; nothing: the PNG's.
    std::optional<int> tablo_eni;
    std::optional<int> satir_basi_sekil;
    // The pie chart on a page that gives its data elsewhere: the key close under the circle and
    // its labels, at the same place on the pupil's page as on the key, and no frequency table.
    bool daire_sik = false;
    // Packed so, the key goes beside the circle when the whole is at most this many heights of its
    // smallest text wide (the page's width at the grade's size); nothing: always below.
    std::optional<double> daire_yan_siniri;
    // Inches a column chart's or line graph's canvas is tall; nothing: the PNG's. Its plot area and
    // the band of names below it keep their shares of it.
    std::optional<double> eksen_boyu;
};

// The data set as the renderers get it: the record's texts read and checked once, by
// veri_kumesi_oku, so that a renderer only lays it out and never reads the record.
struct VeriKumesi {
    GrafikTuru tur = GrafikTuru::sutun;
    QStringList kategoriler;      // trimmed, empty items kept; at least one
    std::vector<double> degerler; // the first data group's values: one finite value per category
    // The values of the second and the third data group, each like `degerler`; empty for a data
    // set of one group, which is all that the kinds without groups are given.
    std::vector<std::vector<double>> sonraki_gruplar;
    // One name per group, the first group's first; a single group's is never shown.
    QStringList grup_adlari{varsayilan_grup_adi(0)};
    QString baslik;               // as stored, like the two captions
    QString x_label;              // caption of the categories
    QString y_label;              // caption of the values, also the unit word of the pictures' note
    // Picture graphs: the picture of each category, the trimmed path of a file that exists, or
    // empty when the row has none to draw with. Empty for the other kinds.
    QStringList resim_yollari;
    // The files of those paths, looked at and opened once; the recipe of the picture drawn from
    // this data set keeps them.
    std::shared_ptr<ResimDeposu> resimler = std::make_shared<ResimDeposu>();
    // The pictures of those paths as `resimler` opened them, one per row, so that drawing reads
    // no file. Empty for the other kinds.
    std::vector<AcilanResim> satir_resimleri;
    // Units one picture stands for: above 0 and finite for the picture graphs, 1 for the others.
    double oran_degeri = 1;
    Sayfa sayfa = Sayfa::cevap_anahtari;
    KagitOranlari kagit;
};

// How many data groups `veri` has, from 1 to en_cok_grup, and the values of group `grup`
// (counted from 0, the first being `degerler`).
inline std::size_t grup_sayisi(const VeriKumesi& veri) { return 1 + veri.sonraki_gruplar.size(); }
inline const std::vector<double>& grup_degerleri(const VeriKumesi& veri, std::size_t grup)
{
    return grup == 0 ? veri.degerler : veri.sonraki_gruplar.at(grup - 1);
}

// Reads the record as a data set of kind `tur`. Only the picture graphs read the ratio and the
// picture files. Throws Hata, in this order, for a value that is not a number, a number of values
// other than the number of categories, several data groups for a kind that shows one, the same
// two faults in a further group's values (naming the group), a ratio that is not a number or not above 0, and a picture
// graph in which no row that has pictures to draw has a picture file. A picture file exists as
// `resimler` first found it: pass the store a picture was drawn with to describe it again alike.
// The pictures are opened by resimleri_ac.
VeriKumesi veri_kumesi_oku(GrafikTuru tur, const GrafikVerileri& veriler,
                           std::shared_ptr<ResimDeposu> resimler = std::make_shared<ResimDeposu>());

// Opens the picture of each of `veri.resim_yollari` through `veri.resimler` into
// `veri.satir_resimleri`, each file once, keeping what opening it met.
void resimleri_ac(VeriKumesi& veri);
