#pragma once

#include "ayarlar.h"
#include "etkilesim.h"
#include "grafik_komutu.h"
#include "veritabani.h"

#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Owns everything for the life of the main window: the settings record, the database
// connection, the selected kind, the last image and the widgets that start the commands.
class GrafikUygulamasi {
public:
    // Builds the window on `root`. Throws Hata when the database cannot be opened.
    explicit GrafikUygulamasi(QWidget* root, Etkilesim etkilesim = varsayilan_etkilesim());

    void parametre_penceresi_ac();
    void grafik_ciz();
    void panoya_kopyala();
    // The worksheet window for the selected kind and the data as they stand.
    void calisma_penceresi_ac();
    // The last picture, and the folder of the pictures, in the desktop's own programs; a failure
    // to open comes in the "Hata" box, at once or when the desktop's opener has ended.
    void gorseli_ac();
    void klasoru_ac();
    // The last picture as a new PDF in "Çıktılar", and on paper through the print dialog; both
    // describe it again as it was drawn (not as the data or the check box stand now).
    void pdf_olarak_kaydet();
    void yazdir();
    // Reads the last picture again at the preview's present size; a file that is gone or no
    // longer a picture is told there in words.
    void onizlemeyi_yenile();

    // The message boxes and the file dialog of a real desktop.
    static Etkilesim varsayilan_etkilesim();

    QWidget* root;
    QString proje_adi;
    QString son_dosya_yolu;
    std::optional<ResimTarifi> son_tarif; // what drew son_dosya_yolu
    GrafikVerileri grafik_verileri;
    Veritabani conn;
    TurSecimi varsayilan_tur;
    TurSecimi grafik_turu;
    QComboBox* tur_secici = nullptr;
    QPushButton* btn_duzenle = nullptr;
    QPushButton* btn_olustur = nullptr;
    QPushButton* btn_word = nullptr;
    QPushButton* btn_calisma = nullptr;
    // Draws the pupil's page of a worksheet in place of the answer key; unchecked at every start.
    QCheckBox* chk_bos_kagit = nullptr;
    // The last picture scaled into the free area below the check box; a double-click opens it.
    QLabel* onizleme = nullptr;
    QLabel* devami_var = nullptr; // under the top part of a picture too tall to show whole
    QPushButton* btn_gorseli_ac = nullptr;
    QPushButton* btn_klasoru_ac = nullptr;
    QPushButton* btn_pdf = nullptr;
    QPushButton* btn_yazdir = nullptr;
    Etkilesim etkilesim;
    CizimAraclari cizim_araclari;

private:
    // The window's widgets, one group per builder from the top down, then their signals.
    void arayuz_kur();
    void baslik_kur(QVBoxLayout* duzen);
    void tur_secicisi_kur(QVBoxLayout* duzen);
    void komut_dugmelerini_kur(QVBoxLayout* duzen);
    void bos_kagit_kutusunu_kur(QVBoxLayout* duzen);
    void onizlemeyi_kur(QVBoxLayout* duzen);
    void alt_dugmeleri_kur(QVBoxLayout* duzen);
    void sinyalleri_bagla();
    // Hands the picture, or with `klasor` the folder, at `yol` to the desktop, and tells the
    // teacher in the "Hata" box when it is gone or cannot be opened.
    void acmayi_dene(const QString& yol, bool klasor);
    // The last picture described again as it was drawn; a failure is told after `on`.
    Cizim yeniden_tarif_et(const QString& on) const;
};
