#pragma once

#include "ayarlar.h"
#include "etkilesim.h"
#include "grafik_turu.h"
#include "tablo_metni.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;
class Veritabani;

// A text that read-only fields show and follow, as a row's picture path. The text lives here,
// not in the field, so every row has one whether or not its kind shows it.
class MetinDegiskeni {
public:
    explicit MetinDegiskeni(QString metin = QString());

    const QString& metin() const { return m_metin; }
    void ata(const QString& metin);
    // From now on the field shows the text and follows every change of it.
    void bagla(QLineEdit* alan);

private:
    QString m_metin;
    QPointer<QLineEdit> m_alan;
};

// One row of the list: its category field, its value fields and its picture path.
struct Satir {
    QLineEdit* e_k = nullptr;
    QLineEdit* e_v = nullptr; // the first data group's value
    // The values of the second and third data group, while the window has them, after e_v.
    std::vector<QLineEdit*> sonraki_degerler;
    MetinDegiskeni v_yol;
    // The row's own frame, and its last widget in the tab order, for taking the row away again.
    QFrame* kutu = nullptr;
    QWidget* son_sekme = nullptr;
};

// The head of a data group's column while the window has two or three groups: the group's name
// and the button that removes the group.
struct GrupBasligi {
    QWidget* kutu = nullptr;
    QLineEdit* ad = nullptr;
    QToolButton* kaldir = nullptr;
};

// True while a modal box or window other than `w`'s own window is open: `w` sits behind it. The
// keyboard and mouse cannot reach such a window, but a screen reader or an automation tool can
// still press its buttons, so the commands of the windows check this and then do nothing.
bool modal_pencere_arkasinda(const QWidget* w);

// The data-entry window for one kind. It is built from the record's current texts, and only
// a save that reached the database changes the record; any other way of closing it discards
// every edit, after asking when the fields hold any.
class VeriPenceresi : public QDialog {
public:
    VeriPenceresi(QWidget* ust, const TurSecimi& secim, GrafikVerileri& veriler, Veritabani& conn,
                  const Etkilesim& etkilesim);

    // Adds a row at the end of the list; it shows its picture where the kind has one per row.
    void yeni_satir_ekle(const QString& k, const QString& v, const QString& y);
    // The data groups: value columns side by side, from one (the window as it always was, with no
    // heads) up to en_cok_grup, each with a head that names it and removes it.
    std::size_t grup_sayisi() const { return std::max<std::size_t>(1, grup_basliklari.size()); }
    // The value field of group `grup` (from 0) in `satir`.
    static QLineEdit* deger_alani(const Satir& satir, std::size_t grup);
    // Adds a column for a new last group, named `ad` or by its number; nothing at en_cok_grup.
    void grup_ekle(const QString& ad = QString());
    // Removes group `grup`: the groups after it move one column to the left.
    void grup_kaldir(std::size_t grup);

    // Asks for a picture file and puts its path into `s_var`; a cancelled dialog changes nothing.
    void dosya_sec(MetinDegiskeni& s_var);
    // A block of cells pasted into a row's field `alan`: fills the fields from that one
    // rightwards and down, adding rows as needed and groups for the value columns that have
    // none, up to en_cok_grup. A header row gives the captions, or with more than one group the
    // names of the groups its value cells stand over. False
    // when `alan` is no row's field, for a paste as usual; a block of more than
    // en_cok_tablo_satiri rows is refused in the "Hata" box and changes nothing.
    bool blok_yapistir(QLineEdit* alan, const QString& metin);
    // Takes the last block paste back, when it was pasted into `alan`: every field it changed and
    // the rows it added. False when there is none to take back there.
    bool yapistirmayi_geri_al(QLineEdit* alan);
    bool yapistirma_geri_alinabilir(const QLineEdit* alan) const;
    // Asks for a CSV or TSV file and puts its table into the rows in place of those there, with
    // the rules of a paste. A file that cannot be taken is told in the "Hata" box and changes
    // nothing.
    void dosyadan_aktar();
    // The save: the fields into the database, then into the record, then the window closes
    // and, once it is gone, the "Başarılı" box comes up (from the event loop, after this returns).
    // A category or value with a comma is refused before anything is written. When the database
    // cannot be written the record keeps what is stored and the window stays open as it was,
    // so saving again retries.
    void verileri_topla();

    // Every way of closing (the save, Esc, the title bar) ends here: the window is deleted at
    // the next turn of the event loop and stays as it is until then. It is shown with show(),
    // never run with exec(). Closing without saving asks first when the fields differ from
    // what the window opened with. While a box of this window is open nothing closes it.
    void done(int sonuc) override;

    // True when a save would store something other than what the window opened with.
    bool degisiklik_var() const;

    const TurSecimi secim;

    QLabel* baslik_etiketi = nullptr;
    QFrame* f_ust = nullptr;
    QLineEdit* ent_baslik = nullptr;
    QGroupBox* f_eksen = nullptr;
    QLineEdit* ent_x_label = nullptr;
    QLineEdit* ent_y_label = nullptr;
    // Made only for a kind whose rows share one picture ("Şekil Grafiği").
    QGroupBox* f_sekil = nullptr;
    QLineEdit* genel_resim_alani = nullptr;
    QPushButton* btn_sekil_sec = nullptr;
    MetinDegiskeni genel_resim_yolu;

    QFrame* c_frame = nullptr;
    QScrollArea* tuval = nullptr;
    QWidget* satir_frame = nullptr;
    // Above the rows, shown with two or three groups: the groups' heads over their columns.
    QWidget* grup_satiri = nullptr;
    std::vector<GrupBasligi> grup_basliklari; // one per group with two or more, else none
    // A deque, so that the buttons of earlier rows keep pointing at their own picture path.
    std::deque<Satir> satir_listesi;

    QFrame* f_alt = nullptr;
    QPushButton* btn_satir_ekle = nullptr;
    QPushButton* btn_grup_ekle = nullptr;
    QPushButton* btn_dosyadan_aktar = nullptr;
    // Made only for the kinds that ask for the ratio (TurSecimi::oran_alani_var).
    QLineEdit* ent_oran = nullptr;
    QPushButton* btn_kaydet = nullptr;

private:
    // Counts the boxes and dialogs this window has open. Each runs its own event loop on the
    // stack, under a call of this window, so the window must outlive it.
    class KutuAcik {
    public:
        explicit KutuAcik(VeriPenceresi& p)
            : m_p(p)
        {
            ++m_p.m_acik_kutular;
        }
        ~KutuAcik() { --m_p.m_acik_kutular; }
        KutuAcik(const KutuAcik&) = delete;
        KutuAcik& operator=(const KutuAcik&) = delete;

    private:
        VeriPenceresi& m_p;
    };
    // A box of this window is open, or another modal window stands in front of it: a press that
    // still reaches one of its buttons does nothing.
    bool mesgul() const;

    // The window's widgets, one group per builder from the top down; the constructor calls them
    // in that order, which is also the Tab order, and wires the signals after.
    void baslik_kur(QVBoxLayout* yigin);
    void baslik_alanini_kur(QVBoxLayout* yigin);
    void eksen_adlarini_kur(QVBoxLayout* yigin);
    void ortak_sekli_kur(QVBoxLayout* yigin);
    void listeyi_kur(QVBoxLayout* yigin);
    void satirlari_kur();
    void grup_satirini_kur();
    void alt_alani_kur(QVBoxLayout* yigin);
    void kaydet_dugmesini_kur(QVBoxLayout* yigin);
    void sinyalleri_bagla();
    // The record as a save would make it from the fields, with every other key as it is now.
    GrafikVerileri kayit_olustur() const;
    // Takes away the rows from the end until `kalan` are left.
    void satirlari_kes(std::size_t kalan);
    // Takes away the last groups until `kalan` are left.
    void gruplari_kes(std::size_t kalan);
    // Adds the field of group `grup` (from 1) to a row, behind the group before it.
    void grup_alani_ekle(Satir& satir, std::size_t grup);
    // Names the value fields for a screen reader, sizes them and the heads' columns alike, and
    // shows the heads and the add button as the number of groups allows.
    void gruplari_duzenle();
    // The same for the value fields of row number `no` (from 1).
    void deger_alanlarini_uydur(const Satir& satir, std::size_t no) const;
    // The name of group `grup` as the save stores it: as typed, or by its number when empty.
    QString grup_adi(std::size_t grup) const;
    // The rows and captions of a table, from row `ilk_satir` and group `ilk_grup` down and
    // rightwards; fields it leaves out keep their text. Adds rows and groups as needed and gives
    // back the fields it set, with their texts before.
    QList<QPair<QPointer<QLineEdit>, QString>> tabloyu_yerlestir(const GelenTablo& tablo, std::size_t ilk_satir,
                                                                 std::size_t ilk_grup = 0);
    // The rows whose category or value holds a comma, which the comma lists cannot keep, as
    // one message that names each and says what to type instead; empty when there is none.
    QString virgul_hatasi() const;

    GrafikVerileri& m_veriler;
    Veritabani& m_conn;
    const Etkilesim& m_etkilesim;
    QVBoxLayout* m_satir_duzeni = nullptr;
    // The last widget before the next row in the tab order, so rows added later are reached
    // right after the rows above them and before the buttons below the list.
    QWidget* m_son_satir_odagi = nullptr;
    // The last widget before the list, after which the groups' heads are reached.
    QWidget* m_liste_oncesi_odak = nullptr;
    // In the heads' row, as wide as a row's category field.
    QWidget* m_kategori_yeri = nullptr;
    int m_acik_kutular = 0;
    // The window as it was before the last block paste, so that one undo in the field it was
    // pasted into takes it all back. Forgotten when rows are added or replaced otherwise.
    struct YapistirmaOncesi {
        QPointer<QLineEdit> alan;
        std::size_t satir_sayisi = 0;
        std::size_t grup_sayisi = 1;
        QWidget* son_satir_odagi = nullptr;
        QList<QPair<QPointer<QLineEdit>, QString>> metinler;
    };
    std::optional<YapistirmaOncesi> m_yapistirma_oncesi;
    // What a save would have stored right after opening; the fields have changed when a save
    // would now store something else.
    GrafikVerileri m_acilistaki_kayit;
};
