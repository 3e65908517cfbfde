/*
 * Runs the worksheet dialog: the widgets hold the teacher's choices, the loaded settings hold the
 * seeds, and secim() joins the two into one request. A change of choice lays the worksheet out
 * again and redraws both previews, while saving and printing lay it out afresh from the same
 * request, so they match what is shown. The constructor loads the settings, settles the seeds,
 * builds the widgets, fills the given selector and only then connects signals. Closing writes the
 * choices and seeds back to the database.
 */
#include "calisma_penceresi.h"

#include "baski_secimi.h"
#include "hata.h"
#include "pencere_yardimcilari.h"
#include "soru_bloklari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int onizleme_eni = 260; // px, each page's preview
// Must differ from the value of each kind, since secim() recognises the data list by this number
// alone.
constexpr int liste_verisi = -1;  // the given selector's data for the data list; a kind's is its value

QLabel* onizleme_etiketi(QWidget* ust, const QString& ad)
{
    auto* etiket = new QLabel(ust);
    etiket->setAccessibleName(ad);
    etiket->setAlignment(Qt::AlignCenter);
    etiket->setWordWrap(true);
    // A4 proportions: 260 px wide gives 367 px high. The size is fixed so that swapping a picture
    // for an error text does not move the layout.
    etiket->setFixedSize(onizleme_eni, int(onizleme_eni * 297.0 / 210.0));
    etiket->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #999999; color: #b71c1c; }"));
    return etiket;
}

} // namespace

// The result is compared with the text stored beside the seeds, so a change in its format makes
// stored seeds count as belonging to other data. Entries left out here can change without new
// seeds being drawn.
QString tohum_verisi(const GrafikVerileri& veriler)
{
    QString veri = veriler.value(anahtar::kategoriler) + QLatin1Char('\n') + veriler.value(anahtar::degerler);
    // One group's text stays as it was before groups, so that the seeds saved for it still hold.
    if (grup_sayisi(veriler) > 1) {
        veri += QLatin1Char('\n') + veriler.value(anahtar::grup_adlari);
        // Starts at 1 because the first group's values are already in the text.
        for (int g = 1; g < grup_sayisi(veriler); ++g)
            veri += QLatin1Char('\n') + veriler.value(degerler_anahtari(g));
    }
    return veri;
}

// The data are copied into the window, but `conn` and `araclar` are kept as references and must
// outlive it.
CalismaPenceresi::CalismaPenceresi(QWidget* ust, GrafikTuru hedef, const GrafikVerileri& veriler, Veritabani& conn,
                                   Etkilesim etkilesim, CizimAraclari& araclar)
    : QDialog(ust)
    , m_hedef(hedef)
    , m_veriler(veriler)
    , m_conn(conn)
    , m_etkilesim(std::move(etkilesim))
    , m_araclar(araclar)
{
    setWindowTitle(QStringLiteral("Çalışma Kâğıdı"));
    setObjectName(QStringLiteral("calisma_penceresi"));
    try {
        // When loading fails, the settings keep their default values and the window still opens.
        // The box belongs to `ust`, as this window is not on screen yet.
        m_ayarlar = m_conn.calisma_ayarlarini_yukle();
    } catch (const Hata&) {
        hata_goster(m_etkilesim.hata, ust, yakalanan_hata_metni());
    }
    // Seeds belong to the data they were drawn for: the same data keep the same pages.
    if (m_ayarlar.veri != tohum_verisi(m_veriler)) {
        // The question seed stays as loaded; it changes when the teacher asks for other questions.
        // Nothing reaches the database until done().
        m_ayarlar.veri = tohum_verisi(m_veriler);
        m_ayarlar.liste_tohumu = m_araclar.rastgele();
        m_ayarlar.renk_tohumu = m_araclar.rastgele();
    }
    // This call comes first: it installs the vertical layout that the next two fetch through
    // layout() and extend.
    secicileri_kur();
    onizlemeleri_kur();
    dugmeleri_kur();
    // The given data chosen for another kind is no choice for this one.
    verilenleri_doldur(m_ayarlar.hedef == tur_adi(m_hedef) ? m_ayarlar.verilen : QString());
    // Connected after the selectors are filled, so that setting their first values neither redraws
    // the preview nor counts as the teacher's choice of question form.
    sinyalleri_bagla();
    onizlemeyi_yenile();
}

void CalismaPenceresi::secicileri_kur()
{
    auto* duzen = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    sinif_secici = new QSpinBox(this);
    sinif_secici->setObjectName(QStringLiteral("sinif_secici"));
    sinif_secici->setRange(en_kucuk_sinif, en_buyuk_sinif);
    sinif_secici->setValue(std::clamp(m_ayarlar.sinif, en_kucuk_sinif, en_buyuk_sinif));
    form->addRow(QStringLiteral("Sınıf düzeyi:"), sinif_secici);

    verilen_secici = new QComboBox(this);
    verilen_secici->setObjectName(QStringLiteral("verilen_secici"));
    form->addRow(QStringLiteral("Öğrenciye verilecek veri:"), verilen_secici);

    hedef_secici = new QComboBox(this);
    hedef_secici->setObjectName(QStringLiteral("hedef_secici"));
    hedef_secici->addItems({tur_adi(m_hedef), yalnizca_sorular_adi});
    // Index 0 is the kind and index 1 the questions alone; secim() and done() test for index 1, so
    // the order of the two entries matters.
    hedef_secici->setCurrentIndex(m_ayarlar.yalnizca_sorular ? 1 : 0);
    form->addRow(QStringLiteral("Öğrencinin tamamlayacağı:"), hedef_secici);

    soru_sayisi_secici = new QSpinBox(this);
    soru_sayisi_secici->setObjectName(QStringLiteral("soru_sayisi_secici"));
    soru_sayisi_secici->setRange(0, en_cok_soru);
    soru_sayisi_secici->setValue(std::clamp(m_ayarlar.soru_sayisi, 0, en_cok_soru));
    form->addRow(QStringLiteral("Soru sayısı:"), soru_sayisi_secici);

    soru_bicimi_secici = new QComboBox(this);
    soru_bicimi_secici->setObjectName(QStringLiteral("soru_bicimi_secici"));
    soru_bicimi_secici->addItem(coktan_secmeli_adi, int(SoruBicimi::coktan_secmeli));
    soru_bicimi_secici->addItem(acik_uclu_adi, int(SoruBicimi::acik_uclu));
    // The form is stored by its visible name. An empty or unknown name gives -1, and the form then
    // follows the grade.
    const int kayitli_bicim = soru_bicimi_secici->findText(m_ayarlar.soru_bicimi);
    m_bicim_secildi = kayitli_bicim >= 0;
    if (m_bicim_secildi)
        soru_bicimi_secici->setCurrentIndex(kayitli_bicim);
    else
        bicimi_sinifa_uydur();
    form->addRow(QStringLiteral("Soru biçimi:"), soru_bicimi_secici);

    auto* sorular = new QHBoxLayout;
    btn_baska_sorular = new QPushButton(QStringLiteral("🔀 Başka Sorular"), this);
    btn_baska_sorular->setObjectName(QStringLiteral("btn_baska_sorular"));
    // In a dialog, Enter can press an auto-default button; this keeps it from changing the
    // questions by accident.
    btn_baska_sorular->setAutoDefault(false);
    sorular->addWidget(btn_baska_sorular);
    soru_uyarisi = new QLabel(this);
    soru_uyarisi->setObjectName(QStringLiteral("soru_uyarisi"));
    soru_uyarisi->setStyleSheet(QStringLiteral("QLabel { color: #b71c1c; }"));
    soru_uyarisi->hide();
    sorular->addWidget(soru_uyarisi, 1);
    form->addRow(sorular);
    duzen->addLayout(form);
}

void CalismaPenceresi::bicimi_sinifa_uydur()
{
    // Without the blocker, the selector's own handler would take this change for the teacher's
    // choice, and the form would stop following the grade.
    const QSignalBlocker engel(soru_bicimi_secici);
    soru_bicimi_secici->setCurrentIndex(soru_bicimi_secici->findData(int(varsayilan_soru_bicimi(sinif_secici->value()))));
}

void CalismaPenceresi::onizlemeleri_kur()
{
    auto* sira = new QHBoxLayout;
    // `etiket` is a reference to the member pointer, so the label made here ends up in the
    // window's own field.
    const auto sutun = [&](const QString& baslik, QLabel*& etiket, const char* ad) {
        auto* kutu = new QVBoxLayout;
        kutu->addWidget(new QLabel(baslik, this), 0, Qt::AlignHCenter);
        etiket = onizleme_etiketi(this, baslik);
        etiket->setObjectName(QString::fromLatin1(ad));
        kutu->addWidget(etiket);
        sira->addLayout(kutu);
    };
    sutun(QStringLiteral("Çalışma kâğıdı (ilk sayfa)"), calisma_onizlemesi, "calisma_onizlemesi");
    sutun(QStringLiteral("Cevap anahtarı (ilk sayfa)"), cevap_onizlemesi, "cevap_onizlemesi");
    static_cast<QVBoxLayout*>(layout())->addLayout(sira);
}

void CalismaPenceresi::dugmeleri_kur()
{
    auto* duzen = static_cast<QVBoxLayout*>(layout());
    chk_cevap = new QCheckBox(QStringLiteral("Cevap anahtarını da yazdır"), this);
    chk_cevap->setObjectName(QStringLiteral("chk_cevap"));
    chk_cevap->setChecked(m_ayarlar.cevap_da);
    duzen->addWidget(chk_cevap);

    auto* sira = new QHBoxLayout;
    const auto dugme = [&](const QString& metin, const char* ad) {
        auto* d = new QPushButton(metin, this);
        d->setObjectName(QString::fromLatin1(ad));
        d->setFont(segoe_ui(10, true));
        d->setStyleSheet(renkli_dugme_stili(QStringLiteral("#1565c0"), 1, 6)
                         + QStringLiteral("QPushButton:disabled { color: #eeeeee; }"));
        d->setAutoDefault(false);
        sira->addWidget(d);
        return d;
    };
    sira->addStretch(1);
    btn_pdf = dugme(QStringLiteral("📄 PDF Olarak Kaydet"), "btn_calisma_pdf");
    btn_yazdir = dugme(QStringLiteral("🖨️ Yazdır"), "btn_calisma_yazdir");
    sira->addStretch(1);
    duzen->addLayout(sira);
}

void CalismaPenceresi::verilenleri_doldur(const QString& kayitli)
{
    // An entry can be disabled only through its model item; a combo box that was given no other
    // model uses a QStandardItemModel.
    auto* model = qobject_cast<QStandardItemModel*>(verilen_secici->model());
    const auto ekle = [&](const QString& ad, int veri, const std::optional<QString>& engel) {
        verilen_secici->addItem(ad, veri);
        QStandardItem* oge = model->item(verilen_secici->count() - 1);
        if (engel) {
            oge->setEnabled(false);
            // As rich text, which Qt wraps at the tooltip's width; plain text stays one long line.
            oge->setToolTip(QStringLiteral("<p>%1</p>").arg(engel->toHtmlEscaped()));
        }
    };
    // Used twice: as the list entry's reason for being disabled and, when empty, as the sign that
    // the list may be the default.
    const std::optional<QString> liste = liste_engeli(m_veriler, m_hedef);
    ekle(veri_listesi_adi, liste_verisi, liste);
    for (const GrafikTuru tur : grafik_turleri)
        if (tur != m_hedef)
            ekle(tur_adi(tur), int(tur), verilen_engeli(m_veriler, tur));

    // Also turns away -1, which findText() and findData() return when nothing matches.
    const auto acik = [&](int i) { return i >= 0 && model->item(i)->isEnabled(); };
    int secilen = verilen_secici->findText(kayitli);
    // A saved choice that is missing, or that the present data no longer allow, gives way to the
    // kind's default.
    if (kayitli.isEmpty() || !acik(secilen)) {
        const std::optional<GrafikTuru> varsayilan = varsayilan_verilen(m_hedef, !liste);
        secilen = verilen_secici->findData(varsayilan ? int(*varsayilan) : liste_verisi);
    }
    // If the default is disabled as well, the first enabled entry is taken: with entries 0 and 1
    // disabled, `secilen` goes 0, 1, 2 and the loop stops. If none is enabled, it ends on the last
    // one.
    for (int i = 0; !acik(secilen) && i < verilen_secici->count(); ++i)
        secilen = i;
    // An index of -1 means that nothing can be given. kagit() turns it into an error and done()
    // saves it as an empty name.
    verilen_secici->setCurrentIndex(acik(secilen) ? secilen : -1);
}

void CalismaPenceresi::sinyalleri_bagla()
{
    connect(sinif_secici, &QSpinBox::valueChanged, this, [this] {
        // The form is settled before the preview reads it. Its change is silent, so the single
        // refresh below serves both.
        if (!m_bicim_secildi)
            bicimi_sinifa_uydur();
        onizlemeyi_yenile();
    });
    connect(verilen_secici, &QComboBox::currentIndexChanged, this, [this] { onizlemeyi_yenile(); });
    connect(hedef_secici, &QComboBox::currentIndexChanged, this, [this] { onizlemeyi_yenile(); });
    connect(soru_sayisi_secici, &QSpinBox::valueChanged, this, [this] { onizlemeyi_yenile(); });
    connect(soru_bicimi_secici, &QComboBox::currentIndexChanged, this, [this] {
        // The automatic change blocks this signal, so arriving here means that the teacher chose.
        // From then on the grade no longer moves the form, and done() stores it for the next
        // opening.
        m_bicim_secildi = true;
        onizlemeyi_yenile();
    });
    connect(btn_baska_sorular, &QPushButton::clicked, this, [this] {
        // Only the questions change; the list's order and the colours keep their seeds. The new
        // seed is kept in the settings, so the same questions return at the next opening.
        m_ayarlar.soru_tohumu = std::uint32_t(m_araclar.rastgele());
        onizlemeyi_yenile();
    });
    connect(btn_pdf, &QPushButton::clicked, this, [this] { pdf_olarak_kaydet(); });
    connect(btn_yazdir, &QPushButton::clicked, this, [this] { yazdir(); });
}

CalismaSecimi CalismaPenceresi::secim() const
{
    CalismaSecimi s;
    s.hedef = m_hedef;
    // With nothing selected the data are empty and toInt() gives 0, not the list's -1, so kagit()
    // checks the index before it calls secim().
    const int veri = verilen_secici->currentData().toInt();
    if (veri != liste_verisi)
        s.verilen = GrafikTuru(veri);
    s.sinif = sinif_secici->value();
    s.liste_tohumu = m_ayarlar.liste_tohumu;
    s.renk_tohumu = m_ayarlar.renk_tohumu;
    s.soru_sayisi = soru_sayisi_secici->value();
    s.soru_bicimi = SoruBicimi(soru_bicimi_secici->currentData().toInt());
    s.soru_tohumu = m_ayarlar.soru_tohumu;
    s.yalnizca_sorular = hedef_secici->currentIndex() == 1;
    return s;
}

CalismaKagidi CalismaPenceresi::kagit() const
{
    // This happens when each entry is disabled, so each has a reason as its tooltip; the first
    // entry's speaks for all.
    if (verilen_secici->currentIndex() < 0)
        throw Hata(HataTuru::deger, verilen_secici->itemData(0, Qt::ToolTipRole).toString());
    return calisma_kagidi_hazirla(m_veriler, secim());
}

void CalismaPenceresi::onizlemeyi_yenile()
{
    try {
        const CalismaKagidi k = kagit();
        const qreal oran = devicePixelRatioF();
        const auto goster = [&](QLabel* etiket, const CalismaSayfasi& sayfa) {
            // The picture is made in device pixels and then marked with the ratio: at 1.5 it is
            // asked for at 390 px and still fills the 260 px label sharply.
            QPixmap resim = QPixmap::fromImage(calisma_sayfasi_resmi(sayfa, int(onizleme_eni * oran)));
            resim.setDevicePixelRatio(oran);
            etiket->setPixmap(resim);
        };
        goster(calisma_onizlemesi, k.ogrenci.front());
        goster(cevap_onizlemesi, k.cevap.front());
        const CalismaSecimi s = secim();
        // With no questions asked for, nothing is generated and 0 < 0 keeps the warning hidden.
        // With 10 asked for and 7 found, 7 < 10 shows it.
        const int cikan = s.soru_sayisi > 0 ? sorulari_uret(calisma_soru_istegi(m_veriler, s)).veriden_cikan : 0;
        soru_uyarisi->setText(veriden_cikan_metni(cikan));
        soru_uyarisi->setVisible(cikan < s.soru_sayisi);
        btn_pdf->setEnabled(true);
        btn_yazdir->setEnabled(true);
    } catch (const std::exception&) {
        // The preview says what is wrong; the buttons stay, to tell it in the "Hata" box.
        calisma_onizlemesi->setText(yakalanan_hata_metni());
        // Otherwise the answer key of the previous choices would stay beside the error text.
        cevap_onizlemesi->clear();
        soru_uyarisi->hide();
    }
}

void CalismaPenceresi::pdf_olarak_kaydet()
{
    try {
        // The tick for the answer key is not consulted here; it governs printing only.
        const QString yol = calisma_pdf_kaydet(kagit(), m_hedef, m_araclar.saat());
        m_etkilesim.bilgi(this, QStringLiteral("Başarılı"), QStringLiteral("PDF kaydedildi: %1").arg(QDir::toNativeSeparators(yol)));
    } catch (const std::exception&) {
        hata_goster(m_etkilesim.hata, this, yakalanan_hata_metni());
    }
}

void CalismaPenceresi::yazdir()
{
    try {
        // Laid out before the print dialog, so that an error appears before any choice is made
        // there, and because the dialog needs the page count.
        const CalismaKagidi k = kagit();
        QPrinter yazici(QPrinter::HighResolution);
        yazici.setDocName(tur_adi(m_hedef) + calisma_kagidi_eki);
        yazici.setPageLayout(calisma_sayfa_duzeni());
        // The range offered covers the worksheet's pages, without the answer key's. A missing
        // dialog function counts as a cancelled print.
        if (!m_etkilesim.yazdirma_sor || !m_etkilesim.yazdirma_sor(this, yazici, int(k.ogrenci.size())))
            return;
        // Must be read before the copy count is reset below. With 3 copies chosen, `secim` keeps
        // the 3 while the printer is set to 1; read later, it would hold 1.
        BaskiSecimi secim = baski_secimi(yazici);
        const bool cevap_da = chk_cevap->isChecked();
        // The answer key is one copy whatever the worksheet's copies: the copies are then made
        // here, page by page, and the printer makes none.
        if (cevap_da && secim.yazici_cogaltir) {
            secim.yazici_cogaltir = false;
            yazici.setCopyCount(1);
        }
        calisma_yazdir(k, yazici, secim, cevap_da);
    } catch (const std::exception&) {
        hata_goster(m_etkilesim.hata, this, yakalanan_hata_metni());
    }
}

// QDialog passes accepting, rejecting and the window's close button through here, so the choices
// are saved whichever way the teacher leaves.
void CalismaPenceresi::done(int sonuc)
{
    m_ayarlar.sinif = sinif_secici->value();
    // Stored together with the given data, so that the constructor can ignore that choice when the
    // window opens for another kind.
    m_ayarlar.hedef = tur_adi(m_hedef);
    m_ayarlar.verilen = verilen_secici->currentIndex() < 0 ? QString() : verilen_secici->currentText();
    m_ayarlar.cevap_da = chk_cevap->isChecked();
    m_ayarlar.soru_sayisi = soru_sayisi_secici->value();
    // Left empty while the form still follows the grade, so that it goes on following it at the
    // next opening.
    m_ayarlar.soru_bicimi = m_bicim_secildi ? soru_bicimi_secici->currentText() : QString();
    m_ayarlar.yalnizca_sorular = hedef_secici->currentIndex() == 1;
    try {
        m_conn.calisma_ayarlarini_kaydet(m_ayarlar);
    } catch (const std::exception&) {
        // A failed save is reported but does not keep the window open; the closing below still
        // runs.
        hata_goster(m_etkilesim.hata, this, yakalanan_hata_metni());
    }
    QDialog::done(sonuc);
}
