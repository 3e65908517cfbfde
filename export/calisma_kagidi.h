#pragma once

#include "ayarlar.h"
#include "cizim.h"
#include "grafik_turu.h"
#include "pdf_sayfalari.h"
#include "sorular.h"
#include "veri_kumesi.h"

#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// A worksheet a teacher hands out: on A4 pages, the pupil's name line, the teacher's title and a
// numbered task block (an instruction sentence, the data the pupil is given and the frame the
// pupil fills), and after it the same pages as an answer key, "CEVAP ANAHTARI" at their top and
// the frame filled. The page is laid out in page pixels at print resolution (baski_dpi), the
// given data and the frame being the kinds' own picture descriptions (not their PNGs), each at
// the least scale that keeps its smallest text at the grade's size, within the page's width: a
// table goes on over pages cut only between rows, under its header band again; a graph too wide
// for that goes on in parts of its categories, each whole on a page.

// What the pupil completes and from what, for which grade, and the seeds that make the same
// data give the same pages: the order of the data list and the column chart's colours; then the
// questions after the task, and the seed of their choice.
struct CalismaSecimi {
    GrafikTuru hedef = GrafikTuru::sutun;
    std::optional<GrafikTuru> verilen; // nothing: the data list
    int sinif = 3;                     // 1 to 8
    std::uint32_t liste_tohumu = 0;
    std::uint32_t renk_tohumu = 0;
    int soru_sayisi = 0; // 0 to en_cok_soru
    SoruBicimi soru_bicimi = SoruBicimi::acik_uclu;
    std::uint32_t soru_tohumu = 0;
    bool yalnizca_sorular = false; // the pupil completes no frame: the given data is the whole task
};

inline constexpr int en_kucuk_sinif = 1;
inline constexpr int en_buyuk_sinif = 8;
inline constexpr int varsayilan_sinif = 3;

inline const QString veri_listesi_adi = QStringLiteral("Veri listesi");
inline const QString veri_listesi_engeli = QStringLiteral(
    "Veri listesi için her değer 0 ya da pozitif bir tam sayı olmalı ve değerlerin toplamı 100'ü geçmemeli.");
// A list of observations names one category per observation: it has no room for a second group.
inline const QString veri_listesi_grup_engeli = QStringLiteral("Veri listesi yalnızca tek veri grubu için hazırlanabilir.");
inline const QString cevap_anahtari_basligi = QStringLiteral("CEVAP ANAHTARI");
// Ends a worksheet's file name, before ".pdf".
inline const QString calisma_kagidi_eki = QStringLiteral("_çalışma_kâğıdı");

// The smallest text a pupil of `sinif` reads, in pt: 14 for the first two grades, 12 above.
double sinif_puntosu(int sinif);

// The observations one by one can be listed: every value a whole number from 0 and their sum at
// most 100.
bool veri_listesi_olur(const std::vector<double>& degerler);

// What the window offers first as given for `hedef`: the data list where it can be listed and the
// pupil fills a table, else the frequency table (the tally table for the frequency table).
std::optional<GrafikTuru> varsayilan_verilen(GrafikTuru hedef, bool liste_olur);

// Why `tur` cannot be given filled for the record `veriler` (the refusal of its renderer: a
// negative value for the pie chart, no picture for a picture graph), or nothing when it can.
std::optional<QString> verilen_engeli(const GrafikVerileri& veriler, GrafikTuru tur);

// Why the data list cannot be given for `hedef`: the data have several groups, or the values
// cannot be read, or cannot be listed one by one; nothing when it can.
std::optional<QString> liste_engeli(const GrafikVerileri& veriler, GrafikTuru hedef);

// The instruction: what the pupil reads the data from, and what to do.
QString yonerge(const CalismaSecimi& secim);

// The observations in the order the list shows them: each category's index as many times as its
// value, shuffled by `tohum` in the same way on every system.
std::vector<int> karisik_liste(const std::vector<double>& degerler, std::uint32_t tohum);

// Part `bolge` (canvas px) of a picture description, placed with its top left corner at `yer`
// (page px, from the paintable area's top left) at `olcek` page px per canvas px.
struct Yerlesim {
    std::shared_ptr<const Cizim> cizim;
    QRect bolge;
    QPointF yer;
    double olcek = 1;
};

struct CalismaSayfasi {
    std::vector<Yerlesim> parcalar;
};

// The paintable area of an A4 page with 15 mm margins, in page px.
QSizeF calisma_alani();

// The worksheet's pages and the answer key's.
struct CalismaKagidi {
    std::vector<CalismaSayfasi> ogrenci;
    std::vector<CalismaSayfasi> cevap;
};

// Lays out the worksheet for the record `veriler` (its pictures as the store finds them). Throws
// Hata as the render command does for data a kind cannot draw, naming that kind.
CalismaKagidi calisma_kagidi_hazirla(const GrafikVerileri& veriler, const CalismaSecimi& secim);

// Paints pages on `aygit` through `ressam`, active on it (A4 portrait, 15 mm margins): the
// pages `sira` of `sayfalar` (0-based, in that order, repeats allowed).
void calisma_sayfalarini_ciz(const std::vector<CalismaSayfasi>& sayfalar, QPagedPaintDevice& aygit,
                             QPainter& ressam, const std::vector<int>& sira);

// A4 portrait with 15 mm margins: the PDF's pages, and what the print dialog is offered first.
QPageLayout calisma_sayfa_duzeni();

// One page as a picture `en` px wide, for a preview.
QImage calisma_sayfasi_resmi(const CalismaSayfasi& sayfa, int en);

// Prints the worksheet's pages on `yazici` as `secim` asks and, with `cevap_da`, its answer key's
// once after them (the caller has left the copies to this function then, not to the printer).
// Throws Hata when no page is chosen or the printer cannot start or finish.
void calisma_yazdir(const CalismaKagidi& kagit, QPagedPaintDevice& yazici, const BaskiSecimi& secim, bool cevap_da);

// The worksheet's pages and then the answer key's, as one PDF at `yol`, replacing what is there.
// Throws Hata when it cannot be written.
void calisma_pdf_yaz(const CalismaKagidi& kagit, const QString& yol);

// The same PDF as a new file "Çıktılar/<kind>_<HH_MM_SS>_çalışma_kâğıdı.pdf" (with "_2", "_3",
// ... before "_çalışma_kâğıdı" when taken), never replacing a file and leaving nothing under a
// PDF's name before it is complete. Returns the name given.
QString calisma_pdf_kaydet(const CalismaKagidi& kagit, GrafikTuru hedef, QTime saat);

// What goes to the printer, in a list of the worksheet's pages and then the answer key's: the
// worksheet's pages as the print dialog asked for them (`ogrenci_sirasi`, copies included) and,
// when `cevap_da` holds, every page of the answer key once after them.
std::vector<int> calisma_baski_sirasi(const std::vector<int>& ogrenci_sirasi, int ogrenci_sayisi, int cevap_sayisi,
                                      bool cevap_da);
