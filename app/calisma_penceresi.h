#pragma once

#include "ayarlar.h"
#include "calisma_kagidi.h"
#include "etkilesim.h"
#include "grafik_komutu.h"
#include "veritabani.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Çalışma Kâğıdı": the worksheet of the main window's kind for its data. The teacher chooses
// the grade, what the pupil is given and completes, and the questions after the task, sees the
// first page of the worksheet and of its answer
// key, and saves both as one PDF or prints them. The choices and the seeds are saved in the
// database when the window closes; the seeds are drawn anew only for other data.
class CalismaPenceresi : public QDialog {
public:
    // `araclar` gives the clock of the file names and the new seeds.
    CalismaPenceresi(QWidget* ust, GrafikTuru hedef, const GrafikVerileri& veriler, Veritabani& conn,
                     Etkilesim etkilesim, CizimAraclari& araclar);

    // The choices as they stand.
    CalismaSecimi secim() const;

    void pdf_olarak_kaydet();
    void yazdir();

    QSpinBox* sinif_secici = nullptr;
    QComboBox* verilen_secici = nullptr;
    QComboBox* hedef_secici = nullptr; // the kind, or no frame: "Hiçbiri (yalnızca sorular)"
    QSpinBox* soru_sayisi_secici = nullptr;
    QComboBox* soru_bicimi_secici = nullptr;
    QPushButton* btn_baska_sorular = nullptr;
    QLabel* soru_uyarisi = nullptr; // "Bu veriden N soru çıkıyor."
    QLabel* calisma_onizlemesi = nullptr;
    QLabel* cevap_onizlemesi = nullptr;
    QCheckBox* chk_cevap = nullptr;
    QPushButton* btn_pdf = nullptr;
    QPushButton* btn_yazdir = nullptr;

protected:
    void done(int sonuc) override;

private:
    void secicileri_kur();
    void onizlemeleri_kur();
    void dugmeleri_kur();
    void sinyalleri_bagla();
    // The given choices a kind refuses, disabled with its reason; then the saved or default one.
    void verilenleri_doldur(const QString& kayitli);
    // The form of the grade, until the teacher has chosen one.
    void bicimi_sinifa_uydur();
    void onizlemeyi_yenile();
    // The worksheet of the present choices; throws what laying it out throws.
    CalismaKagidi kagit() const;

    GrafikTuru m_hedef;
    GrafikVerileri m_veriler;
    Veritabani& m_conn;
    Etkilesim m_etkilesim;
    CizimAraclari& m_araclar;
    CalismaAyarlari m_ayarlar;
    bool m_bicim_secildi = false; // the teacher chose the questions' form
};

inline const QString yalnizca_sorular_adi = QStringLiteral("Hiçbiri (yalnızca sorular)");
inline const QString coktan_secmeli_adi = QStringLiteral("Çoktan seçmeli");
inline const QString acik_uclu_adi = QStringLiteral("Açık uçlu");

// The data the seeds are drawn for: what sets the list's order and the colours (with several
// groups, their names and values too).
QString tohum_verisi(const GrafikVerileri& veriler);
